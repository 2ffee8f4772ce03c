/*
 * Chooses the banner picture once, by comparing the newest published version with the configured
 * one, and sends clicks on it to the download address.
 */
#include "frontend/header_frame.h"

#include <QBoxLayout>
#include <QPushButton>

#include "frontend/main_application.h"
#include "frontend/version_check.h"
#include "frontend/widget_kit.h"

namespace sortiemill::gui {

HeaderFrame::HeaderFrame(MainApplication* parent) : QFrame(parent), main_window_(parent) {
    const MissionConfig& config = parent->mission_config;
    // The result is needed at once, so building the window waits here. The parent's services and
    // mission_config must already exist, although its constructor is still running.
    const std::string newest = newest_version(config.version_url, parent->services.version_timeout);
    banner_image_ = is_newer_version(newest, config.version) ? ".\\media\\version.png" : ".\\media\\header.png";

    auto* row = make_row(this);
    banner_ = new BannerButton(banner_image_, this);
    banner_->setObjectName("banner");
    banner_->setCursor(Qt::PointingHandCursor);
    row->addWidget(banner_);
    connect(banner_, &QPushButton::clicked, this, &HeaderFrame::callback);
}

void HeaderFrame::callback() {
    main_window_->services.dialogs->open_url(QString::fromStdString(main_window_->mission_config.download_url));
}

}  // namespace sortiemill::gui
