// The window's entry point: builds the main window from "config.ini" in the working directory and
// runs it until it is closed.

#include <exception>

#include <QApplication>
#include <QMessageBox>
#include <QStyleFactory>

#include "frontend/main_application.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    try {
        sortiemill::gui::MainApplication window;
        window.show();
        return QApplication::exec();
    } catch (const std::exception& error) {
        // Without a readable settings file there is nothing to show: say what is missing.
        QMessageBox::critical(nullptr, QStringLiteral("Error"),
                              QStringLiteral("Sortiemill cannot start: %1").arg(QString::fromStdString(error.what())));
        return 1;
    }
}
