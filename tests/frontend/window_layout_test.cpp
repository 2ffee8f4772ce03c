// The window at every size: every panel reachable at the minimum size, the banner and the panels
// stretching with the window, and no text of a button, menu or check box cut, in any font.

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionComboBox>

#include "frontend/choice_menu.h"
#include "frontend/configure_frame.h"
#include "frontend/window_test_support.h"

namespace sortiemill::gui::test {
namespace {

class WindowLayoutTest : public WindowTest {
protected:
    // Whether some of `widget` shows in the panels' scroll area once it is scrolled to it.
    bool reachable(QWidget* widget) {
        window().panels->ensureWidgetVisible(widget, 0, 0);
        settle();
        const QWidget* viewport = window().panels->viewport();
        const QRect shown(widget->mapTo(viewport, QPoint(0, 0)), widget->size());
        return shown.intersects(viewport->rect());
    }
    // Whether `widget` lies wholly inside the window.
    bool inside_window(QWidget* widget) {
        return window().rect().contains(QRect(widget->mapTo(&window(), QPoint(0, 0)), widget->size()));
    }
};

TEST_F(WindowLayoutTest, AtTheMinimumSizeEveryPanelCanBeReached) {
    open_window();
    window().resize(window().minimumSize());
    settle();
    EXPECT_EQ(window().size(), QSize(745, 447));
    EXPECT_TRUE(window().panels->verticalScrollBar()->isVisible());
    for (QWidget* panel : {static_cast<QWidget*>(window().map_frame), static_cast<QWidget*>(window().weather_frame),
                           static_cast<QWidget*>(window().map_frame->configure_frame("allied")),
                           static_cast<QWidget*>(window().map_frame->configure_frame("axis")),
                           static_cast<QWidget*>(find<QWidget>("line_6", window().map_frame->configure_frame("axis"))),
                           static_cast<QWidget*>(find<QWidget>("weather_1"))}) {
        SCOPED_TRACE(panel->objectName().toStdString());
        EXPECT_TRUE(reachable(panel));
    }
    // The actions and the status bar stay in view.
    for (QWidget* fixed : {static_cast<QWidget*>(window().action_frame->mission),
                           static_cast<QWidget*>(window().action_frame->set_folder),
                           static_cast<QWidget*>(window().status_frame)})
        EXPECT_TRUE(inside_window(fixed)) << fixed->objectName().toStdString();
}

TEST_F(WindowLayoutTest, TheBannerAndThePanelsStretchWithTheWindow) {
    open_window();
    for (const QSize size : {QSize(745, 600), QSize(1024, 768), QSize(1080, 1000)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        window().resize(size);
        settle();
        QWidget* banner = find<QWidget>("banner", window().header_frame);
        EXPECT_EQ(banner->width(), window().width());
        // The panels take the scroll area's width, or scroll sideways when it is narrower than
        // they can be; the map panel has 10 pixels of free space at each side, the weather panel 12.
        const QWidget* content = window().panels->widget();
        EXPECT_EQ(content->width(),
                  std::max(window().panels->viewport()->width(), content->minimumSizeHint().width()));
        EXPECT_EQ(window().map_frame->width(), content->width() - 20);
        EXPECT_EQ(window().weather_frame->width(), content->width() - 24);
    }
}

// In the default font and in one half again as large (as at 150 % display scaling), every button,
// toggle, check box and menu entry fits its widget.
TEST_F(WindowLayoutTest, NoButtonMenuOrCheckBoxShowsItsTextCut) {
    const QFont default_font = QApplication::font();
    for (const double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        QFont font = default_font;
        font.setPointSizeF(default_font.pointSizeF() * scale);
        QApplication::setFont(font);
        open_window();
        click(find("map_Rhineland"));
        click(find("weather_1", window().weather_frame));  // shows the weather line
        settle();
        for (QPushButton* button : window().findChildren<QPushButton*>()) {
            if (button->text().isEmpty()) continue;
            SCOPED_TRACE(button->text().toStdString());
            // The style's own measure of what the text with its border and padding needs.
            EXPECT_GE(button->width(), button->sizeHint().width());
        }
        for (QCheckBox* box : window().findChildren<QCheckBox*>())
            EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
        for (ChoiceMenu* menu : window().findChildren<ChoiceMenu*>()) {
            QStyleOptionComboBox option;
            option.initFrom(menu);
            const int field = menu->style()
                                  ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, menu)
                                  .width();
            for (const std::string& entry : menu->entries())
                EXPECT_GE(field - 4, menu->fontMetrics().horizontalAdvance(QString::fromStdString(entry)))
                    << menu->objectName().toStdString() << ": " << entry;
        }
    }
    QApplication::setFont(default_font);
}

}  // namespace
}  // namespace sortiemill::gui::test
