/*
 * Turns the assembled mission text over to the chosen countries and writes the HTML briefing into
 * the labels. The conversion rewrites state.mission in place, so that text must be complete before
 * it runs. The briefing is built separately from the state's fields, with one section for each
 * flown side, then stored and copied into the placeholders of the labels.
 */
#include "generator/briefing.h"

#include <string>

#include "data/substitutions.h"
#include "toolkit/generation_error.h"
#include "toolkit/mission_text.h"

namespace sortiemill {
namespace {

constexpr std::string_view DEGREE_SIGN = "\xC2\xB0";  // labels are UTF-8 in memory

// The side's objects moved from the template's country code to the chosen one, and its equipment
// swapped when that country flies other equipment.
void convert_side(GenerationState& state, Side side) {
    const std::string& code = state.country_flight[side];
    // An empty code stops the generation here, before any of the text has been converted for this
    // side.
    if (code.empty())
        throw GenerationError("no country code chosen for side \"" + std::string(side_name(side)) +
                              "\" before the nationality conversion");
    state.mission = convert_nationality(state.mission, side, code);
}

// One flown side's part of the briefing: situation and orders, the flights, the air-start warning.
std::string side_section(const GenerationState& state, Side side, std::string_view head) {
    std::string text = "<br><b><u>" + std::string(head) + "</u></b><br>";
    text += state.mission_objective_desc[side] + "<br>";
    text += "<b>Your mission: </b><ul><li>Blue Flight, flying the " + state.plane_name_blue[side] +
            ", is in the lead.</li>";
    // A side without fighters gets a briefing that names Blue Flight alone, and the list is closed
    // either way.
    if (state.fighter_count[side] > 0)
        text += "<li>Red Flight, flying the " + state.plane_name_red[side] +
                ", will take off first and then escort Blue Flight on it's sortie.</li>";
    text += "</ul>";
    if (state.plane_start[side] == START_IN_AIR) text += "<br>WARNING: You will start in the air!<br>";
    return text;
}

}  // namespace

void convert_nationalities(GenerationState& state) {
    convert_side(state, Side::allied);
    convert_side(state, Side::axis);
    // The two replacements cannot disturb each other, since neither one produces text that the
    // other looks for: 1 becomes 3 and 2 becomes 4.
    if (state.theatre == THEATRE_WW1) {
        state.mission = replace_all(state.mission, "Coalitions = [1]", "Coalitions = [3]");
        state.mission = replace_all(state.mission, "Coalitions = [2]", "Coalitions = [4]");
    }
}

std::string compose_briefing(const GenerationState& state) {
    std::string text = "<b>Location: </b>" + state.mission_map + " area<br><br><b>Date: </b>" + state.date +
                       "<br><b>Time: </b>" + state.time_new + "<br><br><b>Weather: </b>" +
                       std::to_string(state.temp) + " " + std::string(DEGREE_SIGN) + "C, Clouds: " +
                       state.cloud_desc;
    // Cloud type 0 has no height to report. With another type and a level of 1500 the sentence
    // ends in " at 1500 m. ".
    if (state.cloud_type != 0) text += " at " + std::to_string(state.cloud_level) + " m";
    text += ". ";
    if (state.season == "winter") text += "Snow has fallen.";
    // The state holds the opposite of the direction printed here: a wind_dir of 90 reads as wind
    // from 270 degrees.
    text += "<br>Wind strength is " + std::to_string(state.wind_speed) + " m/s from " +
            std::to_string(state.wind_dir + 180) + " degrees<br>";

    if (state.side_c == SidesFlown::both || state.side_c == SidesFlown::axis) text += side_section(state, Side::axis, "Axis");
    if (state.side_c == SidesFlown::both || state.side_c == SidesFlown::allied) text += side_section(state, Side::allied, "Allies");
    return text + "<br>Mission created: " + state.created_at;
}

void write_briefing(GenerationState& state) {
    // The description has to be composed before the labels are filled, because its text is copied
    // into them; later changes to the state do not reach either copy.
    state.mission_description = compose_briefing(state);
    state.labels = replace_all(state.labels, "<name>", state.mission_name);
    state.labels = replace_all(state.labels, "<description>", state.mission_description);
    state.labels = replace_all(state.labels, "<author>", MISSION_AUTHOR);
}

}  // namespace sortiemill
