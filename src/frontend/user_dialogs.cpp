#include "frontend/user_dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

namespace sortiemill::gui {

void QtDialogs::show_error(QWidget* parent, const QString& text, const QString& detail) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok, parent);
    if (!detail.isEmpty()) box.setDetailedText(detail);
    box.exec();
}

void QtDialogs::show_info(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, QStringLiteral("Info"), text);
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
