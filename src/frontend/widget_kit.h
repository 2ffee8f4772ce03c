#pragma once

#include <string_view>
#include <vector>

#include <QPixmap>
#include <QPushButton>
#include <QString>

class QBoxLayout;
class QButtonGroup;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace sortiemill::gui {

// The building blocks every panel is made of. Widths are given in characters, as wide as that
// many digits "0" of the widget's font, so the window keeps its proportions with any font.

// The width of `chars` digits in the font of `widget`.
int width_of_chars(const QWidget* widget, int chars);
// The width of `chars` digits, or of `text` when that is wider: a text is never cut, whatever the
// font and the display scaling.
int width_for_text(const QWidget* widget, int chars, const QString& text);

// A label showing `text` exactly, blanks included; with `chars` > 0 its width is fixed to that
// many characters.
QLabel* make_label(const QString& text, QWidget* parent, int chars = 0);

// A toggle-style radio button: a plain button without indicator that stays pressed while it is
// the chosen one of its exclusive `group`. Its text area is `chars` characters wide.
QPushButton* make_toggle_button(const QString& text, int chars, QButtonGroup* group, QWidget* parent);

// An image button with a 1-pixel ridge border showing the picture at the game-style path
// `image_path` (".\media\maps.png").
QPushButton* make_image_button(std::string_view image_path, QWidget* parent);

// The window's banner: its picture at the left, and its last column of pixels drawn on to the
// right edge, so that it spans the window at any width. A click opens the download page.
class BannerButton : public QPushButton {
    Q_OBJECT

public:
    BannerButton(std::string_view image_path, QWidget* parent);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap image_;
};

// One choice of a toggle row: the text shown, the object name and its id in the row's group.
struct ToggleChoice {
    QString text;
    QString name;
    int id = 0;
};

// The block that opens the mode, side and weather panels: an image banner with a 1-pixel ridge
// border at the left, anchored to the top, and beside it a column that opens with a toggle row (a
// label 15 characters wide with 20 pixels of free space at its sides and 5 above and below, then
// the choices, `chars` characters wide and 5 pixels apart) and a separator. The panel adds more
// rows to `column` and more widgets to the toggle row with add_to_row.
class ToggleBlock {
public:
    ToggleBlock(QWidget* owner, QBoxLayout* into, std::string_view banner_image, const QString& label,
                const std::vector<ToggleChoice>& choices, int chars);

    // Adds `widget` to the toggle row after the choices (and after widgets added before).
    void add_to_row(QWidget* widget);

    QPushButton* banner = nullptr;
    QButtonGroup* group = nullptr;
    QWidget* row_widget = nullptr;  // the parent for widgets added to the row
    QBoxLayout* column = nullptr;

private:
    QBoxLayout* row_ = nullptr;
};

// A sunken horizontal line.
QFrame* make_separator(QWidget* parent);
// Adds a separator to `column` with 20 pixels of free space at its sides and 5 above and below.
void add_separator(QBoxLayout* column, QWidget* parent);

// Adds `widget` to `row` with `padding` pixels of free space on each side.
void add_padded(QBoxLayout* row, QWidget* widget, int padding);

// A row of widgets, left to right, with no margins and `spacing` pixels between them.
QBoxLayout* make_row(QWidget* owner, int spacing = 0);
QBoxLayout* make_column(QWidget* owner, int spacing = 0);

}  // namespace sortiemill::gui
