#include "frontend/widget_kit.h"

#include <algorithm>

#include <QBoxLayout>
#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "toolkit/text_io.h"

namespace sortiemill::gui {

int width_of_chars(const QWidget* widget, int chars) {
    return widget->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('0')));
}

QLabel* make_label(const QString& text, QWidget* parent, int chars) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    // A text longer than the width asked for would be cut off: the label grows to hold it.
    if (chars > 0)
        label->setFixedWidth(std::max(width_of_chars(label, chars), label->fontMetrics().horizontalAdvance(text)));
    return label;
}

namespace {

// Toggle buttons look alike everywhere, and the chosen one stands out in olive.
constexpr int TOGGLE_BORDER = 1;
constexpr int TOGGLE_PADDING = 6;
const QString TOGGLE_STYLE = QStringLiteral(
    "QPushButton { border: 1px solid #8e8b76; border-radius: 3px; padding: 3px 6px;"
    " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f7f5ec, stop:1 #e1ddcc); color: #23292a; }"
    "QPushButton:hover { background: #fbfaf3; border-color: #6f6c58; }"
    "QPushButton:checked { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #56613f, stop:1 #6b7750);"
    " border-color: #3d4530; color: #f6f2e2; }"
    "QPushButton:disabled { color: #a7a493; background: #ebe8de; border-color: #c4c1b2; }"
    "QPushButton:checked:disabled { color: #d9d6c6; background: #9aa08a; }");

}  // namespace

QPushButton* make_toggle_button(const QString& text, int chars, QButtonGroup* group, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::TabFocus);
    button->setStyleSheet(TOGGLE_STYLE);
    group->addButton(button);
    button->setFixedWidth(width_of_chars(button, chars) + 2 * (TOGGLE_BORDER + TOGGLE_PADDING));
    return button;
}

QPushButton* make_image_button(std::string_view image_path, ImageFrame frame, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setFocusPolicy(Qt::NoFocus);
    const QPixmap image(QString::fromStdString(native_path(image_path).string()));
    const int border = frame == ImageFrame::ridge ? 1 : 0;
    if (frame == ImageFrame::ridge)
        button->setStyleSheet(QStringLiteral("QPushButton { border: 1px ridge #6f7360; padding: 0px; }"
                                             "QPushButton:pressed { border-style: groove; }"));
    else
        button->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0px; }"));
    if (!image.isNull()) {
        button->setIcon(image);
        button->setIconSize(image.size());
        button->setFixedSize(image.size() + QSize(2 * border, 2 * border));
    } else {
        // Without its picture the button still shows where it is.
        button->setText(QString::fromStdString(native_path(image_path).filename().string()));
    }
    return button;
}

QFrame* make_separator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

void add_separator(QBoxLayout* column, QWidget* parent) {
    auto* padding = new QHBoxLayout;
    padding->setContentsMargins(20, 5, 20, 5);
    padding->addWidget(make_separator(parent));
    column->addLayout(padding);
}

void add_padded(QBoxLayout* row, QWidget* widget, int padding) {
    row->addSpacing(padding);
    row->addWidget(widget);
    row->addSpacing(padding);
}

QBoxLayout* make_row(QWidget* owner, int spacing) {
    auto* row = new QHBoxLayout(owner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

QBoxLayout* make_column(QWidget* owner, int spacing) {
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

}  // namespace sortiemill::gui
