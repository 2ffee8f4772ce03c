/*
 * Shared lookups for checking templates before they are used. The require functions search a text
 * for a group, point or field and write what is wrong into the caller's Findings, so that one
 * check can report several problems. Their return value tells the caller whether there is
 * something to go on with. The describe helpers keep the wording of places uniform, and
 * check_site_defences combines the lookups to match a site's numbered points with the pool's
 * numbered subgroups.
 */
#include "generator/template_check_internal.h"

#include "toolkit/mission_text.h"
#include "toolkit/placement.h"

namespace sortiemill::template_check {
namespace {

// Ends with the opening quote, so a name that directly follows it starts the quoted value.
constexpr std::string_view NAME_FIELD = "Name = \"";
constexpr std::string_view POOL = "the anti-aircraft pool (\"AAA_allied\" and \"AAA_axis\")";

// The quoted word around offset `at`, or the line around it when it stands in no quotes.
std::string_view enclosing_text(std::string_view text, std::size_t at) {
    const std::size_t line_begin = text.rfind('\n', at) == not_found ? 0 : text.rfind('\n', at) + 1;
    const std::size_t line_end = std::min(text.find('\n', at), text.size());
    const std::string_view line = text.substr(line_begin, line_end - line_begin);
    const std::size_t in_line = at - line_begin;
    // The nearest quotes on either side of the hit bound the word: a hit on "AAA_1" in Name =
    // "AAA_10"; yields AAA_10, which shows the reader what was matched instead.
    const std::size_t open = line.rfind('"', in_line);
    const std::size_t close = line.find('"', in_line);
    if (open == not_found || close == not_found) return line.substr(line.find_first_not_of(' '));
    return line.substr(open + 1, close - open - 1);
}

}  // namespace

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string numbered(std::string_view prefix, long long number) {
    return std::string(prefix) + std::to_string(number);
}

std::string side_text(Side side) { return std::string(side_name(side)); }

std::string describe_helpers(const PeriodTemplates& templates) {
    return "helper group " + quoted("Helpers_" + templates.period);
}

std::string describe_subgroup(std::string_view name) { return "helper subgroup " + quoted(name); }

std::string describe_template_group(std::string_view name) { return "template group " + quoted(name); }

std::optional<std::string> require_group_in(Findings& findings, std::string_view text, std::string_view name,
                                            std::string_view kind, std::string_view where) {
    std::optional<std::string> group;
    findings.attempt([&] { group = find_group(text, name); });
    // An empty result becomes a finding here, so callers need only test the returned optional.
    if (!group) findings.add(std::string(kind) + " " + quoted(name) + " missing in " + std::string(where));
    return group;
}

std::optional<Position> require_point(Findings& findings, std::string_view text, std::string_view name,
                                      std::string_view kind, std::string_view where) {
    const std::string what = std::string(kind) + " " + quoted(name);
    // Only the first occurrence counts, because the generator reads that one too; a correct point
    // further down does not help.
    const std::size_t at = text.find(name);
    if (at == not_found) {
        findings.add(what + " missing in " + std::string(where));
        return std::nullopt;
    }
    // The name must fill the whole quoted Name value. If "AAA_10" stands before "AAA_1", the
    // search for "AAA_1" hits the former, the next character is 0 instead of a quote, and the
    // point is reported. The size tests come first so that neither the subtraction nor the index
    // leaves the text.
    const bool own_name = at >= NAME_FIELD.size() && text.substr(at - NAME_FIELD.size(), NAME_FIELD.size()) == NAME_FIELD &&
                          at + name.size() < text.size() && text[at + name.size()] == '"';
    if (!own_name) {
        findings.add(what + " in " + std::string(where) + ": the name first occurs in " +
                     quoted(enclosing_text(text, at)) +
                     ", but the generator takes its first occurrence, which must be the point's own Name");
        return std::nullopt;
    }
    std::optional<Position> pose;
    // Reached only once the first hit is known to be the point's own name; the pose stays empty if
    // the coordinates cannot be read.
    findings.attempt([&] { pose = get_coords(text, name); }, what + " in " + std::string(where));
    return pose;
}

bool require_field_after(Findings& findings, std::string_view text, std::string_view marker,
                         std::string_view field, std::string_view where) {
    const std::size_t at = text.find(marker);
    if (at == not_found) {
        findings.add(quoted(marker) + " missing in " + std::string(where));
        return false;
    }
    // The search runs from the marker to the end of the text, so the field may stand at any
    // distance after it.
    if (text.find(field, at) == not_found) {
        findings.add("no field " + quoted(field) + " after " + quoted(marker) + " in " + std::string(where));
        return false;
    }
    return true;
}

// Signed, so that counts compare directly with the loop numbers that start at 1.
long long count_of(std::string_view text, std::string_view prefix) {
    return static_cast<long long>(count_occurrences(text, prefix));
}

// Joins both sides' groups into one text, so subgroups are counted and looked up across the two.
// The result is empty unless both groups are found.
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

void check_site_defences(Findings& findings, std::string_view site, std::string_view site_name,
                         std::string_view prefix, const std::optional<std::string>& pool) {
    const std::string where = describe_subgroup(site_name);
    // The count sets the numbers expected, so numbering must run from 1 without gaps: with AAA_1,
    // AAA_2 and AAA_4 the count is 3 and AAA_3 is reported missing.
    const long long points = count_of(site, "AAA_");
    for (long long j = 1; j <= points; ++j) require_point(findings, site, numbered("AAA_", j), "helper point", where);
    // Without a pool, only the site's own points can be checked.
    if (!pool) return;
    const long long groups = count_of(*pool, prefix);
    if (points > groups)
        findings.add(where + " has " + std::to_string(points) + " points \"AAA_\" but " + std::string(POOL) +
                     " holds only " + std::to_string(groups) + " subgroups " + quoted(prefix));
    // Stops at the smaller count, since a shortage is already reported once above: 5 points and 3
    // subgroups give that one finding, then a lookup of subgroups 1 to 3.
    for (long long j = 1; j <= std::min(points, groups); ++j)
        require_group_in(findings, *pool, numbered(prefix, j), "pool subgroup", POOL);
}

}  // namespace sortiemill::template_check
