// Renders the window in its main states to PNG files, for the README and for checking the layout
// by eye. Run it from a folder holding config.ini and media/, with QT_QPA_PLATFORM=offscreen:
//   window_screenshot <output folder> [mission file]
// With a mission file it also renders that mission's preview dialog (preview.png) and its map
// picture alone (preview_map.png).

#include <filesystem>
#include <iostream>
#include <memory>

#include <QApplication>
#include <QPushButton>
#include <QStyleFactory>

#include "frontend/drawing_painter.h"
#include "frontend/main_application.h"
#include "frontend/preview_dialog.h"
#include "preview/mission_preview.h"

namespace {

using sortiemill::gui::MainApplication;

// Dialogs that never open: the screenshots must not wait for anybody.
class SilentDialogs : public sortiemill::gui::UserDialogs {
public:
    void show_error(QWidget*, const QString&, const QString&, const QString&) override {}
    void show_info(QWidget*, const QString&) override {}
    void show_created(QWidget*, const sortiemill::gui::CreatedReport&) override {}
    std::optional<QString> choose_directory(QWidget*) override { return std::nullopt; }
    std::optional<QString> ask_text(QWidget*, const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    void open_url(const QString&) override {}
};

// Layout changes travel up the widget tree one posted event at a time.
void settle() {
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
}

void save(MainApplication& window, const std::filesystem::path& file) {
    settle();
    window.grab().save(QString::fromStdString(file.string()));
    std::cout << file.string() << ' ' << window.width() << 'x' << window.height() << '\n';
}

void click(MainApplication& window, const char* name) {
    if (auto* button = window.findChild<QPushButton*>(name)) button->click();
    settle();
}

// Clicks the button `name` inside the panel `panel` (the weather panel when `panel` is empty).
void click_in(MainApplication& window, const char* panel, const char* name) {
    QWidget* within = *panel ? window.findChild<QWidget*>(panel) : static_cast<QWidget*>(window.weather_frame);
    if (within == nullptr) return;
    if (auto* button = within->findChild<QPushButton*>(name)) button->click();
    settle();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: window_screenshot <output folder> [mission file]\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    sortiemill::gui::WindowServices services;
    services.dialogs = std::make_shared<SilentDialogs>();
    services.version_timeout = std::chrono::milliseconds(500);
    MainApplication window(services);
    window.show();
    save(window, out / "window.png");
    click(window, "game_type_single");
    save(window, out / "single.png");
    click(window, "game_type_dogfight");
    save(window, out / "dogfight.png");
    click(window, "game_type_cooperative");
    save(window, out / "cooperative.png");
    click(window, "map_Rhineland");
    click_in(window, "configure_allied", "scenario_5");
    click_in(window, "configure_axis", "scenario_1");
    click(window, "weather_1");
    save(window, out / "rhineland_transport_patrol.png");
    click(window, "map_Arras");
    click_in(window, "configure_allied", "scenario_0");
    click_in(window, "configure_axis", "scenario_3");
    save(window, out / "arras_random_attack.png");
    click(window, "mode_banner");
    save(window, out / "mode_folded.png");
    click(window, "mode_banner");
    click_in(window, "configure_allied", "banner");
    click_in(window, "configure_axis", "banner");
    click_in(window, "", "banner");
    save(window, out / "all_folded.png");
    click_in(window, "configure_allied", "banner");
    click_in(window, "configure_axis", "banner");
    click_in(window, "", "banner");
    // Sizes chosen by hand: the smallest window scrolls its panels, a larger one stretches them.
    window.resize(window.minimumSize());
    save(window, out / "minimum_size.png");
    window.resize(1024, 768);
    save(window, out / "1024x768.png");
    if (argc == 3) {
        const sortiemill::MissionPreview preview = sortiemill::preview_mission_file(argv[2]);
        sortiemill::gui::PreviewDialog dialog(preview);
        dialog.show();
        settle();
        dialog.grab().save(QString::fromStdString((out / "preview.png").string()));
        sortiemill::gui::drawing_image(preview.drawing).save(QString::fromStdString((out / "preview_map.png").string()));
        std::cout << (out / "preview.png").string() << '\n' << (out / "preview_map.png").string() << '\n';
    }
    return 0;
}
