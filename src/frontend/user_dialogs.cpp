#include "frontend/user_dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#ifdef SORTIEMILL_PREVIEW_DIALOG
#include "frontend/preview_dialog.h"
#endif

namespace sortiemill::gui {

void QtDialogs::show_error(QWidget* parent, const QString& text, const QString& detail) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok, parent);
    if (!detail.isEmpty()) box.setDetailedText(detail);
    box.exec();
}

void QtDialogs::show_info(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, QStringLiteral("Info"), text);
}

void QtDialogs::show_created(QWidget* parent, const QString& text, const std::optional<MissionPreview>& preview) {
#ifndef SORTIEMILL_PREVIEW_DIALOG
    (void)preview;
    return show_info(parent, text);
#else
    if (!preview) return show_info(parent, text);
    QMessageBox box(QMessageBox::Information, QStringLiteral("Info"), text, QMessageBox::Ok, parent);
    QPushButton* show = box.addButton(QStringLiteral("Show map and summary"), QMessageBox::ActionRole);
    show->setObjectName(QStringLiteral("show_preview"));
    box.exec();
    if (box.clickedButton() != show) return;
    PreviewDialog dialog(*preview, parent);
    dialog.exec();
#endif
}

std::optional<QString> QtDialogs::choose_directory(QWidget* parent) {
    const QString folder = QFileDialog::getExistingDirectory(parent, QString(), QString());
    if (folder.isEmpty()) return std::nullopt;
    return folder;
}

std::optional<QString> QtDialogs::ask_text(QWidget* parent, const QString& title, const QString& prompt,
                                           const QString& text) {
    bool accepted = false;
    const QString answer = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, text, &accepted);
    if (!accepted) return std::nullopt;
    return answer;
}

void QtDialogs::ring_bell() { QApplication::beep(); }

void QtDialogs::open_url(const QString& url) { QDesktopServices::openUrl(QUrl(url)); }

}  // namespace sortiemill::gui
