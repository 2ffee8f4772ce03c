/*
 * Scans the catalogue by plane id or by display name, and picks one of a row's two payloads. The
 * require functions wrap the optional lookups and turn a miss into GenerationError, so the
 * matching rule stands in one place.
 */
#include "data/planes.h"

#include <algorithm>
#include <string>

#include "toolkit/generation_error.h"

namespace sortiemill {

const PlaneRow* find_plane(std::string_view id) {
    auto found = std::ranges::find(PLANES, id, &PlaneRow::id);
    return found == PLANES.end() ? nullptr : &*found;
}

const PlaneRow& require_plane(std::string_view id) {
    if (const PlaneRow* plane = find_plane(id)) return *plane;
    throw GenerationError("plane id \"" + std::string(id) + "\" is not in the aircraft catalogue");
}

std::optional<std::string_view> plane_index(std::string_view display_name) {
    auto found = std::ranges::find(PLANES, display_name, &PlaneRow::display_name);
    if (found == PLANES.end()) return std::nullopt;
    // The view refers to the table's own literal, not to the argument, so it may outlive the
    // caller's string.
    return found->id;
}

std::string_view require_plane_id(std::string_view display_name) {
    if (auto id = plane_index(display_name)) return *id;
    throw GenerationError("aircraft \"" + std::string(display_name) +
                          "\" is not a display name of the aircraft catalogue");
}

const Payload& payload_for(const PlaneRow& plane, int payload_type) {
    // There is no default payload: 0 or 3 falls through to the throw. For "a20b", type 2 gives {2,
    // 1}.
    if (payload_type == 1) return plane.attack;
    if (payload_type == 2) return plane.bombing;
    throw GenerationError("payload type " + std::to_string(payload_type) + " of plane \"" +
                          std::string(plane.id) + "\" is neither 1 (attack) nor 2 (bombing)");
}

}  // namespace sortiemill
