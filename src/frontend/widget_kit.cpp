/*
 * Makes the labels, buttons, separators and layouts that panels are put together from, and
 * measures widths in digits of a widget's own font. The functions return plain pointers to objects
 * whose lifetime follows their Qt parent or the layout they are added to. ToggleBlock combines
 * most of them into a banner beside a row of exclusive buttons, and BannerButton paints its
 * picture itself. Where a picture cannot be loaded, both kinds of image button show its file name
 * instead.
 */
#include "frontend/widget_kit.h"

#include <algorithm>

#include <QBoxLayout>
#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "toolkit/text_io.h"

namespace sortiemill::gui {

int width_of_chars(const QWidget* widget, int chars) {
    return widget->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('0')));
}

int width_for_text(const QWidget* widget, int chars, const QString& text) {
    // One pixel more than the text's advance: a style may round its text area down.
    return std::max(width_of_chars(widget, chars), widget->fontMetrics().horizontalAdvance(text) + 1);
}

QLabel* make_label(const QString& text, QWidget* parent, int chars) {
    auto* label = new QLabel(text, parent);
    // Without this Qt guesses the format, and a text that looks like markup would be rendered as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    // A text longer than the width asked for would be cut off: the label grows to hold it.
    if (chars > 0) label->setFixedWidth(width_for_text(label, chars, text));
    return label;
}

namespace {

// Toggle buttons look alike everywhere, and the chosen one stands out in olive.
constexpr int TOGGLE_BORDER = 1;
// Repeats the side padding of the style sheet below, as TOGGLE_BORDER repeats its border width.
// make_toggle_button adds both to the text width, so the numbers and the style sheet must change
// together.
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
    // The button can be reached with the Tab key, but a mouse click does not move the focus to it.
    button->setFocusPolicy(Qt::TabFocus);
    button->setStyleSheet(TOGGLE_STYLE);
    group->addButton(button);
    // The fixed width covers border and padding as well, so they are added on both sides: 2 * (1 +
    // 6) = 14 pixels. A text area of 84 pixels gives a button of 98.
    button->setFixedWidth(width_for_text(button, chars, text) + 2 * (TOGGLE_BORDER + TOGGLE_PADDING));
    return button;
}

QPushButton* make_image_button(std::string_view image_path, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setFocusPolicy(Qt::NoFocus);
    const QPixmap image(QString::fromStdString(native_path(image_path).string()));
    constexpr int border = 1;
    button->setStyleSheet(QStringLiteral("QPushButton { border: 1px ridge #6f7360; padding: 0px; }"
                                         "QPushButton:pressed { border-style: groove; }"));
    if (!image.isNull()) {
        button->setIcon(image);
        button->setIconSize(image.size());
        // The border lies outside the picture: a picture of 200 by 100 needs a button of 202 by
        // 102.
        button->setFixedSize(image.size() + QSize(2 * border, 2 * border));
    } else {
        // Without its picture the button still shows where it is.
        button->setText(QString::fromStdString(native_path(image_path).filename().string()));
    }
    return button;
}

BannerButton::BannerButton(std::string_view image_path, QWidget* parent)
    : QPushButton(parent), image_(QString::fromStdString(native_path(image_path).string())) {
    setFocusPolicy(Qt::NoFocus);
    setFlat(true);
    // The banner takes whatever width the layout offers, while its height stays at that of the
    // size hint.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Without its picture the button still shows where it is.
    if (image_.isNull()) setText(QString::fromStdString(native_path(image_path).filename().string()));
}

QSize BannerButton::sizeHint() const {
    if (image_.isNull()) return QPushButton::sizeHint();
    // Sizes are in logical pixels: a picture of 400 by 100 with a device pixel ratio of 2 asks for
    // 200 by 50.
    return image_.deviceIndependentSize().toSize();
}

QSize BannerButton::minimumSizeHint() const {
    // Narrower than its picture, the banner shows the picture's left part.
    return {0, sizeHint().height()};
}

void BannerButton::paintEvent(QPaintEvent* event) {
    // Without a picture the ordinary button painting is needed to show the file name set in the
    // constructor.
    if (image_.isNull()) return QPushButton::paintEvent(event);
    QPainter painter(this);
    const QSize image_size = image_.deviceIndependentSize().toSize();
    painter.drawPixmap(QPoint(0, 0), image_);
    if (width() > image_size.width()) {
        const qreal ratio = image_.devicePixelRatio();
        // The source rectangle counts the picture's own pixels, the target rectangle logical ones.
        // With a logical width of 200 and a ratio of 2, the last column starts at 199 * 2 = 398
        // and is 2 wide; it is stretched over the space right of the picture.
        const QRectF last_column((image_size.width() - 1) * ratio, 0, ratio, image_size.height() * ratio);
        painter.drawPixmap(QRectF(image_size.width(), 0, width() - image_size.width(), image_size.height()), image_,
                           last_column);
    }
}

ToggleBlock::ToggleBlock(QWidget* owner, QBoxLayout* into, std::string_view banner_image, const QString& label,
                         const std::vector<ToggleChoice>& choices, int chars) {
    // Created without an owner because addLayout gives it a parent; handing over the widget would
    // try to make it that widget's main layout.
    auto* block = make_row(nullptr);
    into->addLayout(block);
    banner = make_image_button(banner_image, owner);
    block->addWidget(banner, 0, Qt::AlignTop);
    column = make_column(nullptr);
    block->addLayout(column, 1);

    row_widget = new QWidget(owner);
    row_ = make_row(row_widget);
    row_->setContentsMargins(0, 5, 0, 5);
    add_padded(row_, make_label(label, row_widget, 15), 20);
    group = new QButtonGroup(owner);
    for (const ToggleChoice& choice : choices) {
        // Comparing addresses recognises the first choice, so the gap stands only between buttons.
        // This needs the loop to run over references, not copies.
        if (&choice != &choices.front()) row_->addSpacing(5);
        QPushButton* button = make_toggle_button(choice.text, chars, group, row_widget);
        button->setObjectName(choice.name);
        // Replaces the id the group assigned when the button was added, so that idClicked reports
        // the number from the choice.
        group->setId(button, choice.id);
        row_->addWidget(button);
    }
    // This stretch must stay the last item of the row, because add_to_row counts on it.
    row_->addStretch(1);
    column->addWidget(row_widget);
    add_separator(column, owner);
}

// The last index is that of the stretch, so the widget lands before it and after those added
// earlier. With two choices the row holds seven items (gap, label, gap, button, gap, button,
// stretch), and the first extra widget goes in at index 6.
void ToggleBlock::add_to_row(QWidget* widget) { row_->insertWidget(row_->count() - 1, widget); }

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

// With an owner the row becomes that widget's layout, so the widget must not have one yet. With
// null it belongs to nobody until it is added to another layout.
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
