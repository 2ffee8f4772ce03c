/*
 * Builds the row of action buttons and runs one mission job at a time from it. The slots read and
 * change the main window's mission_config, and create_mission writes it to disk before it starts a
 * job. job_ marks the running state: it is set in create_mission, checked by the Cancel handler
 * and busy(), and cleared in on_job_finished. The job's signals feed the progress row, with step_
 * holding the current step so that later lines can be put after it. show_running switches the
 * buttons and the progress row together at the start and the end of a run.
 */
#include "frontend/action_frame.h"
#include "data/settings_keys.h"

#include <algorithm>
#include <iostream>
#include <string>

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>

#include "data/settings_vocabulary.h"
#include "frontend/main_application.h"
#include "frontend/mission_job.h"
#include "frontend/mission_report.h"
#include "frontend/widget_kit.h"
#include "generator/mission_name.h"

namespace sortiemill::gui {
namespace {

const QString MISSION_NAME_PREFIX = QStringLiteral("Mission Name:  ");

// The one variable part is the text colour of the disabled state, which show_mission_state changes
// to tell the stages of a run apart.
QString button_style(const QString& disabled_colour) {
    return QStringLiteral("QPushButton { border: 4px groove #9a9c88; padding: 2px 4px; background-color: #e4e1d2; }"
                          "QPushButton:hover { background-color: #eeebdc; }"
                          "QPushButton:pressed { border-style: ridge; }"
                          "QPushButton:disabled { color: %1; }")
        .arg(disabled_colour);
}

// Characters of the text area of each action button.
constexpr int SHORT_BUTTON_CHARS = 15;
// Wider than the other two because this button carries the prefix and the mission name.
constexpr int NAME_BUTTON_CHARS = 40;

// The text area, the 4-pixel border and the padding on both sides; one line high.
void fit_action_button(QPushButton* button, int chars) {
    button->setFixedWidth(width_for_text(button, chars, button->text()) + 2 * 4 + 2 * 4);
    // Adds 16 pixels to the font height: 8 for the border, 4 for the vertical padding and 4 spare.
    // A 14-pixel font gives a 30-pixel button.
    button->setFixedHeight(button->fontMetrics().height() + 2 * 4 + 2 * 2 + 4);
}

QPushButton* make_action_button(const QString& text, int chars, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setStyleSheet(button_style("blue"));
    fit_action_button(button, chars);
    return button;
}

}  // namespace

// The parent's mission_config must already hold the mission name, since the name button is
// labelled from it here. The parent's services and status_frame are not touched until a slot runs.
ActionFrame::ActionFrame(MainApplication* parent) : QFrame(parent), main_window_(parent) {
    set_folder = make_action_button("Set IL2 main folder", SHORT_BUTTON_CHARS, "set_folder", this);
    const QString name = QString::fromStdString(parent->mission_config.mission_name);
    button_commit = make_action_button(MISSION_NAME_PREFIX + name, NAME_BUTTON_CHARS, "button_commit", this);
    mission = make_action_button("Create Mission", SHORT_BUTTON_CHARS, "mission", this);

    // The first and the last button, each with 5 pixels of free space around it, share the spare
    // width and stay centred in their shares; the name button sits right of the first.
    auto* column = make_column(this);
    // Made without a parent widget, because the frame's own layout is the column; addLayout then
    // hands the row to it.
    auto* row = make_row(nullptr);
    column->addLayout(row);
    row->addStretch(1);
    add_padded(row, set_folder, 5);
    row->addStretch(1);
    row->addWidget(button_commit);
    row->addStretch(1);
    add_padded(row, mission, 5);
    row->addStretch(1);

    // The progress row, shown while a mission is made: the step, a busy bar and Cancel.
    progress_row = new QWidget(this);
    progress_row->setObjectName("progress_row");
    auto* progress = make_row(progress_row, 8);
    progress->setContentsMargins(5, 5, 5, 0);
    progress_text = make_label(QString(), progress_row);
    progress_text->setObjectName("progress_text");
    // With its width hint ignored, a long progress line cannot widen the window; the label takes
    // what the bar and Cancel leave over.
    progress_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    progress_bar = new QProgressBar(progress_row);
    progress_bar->setRange(0, 0);  // busy: the steps take no known time
    progress_bar->setTextVisible(false);
    progress_bar->setFixedWidth(width_of_chars(progress_bar, 12));
    cancel = new QPushButton(QStringLiteral("Cancel"), progress_row);
    cancel->setObjectName("cancel");
    progress->addWidget(progress_text, 1);
    progress->addWidget(progress_bar);
    progress->addWidget(cancel);
    progress_row->hide();
    column->addWidget(progress_row);

    connect(set_folder, &QPushButton::clicked, this, &ActionFrame::set_path);
    connect(button_commit, &QPushButton::clicked, this, &ActionFrame::retrieve_input);
    connect(mission, &QPushButton::clicked, this, &ActionFrame::create_mission);
    // Cancelling is a request: job_ stays set and the row stays visible until the job reports
    // finished. Disabling the button keeps a second click from repeating the request, and
    // show_running enables it again for the next run.
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (job_ == nullptr) return;
        cancel->setEnabled(false);
        progress_text->setText(step_ + QStringLiteral(": cancelling..."));
        job_->cancel();
    });

    // Ctrl+Enter creates the mission from anywhere in the window, as the button does (and only
    // while the button takes clicks), for players who keep their hands on the keyboard.
    mission->setToolTip("Ctrl+Enter");
    // Qt tells the main Return key from the Enter key of the numeric keypad, so each needs its own
    // shortcut.
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, mission, &QPushButton::click);
    }
}

void ActionFrame::set_path() {
    UserDialogs& dialogs = *main_window_->services.dialogs;
    const std::optional<QString> chosen = dialogs.choose_directory(window());
    if (!chosen) return;
    std::string path = chosen->toStdString();
    // The path is kept with backslashes: "D:/Games/IL2" becomes "D:\Games\IL2" before it is shown
    // or stored.
    std::replace(path.begin(), path.end(), '/', '\\');

    MissionConfig& config = main_window_->mission_config;
    // The path goes to the running configuration and the status bar before the save is tried. If
    // saving fails, the user gets an error and the chosen folder stays in use for this session.
    config.il2_path = path;
    main_window_->status_frame->show_game_folder(path);
    try {
        set_value(config.config, settings_keys::IL2_PATH, path);
        config.write_config();
    } catch (const std::exception& error) {
        dialogs.show_error(window(), "Could not save the settings!", QString::fromStdString(error.what()));
    }
}

void ActionFrame::retrieve_input() {
    MissionConfig& config = main_window_->mission_config;
    UserDialogs& dialogs = *main_window_->services.dialogs;
    const std::optional<QString> answer =
        dialogs.ask_text(window(), "Change Mission Name ", "Enter new name:" + QString(27, QLatin1Char(' ')),
                         QString::fromStdString(config.mission_name));
    // A dismissed dialog and an empty answer both keep the current name without a message.
    if (!answer || answer->isEmpty()) return;
    const std::string name = answer->toStdString();
    if (!is_valid_mission_name(name)) {
        std::cout << "Syntax error!" << std::endl;
        dialogs.show_error(window(), "Mission name refused!",
                           QStringLiteral("\"%1\" cannot be a mission name. A mission name must be %2.")
                               .arg(*answer, QString::fromUtf8(MISSION_NAME_RULE.data(),
                                                               static_cast<qsizetype>(MISSION_NAME_RULE.size()))),
                           QStringLiteral("The name stays \"%1\".").arg(QString::fromStdString(config.mission_name)));
        return;
    }
    // Reached only by a name that passed the check. It is kept in memory here and reaches the
    // generator through the job request in create_mission.
    config.mission_name = name;
    button_commit->setText(MISSION_NAME_PREFIX + *answer);
    // The fit measures the button's current text, so it has to come after setText.
    fit_action_button(button_commit, NAME_BUTTON_CHARS);
    std::cout << name << std::endl;
}

// The checks run in order, and each one that fails returns before a job exists: no job already
// running, a game folder set, the settings written. Nothing in the frame has changed by then, so
// the user can correct the cause and try again.
void ActionFrame::create_mission() {
    MissionConfig& config = main_window_->mission_config;
    UserDialogs& dialogs = *main_window_->services.dialogs;
    if (job_ != nullptr) return;
    if (config.il2_path.empty()) {
        dialogs.show_error(window(), "No IL2 game folder set!");
        return;
    }
    try {
        config.write_config();
    } catch (const std::exception& error) {
        // The generator reads the file: without the current choices in it, it would build
        // another mission than the one shown.
        dialogs.show_error(window(), "Could not save the settings!", QString::fromStdString(error.what()));
        return;
    }

    // The third field stays empty unless the msbin setting is on; only then does the request carry
    // the data for the resaver.
    MissionJobRequest request{config.mission_name, config.template_path, std::nullopt};
    if (config.msbin)
        request.resave = ResaveRequest{config.il2_path, {}, config.no_mission, config.resaver_time_limit};
    job_ = new MissionJob(main_window_->services.generate, std::move(request), std::cout, this);
    // The step text is stored apart from the label, so each progress line replaces the one before:
    // the label reads "step: line" and lines do not pile up. A step starting with "Re-saving" also
    // changes the mission button to red text.
    connect(job_, &MissionJob::step, this, [this](const QString& step) {
        step_ = step;
        progress_text->setText(step);
        if (step.startsWith(QStringLiteral("Re-saving"))) show_mission_state("Re-saving...", false, "red");
    });
    connect(job_, &MissionJob::progress, this,
            [this](const QString& line) { progress_text->setText(step_ + QStringLiteral(": ") + line); });
    connect(job_, &MissionJob::finished, this, &ActionFrame::on_job_finished);
    // The connections and the running state come before start(), so no early signal is missed and
    // a quick finish is not overwritten by a late switch to "Generating...".
    show_running(true);
    job_->start();
}

// The outcome is copied first because the job is given up next. deleteLater is needed since this
// slot is called from the job's own signal, and deleting the sender at once would pull it away
// while it is still emitting. job_ is cleared and the buttons restored before the message box
// opens, so busy() is already false while the box waits.
void ActionFrame::on_job_finished() {
    // The job goes once its outcome is told; the box waits for the user.
    const MissionJobOutcome outcome = job_->outcome();
    job_->deleteLater();
    job_ = nullptr;
    show_running(false);
    report_outcome(*main_window_->services.dialogs, window(), outcome);
}

// The folder and name buttons are locked during a run because their slots change the configuration
// the run was started from. Cancel is enabled afresh here, which undoes the disabling by an
// earlier cancel.
void ActionFrame::show_running(bool running) {
    set_folder->setEnabled(!running);
    button_commit->setEnabled(!running);
    cancel->setEnabled(running);
    progress_row->setVisible(running);
    if (running)
        show_mission_state("Generating...", false, "blue");
    else
        show_mission_state("Create Mission", true);
}

void ActionFrame::show_mission_state(const QString& text, bool enabled, const QString& disabled_colour) {
    mission->setText(text);
    mission->setStyleSheet(button_style(disabled_colour));
    mission->setEnabled(enabled);
}

}  // namespace sortiemill::gui
