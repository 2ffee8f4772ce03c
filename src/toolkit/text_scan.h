#pragma once

#include <cstddef>
#include <string_view>

namespace sortiemill {

// Plain text scanning shared by every layer: blanks around a value, and a fast search for a fixed
// marker in a mission text.

// Space, tab, line breaks, form feed and vertical tab.
bool is_blank(char c);
// `text` without the blanks at either end.
std::string_view trim(std::string_view text);

// Finds a fixed marker fast. Mission texts are mostly spaces, digits and lower-case letters, so a
// search that stops at every candidate first character (the leading space of " Index = ", the
// two blanks before "Name = ") crawls; this one lets memchr jump between occurrences of the
// marker's rarest character (its anchor) and compares the whole marker only there. It gives the
// same offsets as std::string_view::find. The marker is viewed, not copied: it must outlive the
// finder.
class MarkerFinder {
public:
    explicit MarkerFinder(std::string_view marker);

    std::string_view marker() const { return marker_; }
    std::size_t size() const { return marker_.size(); }

    // Offset of the first occurrence at or after `from`, or std::string_view::npos.
    std::size_t find(std::string_view text, std::size_t from = 0) const;

private:
    std::string_view marker_;
    std::size_t anchor_ = 0;
};

}  // namespace sortiemill
