#pragma once

#include <QFrame>

class QPushButton;

namespace sortiemill::gui {

class MainApplication;

// The action row: the game folder choice, the mission name and "Create Mission".
class ActionFrame : public QFrame {
    Q_OBJECT

public:
    explicit ActionFrame(MainApplication* parent);

    // Asks for the game folder; a chosen one is shown in the status bar and saved together with
    // every current choice of the panels.
    void set_path();
    // Asks for a new mission name; a name holding a character that a file name cannot carry is
    // refused with the bell.
    void retrieve_input();
    // Saves the settings, generates the mission and, when the settings ask for it, re-saves it
    // with the game's resaver; tells the user the outcome in one message box.
    void create_mission();

    QPushButton* set_folder = nullptr;
    QPushButton* button_commit = nullptr;
    QPushButton* mission = nullptr;

private:
    // The "Create Mission" button's text, state and disabled-text colour, redrawn at once.
    void show_mission_state(const QString& text, bool enabled, const QString& disabled_colour = "blue");

    MainApplication* main_window_;
};

}  // namespace sortiemill::gui
