/*
 * Parses a small, strict subset of XML into a tree of elements and lets callers search that tree.
 * parse_xml hands the text to a Reader, whose single cursor moves forward through the declaration,
 * the root element and the trailing space. element calls itself for each child, while name and
 * resolved turn pieces of the text into strings. The first fault throws and ends the parse, so no
 * partial tree is returned. Searches walk the finished tree and give back pointers that it still
 * owns.
 */
#include "support/xml_reader.h"

#include <cctype>
#include <stdexcept>

namespace sortiemill::test {
namespace {

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    std::unique_ptr<XmlElement> document() {
        skip_space();
        if (text_.substr(at_, 5) == "<?xml") {
            const std::size_t end = text_.find("?>", at_);
            if (end == std::string_view::npos) fail("unclosed declaration");
            at_ = end + 2;
        }
        skip_space();
        auto root = element();
        skip_space();
        if (at_ != text_.size()) fail("content after the root element");
        return root;
    }

private:
    // The offset is where the cursor stands, not always the faulty character. resolved works on a
    // slice without moving the cursor, so a bad entity is reported at the start of its text run or
    // attribute value.
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error("XML fault at offset " + std::to_string(at_) + ": " + what);
    }
    void skip_space() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
    }
    std::string name() {
        const std::size_t begin = at_;
        while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '-' ||
                                      text_[at_] == '_' || text_[at_] == ':' || text_[at_] == '.'))
            ++at_;
        if (at_ == begin) fail("a name expected");
        return std::string(text_.substr(begin, at_ - begin));
    }
    // Numeric references are accepted but not decoded: "A&#66;" gives "A?". Any other entity
    // outside the five named ones is a fault.
    std::string resolved(std::string_view raw) {
        std::string out;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '<') fail("'<' in text");
            if (raw[i] != '&') {
                out += raw[i];
                continue;
            }
            const std::size_t end = raw.find(';', i);
            if (end == std::string_view::npos) fail("unterminated entity");
            const std::string_view entity = raw.substr(i + 1, end - i - 1);
            if (entity == "amp") out += '&';
            else if (entity == "lt") out += '<';
            else if (entity == "gt") out += '>';
            else if (entity == "quot") out += '"';
            else if (entity == "apos") out += '\'';
            else if (entity.size() > 1 && entity[0] == '#') out += '?';
            else fail("unknown entity &" + std::string(entity) + ";");
            // Leaves i on the ';', and the loop's own increment then steps past it.
            i = end;
        }
        return out;
    }
    std::unique_ptr<XmlElement> element() {
        if (at_ >= text_.size() || text_[at_] != '<') fail("'<' expected");
        ++at_;
        auto result = std::make_unique<XmlElement>();
        result->name = name();
        while (true) {
            skip_space();
            if (at_ >= text_.size()) fail("unclosed tag");
            if (text_.substr(at_, 2) == "/>") {
                at_ += 2;
                return result;
            }
            if (text_[at_] == '>') {
                ++at_;
                break;
            }
            const std::string key = name();
            skip_space();
            if (at_ >= text_.size() || text_[at_] != '=') fail("'=' expected after " + key);
            ++at_;
            skip_space();
            if (at_ >= text_.size() || (text_[at_] != '"' && text_[at_] != '\'')) fail("unquoted attribute " + key);
            const char quote = text_[at_++];
            const std::size_t end = text_.find(quote, at_);
            if (end == std::string_view::npos) fail("unclosed attribute " + key);
            // emplace refuses a key that is already there, which is how a repeated attribute is
            // noticed.
            if (!result->attributes.emplace(key, resolved(text_.substr(at_, end - at_))).second)
                fail("attribute " + key + " twice");
            at_ = end + 1;
        }
        while (true) {
            // Text runs up to the next '<', so the '<' fault in resolved can arise only from
            // attribute values. Text before and after children is joined: "a<b/>c" gives "ac".
            const std::size_t next = text_.find('<', at_);
            if (next == std::string_view::npos) fail("unclosed element " + result->name);
            result->text += resolved(text_.substr(at_, next - at_));
            at_ = next;
            if (text_.substr(at_, 2) == "</") {
                at_ += 2;
                if (name() != result->name) fail("closing tag does not match " + result->name);
                skip_space();
                if (at_ >= text_.size() || text_[at_] != '>') fail("'>' expected");
                ++at_;
                return result;
            }
            // The child starts at its own '<' and leaves the cursor just past its end, where the
            // parent's text resumes. A comment or CDATA section also lands here and fails, because
            // '!' cannot start a name.
            result->children.push_back(element());
        }
    }

    std::string_view text_;
    // Never passes text_.size(), which keeps each substr(at_, n) in range; near the end it just
    // yields a shorter view.
    std::size_t at_ = 0;
};

void collect(const XmlElement& element, std::string_view name, std::string_view key, std::string_view value,
             std::vector<const XmlElement*>& found) {
    for (const auto& child : element.children) {
        // A missing attribute reads as an empty string, so a key with an empty value also matches
        // children that lack the attribute.
        if (child->name == name && (key.empty() || child->attribute(std::string(key)) == value))
            found.push_back(child.get());
        // Descending right after testing the child keeps the results in document order.
        collect(*child, name, key, value, found);
    }
}

}  // namespace

std::string XmlElement::attribute(const std::string& key) const {
    const auto found = attributes.find(key);
    return found == attributes.end() ? std::string() : found->second;
}

std::vector<const XmlElement*> XmlElement::find_all(std::string_view name, std::string_view key,
                                                    std::string_view value) const {
    std::vector<const XmlElement*> found;
    collect(*this, name, key, value, found);
    return found;
}

std::unique_ptr<XmlElement> parse_xml(std::string_view document) { return Reader(document).document(); }

}  // namespace sortiemill::test
