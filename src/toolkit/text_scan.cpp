/*
 * Cuts blanks off a view and finds a fixed marker by its rarest character. The constructor chooses
 * that anchor once; find then has memchr hop between anchors while memcmp confirms the marker
 * around each. trim returns a view into its argument, so the caller's text must outlive the
 * result.
 */
#include "toolkit/text_scan.h"

#include <algorithm>
#include <cstring>

namespace sortiemill {
namespace {

// Characters of the game's mission files, most frequent first (counted over editor-saved missions).
constexpr std::string_view BY_FREQUENCY =
    " \r\n;=0erotasilc\".1dDmg_5k\\2nbphuO346P9B87yxITXYZSLfjCR{}MNAWwv[]FGE-,UVzH:*Kq#J/Q";

}  // namespace

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

MarkerFinder::MarkerFinder(std::string_view marker) : marker_(marker) {
    std::size_t rarest = 0;
    for (std::size_t i = 0; i < marker.size(); ++i) {
        const std::size_t rank = std::min(BY_FREQUENCY.find(marker[i]), BY_FREQUENCY.size());
        if (rank > rarest || i == 0) {
            rarest = rank;
            anchor_ = i;
        }
    }
}

std::size_t MarkerFinder::find(std::string_view text, std::size_t from) const {
    constexpr std::size_t npos = std::string_view::npos;
    if (marker_.empty()) return from <= text.size() ? from : npos;
    // Tested in this order so that the unsigned subtraction cannot wrap.
    if (from > text.size() || text.size() - from < marker_.size()) return npos;
    const char* begin = text.data();
    const char* cursor = begin + from + anchor_;
    // One past the last place where the anchor of a complete occurrence can stand.
    const char* limit = begin + text.size() - marker_.size() + anchor_ + 1;
    while (cursor < limit) {
        const void* hit = std::memchr(cursor, marker_[anchor_], static_cast<std::size_t>(limit - cursor));
        if (hit == nullptr) return npos;
        const char* start = static_cast<const char*>(hit) - anchor_;
        if (std::memcmp(start, marker_.data(), marker_.size()) == 0) return static_cast<std::size_t>(start - begin);
        // One past the anchor, not past the marker, so overlapping candidates are kept.
        cursor = static_cast<const char*>(hit) + 1;
    }
    return npos;
}

}  // namespace sortiemill
