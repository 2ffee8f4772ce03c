#pragma once

#include <string>

#include <QFrame>

class QPushButton;

namespace sortiemill::gui {

class MainApplication;

// The banner row at the top of the window. At start it asks for the newest published version;
// when that is greater than this program's version the banner announces it. A click on the
// banner opens the download page.
class HeaderFrame : public QFrame {
    Q_OBJECT

public:
    explicit HeaderFrame(MainApplication* parent);

    // The picture shown: ".\media\version.png" or ".\media\header.png".
    const std::string& banner_image() const { return banner_image_; }
    // Opens the download address in the web browser.
    void callback();

private:
    MainApplication* main_window_;
    std::string banner_image_;
    QPushButton* banner_ = nullptr;
};

}  // namespace sortiemill::gui
