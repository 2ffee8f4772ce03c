#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sortiemill::test {

// A strict reader of the XML the preview writes: one root element after an optional declaration,
// every element closed in order, every attribute quoted and unique, only the five named entities
// and numeric references. Throws std::runtime_error naming the offset of the first fault.
struct XmlElement {
    std::string name;
    std::map<std::string, std::string> attributes;  // entities resolved
    std::vector<std::unique_ptr<XmlElement>> children;
    std::string text;  // the text directly inside, entities resolved

    std::string attribute(const std::string& key) const;
    // Every element below this one (at any depth) named `name` with `key` equal to `value` (any
    // value when `key` is empty).
    std::vector<const XmlElement*> find_all(std::string_view name, std::string_view key = {},
                                            std::string_view value = {}) const;
};

std::unique_ptr<XmlElement> parse_xml(std::string_view document);

}  // namespace sortiemill::test
