/*
 * Shows the game folder in one sunken label: the constructor builds the frame and the label, then
 * fills it through show_game_folder(), which can be called again to show another folder.
 */
#include "frontend/status_frame.h"

#include <QBoxLayout>
#include <QDir>
#include <QLabel>

#include "frontend/main_application.h"
#include "frontend/widget_kit.h"
#include "toolkit/text_io.h"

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
    // Comes after the label is made, because it writes to `status`; the parent's mission_config
    // must already hold its values when this frame is built.
    show_game_folder(parent->mission_config.il2_path);
}

void StatusFrame::show_game_folder(const std::string& il2_path) {
    const QString folder = QDir::toNativeSeparators(QString::fromStdU16String(native_path(il2_path).u16string()));
    status->setText(QStringLiteral("IL2 game folder: ") + folder);
}

}  // namespace sortiemill::gui
