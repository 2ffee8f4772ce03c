/*
 * Serialises a drawing as an SVG document. drawing_svg writes the background, then each group as a
 * "g" element with its shapes in order, so what comes later paints over what came before.
 * SvgWriter appends to a single string and tracks the nesting depth for indentation; every open
 * needs its close, and finish comes last because it moves the string out. Attribute values and
 * text content are escaped on the way, while tag and attribute names are written as given.
 */
#include "preview/svg_writer.h"

#include <charconv>
#include <cmath>

#include "toolkit/text_io.h"

namespace sortiemill {

std::string number_text(double value) {
    // SVG has no spelling for infinity or NaN, so such a value becomes 0.
    if (!std::isfinite(value)) value = 0;
    // Rounding before the test for zero avoids "-0": -0.001 rounds to negative zero, which equals
    // 0 and is replaced by plain 0.0.
    const double rounded = std::round(value * 100) / 100;
    char buffer[64];
    const auto [end, fault] = std::to_chars(buffer, buffer + sizeof buffer, rounded == 0 ? 0.0 : rounded,
                                            std::chars_format::fixed, 2);
    // A number too long for the buffer in fixed notation is written as "0".
    if (fault != std::errc()) return "0";
    // There are always two decimals here, so stripping zeros stops at the point at the latest:
    // "12.50" becomes "12.5", and "100.00" becomes "100." and then "100".
    std::string text(buffer, end);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

std::string xml_escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            switch (c) {
                case '&': out += "&amp;"; break;
                case '<': out += "&lt;"; break;
                case '>': out += "&gt;"; break;
                case '"': out += "&quot;"; break;
                case '\'': out += "&apos;"; break;
                default:
                    // XML allows no control characters but tab, line feed and carriage return.
                    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') out += "\xEF\xBF\xBD";
                    else out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        // The lead byte tells the length of the sequence. A continuation byte with no lead gets 1
        // and is replaced below.
        const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        const std::string_view sequence = text.substr(i, length);
        // Only a complete, valid sequence is copied; otherwise one byte is replaced by U+FFFD, the
        // replacement character.
        if (length > 1 && sequence.size() == length && is_valid_utf8(sequence)) out.append(sequence);
        else out += "\xEF\xBF\xBD";
        // After a bad byte the scan moves on by one only, so the text behind a broken sequence
        // survives: C3 followed by "A" gives the replacement character and then "A".
        i += length > 1 && sequence.size() == length && is_valid_utf8(sequence) ? length : 1;
    }
    return out;
}

SvgWriter::SvgWriter(double width, double height) {
    out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           number_text(width) + "\" height=\"" + number_text(height) + "\" viewBox=\"0 0 " + number_text(width) + " " +
           number_text(height) + "\" font-family=\"DejaVu Sans, Verdana, Arial, sans-serif\">\n";
}

// Writes at the current depth without changing it; `empty` closes the element within its own tag.
void SvgWriter::write_tag(std::string_view tag, const SvgAttributes& attributes, bool empty) {
    out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
    out_ += '<';
    out_ += tag;
    for (const auto& [name, value] : attributes) {
        out_ += ' ';
        out_ += name;
        out_ += "=\"";
        out_ += xml_escaped(value);
        out_ += '"';
    }
    out_ += empty ? "/>\n" : ">\n";
}

void SvgWriter::open(std::string_view tag, const SvgAttributes& attributes) {
    write_tag(tag, attributes, false);
    // Raised after the tag is written, so the tag stands at its parent's level and its children
    // one step deeper.
    ++depth_;
}

void SvgWriter::close(std::string_view tag) {
    // Lowered before indenting, so the closing tag lines up with its opening one. The tag name is
    // not checked against the one opened.
    --depth_;
    out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
    out_ += "</";
    out_ += tag;
    out_ += ">\n";
}

void SvgWriter::element(std::string_view tag, const SvgAttributes& attributes) { write_tag(tag, attributes, true); }

void SvgWriter::text(double x, double y, std::string_view content, const SvgAttributes& attributes) {
    // The position is added here, so the caller's attributes must not hold "x" or "y": XML forbids
    // the same attribute twice in a tag.
    SvgAttributes all{{"x", number_text(x)}, {"y", number_text(y)}};
    all.insert(all.end(), attributes.begin(), attributes.end());
    // Written by hand rather than through write_tag, whose line break after the tag would become
    // part of the text content.
    out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
    out_ += "<text";
    for (const auto& [name, value] : all) out_ += " " + name + "=\"" + xml_escaped(value) + "\"";
    out_ += ">" + xml_escaped(content) + "</text>\n";
}

std::string SvgWriter::finish() {
    out_ += "</svg>\n";
    // The string is moved out, so the writer is not to be used after this.
    return std::move(out_);
}

namespace {

void add_pen(SvgAttributes& attributes, const std::optional<Pen>& pen) {
    if (!pen) {
        attributes.emplace_back("stroke", "none");
        return;
    }
    attributes.emplace_back("stroke", hex_text(pen->colour));
    attributes.emplace_back("stroke-width", number_text(pen->width));
    if (!pen->dashes.empty()) {
        std::string dashes;
        // Lengths are joined by blanks: dashes of 4 and 2.5 give "4 2.5".
        for (double dash : pen->dashes) dashes += (dashes.empty() ? "" : " ") + number_text(dash);
        attributes.emplace_back("stroke-dasharray", dashes);
    }
}

void add_brush(SvgAttributes& attributes, const std::optional<Brush>& brush) {
    if (!brush) {
        // Must be said outright, because SVG fills a shape in black when no fill is given.
        attributes.emplace_back("fill", "none");
        return;
    }
    attributes.emplace_back("fill", hex_text(brush->colour));
    // Full opacity is the SVG default and is left out.
    if (brush->opacity < 1) attributes.emplace_back("fill-opacity", number_text(brush->opacity));
}

void write_shape(SvgWriter& svg, const Shape& shape) {
    SvgAttributes attributes;
    switch (shape.kind) {
        case Shape::Kind::path: {
            std::string d;
            // Moves to the first point and draws lines to the others, so a closed triangle reads
            // "M0,0 L10,0 L5,8 Z".
            for (std::size_t i = 0; i < shape.points.size(); ++i)
                d += (i == 0 ? "M" : " L") + number_text(shape.points[i].x) + "," + number_text(shape.points[i].y);
            if (shape.closed) d += " Z";
            attributes.emplace_back("d", d);
            add_brush(attributes, shape.brush);
            add_pen(attributes, shape.pen);
            attributes.emplace_back("stroke-linejoin", "round");
            svg.element("path", attributes);
            return;
        }
        case Shape::Kind::rectangle: {
            // Needs two points, the upper left corner first, as SVG does not allow a negative
            // width or height: (10,20) and (40,60) give 30 by 40.
            const DrawPoint a = shape.points[0], b = shape.points[1];
            attributes = {{"x", number_text(a.x)}, {"y", number_text(a.y)}, {"width", number_text(b.x - a.x)},
                          {"height", number_text(b.y - a.y)}};
            add_brush(attributes, shape.brush);
            add_pen(attributes, shape.pen);
            svg.element("rect", attributes);
            return;
        }
        case Shape::Kind::circle:
            // Needs one point, the centre.
            attributes = {{"cx", number_text(shape.points[0].x)}, {"cy", number_text(shape.points[0].y)},
                          {"r", number_text(shape.radius)}};
            add_brush(attributes, shape.brush);
            add_pen(attributes, shape.pen);
            svg.element("circle", attributes);
            return;
        case Shape::Kind::text: {
            const TextStyle& style = shape.text_style;
            attributes = {{"font-size", number_text(style.size)}, {"fill", hex_text(style.colour)}};
            if (style.bold) attributes.emplace_back("font-weight", "bold");
            // The halo is a stroke 3 wide around the letters. Painting the stroke first lets the
            // fill cover its inner half, so the letters keep their shape and about 1.5 shows
            // outside them.
            if (style.halo) {
                attributes.emplace_back("stroke", hex_text(*style.halo));
                attributes.emplace_back("stroke-width", "3");
                attributes.emplace_back("stroke-linejoin", "round");
                attributes.emplace_back("paint-order", "stroke");
            }
            svg.text(shape.points[0].x, shape.points[0].y, shape.text, attributes);
            return;
        }
    }
}

}  // namespace

std::string drawing_svg(const Drawing& drawing) {
    SvgWriter svg(drawing.width, drawing.height);
    // Comes before the groups because SVG paints in document order; later it would cover them.
    svg.element("rect", {{"x", "0"}, {"y", "0"}, {"width", number_text(drawing.width)},
                         {"height", number_text(drawing.height)}, {"fill", hex_text(drawing.background)}});
    for (const DrawingGroup& group : drawing.groups) {
        // The group's tags become the attributes of its "g" element.
        svg.open("g", SvgAttributes(group.tags.begin(), group.tags.end()));
        for (const Shape& shape : group.shapes) write_shape(svg, shape);
        svg.close("g");
    }
    return svg.finish();
}

}  // namespace sortiemill
