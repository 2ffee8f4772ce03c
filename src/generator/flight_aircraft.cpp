/*
 * Edits the aircraft of a flight group as plain text, finding blocks by their names and field
 * markers. Nothing is kept between calls: functions that change a flight return the new text,
 * which the caller must store. An aircraft and its linked entity are tied by the aircraft's index,
 * so deleting an aircraft or finding the leader's entity first reads that index and then looks for
 * the "MisObjID" that repeats it. Removing surplus aircraft checks the whole flight first and then
 * deletes one aircraft at a time from the result of the deletion before.
 */
#include "generator/flight_aircraft.h"

#include <cctype>
#include <optional>

#include "toolkit/generation_error.h"
#include "toolkit/mission_text.h"
#include "toolkit/names.h"
#include "toolkit/placement.h"

namespace sortiemill {
namespace {

constexpr std::string_view INDEX_FIELD = "Index = ";

// The value of the first "Index = " field after offset `at`, where the aircraft `name` stands.
std::string index_after(std::string_view flight, std::string_view name, std::size_t at) {
    // The search starts at the name, so the index of an aircraft further up is not taken by
    // mistake.
    const std::size_t field = flight.find(INDEX_FIELD, at);
    const std::size_t end = field == not_found ? not_found : flight.find(';', field);
    // A field without its closing ";" has no readable end and counts as missing.
    if (end == not_found)
        throw GenerationError("aircraft " + in_quotes(name) + " of flight group " + group_name(flight) +
                              " has no \"Index = \" field after its name");
    const std::size_t value = field + INDEX_FIELD.size();
    return std::string(flight.substr(value, end - value));
}

std::string linked_entity_missing(std::string_view flight, std::string_view name, std::string_view index) {
    return "aircraft " + in_quotes(name) + " (index " + std::string(index) + ") of flight group " +
           group_name(flight) + " has no linked entity: \"MisObjID = " + std::string(index) +
           ";\" not found";
}

// The index of the entity linked to the object `index`: the block whose "Index = " is the last one
// before "MisObjID = <index>;", or nothing.
std::optional<std::string> linked_entity_index(std::string_view text, std::string_view index) {
    // The closing ";" is part of the search text, so that index 12 does not match "MisObjID =
    // 123;".
    const std::string link = "MisObjID = " + std::string(index) + ";";
    const std::size_t link_at = text.find(link);
    // A link at offset 0 has no block before it, and 0 - 1 would wrap round to the largest offset
    // and make the backward search cover the whole text.
    const std::size_t entity_at =
        link_at == not_found || link_at == 0 ? not_found : text.rfind(INDEX_FIELD, link_at - 1);
    const std::size_t entity_end = entity_at == not_found ? not_found : text.find(';', entity_at);
    // The value must end before the link begins; otherwise the field found is not a complete
    // "Index = " field in front of it.
    if (entity_end == not_found || entity_end > link_at) return std::nullopt;
    const std::size_t entity_value = entity_at + INDEX_FIELD.size();
    return std::string(text.substr(entity_value, entity_end - entity_value));
}

}  // namespace

std::size_t count_aircraft(std::string_view flight) { return count_occurrences(flight, AIRCRAFT_SCRIPT); }

// The counts must agree before the names are checked one by one: with as many prefixes as script
// paths, finding every number from 1 upwards shows that the numbering has no gap.
std::size_t check_aircraft(std::string_view flight, std::string_view prefix) {
    const std::size_t named = count_occurrences(flight, prefix);
    const std::size_t aircraft = count_aircraft(flight);
    if (named != aircraft)
        throw GenerationError("flight group " + group_name(flight) + " holds " + std::to_string(aircraft) +
                              " aircraft but " + std::to_string(named) + " occurrences of " +
                              in_quotes(prefix) + ", which may stand only in the aircraft names " +
                              in_quotes(numbered(prefix, 1)) + " to " +
                              in_quotes(numbered(prefix, static_cast<long long>(aircraft))));
    for (std::size_t n = 1; n <= named; ++n) {
        const std::string name = numbered(prefix, static_cast<long long>(n));
        const std::size_t at = flight.find(name);
        if (at == not_found)
            throw GenerationError("aircraft " + in_quotes(name) + " not found in flight group " +
                                  group_name(flight) + ", which holds " + std::to_string(aircraft) +
                                  " aircraft");
        const std::size_t after = at + name.size();
        // A search for "Blue 1" also hits the start of "Blue 10", and the digit behind the hit
        // reveals it. The other functions take the first occurrence of a name, so ascending order
        // is what makes them reach the right aircraft. The cast is needed because isdigit is
        // undefined for negative char values.
        if (after < flight.size() && std::isdigit(static_cast<unsigned char>(flight[after])))
            throw GenerationError("the first " + in_quotes(name) + " in flight group " +
                                  group_name(flight) +
                                  " belongs to a longer aircraft name: the aircraft must stand in "
                                  "ascending order");
        const std::string index = index_after(flight, name, at);
        if (flight.find("MisObjID = " + index + ";") == not_found)
            throw GenerationError(linked_entity_missing(flight, name, index));
    }
    return named;
}

std::string delete_aircraft(std::string_view flight, std::string_view name, std::string_view what) {
    const std::size_t at = flight.find(name);
    if (at == not_found) throw GenerationError(std::string(what) + " not found");
    const std::size_t index_at = flight.find(INDEX_FIELD, at);
    const std::size_t index_end = index_at == not_found ? not_found : flight.find(';', index_at);
    if (index_end == not_found) throw GenerationError("no \"Index = \" field after " + std::string(what));
    const std::size_t value = index_at + INDEX_FIELD.size();
    // The index is copied out because the aircraft's own block is deleted before the entity is
    // looked up by it.
    const std::string index(flight.substr(value, index_end - value));

    const std::string result = delete_block(flight, index);
    // The search runs on the text that is left after the first deletion, since offsets into the
    // old text no longer fit.
    const auto entity = linked_entity_index(result, index);
    if (!entity)
        throw GenerationError("linked entity (" + in_quotes("MisObjID = " + index + ";") + ") of " +
                              std::string(what) + " not found");
    return delete_block(result, *entity);
}

// A flight without the leader's name yields nothing, but a leader whose index or linked entity is
// missing is an error.
std::optional<std::string> leader_entity(std::string_view flight, std::string_view prefix) {
    const std::string name = numbered(prefix, 1);
    const std::size_t at = flight.find(name);
    if (at == not_found) return std::nullopt;
    const std::string index = index_after(flight, name, at);
    const auto entity = linked_entity_index(flight, index);
    if (!entity) throw GenerationError(linked_entity_missing(flight, name, index));
    return entity;
}

// With four aircraft and `keep` 2, the loop removes numbers 3 and 4; with `keep` 0 it removes all
// four. Going upwards keeps the remaining names in ascending order, so the first occurrence of a
// name stays the right one.
std::string delete_surplus_aircraft(std::string_view flight, std::string_view prefix, long long keep) {
    const auto count = static_cast<long long>(check_aircraft(flight, prefix));
    std::string result(flight);
    for (long long n = keep + 1; n <= count; ++n) {
        const std::string name = numbered(prefix, n);
        result = delete_aircraft(result, name, "aircraft " + in_quotes(name) + " of flight group " + group_name(flight));
    }
    return result;
}

std::string swap_aircraft_type(std::string_view flight, std::string_view plane_id) {
    const std::size_t script = flight.find(AIRCRAFT_SCRIPT);
    if (script == not_found) return std::string(flight);
    const std::size_t begin = script + AIRCRAFT_SCRIPT.size();
    const std::size_t end = flight.find(".txt", begin);
    // An empty id is refused, because the replacement below needs a text to look for.
    if (end == not_found || end == begin)
        throw GenerationError("the script path of the first aircraft of flight group " +
                              group_name(flight) + " has no plane id before \".txt\"");
    // The replacement covers the whole flight and not just the script path, so other fields that
    // contain the id change with it. An aircraft of another type keeps its own id.
    return replace_all(flight, flight.substr(begin, end - begin), plane_id);
}

Position required_pose(std::string_view group, std::string_view name, std::string_view kind) {
    return require_coords(group, name, kind, "group " + group_name(group));
}

std::string set_required_coords(std::string_view group, const Position& pose, std::string_view name,
                                std::string_view kind) {
    // The check comes first so that a missing name is reported with its kind and its group.
    if (group.find(name) == not_found)
        throw GenerationError(std::string(kind) + " " + in_quotes(name) + " not found in group " +
                              group_name(group));
    return set_coords_linked(group, pose, name);
}

std::string set_field_after(std::string_view group, std::string_view name, std::string_view key,
                            std::string_view value) {
    const std::size_t at = group.find(name);
    if (at == not_found)
        throw GenerationError("block " + in_quotes(name) + " not found in group " + group_name(group));
    // The search runs from the name to the end of the group and does not stop at the end of the
    // block, so `key` must be a field that the named block itself holds.
    if (group.find(key, at) == not_found)
        throw GenerationError("no field " + in_quotes(key) + " after " + in_quotes(name) + " in group " +
                              group_name(group));
    return replace_substr(group, key, ";", value, at);
}

// Both replacements match the exact default text, so an aircraft that already has another payload
// id or mask keeps it.
std::string write_payload(std::string_view flight, const Payload& payload) {
    const std::string with_id =
        replace_all(flight, "PayloadId = 0;", "PayloadId = " + std::to_string(payload.payload_id) + ";");
    return replace_all(with_id, "WMMask = 1;", "WMMask = " + std::to_string(payload.wm_mask) + ";");
}

}  // namespace sortiemill
