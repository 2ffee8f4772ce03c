/*
 * Turns a mission's facts into plain text on one output stream: the mission, map and weather
 * lines, then a block for each side flown, Axis before Allies, and the seed last. is_flown picks
 * the sides that get a block and also decides whether the other side's own sortie is listed as
 * opposition. In a dogfight the flight stored as the side's own is written as AI bombers, so the
 * flight line and the route are left out. The helpers keep no state between calls; facts that are
 * absent mostly just drop their part of a line.
 */
#include "preview/mission_summary.h"
#include "data/template_names.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include "data/maps.h"
#include "preview/route_legs.h"

namespace sortiemill {
namespace {

constexpr std::string_view INDENT = "  ";

std::string side_title(Side side) { return side == Side::allied ? "Allies" : "Axis"; }

// "1:05" from 1.08 hours.
std::string hours_and_minutes(double hours) {
    // Rounds to whole minutes before splitting them, so the minutes part never shows 60: 1.999
    // hours is 119.94 minutes, rounds to 120 and gives "2:00".
    const long long minutes = std::llround(hours * 60);
    const long long rest = minutes % 60;
    return std::to_string(minutes / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

std::string kilometres(double metres) { return std::to_string(std::llround(metres / 1000)) + " km"; }

std::string aircraft(const FlightFacts& flight) { return std::to_string(flight.count) + " x " + flight.plane; }

bool is_flown(const MissionFacts& facts, Side side) {
    // A recorded choice of sides decides alone. Unless it is "both", the two comparisons must
    // agree: a choice of allied matches only the allied side, and the remaining choice only the
    // Axis.
    if (facts.sides_flown) return *facts.sides_flown == SidesFlown::both ||
                                  (*facts.sides_flown == SidesFlown::allied) == (side == Side::allied);
    // Without a record the side counts as flown when it has a flight, an escort or a spawn
    // airfield.
    const SideFacts& own = facts.sides[side];
    return own.blue || own.escort || !own.spawns.empty();
}

// What the AI flights of a side are: fighters on patrol, bombers, or a lone fighter.
std::string ai_role(const FlightFacts& flight) {
    // The role is read from the start of the group's name, so a numbered group still matches; a
    // name with neither prefix counts as a patrol.
    if (flight.group.starts_with(template_names::AI_BOMBERS)) return "bombers";
    if (flight.group.starts_with(template_names::LONE_FIGHTER)) return "lone fighter";
    return "patrol";
}

void write_weather(const MissionFacts& facts, std::ostream& out) {
    out << "Date: " << facts.date;
    if (!facts.time_of_day.empty()) out << ", " << facts.time_of_day;
    out << "\nWeather:";
    // The first item follows the colon after a space and the later ones after a comma, so any of
    // them can be absent without leaving a stray comma.
    std::string separator = " ";
    if (facts.temperature) {
        // The degree sign is two bytes of UTF-8. The literal is split before "C" because C is a
        // hex digit and would otherwise be read as part of the escape.
        out << separator << *facts.temperature << " \xC2\xB0" "C";
        separator = ", ";
    }
    if (!facts.clouds.empty()) {
        std::string clouds = facts.clouds;
        // The text now stands in mid-sentence, so its capital goes. The cast to unsigned char is
        // needed because tolower is undefined for negative char values.
        if (!clouds.empty()) clouds[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(clouds[0])));
        out << separator << "clouds " << clouds;
        separator = ", ";
    }
    if (facts.wind_speed) {
        out << separator << "wind " << *facts.wind_speed << " m/s";
        // The direction is written only along with a speed; a direction alone leaves no trace.
        if (facts.wind_from) out << " from " << *facts.wind_from << " degrees";
        separator = ", ";
    }
    if (!facts.precipitation.empty()) out << separator << facts.precipitation;
    out << "\n";
}

// "10:47" for a point reached `hours` after the mission's start; "+0:05" without a start time.
std::string clock_time(const MissionFacts& facts, double hours) {
    if (!facts.start_seconds) return "+" + hours_and_minutes(hours);
    // Start and flying time are added before the single rounding, then wrapped at midnight: a
    // start at 85800 s is minute 1430, half an hour more is 1460, and the remainder 20 gives
    // "00:20".
    const long long minutes = (std::llround(*facts.start_seconds / 60.0 + hours * 60)) % (24 * 60);
    const auto two = [](long long n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    return two(minutes / 60) + ":" + two(minutes % 60);
}

// Characters of UTF-8 text, for lining up columns.
std::size_t characters(std::string_view text) {
    std::size_t count = 0;
    // UTF-8 continuation bytes have the top bits 10 and are not counted, so the two bytes of a
    // degree sign count as one character.
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

// The text padded to `width` characters, on the left or on the right.
std::string padded(const std::string& text, std::size_t width, bool right_aligned = false) {
    // The comparison comes first because the sizes are unsigned: a text wider than the column gets
    // no padding, where a bare subtraction would wrap to a huge count.
    const std::string room(width > characters(text) ? width - characters(text) : 0, ' ');
    return right_aligned ? room + text : text + room;
}

std::string fixed(double value, int decimals) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(decimals);
    out << value;
    return out.str();
}

// The route's length and times, and its leg table: from and to, heading, distance, altitude and
// speed of each leg, and the clock time at its end; the target point is marked.
void write_route(const MissionFacts& facts, const SideFacts& own, std::ostream& out) {
    // The side must have a flight here; write_side checks that before calling.
    const FlightFacts& flight = *own.blue;
    const auto figures = route_figures(flight);
    // A route without figures writes nothing at all, not even the "Route" line.
    if (!figures) return;
    out << INDENT << "Route: " << fixed(figures->length_km, 1) << " km";
    if (figures->hours_to_target)
        out << ", " << (own.scenario == Scenario::patrol ? "patrol area" : "target") << " in "
            << hours_and_minutes(*figures->hours_to_target) << " h";
    out << ", whole flight " << hours_and_minutes(figures->hours_total) << " h\n";

    const std::vector<std::string> head{"Leg", "From", "To", "Heading", "Distance", "Altitude", "Speed", "Time"};
    std::vector<std::vector<std::string>> rows;
    const RoutePoint& start = flight.route.front();
    // The first row is the starting point alone, with no leg figures and the clock at zero hours.
    // Taking front() is valid because figures exist only for a route of at least two points.
    rows.push_back({"", "", point_title(start, own.airfield), "", "", "", "", clock_time(facts, 0)});
    for (std::size_t i = 0; i < figures->legs.size(); ++i) {
        const FlownLeg& leg = figures->legs[i];
        const RoutePoint& to = flight.route[leg.to];
        // Rounding can lift 359.6 to 360; the remainder makes that 0, shown as 000.
        const long long heading = std::llround(leg.heading) % 360;
        // Headings are filled up to three digits: 7 becomes "007" and 45 becomes "045". A row
        // needs exactly one cell for each title in `head`, since the widths are indexed by column.
        rows.push_back({std::to_string(i + 1), point_title(flight.route[leg.from], own.airfield),
                        point_title(to, own.airfield) + (to.kind == RoutePoint::Kind::target ? " (target)" : ""),
                        std::string(heading < 100 ? "0" : "") + (heading < 10 ? "0" : "") + std::to_string(heading) +
                            "\xC2\xB0",
                        fixed(leg.metres / 1000, 1) + " km", std::to_string(std::llround(to.height)) + " m",
                        std::to_string(std::llround(leg.speed_kmh)) + " km/h", clock_time(facts, leg.hours_at_end)});
    }
    // Each column starts at the width of its title and grows to its widest cell, counted in
    // characters rather than bytes so that the degree sign does not shift the columns.
    std::vector<std::size_t> widths;
    for (const std::string& title : head) widths.push_back(characters(title));
    for (const auto& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], characters(row[c]));
    // The figures and times right-aligned, the names left-aligned.
    const auto line = [&](const std::vector<std::string>& cells) {
        std::string text = std::string(INDENT) + std::string(INDENT);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // Columns 1 and 2 are "From" and "To"; a new column placed before them would need
            // these indices changed.
            const bool names = c == 1 || c == 2;
            text += (c == 0 ? "" : "  ") + padded(cells[c], widths[c], !names);
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        out << text << "\n";
    };
    line(head);
    for (const auto& row : rows) line(row);
}

// Writes one side's block. A dogfight and an ordinary mission share the escort, objectives and
// enemy parts but differ in how the side's own aircraft are presented.
void write_side(const MissionFacts& facts, Side side, std::ostream& out) {
    const SideFacts& own = facts.sides[side];
    out << "\n" << side_title(side);
    if (own.scenario) out << ": " << scenario_name(*own.scenario);
    out << "\n";
    const std::string airfield = own.airfield.value_or("");
    const bool dogfight = is_dogfight(facts);
    if (own.blue && !dogfight) {
        out << INDENT << "Flight: " << aircraft(*own.blue);
        if (!own.blue->start.empty()) out << ", " << own.blue->start;
        // An air start reads ", from" the airfield; any other start, an empty one included, reads
        // " at" it.
        if (!airfield.empty()) out << (own.blue->start == "in the air" ? ", from " : " at ") << airfield;
        out << "\n";
    }
    if (dogfight) {
        // Every airfield the side's players may spawn at.
        out << INDENT << "Players spawn at: ";
        if (own.spawns.empty()) out << "no spawn airfield";
        for (std::size_t i = 0; i < own.spawns.size(); ++i)
            out << (i == 0 ? "" : ", ") << (own.spawns[i].airfield.empty() ? "an unnamed airfield" : own.spawns[i].airfield);
        out << "\n";
        if (own.blue) out << INDENT << "AI bombers: " << aircraft(*own.blue) << "\n";
    }
    // An escort of zero aircraft counts as none. The explicit "none" is left out in a dogfight.
    if (own.escort && own.escort->count > 0) out << INDENT << "Escort: " << aircraft(*own.escort) << "\n";
    else if (!dogfight) out << INDENT << "Escort: none\n";

    // The title is written with the first objective that belongs to this side, so a side without
    // objectives shows no empty heading.
    bool heading = false;
    for (const ObjectiveFacts& objective : facts.objectives) {
        if (objective.side != side) continue;
        if (!heading) out << INDENT << "Objectives:\n";
        heading = true;
        out << INDENT << INDENT << objective.number << ". " << objective.type << ": " << objective.name;
        // The distance needs the airfield's position, not its name: with the position alone the
        // text says "from take-off".
        if (own.airfield_at)
            out << ", " << kilometres(ground_distance(*own.airfield_at, objective.at)) << " from "
                << (airfield.empty() ? "take-off" : airfield);
        out << "\n";
    }
    if (own.blue && !dogfight) write_route(facts, own, out);

    // Every enemy flight the AI flies: its patrols, bombers and lone fighters; in a dogfight its AI
    // bombers; and where no people fly the enemy's side, its own sortie and escort.
    const Side enemy = opposite(side);
    const SideFacts& theirs = facts.sides[enemy];
    // Enemy players are announced only when the mission records who flies; a side merely inferred
    // to be flown does not count.
    const bool enemy_players = is_flown(facts, enemy) && facts.sides_flown;
    std::vector<std::string> aircraft_met;
    if (dogfight && theirs.blue && theirs.blue->count > 0) aircraft_met.push_back(aircraft(*theirs.blue) + " (AI bombers)");
    if (!dogfight && !is_flown(facts, enemy)) {
        if (theirs.blue && theirs.blue->count > 0) {
            std::string sortie = "sortie";
            // The scenario's name replaces the general word when it is known, and is lowered
            // because it stands inside brackets.
            if (theirs.scenario) sortie = std::string(scenario_name(*theirs.scenario));
            std::transform(sortie.begin(), sortie.end(), sortie.begin(), [](unsigned char c) { return std::tolower(c); });
            aircraft_met.push_back(aircraft(*theirs.blue) + " (" + sortie + " flight)");
        }
        if (theirs.escort && theirs.escort->count > 0) aircraft_met.push_back(aircraft(*theirs.escort) + " (escort)");
    }
    for (const FlightFacts& flight : theirs.ai_flights)
        if (flight.count > 0) aircraft_met.push_back(aircraft(flight) + " (" + ai_role(flight) + ")");
    out << INDENT << "Enemy aircraft to expect: ";
    if (aircraft_met.empty()) out << "no AI flights";
    for (std::size_t i = 0; i < aircraft_met.size(); ++i) out << (i == 0 ? "" : ", ") << aircraft_met[i];
    // Follows either a list or "no AI flights", hence the two joints: "no AI flights; enemy
    // players" but "4 x A (patrol); and enemy players".
    if (enemy_players) out << (aircraft_met.empty() ? "; " : "; and ") << "enemy players";
    out << "\n";
}

}  // namespace

// The text is built in memory and returned whole. Missing names get a placeholder, while an absent
// period or game type is simply left out.
std::string mission_summary(const MissionFacts& facts) {
    std::ostringstream out;
    out << "Mission: " << (facts.mission_name.empty() ? "(unnamed)" : facts.mission_name) << "\n";
    out << "Map: " << (facts.map.empty() ? "unknown" : facts.map);
    if (!facts.period_label.empty()) out << ", front " << facts.period_label;
    if (!facts.period.empty()) out << " (period " << facts.period << ")";
    out << "\n";
    if (facts.game_type) out << "Game type: " << game_type_name(*facts.game_type) << "\n";
    write_weather(facts, out);
    out << "Enemy targets visible: " << (facts.enemy_objective_visible ? "yes" : "no") << "\n";
    for (Side side : {Side::axis, Side::allied})
        if (is_flown(facts, side)) write_side(facts, side, out);
    // The test is for a recorded seed, not for its value, so a seed of 0 is still printed.
    out << "\nSeed: " << (facts.seed ? std::to_string(*facts.seed) : std::string("not recorded in the mission")) << "\n";
    return out.str();
}

}  // namespace sortiemill
