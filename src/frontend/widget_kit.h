#pragma once

#include <string_view>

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

// A label showing `text` exactly, blanks included; with `chars` > 0 its width is fixed to that
// many characters.
QLabel* make_label(const QString& text, QWidget* parent, int chars = 0);

// A toggle-style radio button: a plain button without indicator that stays pressed while it is
// the chosen one of its exclusive `group`. Its text area is `chars` characters wide.
QPushButton* make_toggle_button(const QString& text, int chars, QButtonGroup* group, QWidget* parent);

// An image button showing the picture at the game-style path `image_path` (".\media\maps.png").
// A framed one has a 1-pixel ridge border; a flat one none.
enum class ImageFrame { ridge, flat };
QPushButton* make_image_button(std::string_view image_path, ImageFrame frame, QWidget* parent);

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
