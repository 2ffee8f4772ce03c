#include "frontend/status_frame.h"

#include <QBoxLayout>
#include <QLabel>

#include "frontend/main_application.h"
#include "frontend/widget_kit.h"

namespace sortiemill::gui {

StatusFrame::StatusFrame(MainApplication* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    auto* row = make_row(this);
    row->setContentsMargins(1, 1, 1, 1);
    status = make_label(QString(), this);
    status->setObjectName("status");
    status->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    status->setLineWidth(2);
    status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    status->setMargin(2);
    // A long folder path must not widen the window.
    status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(status);
    show_game_folder(parent->mission_config.il2_path);
}

void StatusFrame::show_game_folder(const std::string& il2_path) {
    status->setText(QStringLiteral("IL2 game folder: ") + QString::fromStdString(il2_path));
}

}  // namespace sortiemill::gui
