// Draws the window's images and icon into a folder (the project's media/):
//   QT_QPA_PLATFORM=offscreen media_builder <output folder>

#include <filesystem>
#include <iostream>

#include <QFile>
#include <QGuiApplication>

#include "ico_writer.h"
#include "pictures.h"

namespace {

using namespace sortiemill::media;

// The header spans the window's panels; the panel banners share one size so the panels line up.
constexpr QSize HEADER_SIZE{820, 96};
constexpr QSize PANEL_BANNER_SIZE{84, 62};

// Reports a failure on the error stream and returns false, so that calls can be chained with &&.
bool save(const QImage& image, const std::filesystem::path& file) {
    if (image.save(QString::fromStdString(file.string()), "PNG")) return true;
    std::cerr << "could not write " << file << '\n';
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Must exist before the first picture is drawn, because Qt needs the application object for
    // fonts and text.
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: media_builder <output folder>\n";
        // Exit code 2 means wrong usage; 1 means that a file could not be written.
        return 2;
    }
    const std::filesystem::path out = argv[1];
    // Creates missing parent folders as well; a folder that already exists is no error.
    std::filesystem::create_directories(out);

    // The chain stops at the first picture that fails, but the icon below is attempted either way.
    bool written = save(draw_header(HEADER_SIZE, false), out / "header.png") &&
                   save(draw_header(HEADER_SIZE, true), out / "version.png") &&
                   save(draw_panel_banner(PanelBanner::maps, PANEL_BANNER_SIZE), out / "maps.png") &&
                   save(draw_panel_banner(PanelBanner::mode, PANEL_BANNER_SIZE), out / "mode.png") &&
                   save(draw_panel_banner(PanelBanner::allies, PANEL_BANNER_SIZE), out / "star.png") &&
                   save(draw_panel_banner(PanelBanner::axis, PANEL_BANNER_SIZE), out / "cross.png") &&
                   save(draw_panel_banner(PanelBanner::weather, PANEL_BANNER_SIZE), out / "weather.png");

    QFile icon(QString::fromStdString((out / "zeticon.ico").string()));
    // 256 is the largest size that ico_file accepts.
    const QByteArray icon_bytes = ico_file({draw_icon(16), draw_icon(32), draw_icon(48), draw_icon(256)});
    // A short write counts as a failure, hence the comparison with the full size.
    if (!icon.open(QIODevice::WriteOnly) || icon.write(icon_bytes) != icon_bytes.size()) {
        std::cerr << "could not write " << icon.fileName().toStdString() << '\n';
        written = false;
    }
    return written ? 0 : 1;
}
