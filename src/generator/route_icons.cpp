/*
 * Builds route icons by pairing caller-supplied texts and positions with the icon blocks of the
 * flight plan group, taken in text order. Two pieces of state must advance together: the search
 * position in the group, and the list of finished icons, whose size gives the number used in error
 * messages. Each added icon consumes one block and rewrites two lines of the shared labels text.
 */
#include "generator/route_icons.h"
#include "data/template_names.h"

#include <string>

#include "toolkit/generation_error.h"
#include "toolkit/mission_text.h"
#include "toolkit/names.h"

namespace sortiemill {
namespace {

constexpr std::string_view ICON_BLOCK = "MCU_Icon";
// How far past a found icon head the search for the next one goes on.
constexpr std::size_t ICON_SEARCH_STEP = 10;

std::string describe_group(Side side) {
    return "template group " + in_quotes(side_key(template_names::FLIGHT_PLAN, side));
}

}  // namespace

FlightPlanIcon next_flight_plan_icon(GenerationState& state, Side side) {
    // Counts from the icons already appended, so it is right only if each block taken is followed
    // by its push_back before the next call.
    const std::size_t number = state.icons.size() + 1;
    const std::string where = "icon block " + std::to_string(number) + " of " + describe_group(side);
    const std::size_t head = state.mission_fp.find(ICON_BLOCK, state.icon_search_position);
    const auto block = find_block(state.mission_fp, ICON_BLOCK, head);
    if (!block)
        throw GenerationError(describe_group(side) + " holds " +
                              std::to_string(count_occurrences(state.mission_fp, ICON_BLOCK)) +
                              " \"MCU_Icon\" blocks, too few for the route of side " +
                              in_quotes(side_name(side)) + ": icon " + std::to_string(number) +
                              " is missing");
    // The step of 10 clears the 8 characters of "MCU_Icon", so a head at 200 resumes the search at
    // 210, still inside the same block but past its head. The position moves before the fields are
    // read, so it stays advanced if one is missing.
    state.icon_search_position = head + ICON_SEARCH_STEP;

    // Reads the text between the field name and the next ";", and adds the icon's place to the
    // error if that fails.
    const auto field = [&](std::string_view name) {
        try {
            return find_substr(*block, name, ";");
        } catch (const GenerationError& error) {
            throw GenerationError(where + ": " + error.what());
        }
    };
    FlightPlanIcon icon;
    icon.index = field("Index = ");
    icon.lcname = field("LCName = ");
    icon.lcdesc = field("LCDesc = ");
    icon.coalitions = field("Coalitions = ");
    return icon;
}

std::string set_label(std::string_view labels, std::string_view number, std::string_view text,
                      std::string_view what) {
    // The line break and colon pin the whole number: label 3 does not match inside "13:" or "31:".
    // A label on the very first line, with no break before it, is not found.
    const std::string head = "\n" + std::string(number) + ":";
    const std::size_t found = labels.find(head);
    if (found == not_found)
        throw GenerationError("label " + std::string(number) + " (" + std::string(what) +
                              ") not found in the labels: no line begins with " +
                              in_quotes(std::string(number) + ":"));
    const std::size_t begin = found + head.size();
    const std::size_t line_end = labels.find('\n', begin);
    // The last label may end with the text instead of a line break.
    const std::size_t end = line_end == not_found ? labels.size() : line_end;
    std::string result;
    result.reserve(labels.size() + text.size());
    // The tail starts at the line break itself, so lines stay separate: setting label 3 to "Base"
    // turns "\n3:old\n4:x" into "\n3:Base\n4:x".
    result.append(labels.substr(0, begin)).append(text).append(labels.substr(end));
    return result;
}

void add_route_icon(GenerationState& state, Side side, const RouteIcon& icon, double x, double z,
                    int line_type) {
    const FlightPlanIcon block = next_flight_plan_icon(state, side);
    // The new icon is not in the list yet, so this is the same number next_flight_plan_icon used.
    const std::string where =
        "icon block " + std::to_string(state.icons.size() + 1) + " of " + describe_group(side);
    state.labels = set_label(state.labels, block.lcname, icon.name_label, "LCName of " + where);
    state.labels = set_label(state.labels, block.lcdesc, icon.desc_label, "LCDesc of " + where);

    MCU_Icon route_icon;
    route_icon.index = block.index;
    // No target until the icon chain links it; an icon left out of the chain (the air start's)
    // is written with an empty target list, never with a link to an index no block has.
    route_icon.targets = {};
    route_icon.icon_id = icon.icon_id;
    route_icon.coals = block.coalitions;
    route_icon.x = x;
    route_icon.z = z;
    route_icon.lcname = block.lcname;
    route_icon.lcdesc = block.lcdesc;
    route_icon.ltype = line_type;
    // Appended last, so a label that is not found leaves the icon list unchanged, although the
    // block is already consumed.
    state.icons.push_back(std::move(route_icon));
}

}  // namespace sortiemill
