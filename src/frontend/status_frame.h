#pragma once

#include <string>

#include <QFrame>

class QLabel;

namespace sortiemill::gui {

class MainApplication;

// The status bar at the bottom of the window: the game folder the missions go to.
class StatusFrame : public QFrame {
    Q_OBJECT

public:
    explicit StatusFrame(MainApplication* parent);

    // Shows "IL2 game folder: " followed by `il2_path` (game-style, with backslashes) written as
    // the system writes paths.
    void show_game_folder(const std::string& il2_path);

    QLabel* status = nullptr;
};

}  // namespace sortiemill::gui
