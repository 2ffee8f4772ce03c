#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sortiemill {

// A picture as plain data: lines, areas, markers and labels with their styles, in the picture's
// units (x to the right, y down; the map projection puts the ground into them). The SVG writer
// serialises it and the window paints it, so both show the same picture.

struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Colour&) const = default;
};

// "#b03a2e" as a colour; the text must be a "#" and six hexadecimal digits.
constexpr Colour colour_from_hex(std::string_view hex) {
    const auto digit = [](char c) {
        return c >= 'a' ? c - 'a' + 10 : c >= 'A' ? c - 'A' + 10 : c - '0';
    };
    const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(digit(hex[at]) * 16 + digit(hex[at + 1])); };
    return {byte(1), byte(3), byte(5)};
}
std::string hex_text(Colour colour);

struct DrawPoint {
    double x = 0;
    double y = 0;
};

// How a line or an outline is drawn: `dashes` alternate dash and gap lengths, empty for solid.
struct Pen {
    Colour colour;
    double width = 1;
    std::vector<double> dashes;
};

// How an area is filled.
struct Brush {
    Colour colour;
    double opacity = 1;
};

struct TextStyle {
    Colour colour;
    double size = 12;
    bool bold = false;
    std::optional<Colour> halo;  // an outline in this colour keeps the text readable over lines
};

struct Shape {
    enum class Kind { path, rectangle, circle, text };
    Kind kind = Kind::path;
    // path: its points; rectangle: the top-left and bottom-right corners; circle: the centre;
    // text: the left end of the baseline.
    std::vector<DrawPoint> points;
    bool closed = false;  // a path that returns to its first point
    double radius = 0;
    std::optional<Pen> pen;
    std::optional<Brush> brush;
    std::string text;  // UTF-8
    TextStyle text_style;
};

Shape path_shape(std::vector<DrawPoint> points, bool closed, std::optional<Pen> pen, std::optional<Brush> brush = {});
Shape rectangle_shape(DrawPoint top_left, double width, double height, std::optional<Pen> pen,
                      std::optional<Brush> brush);
Shape circle_shape(DrawPoint centre, double radius, std::optional<Pen> pen, std::optional<Brush> brush);
Shape text_shape(DrawPoint anchor, std::string text, TextStyle style);

// Shapes that belong together (a waypoint's circle and number), with the names the SVG gives the
// group ("id", "class", "data-name", ...), in painting order.
struct DrawingGroup {
    std::vector<std::pair<std::string, std::string>> tags;
    std::vector<Shape> shapes;
};

struct Drawing {
    double width = 0;
    double height = 0;
    Colour background;
    std::vector<DrawingGroup> groups;
};

// The width a text takes at `size`, as the picture reckons it for placing labels: wide enough for
// bold DejaVu Sans.
double text_width(std::string_view text, double size);

}  // namespace sortiemill
