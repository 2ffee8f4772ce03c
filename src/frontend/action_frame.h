#pragma once

#include <QFrame>

class QLabel;
class QProgressBar;
class QPushButton;

namespace sortiemill::gui {

class MainApplication;
class MissionJob;

// The action row: the game folder choice, the mission name and "Create Mission"; below them, while
// a mission is made, the step being done with a Cancel button.
class ActionFrame : public QFrame {
    Q_OBJECT

public:
    explicit ActionFrame(MainApplication* parent);

    // Asks for the game folder; a chosen one is shown in the status bar and saved together with
    // every current choice of the panels.
    void set_path();
    // Asks for a new mission name; a name that breaks the mission name rule is refused with a
    // message that states the rule.
    void retrieve_input();
    // Saves the settings and starts making the mission off the interface thread: the generation
    // and, when the settings ask for it, the game's resaver. The outcome is told in one message box
    // when the run ends.
    void create_mission();
    // Whether a mission is being made.
    bool busy() const { return job_ != nullptr; }

    QPushButton* set_folder = nullptr;
    QPushButton* button_commit = nullptr;
    QPushButton* mission = nullptr;
    QWidget* progress_row = nullptr;
    QLabel* progress_text = nullptr;
    QProgressBar* progress_bar = nullptr;
    QPushButton* cancel = nullptr;

private:
    // The "Create Mission" button's text, state and disabled-text colour.
    void show_mission_state(const QString& text, bool enabled, const QString& disabled_colour = "blue");
    void show_running(bool running);
    void on_job_finished();

    MainApplication* main_window_;
    MissionJob* job_ = nullptr;
    QString step_;
};

}  // namespace sortiemill::gui
