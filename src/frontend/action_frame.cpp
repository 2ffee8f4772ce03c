#include "frontend/action_frame.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include <QBoxLayout>
#include <QCoreApplication>
#include <QPushButton>
#include <QShortcut>

#include "data/settings_vocabulary.h"
#include "frontend/main_application.h"
#include "frontend/mission_resaver.h"
#include "frontend/widget_kit.h"

namespace sortiemill::gui {
namespace {

// Characters a mission name may not hold: those a file name cannot carry, the full stop (so a
// name never carries a file ending), the comma and the apostrophe.
constexpr std::string_view FORBIDDEN_IN_NAME = "/\\<>;:\"|?*.,'";

// A name the settings file keeps as it is: no forbidden character, no control character, and no
// blank at its start or end (the file's reader drops those).
bool is_acceptable_name(std::string_view name) {
    const auto control = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; };
    return name.find_first_of(FORBIDDEN_IN_NAME) == std::string_view::npos &&
           std::none_of(name.begin(), name.end(), control) && name.front() != ' ' && name.back() != ' ';
}

const QString MISSION_NAME_PREFIX = QStringLiteral("Mission Name:  ");

QString button_style(const QString& disabled_colour) {
    return QStringLiteral("QPushButton { border: 4px groove #9a9c88; padding: 2px 4px; background-color: #e4e1d2; }"
                          "QPushButton:hover { background-color: #eeebdc; }"
                          "QPushButton:pressed { border-style: ridge; }"
                          "QPushButton:disabled { color: %1; }")
        .arg(disabled_colour);
}

QPushButton* make_action_button(const QString& text, int chars, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setStyleSheet(button_style("blue"));
    // The text area, the 4-pixel border and the padding on both sides; one line high.
    button->setFixedWidth(width_of_chars(button, chars) + 2 * 4 + 2 * 4);
    button->setFixedHeight(button->fontMetrics().height() + 2 * 4 + 2 * 2 + 4);
    return button;
}

std::string error_text(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

ActionFrame::ActionFrame(MainApplication* parent) : QFrame(parent), main_window_(parent) {
    set_folder = make_action_button("Set IL2 main folder", 15, "set_folder", this);
    const QString name = QString::fromStdString(parent->mission_config.mission_name);
    button_commit = make_action_button(MISSION_NAME_PREFIX + name, 40, "button_commit", this);
    mission = make_action_button("Create Mission", 15, "mission", this);

    // The first and the last button, each with 5 pixels of free space around it, share the spare
    // width and stay centred in their shares; the name button sits right of the first.
    auto* row = make_row(this);
    row->addStretch(1);
    add_padded(row, set_folder, 5);
    row->addStretch(1);
    row->addWidget(button_commit);
    row->addStretch(1);
    add_padded(row, mission, 5);
    row->addStretch(1);

    connect(set_folder, &QPushButton::clicked, this, &ActionFrame::set_path);
    connect(button_commit, &QPushButton::clicked, this, &ActionFrame::retrieve_input);
    connect(mission, &QPushButton::clicked, this, &ActionFrame::create_mission);

    // Ctrl+Enter creates the mission from anywhere in the window, as the button does (and only
    // while the button takes clicks), for players who keep their hands on the keyboard.
    mission->setToolTip("Ctrl+Enter");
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
    std::replace(path.begin(), path.end(), '/', '\\');

    MissionConfig& config = main_window_->mission_config;
    config.il2_path = path;
    main_window_->status_frame->show_game_folder(path);
    try {
        config.config.set(SECTION_DEFAULT, "il2_path", path);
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
    if (!answer || answer->isEmpty()) return;
    const std::string name = answer->toStdString();
    if (!is_acceptable_name(name)) {
        dialogs.ring_bell();
        std::cout << "Syntax error!" << std::endl;
        return;
    }
    config.mission_name = name;
    button_commit->setText(MISSION_NAME_PREFIX + *answer);
    std::cout << name << std::endl;
}

void ActionFrame::create_mission() {
    MissionConfig& config = main_window_->mission_config;
    UserDialogs& dialogs = *main_window_->services.dialogs;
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

    show_mission_state("Generating...", false, "blue");
    std::exception_ptr failure;
    std::optional<MissionPreview> preview;
    try {
        preview = main_window_->services.generate(config.mission_name, config.template_path);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        dialogs.show_error(window(), "Could not generate mission!", QString::fromStdString(error_text(failure)));
    } else if (!config.msbin) {
        dialogs.show_created(window(), "Mission has been created!", preview);
    } else {
        show_mission_state("Re-saving...", false, "red");
        try {
            resave_mission({config.il2_path, main_window_->map_frame->values().game_type, config.mission_name,
                            config.no_mission},
                           std::cout);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure)
            dialogs.show_error(window(), "Could not re-save mission in .msbin!",
                               QString::fromStdString(error_text(failure)));
        else
            dialogs.show_created(window(), "Mission has been created!", preview);
    }
    show_mission_state("Create Mission", true);
}

void ActionFrame::show_mission_state(const QString& text, bool enabled, const QString& disabled_colour) {
    mission->setText(text);
    mission->setStyleSheet(button_style(disabled_colour));
    mission->setEnabled(enabled);
    if (!enabled) {
        // The window handles no input until the action ends; only the new button is drawn.
        mission->repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

}  // namespace sortiemill::gui
