#pragma once

#include <QImage>
#include <QSize>

namespace sortiemill::media {

// The banner across the top of the window; with `new_version` it also announces that a newer
// version can be downloaded (a click on the banner opens the download page).
QImage draw_header(QSize size, bool new_version);

// The small banners at the left of the panels.
enum class PanelBanner { maps, mode, allies, axis, weather };
QImage draw_panel_banner(PanelBanner banner, QSize size);

// The window icon at `pixels` by `pixels`.
QImage draw_icon(int pixels);

}  // namespace sortiemill::media
