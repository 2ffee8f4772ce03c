/*
 * Shows messages and asks questions through Qt's modal dialogs, so those calls return only once
 * the user has closed the box. The answers come back as an optional that is empty after a cancel.
 * show_created() goes a step further: it looks at which button closed the box and then opens the
 * folder or the preview.
 */
#include "frontend/user_dialogs.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "frontend/preview_dialog.h"

namespace sortiemill::gui {

void QtDialogs::show_error(QWidget* parent, const QString& text, const QString& reason, const QString& advice) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"),
                    reason.isEmpty() ? text : text + QStringLiteral("\n\n") + reason, QMessageBox::Ok, parent);
    // Without this Qt guesses the format, and a message that looks like markup would be drawn as
    // such.
    box.setTextFormat(Qt::PlainText);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (!advice.isEmpty()) box.setInformativeText(advice);
    box.exec();
}

void QtDialogs::show_info(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, QStringLiteral("Info"), text);
}

void QtDialogs::show_created(QWidget* parent, const CreatedReport& report) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Info"), report.text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(QStringLiteral("Written:\n") + report.files.join(QLatin1Char('\n')));
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPushButton* open_folder = box.addButton(QStringLiteral("Open folder"), QMessageBox::ActionRole);
    open_folder->setObjectName(QStringLiteral("open_folder"));
    // Stays null without a preview; the test after exec() then keeps the empty preview from being
    // read.
    QPushButton* show = nullptr;
    if (report.preview) {
        show = box.addButton(QStringLiteral("Show &map and summary"), QMessageBox::ActionRole);
        show->setObjectName(QStringLiteral("show_preview"));
    }
    box.exec();
    // The box is closed by now; Ok matches neither button, so nothing more happens.
    if (box.clickedButton() == open_folder) QDesktopServices::openUrl(QUrl::fromLocalFile(report.folder));
    if (show != nullptr && box.clickedButton() == show) {
        PreviewDialog dialog(*report.preview, parent);
        dialog.exec();
    }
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
    // `accepted` tells a cancel from an empty text confirmed with OK, which is returned as an
    // answer.
    if (!accepted) return std::nullopt;
    return answer;
}

void QtDialogs::open_url(const QString& url) { QDesktopServices::openUrl(QUrl(url)); }

}  // namespace sortiemill::gui
