#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "preview/map_drawing.h"

namespace sortiemill {

using SvgAttributes = std::vector<std::pair<std::string, std::string>>;

// A number as SVG writes it: at most two decimals, a point whatever the locale, no trailing zeros.
std::string number_text(double value);

// Text made safe inside an XML element or attribute: & < > " ' become entities, and bytes that
// are not valid UTF-8 or are control characters become U+FFFD.
std::string xml_escaped(std::string_view text);

// Writes an SVG document element by element; every name and value is escaped.
class SvgWriter {
public:
    SvgWriter(double width, double height);

    void open(std::string_view tag, const SvgAttributes& attributes = {});
    void close(std::string_view tag);
    void element(std::string_view tag, const SvgAttributes& attributes);
    void text(double x, double y, std::string_view content, const SvgAttributes& attributes = {});

    // The document, closed.
    std::string finish();

private:
    void write_tag(std::string_view tag, const SvgAttributes& attributes, bool empty);

    std::string out_;
    int depth_ = 1;
};

// The drawing as an SVG document: each group a <g> carrying its tags, each shape the element of its
// kind with its pen, brush or text style.
std::string drawing_svg(const Drawing& drawing);

}  // namespace sortiemill
