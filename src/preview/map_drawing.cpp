/*
 * Builds the plain shapes that make up a picture, each setting its kind and just the fields that
 * kind uses, and leaving the rest at their defaults. Colours become hexadecimal text here, and
 * label widths are estimated without loading a font.
 */
#include "preview/map_drawing.h"

namespace sortiemill {

std::string hex_text(Colour colour) {
    // Each part gives two digits, high one first: 176 is 11 * 16 + 0, so "b0".
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text = "#";
    for (const std::uint8_t part : {colour.red, colour.green, colour.blue}) {
        text += DIGITS[part / 16];
        text += DIGITS[part % 16];
    }
    return text;
}

Shape path_shape(std::vector<DrawPoint> points, bool closed, std::optional<Pen> pen, std::optional<Brush> brush) {
    Shape shape;
    shape.kind = Shape::Kind::path;
    shape.points = std::move(points);
    shape.closed = closed;
    shape.pen = std::move(pen);
    shape.brush = brush;
    return shape;
}

Shape rectangle_shape(DrawPoint top_left, double width, double height, std::optional<Pen> pen,
                      std::optional<Brush> brush) {
    Shape shape;
    shape.kind = Shape::Kind::rectangle;
    // y grows downwards, so the height is added: (10, 20) with 30 by 5 ends at (40, 25).
    shape.points = {top_left, {top_left.x + width, top_left.y + height}};
    shape.pen = std::move(pen);
    shape.brush = brush;
    return shape;
}

Shape circle_shape(DrawPoint centre, double radius, std::optional<Pen> pen, std::optional<Brush> brush) {
    Shape shape;
    shape.kind = Shape::Kind::circle;
    shape.points = {centre};
    shape.radius = radius;
    shape.pen = std::move(pen);
    shape.brush = brush;
    return shape;
}

Shape text_shape(DrawPoint anchor, std::string text, TextStyle style) {
    Shape shape;
    shape.kind = Shape::Kind::text;
    shape.points = {anchor};
    shape.text = std::move(text);
    shape.text_style = style;
    return shape;
}

double text_width(std::string_view text, double size) {
    // Bytes of UTF-8 after the first of a character take no room.
    std::size_t characters = 0;
    // Continuation bytes have the top bits 10, so a two-byte "é" counts once.
    for (unsigned char c : text) characters += (c & 0xC0) != 0x80;
    // Four characters at size 12 give 4 * 12 * 0.64 = 30.72.
    return static_cast<double>(characters) * size * 0.64;
}

}  // namespace sortiemill
