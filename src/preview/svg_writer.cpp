#include "preview/svg_writer.h"

#include <charconv>
#include <cmath>

#include "toolkit/text_io.h"

namespace sortiemill {

std::string number_text(double value) {
    if (!std::isfinite(value)) value = 0;
    const double rounded = std::round(value * 100) / 100;
    char buffer[64];
    const auto [end, fault] = std::to_chars(buffer, buffer + sizeof buffer, rounded == 0 ? 0.0 : rounded,
                                            std::chars_format::fixed, 2);
    if (fault != std::errc()) return "0";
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
        const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        const std::string_view sequence = text.substr(i, length);
        if (length > 1 && sequence.size() == length && is_valid_utf8(sequence)) out.append(sequence);
        else out += "\xEF\xBF\xBD";
        i += length > 1 && sequence.size() == length && is_valid_utf8(sequence) ? length : 1;
    }
    return out;
}

SvgWriter::SvgWriter(double width, double height) {
    out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           number_text(width) + "\" height=\"" + number_text(height) + "\" viewBox=\"0 0 " + number_text(width) + " " +
           number_text(height) + "\" font-family=\"DejaVu Sans, Verdana, Arial, sans-serif\">\n";
}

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
    ++depth_;
}

void SvgWriter::close(std::string_view tag) {
    --depth_;
    out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
    out_ += "</";
    out_ += tag;
    out_ += ">\n";
}

void SvgWriter::element(std::string_view tag, const SvgAttributes& attributes) { write_tag(tag, attributes, true); }

void SvgWriter::text(double x, double y, std::string_view content, const SvgAttributes& attributes) {
    SvgAttributes all{{"x", number_text(x)}, {"y", number_text(y)}};
    all.insert(all.end(), attributes.begin(), attributes.end());
    out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
    out_ += "<text";
    for (const auto& [name, value] : all) out_ += " " + name + "=\"" + xml_escaped(value) + "\"";
    out_ += ">" + xml_escaped(content) + "</text>\n";
}

std::string SvgWriter::finish() {
    out_ += "</svg>\n";
    return std::move(out_);
}

}  // namespace sortiemill
