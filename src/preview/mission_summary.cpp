#include "preview/mission_summary.h"

#include <cctype>
#include <cmath>
#include <sstream>

#include "data/maps.h"

namespace sortiemill {
namespace {

constexpr std::string_view INDENT = "  ";

std::string side_title(Side side) { return side == Side::allied ? "Allies" : "Axis"; }

// "1:05" from 1.08 hours.
std::string hours_and_minutes(double hours) {
    const long long minutes = std::llround(hours * 60);
    const long long rest = minutes % 60;
    return std::to_string(minutes / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

std::string kilometres(double metres) { return std::to_string(std::llround(metres / 1000)) + " km"; }

std::string aircraft(const FlightFacts& flight) { return std::to_string(flight.count) + " x " + flight.plane; }

bool is_flown(const MissionFacts& facts, Side side) {
    if (facts.sides_flown) return *facts.sides_flown == SidesFlown::both ||
                                  (*facts.sides_flown == SidesFlown::allied) == (side == Side::allied);
    const SideFacts& own = facts.sides[side];
    return own.blue || own.escort || !own.spawns.empty();
}

// What the AI flights of a side are: fighters on patrol, bombers, or a lone fighter.
std::string ai_role(const FlightFacts& flight) {
    if (flight.group.starts_with("bombers_")) return "bombers";
    if (flight.group.starts_with("lonewulf_")) return "lone fighter";
    return "patrol";
}

void write_weather(const MissionFacts& facts, std::ostream& out) {
    out << "Date: " << facts.date;
    if (!facts.time_of_day.empty()) out << ", " << facts.time_of_day;
    out << "\nWeather:";
    std::string separator = " ";
    if (facts.temperature) {
        out << separator << *facts.temperature << " \xC2\xB0" "C";
        separator = ", ";
    }
    if (!facts.clouds.empty()) {
        std::string clouds = facts.clouds;
        if (!clouds.empty()) clouds[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(clouds[0])));
        out << separator << "clouds " << clouds;
        separator = ", ";
    }
    if (facts.wind_speed) {
        out << separator << "wind " << *facts.wind_speed << " m/s";
        if (facts.wind_from) out << " from " << *facts.wind_from << " degrees";
        separator = ", ";
    }
    if (!facts.precipitation.empty()) out << separator << facts.precipitation;
    out << "\n";
}

void write_side(const MissionFacts& facts, Side side, std::ostream& out) {
    const SideFacts& own = facts.sides[side];
    out << "\n" << side_title(side);
    if (own.scenario)
        if (const auto name = scenario_name(*own.scenario)) out << ": " << *name;
    out << "\n";
    const std::string airfield = own.airfield.value_or("");
    const bool dogfight = facts.game_type == "dogfight";
    if (own.blue && !dogfight) {
        out << INDENT << "Flight: " << aircraft(*own.blue);
        if (!own.blue->start.empty()) out << ", " << own.blue->start;
        if (!airfield.empty()) out << (own.blue->start == "in the air" ? ", from " : " at ") << airfield;
        out << "\n";
    }
    if (dogfight) {
        out << INDENT << "Players spawn" << (airfield.empty() ? "" : " at " + airfield) << "\n";
        if (own.blue) out << INDENT << "AI bombers: " << aircraft(*own.blue) << "\n";
    }
    if (own.escort && own.escort->count > 0) out << INDENT << "Escort: " << aircraft(*own.escort) << "\n";
    else if (!dogfight) out << INDENT << "Escort: none\n";

    bool heading = false;
    for (const ObjectiveFacts& objective : facts.objectives) {
        if (objective.side != side) continue;
        if (!heading) out << INDENT << "Objectives:\n";
        heading = true;
        out << INDENT << INDENT << objective.number << ". " << objective.type << ": " << objective.name;
        if (own.airfield_at)
            out << ", " << kilometres(ground_distance(*own.airfield_at, objective.at)) << " from "
                << (airfield.empty() ? "take-off" : airfield);
        out << "\n";
    }
    if (own.blue && !dogfight)
        if (const auto figures = route_figures(own.blue->route))
            out << INDENT << "Route: " << std::llround(figures->length_km) << " km, "
                << (own.scenario == SCENARIO_PATROL ? "patrol area" : "target") << " in "
                << hours_and_minutes(figures->hours_to_target) << " h, whole flight "
                << hours_and_minutes(figures->hours_total) << " h\n";

    std::vector<std::string> fighters;
    for (const FlightFacts& flight : facts.sides[opposite(side)].ai_flights)
        if (ai_role(flight) != "bombers") fighters.push_back(aircraft(flight) + " (" + ai_role(flight) + ")");
    out << INDENT << "Enemy fighters to expect: ";
    if (fighters.empty()) out << "no AI patrols";
    for (std::size_t i = 0; i < fighters.size(); ++i) out << (i == 0 ? "" : ", ") << fighters[i];
    if (is_flown(facts, opposite(side)) && facts.sides_flown) out << (fighters.empty() ? "; " : "; and ") << "enemy players";
    out << "\n";
}

}  // namespace

std::optional<RouteFigures> route_figures(const std::vector<RoutePoint>& route) {
    if (route.size() < 4) return std::nullopt;
    RouteFigures figures;
    double metres = 0;
    for (std::size_t i = 1; i <= route.size(); ++i) {
        const RoutePoint& from = route[i - 1];
        const RoutePoint& to = route[i % route.size()];
        const double leg = ground_distance(from.at, to.at);
        if (to.speed_kmh <= 0) return std::nullopt;
        metres += leg;
        figures.hours_total += leg / 1000 / to.speed_kmh;
        if (i <= 3) figures.hours_to_target = figures.hours_total;
    }
    figures.length_km = metres / 1000;
    return figures;
}

std::string mission_summary(const MissionFacts& facts) {
    std::ostringstream out;
    out << "Mission: " << (facts.mission_name.empty() ? "(unnamed)" : facts.mission_name) << "\n";
    out << "Map: " << (facts.map.empty() ? "unknown" : facts.map);
    if (!facts.period_label.empty()) out << ", front " << facts.period_label;
    if (!facts.period.empty()) out << " (period " << facts.period << ")";
    out << "\n";
    if (!facts.game_type.empty()) out << "Game type: " << facts.game_type << "\n";
    write_weather(facts, out);
    out << "Enemy targets visible: " << (facts.enemy_objective_visible ? "yes" : "no") << "\n";
    for (Side side : {Side::axis, Side::allied})
        if (is_flown(facts, side)) write_side(facts, side, out);
    out << "\nSeed: " << (facts.seed ? std::to_string(*facts.seed) : std::string("not recorded in the mission")) << "\n";
    return out.str();
}

}  // namespace sortiemill
