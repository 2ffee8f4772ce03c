/*
 * A combo box that keeps the value on show in shown_, apart from its entry list, so that a value
 * matching no entry can still be displayed. Painting and shown_value() read shown_, while the
 * combo box's own index is -1 when nothing matches. A pick by the user and a call of choose() both
 * end in on_activated, which emits chosen; show_value and set_entries change the display silently.
 */
#include "frontend/choice_menu.h"

#include <algorithm>

#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "frontend/widget_kit.h"

namespace sortiemill::gui {

ChoiceMenu::ChoiceMenu(int chars, QWidget* parent) : QComboBox(parent), chars_(chars) {
    setFocusPolicy(Qt::TabFocus);
    setMaxVisibleItems(12);
    fit_width();
    connect(this, &QComboBox::activated, this, &ChoiceMenu::on_activated);
}

// chars_ sets the least width, and a wider entry raises it. The style then adds its frame and
// arrow, so this must run again whenever the entries change.
void ChoiceMenu::fit_width() {
    int text_width = width_of_chars(this, chars_);
    for (int i = 0; i < count(); ++i) text_width = std::max(text_width, width_for_text(this, chars_, itemText(i)));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The painted text keeps two pixels clear of the field's edge on each side (paintEvent).
    const QSize text_area(text_width + 4, fontMetrics().height());
    setFixedWidth(style()->sizeFromContents(QStyle::CT_ComboBox, &option, text_area, this).width());
}

void ChoiceMenu::set_entries(const std::vector<std::string>& entries) {
    const QSignalBlocker quiet(this);
    const QString shown = QString::fromStdString(shown_value());
    clear();
    for (const std::string& entry : entries) addItem(QString::fromStdString(entry));
    fit_width();
    // Looks the old value up again, as it may now sit at another index or at none.
    show_value(shown.toStdString());
}

std::vector<std::string> ChoiceMenu::entries() const {
    std::vector<std::string> result;
    result.reserve(static_cast<std::size_t>(count()));
    for (int i = 0; i < count(); ++i) result.push_back(itemText(i).toStdString());
    return result;
}

void ChoiceMenu::show_value(const std::string& value) {
    const QSignalBlocker quiet(this);
    const QString text = QString::fromStdString(value);
    // findText gives -1 for an unknown value, which deselects the entries while shown_ still keeps
    // the text.
    setCurrentIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    shown_ = text;
    setToolTip(text);
    update();
}

std::string ChoiceMenu::shown_value() const { return shown_.toStdString(); }

void ChoiceMenu::choose(const std::string& entry) {
    const int index = findText(QString::fromStdString(entry), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) return;
    setCurrentIndex(index);
    // setCurrentIndex does not emit activated, so the handler is called directly.
    on_activated(index);
}

void ChoiceMenu::on_activated(int index) {
    shown_ = itemText(index);
    setToolTip(shown_);
    emit chosen(shown_.toStdString());
}

void ChoiceMenu::paintEvent(QPaintEvent*) {
    // As QComboBox paints itself, but a value that is no entry is shown in the normal colour, and
    // a text longer than the menu ends in an ellipsis instead of being cut off.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect text_area = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The 4 pixels match those added in fit_width.
    option.currentText = fontMetrics().elidedText(shown_, Qt::ElideRight, text_area.width() - 4);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

}  // namespace sortiemill::gui
