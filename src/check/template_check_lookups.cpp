/*
 * Looks up groups, points and fields in the template text and turns what is missing or malformed
 * into findings, so that a check can go on after a fault. The lookups that return a value give an
 * empty one after reporting, and the caller skips whatever depends on it. Larger checks are built
 * from the small ones: the defences of a site count its numbered points and then require each by
 * name, in the site and in the pool. Errors thrown by the toolkit pass through Findings::attempt,
 * except in the building of the pool, which swallows them.
 */
#include "check/template_check_internal.h"
#include "data/template_names.h"

#include <algorithm>

#include "generator/flight_aircraft.h"
#include "toolkit/mission_text.h"
#include "toolkit/placement.h"

namespace sortiemill::template_check {
namespace {

// Ends with the opening quote, so the name itself starts right after a match.
constexpr std::string_view NAME_FIELD = "Name = \"";
constexpr std::string_view POOL = "the anti-aircraft pool (\"AAA_allied\" and \"AAA_axis\")";

// The quoted word around offset `at`, or the line around it when it stands in no quotes.
std::string_view enclosing_text(std::string_view text, std::size_t at) {
    // On the first line there is no break before `at`, and the line begins at 0.
    const std::size_t previous_break = text.rfind('\n', at);
    const std::size_t line_begin = previous_break == not_found ? 0 : previous_break + 1;
    // The last line may end without a break; the minimum then turns "not found" into the end of
    // the text.
    const std::size_t line_end = std::min(text.find('\n', at), text.size());
    const std::string_view line = text.substr(line_begin, line_end - line_begin);
    const std::size_t in_line = at - line_begin;
    // Searches outwards from the offset to the nearest quote on either side. For "AAA_1" found
    // inside Name = "AAA_10" this yields AAA_10, which shows what got in the way.
    const std::size_t open = line.rfind('"', in_line);
    const std::size_t close = line.find('"', in_line);
    if (open == not_found || close == not_found) return line.substr(line.find_first_not_of(' '));
    return line.substr(open + 1, close - open - 1);
}

}  // namespace


std::string numbered(std::string_view prefix, long long number) { return std::string(prefix) + std::to_string(number); }

std::string side_text(Side side) { return std::string(side_name(side)); }

std::string describe_helpers(const PeriodTemplates& templates) {
    return "helper group " + in_quotes(std::string(template_names::HELPERS) + templates.period);
}

std::string describe_subgroup(std::string_view name) { return "helper subgroup " + in_quotes(name); }

std::string describe_template_group(std::string_view name) { return "template group " + in_quotes(name); }

std::optional<std::string> require_group_in(Findings& findings, std::string_view text, std::string_view name,
                                            std::string_view kind, std::string_view where) {
    std::optional<std::string> group;
    // A thrown error is already recorded by attempt, so returning here keeps the same group from
    // being reported as missing too.
    if (!findings.attempt([&] { group = find_group(text, name); })) return std::nullopt;
    if (!group) findings.add(std::string(kind) + " " + in_quotes(name) + " missing in " + std::string(where));
    return group;
}

std::optional<Position> require_point(Findings& findings, std::string_view text, std::string_view name,
                                      std::string_view kind, std::string_view where) {
    const std::string what = std::string(kind) + " " + in_quotes(name);
    const std::size_t at = text.find(name);
    if (at == not_found) {
        findings.add(what + " missing in " + std::string(where));
        return std::nullopt;
    }
    // The name must have the Name field right before it and a closing quote right after it.
    // "AAA_1" found in "AAA_10" fails on the second test, as a 0 follows. The size tests come
    // first because the subtraction would wrap around and the index would leave the text.
    const bool own_name = at >= NAME_FIELD.size() &&
                          text.substr(at - NAME_FIELD.size(), NAME_FIELD.size()) == NAME_FIELD &&
                          at + name.size() < text.size() && text[at + name.size()] == '"';
    if (!own_name) {
        findings.add(what + " in " + std::string(where) + ": the name first occurs in " +
                     in_quotes(enclosing_text(text, at)) +
                     ", but the generator takes its first occurrence, which must be the point's own Name");
        return std::nullopt;
    }
    std::optional<Position> pose;
    // A failure to read the coordinates becomes a finding and leaves the pose empty.
    findings.attempt([&] { pose = get_coords(text, name); }, what + " in " + std::string(where));
    return pose;
}

bool require_field_after(Findings& findings, std::string_view text, std::string_view marker, std::string_view field,
                         std::string_view where) {
    const std::size_t at = text.find(marker);
    if (at == not_found) {
        findings.add(in_quotes(marker) + " missing in " + std::string(where));
        return false;
    }
    // The search runs from the marker to the end of the text, so the field may also stand in a
    // later block.
    if (text.find(field, at) == not_found) {
        findings.add("no field " + in_quotes(field) + " after " + in_quotes(marker) + " in " + std::string(where));
        return false;
    }
    return true;
}

// Signed, so that it compares directly with counters that start at 1; a count of 0 leaves such
// loops unentered.
long long count_of(std::string_view text, std::string_view prefix) {
    return static_cast<long long>(count_occurrences(text, prefix));
}

// Gives the pool only when both halves are found. Half a pool would make the count of subgroups
// too low and blame the sites for it, so callers get nothing and skip the comparison.
std::optional<std::string> anti_aircraft_pool(const PeriodTemplates& templates) {
    try {
        auto allied = find_group(templates.joined, "AAA_allied");
        auto axis = find_group(templates.joined, "AAA_axis");
        if (allied && axis) return *allied + *axis;
    } catch (const GenerationError&) {
        // reported where the pool groups are checked
    }
    return std::nullopt;
}

void check_site_defences(Findings& findings, std::string_view site, std::string_view site_name, std::string_view prefix,
                         const std::optional<std::string>& pool) {
    const std::string where = describe_subgroup(site_name);
    const long long points = count_of(site, "AAA_");
    // The count sets the numbers that are asked for. A site with only "AAA_1" and "AAA_3" counts
    // two, so "AAA_2" is reported missing.
    for (long long j = 1; j <= points; ++j) require_point(findings, site, numbered("AAA_", j), "helper point", where);
    if (!pool) return;
    const long long groups = count_of(*pool, prefix);
    if (points > groups)
        findings.add(where + " has " + std::to_string(points) + " points \"AAA_\" but " + std::string(POOL) +
                     " holds only " + std::to_string(groups) + " subgroups " + in_quotes(prefix));
    // Stops at the smaller count, so a shortage is reported once above and not again for each
    // number. With 5 points and 3 subgroups, only 1 to 3 are looked up.
    for (long long j = 1; j <= std::min(points, groups); ++j)
        require_group_in(findings, *pool, numbered(prefix, j), "pool subgroup", POOL);
}

// Runs in three stages: numbering, common type, then fields. A fault in the numbering or a second
// type ends the check, while missing fields are all reported.
void check_flight_aircraft(Findings& findings, std::string_view flight, std::string_view flight_name,
                           std::string_view prefix, std::span<const std::string_view> fields) {
    const std::string where = describe_template_group(flight_name);
    std::size_t count = 0;
    if (!findings.attempt([&] { count = check_aircraft(flight, prefix); })) return;
    if (count == 0) return findings.add(where + " holds no aircraft " + in_quotes(numbered(prefix, 1)));

    std::string_view first_type;
    for (std::size_t at = flight.find(AIRCRAFT_SCRIPT); at != not_found; at = flight.find(AIRCRAFT_SCRIPT, at + 1)) {
        const std::size_t begin = at + AIRCRAFT_SCRIPT.size();
        // The type is the text between the script prefix and ".txt", kept as a view into `flight`.
        const std::string_view type = flight.substr(begin, flight.find(".txt", begin) - begin);
        // An empty first_type means that no aircraft has been seen yet.
        if (first_type.empty()) first_type = type;
        if (type != first_type)
            return findings.add(where + " mixes aircraft types " + in_quotes(first_type) + " and " + in_quotes(type) +
                                ": every aircraft of a flight carries the same type");
    }
    std::optional<std::vector<std::string>> members;
    if (!findings.attempt([&] { members = group2block(flight); }, where) || !members) return;
    for (const std::string& member : *members) {
        // Members without an aircraft script, such as linked entities, need none of the fields.
        if (member.find(AIRCRAFT_SCRIPT) == not_found) continue;
        const std::size_t name_at = member.find(NAME_FIELD);
        const std::size_t begin = name_at == not_found ? 0 : name_at + NAME_FIELD.size();
        const std::string_view name = name_at == not_found
                                          ? "(unnamed)"
                                          : std::string_view(member).substr(begin, member.find('"', begin) - begin);
        for (std::string_view field : fields)
            if (member.find(field) == not_found)
                findings.add("aircraft " + in_quotes(name) + " of " + where + " lacks the field " + in_quotes(field));
    }
}

}  // namespace sortiemill::template_check
