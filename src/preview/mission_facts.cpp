#include "preview/mission_facts.h"
#include "data/template_names.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "data/maps.h"
#include "data/planes.h"
#include "data/settings_vocabulary.h"
#include "data/weather_tables.h"
#include "preview/map_places.h"
#include "preview/mission_text_reading.h"
#include "preview/place_names.h"
#include "toolkit/text_scan.h"

namespace sortiemill {

double ground_distance(GroundPoint a, GroundPoint b) { return std::hypot(a.x - b.x, a.z - b.z); }

namespace {

using preview_text::field;
using preview_text::members;
using preview_text::name_of;
using preview_text::number_field;
using preview_text::outer_blocks;
using preview_text::Piece;

// A take-off point farther than this from every airfield of the map has no airfield name.
constexpr double AIRFIELD_REACH = 5000;

GroundPoint ground_of(std::string_view block) {
    return {number_field(block, "XPos").value_or(0), number_field(block, "ZPos").value_or(0)};
}

// "fighters_allied_2" with the prefix "fighters_" gives the side; a name of another form nothing.
// `numbered`: the side is followed by "_" and a number.
std::optional<Side> side_in_name(std::string_view name, std::string_view prefix, bool numbered) {
    if (!name.starts_with(prefix)) return std::nullopt;
    std::string_view rest = name.substr(prefix.size());
    if (numbered) {
        const std::size_t cut = rest.rfind('_');
        if (cut == std::string_view::npos || cut + 1 == rest.size() ||
            rest.find_first_not_of("0123456789", cut + 1) != std::string_view::npos)
            return std::nullopt;
        rest = rest.substr(0, cut);
    }
    for (Side side : BOTH_SIDES)
        if (rest == side_name(side)) return side;
    return std::nullopt;
}

// "objective_ammo dump_axis_1": the type and the side whose flights attack it. The defence groups
// "objective_axis_1" carry no type.
std::optional<std::pair<std::string, Side>> objective_in_name(std::string_view name) {
    constexpr std::string_view prefix = "objective_";
    if (!name.starts_with(prefix)) return std::nullopt;
    std::string_view rest = name.substr(prefix.size());
    const std::size_t number = rest.rfind('_');
    if (number == std::string_view::npos) return std::nullopt;
    rest = rest.substr(0, number);
    for (Side side : BOTH_SIDES) {
        const std::string suffix = "_" + std::string(side_name(side));
        if (rest.size() > suffix.size() && rest.ends_with(suffix)) {
            std::string type(rest.substr(0, rest.size() - suffix.size()));
            // Boats stand in for ships on maps without ship sites; the briefing calls them ships.
            if (type == "boats") type = "ships";
            return std::pair{type, side};
        }
    }
    return std::nullopt;
}

std::string plane_id_of(std::string_view plane_block) {
    constexpr std::string_view folder = "WorldObjects\\Planes\\";
    const auto script = field(plane_block, "Script");
    if (!script) return {};
    const std::size_t at = script->find(folder);
    if (at == std::string_view::npos) return {};
    std::string_view id = script->substr(at + folder.size());
    if (id.ends_with(".txt")) id.remove_suffix(4);
    return std::string(id);
}

std::string start_of(std::string_view plane_block) {
    const auto start = number_field(plane_block, "StartInAir");
    if (!start) return {};
    for (const auto& row : PLANE_STARTS)
        if (row.value == *start) return std::string(row.name);
    return {};
}

// The names of the points of a flight's plan: "wp_0" .. "wp_5" (the AI bombers' "wp_2_1" too) and
// the AI patrols' "Area_1" ..; the blocks around them (timers, triggers) carry other names.
bool is_plan_point(std::string_view name) { return name.starts_with("wp_") || name.starts_with("Area_"); }

// The point the attack of a plan aims at: the plan's "wp_3" (a strike's attack command, a patrol's
// first patrol point) or the AI bombers' "wp_3_<n>".
bool is_target_point(std::string_view name) { return name == "wp_3" || name.starts_with("wp_3_"); }

// The timer that starts a flight in the air; it sends the flight to the point of its plan it joins.
constexpr std::string_view AIR_START_TIMER = "Airspawn";

// The indices a block's Targets list names: "Targets = [12,14];".
std::vector<std::string_view> targets_of(std::string_view block) {
    std::vector<std::string_view> targets;
    const auto list = field(block, "Targets");
    if (!list || list->size() < 2) return targets;
    std::string_view rest = list->substr(1, list->size() - 2);
    while (!rest.empty()) {
        const std::size_t comma = std::min(rest.find(','), rest.size());
        const std::string_view index = trim(rest.substr(0, comma));
        if (!index.empty()) targets.push_back(index);
        rest.remove_prefix(std::min(comma + 1, rest.size()));
    }
    return targets;
}

bool links_to(const Piece& from, const Piece& to) {
    const auto index = field(to.text, "Index");
    if (!index) return false;
    const auto targets = targets_of(from.text);
    return std::find(targets.begin(), targets.end(), trim(*index)) != targets.end();
}

RoutePoint route_point(const Piece& block, RoutePoint::Kind kind) {
    RoutePoint point;
    point.kind = kind;
    point.name = std::string(field(block.text, "Name").value_or(""));
    if (kind == RoutePoint::Kind::waypoint && is_target_point(point.name)) point.kind = RoutePoint::Kind::target;
    point.at = ground_of(block.text);
    point.height = number_field(block.text, "YPos").value_or(0);
    point.speed_kmh = number_field(block.text, "Speed").value_or(0);
    return point;
}

// The route a player flight flies, from its blocks: from where its lead aircraft starts (the
// runway or ramp, or in the air, where the air start's timer sends it into its plan), through the
// points of its plan in the order the group lists them, back to the point the last one leads to
// when it leads back, and to the landing that this point leads to.
std::vector<RoutePoint> flown_route(const std::vector<Piece>& blocks, const Piece* lead, bool in_the_air) {
    std::vector<const Piece*> plan;
    for (const Piece& block : blocks)
        if (block.type.starts_with("MCU_") && is_plan_point(field(block.text, "Name").value_or("")))
            plan.push_back(&block);
    std::vector<RoutePoint> route;
    if (plan.empty()) return route;

    std::size_t first = 0;
    if (lead) {
        RoutePoint start = route_point(*lead, in_the_air ? RoutePoint::Kind::air_start : RoutePoint::Kind::take_off);
        start.speed_kmh = 0;
        route.push_back(std::move(start));
    }
    if (in_the_air)
        for (const Piece& block : blocks)
            if (block.type == "MCU_Timer" && field(block.text, "Name") == AIR_START_TIMER)
                for (std::size_t i = 0; i < plan.size(); ++i)
                    if (links_to(block, *plan[i])) {
                        first = i;
                        break;
                    }
    for (std::size_t i = first; i < plan.size(); ++i) route.push_back(route_point(*plan[i], RoutePoint::Kind::waypoint));

    const Piece* last = plan.back();
    if (plan.size() > 1 && links_to(*last, *plan.front())) {
        route.push_back(route_point(*plan.front(), RoutePoint::Kind::waypoint));
        last = plan.front();
    }
    for (const Piece& block : blocks)
        if (block.type == "MCU_CMD_Land" && links_to(*last, block)) {
            route.push_back(route_point(block, RoutePoint::Kind::landing));
            break;
        }
    return route;
}

// A flight group: its aircraft and its route. `players_route`: the route of a player flight, from
// take-off to landing; otherwise the points of its plan as the group lists them.
FlightFacts read_flight(const Piece& group, Side side, bool players_route) {
    FlightFacts flight;
    flight.side = side;
    flight.group = std::string(name_of(group));
    const std::vector<Piece> blocks = members(group);
    const Piece* lead = nullptr;
    for (const Piece& member : blocks) {
        if (member.type == "Plane") {
            ++flight.count;
            if (!lead) {
                lead = &member;
                flight.plane_id = plane_id_of(member.text);
                flight.start = start_of(member.text);
            }
            if (field(member.text, "CoopStart") == "1" || number_field(member.text, "AILevel") == 0.0)
                flight.flown_by_players = true;
        } else if (!players_route && member.type.starts_with("MCU_") &&
                   is_plan_point(field(member.text, "Name").value_or(""))) {
            flight.route.push_back(route_point(member, RoutePoint::Kind::waypoint));
        }
    }
    if (players_route) flight.route = flown_route(blocks, lead, flight.start == START_IN_AIR);
    const PlaneRow* row = find_plane(flight.plane_id);
    flight.plane = row ? std::string(row->display_name) : flight.plane_id;
    flight.cruise_speed_kmh = row ? row->cruise_speed : 0;
    return flight;
}

std::vector<AirfieldFacts> read_airfields(std::string_view group_text) {
    std::vector<AirfieldFacts> airfields;
    for (const Piece& group : outer_blocks(group_text))
        for (const Piece& member : members(group))
            if (member.type == "Airfield")
                airfields.push_back({std::string(field(member.text, "Name").value_or("")), ground_of(member.text), {}});
    return airfields;
}

const AirfieldFacts* nearest_airfield(const std::vector<AirfieldFacts>& airfields, GroundPoint at, double reach) {
    const AirfieldFacts* best = nullptr;
    double best_distance = reach;
    for (const AirfieldFacts& airfield : airfields) {
        const double distance = ground_distance(airfield.at, at);
        if (distance <= best_distance) {
            best = &airfield;
            best_distance = distance;
        }
    }
    return best;
}

// The transport columns of a group of them, at any depth: each column's object and its waypoints.
void read_transports(const Piece& piece, std::vector<TransportRoute>& routes) {
    if (piece.type != "Group") return;
    if (!name_of(piece).starts_with("transport_")) {
        for (const Piece& member : members(piece)) read_transports(member, routes);
        return;
    }
    TransportRoute route;
    bool kind_known = false;
    for (const Piece& member : members(piece)) {
        if (!kind_known && (member.type == "Train" || member.type == "Ship" || member.type == "Vehicle")) {
            route.kind = member.type == "Train"  ? TransportRoute::Kind::railway
                         : member.type == "Ship" ? TransportRoute::Kind::river
                                                 : TransportRoute::Kind::road;
            route.points.push_back(ground_of(member.text));
            kind_known = true;
        } else if (member.type == "MCU_Waypoint") {
            route.points.push_back(ground_of(member.text));
        }
    }
    if (kind_known && route.points.size() >= 2) routes.push_back(std::move(route));
}

// The label line `number` of the labels text.
std::string_view label(std::string_view labels, std::string_view number) {
    if (number.empty()) return {};
    const std::string head = std::string(number) + ":";
    std::size_t at = 0;
    while (at < labels.size()) {
        const std::size_t end = std::min(labels.find('\n', at), labels.size());
        const std::string_view line = labels.substr(at, end - at);
        if (line.starts_with(head)) return line.substr(head.size());
        at = end + 1;
    }
    return {};
}

// The text after `head` in the briefing, up to the first of `ends`.
std::string briefing_part(std::string_view briefing, std::string_view head, std::string_view end) {
    const std::size_t at = briefing.find(head);
    if (at == std::string_view::npos) return {};
    const std::size_t begin = at + head.size();
    const std::size_t stop = briefing.find(end, begin);
    return std::string(briefing.substr(begin, stop == std::string_view::npos ? std::string_view::npos : stop - begin));
}

void read_options(const Piece& options, std::string_view labels, MissionFacts& facts) {
    const std::string_view text = options.text;
    facts.date = std::string(field(text, "Date").value_or(""));
    const std::string_view time = field(text, "Time").value_or("");
    // "10:42:0" shows as "10:42", hours and minutes in two digits.
    const std::size_t colon = time.find(':');
    if (colon != std::string_view::npos) {
        std::string hours(time.substr(0, colon));
        std::string minutes(time.substr(colon + 1, time.find(':', colon + 1) - colon - 1));
        if (hours.size() == 1) hours = "0" + hours;
        if (minutes.size() == 1) minutes = "0" + minutes;
        facts.time_of_day = hours + ":" + minutes;
        const auto whole = [](std::string_view digits) { return std::atoi(std::string(digits).c_str()); };
        const std::size_t second_colon = time.find(':', colon + 1);
        facts.start_seconds = whole(time.substr(0, colon)) * 3600 +
                              whole(time.substr(colon + 1, second_colon - colon - 1)) * 60 +
                              (second_colon == std::string_view::npos ? 0 : whole(time.substr(second_colon + 1)));
    }
    if (const auto temperature = number_field(text, "Temperature")) facts.temperature = std::llround(*temperature);
    const long long precipitation = std::llround(number_field(text, "PrecType").value_or(0));
    facts.precipitation = precipitation == PRECIPITATION_RAIN   ? "rain"
                          : precipitation == PRECIPITATION_SNOW ? "snow"
                                                                : "";

    // The lowest wind layer: "0 :     104 :     2;" is height, direction and speed; the wind
    // comes from the opposite direction.
    const std::size_t layers = text.find("WindLayers");
    if (layers != std::string_view::npos) {
        const std::size_t open = text.find('{', layers);
        const std::size_t end = text.find(';', open);
        if (open != std::string_view::npos && end != std::string_view::npos) {
            const std::string_view row = text.substr(open + 1, end - open - 1);
            std::vector<long long> values;
            for (std::size_t at = 0; at <= row.size();) {
                std::size_t stop = row.find(':', at);
                if (stop == std::string_view::npos) stop = row.size();
                const std::string_view part = row.substr(at, stop - at);
                const std::size_t digits = part.find_first_of("-0123456789");
                if (digits != std::string_view::npos) values.push_back(std::atoll(std::string(part.substr(digits)).c_str()));
                at = stop + 1;
            }
            if (values.size() == 3) {
                facts.wind_from = (values[1] + 180) % 360;
                facts.wind_speed = values[2];
            }
        }
    }

    // The clouds as the briefing words them; without a briefing, from the sky's folder.
    const std::string_view briefing = label(labels, field(text, "LCDesc").value_or(""));
    facts.clouds = briefing_part(briefing, "Clouds: ", ". ");
    if (facts.clouds.empty()) {
        const std::string_view sky = field(text, "CloudConfig").value_or("");
        for (std::size_t type = 0; type < CLOUD_PREFIX.size(); ++type) {
            if (sky.find(CLOUD_PREFIX[type].substr(0, CLOUD_PREFIX[type].size() - 1)) == std::string_view::npos)
                continue;
            facts.clouds = std::string(CLOUD_DESC[type]);
            if (type != 0)
                if (const auto level = number_field(text, "CloudLevel"))
                    facts.clouds += " at " + std::to_string(std::llround(*level)) + " m";
        }
    }
    facts.mission_name = std::string(label(labels, field(text, "LCName").value_or("")));
    facts.map = briefing_part(briefing, "<b>Location: </b>", " area<br>");
    if (facts.map.empty()) {
        // The map from its landscape: "stalingrad-autumn-1942" is a Stalingrad landscape.
        std::string gui_map(field(text, "GuiMap").value_or(""));
        std::transform(gui_map.begin(), gui_map.end(), gui_map.begin(), [](unsigned char c) { return std::tolower(c); });
        for (const MapInfo& map : MAPS) {
            std::string name(map.name);
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
            if (gui_map.starts_with(name) || (name == "rhineland" && gui_map.starts_with("rheinland")))
                facts.map = std::string(map.name);
        }
    }
    const long long mission_type = std::llround(number_field(text, "MissionType").value_or(-1));
    for (const GameTypeInfo& type : GAME_TYPES)
        if (type.mission_type == mission_type) facts.game_type = type.value;
}

// Whose ground each airfield lies on, as the drawn front tells, learnt from the points whose side
// the mission shows: the flights' airfields and spawns on their own ground, the objectives on the
// enemy's.
void side_the_airfields(const std::string_view lines_group, MissionFacts& facts) {
    DrawnFront front = DrawnFront::read(lines_group);
    facts.front = front.strokes();
    PerSide<std::vector<Position>> markers;
    const auto mark = [&](Side side, GroundPoint at) { markers[side].push_back(Position(at.x, 0, at.z)); };
    for (Side side : BOTH_SIDES) {
        const SideFacts& own = facts.sides[side];
        for (const auto* flight : {&own.blue, &own.escort})
            if (*flight && !(*flight)->route.empty() && !is_dogfight(facts)) mark(side, (*flight)->route.front().at);
        for (const SpawnFacts& spawn : own.spawns) mark(side, spawn.at);
    }
    for (const ObjectiveFacts& objective : facts.objectives)
        if (objective.type != "resupply") mark(opposite(objective.side), objective.at);
    front.calibrate(markers);
    for (AirfieldFacts& airfield : facts.airfields)
        if (const auto placement = front.side_of(Position(airfield.at.x, 0, airfield.at.z)))
            airfield.side = placement->side;
}

}  // namespace

MissionFacts read_mission_facts(std::string_view mission_text, std::string_view labels_text,
                                const MissionRecord* record) {
    MissionFacts facts;
    std::string_view lines_group;
    std::string_view airfields_group;
    std::vector<TransportRoute> flown_transports;

    for (const Piece& piece : outer_blocks(mission_text)) {
        if (piece.type == "Options") {
            read_options(piece, labels_text, facts);
            continue;
        }
        if (piece.type != "Group") continue;
        const std::string_view name = name_of(piece);
        if (name.starts_with(template_names::LINES)) {
            lines_group = piece.text;
            facts.period = std::string(name.substr(6));
        } else if (name == template_names::AIRFIELDS) {
            airfields_group = piece.text;
        } else if (name.starts_with("transport_")) {
            read_transports(piece, flown_transports);
        } else if (const auto objective = objective_in_name(name)) {
            ObjectiveFacts found;
            found.type = objective->first;
            found.side = objective->second;
            for (const Piece& member : members(piece)) {
                if (field(member.text, "Name") == "primary_objective") found.at = ground_of(member.text);
                if (member.type == "MCU_Icon" && field(member.text, "Enabled") == "1") found.shown_to_enemy = true;
            }
            facts.objectives.push_back(std::move(found));
        } else {
            for (Side side : BOTH_SIDES) {
                SideFacts& own = facts.sides[side];
                if (side_in_name(name, template_names::BLUE_FLIGHT, true) == side || side_in_name(name, template_names::BOMBERS_AI, true) == side) {
                    const bool players = name.starts_with(template_names::BLUE_FLIGHT);
                    FlightFacts flight = read_flight(piece, side, players);
                    if (players) {
                        // The flight's group tells the scenario; Bombing and Attack share theirs,
                        // and only an attack sortie attacks ground targets.
                        const auto flown = std::ranges::find(SCENARIOS, name, [side](const ScenarioInfo& row) {
                            return blue_flight_group(side, row.value);
                        });
                        if (flown != SCENARIOS.end()) own.scenario = flown->value;
                        if (own.scenario == Scenario::bombing &&
                            piece.text.find("AttackGTargets = 1") != std::string_view::npos)
                            own.scenario = Scenario::attack;
                    }
                    own.blue = std::move(flight);
                } else if (name == std::string(template_names::RED_FLIGHT) + std::string(side_name(side))) {
                    own.escort = read_flight(piece, side, false);
                } else if (side_in_name(name, template_names::AI_FIGHTERS, true) == side || side_in_name(name, template_names::AI_BOMBERS, true) == side ||
                           side_in_name(name, template_names::LONE_FIGHTER, true) == side) {
                    own.ai_flights.push_back(read_flight(piece, side, false));
                } else if (side_in_name(name, template_names::BLUE_SPAWN, false) == side ||
                           side_in_name(name, template_names::RED_SPAWN, false) == side) {
                    for (const Piece& member : members(piece))
                        if (member.type == "Airfield") own.spawns.push_back({{}, ground_of(member.text)});
                }
            }
        }
    }

    // Objectives in the mission's order are each side's primary objective first.
    PerSide<int> numbers;
    for (ObjectiveFacts& objective : facts.objectives) {
        objective.number = ++numbers[objective.side];
        facts.enemy_objective_visible = facts.enemy_objective_visible || objective.shown_to_enemy;
    }

    if (record) {
        if (!record->map.empty()) facts.map = record->map;
        if (!record->period.empty()) facts.period = record->period;
        facts.game_type = record->game_type;
        facts.sides_flown = record->sides_flown;
        facts.enemy_objective_visible = record->enemy_objective_visible;
        for (Side side : BOTH_SIDES)
            if (record->scenario[side] != Scenario::random) facts.sides[side].scenario = record->scenario[side];
        facts.seed = record->seed;
        if (!record->airfields.empty()) airfields_group = record->airfields;
        if (!record->transport_groups.empty())
            for (const Piece& piece : outer_blocks(record->transport_groups)) read_transports(piece, facts.transports);
    }
    if (facts.transports.empty()) facts.transports = std::move(flown_transports);
    if (const MapInfo* map = find_map(facts.map))
        if (const FrontPeriod* period = find_period(*map, facts.period)) facts.period_label = std::string(period->label);

    facts.airfields = read_airfields(airfields_group);
    for (Side side : BOTH_SIDES) {
        SideFacts& own = facts.sides[side];
        std::optional<GroundPoint> take_off;
        if (own.blue && !own.blue->route.empty() && !is_dogfight(facts)) {
            // The home airfield: where the flight takes off, or else where it lands.
            const std::vector<RoutePoint>& route = own.blue->route;
            const bool lands = route.back().kind == RoutePoint::Kind::landing;
            take_off = route.front().kind != RoutePoint::Kind::take_off && lands ? route.back().at : route.front().at;
        }
        for (SpawnFacts& spawn : own.spawns)
            if (const AirfieldFacts* airfield = nearest_airfield(facts.airfields, spawn.at, AIRFIELD_REACH))
                spawn.airfield = airfield->name;
        if (!take_off && !own.spawns.empty()) take_off = own.spawns.front().at;
        if (!take_off) continue;
        own.airfield_at = *take_off;
        if (const AirfieldFacts* airfield = nearest_airfield(facts.airfields, *take_off, AIRFIELD_REACH)) {
            own.airfield = airfield->name;
            own.airfield_at = airfield->at;
        }
    }
    if (!record) {
        // Without the record, the sides flown are those whose flights carry players.
        const auto flown = [&](Side side) {
            const SideFacts& own = facts.sides[side];
            return (own.blue && own.blue->flown_by_players) || (own.escort && own.escort->flown_by_players) ||
                   !own.spawns.empty();
        };
        const bool allied = flown(Side::allied), axis = flown(Side::axis);
        if (allied && axis) facts.sides_flown = SidesFlown::both;
        else if (allied || axis) facts.sides_flown = allied ? SidesFlown::allied : SidesFlown::axis;
    }

    // Objectives are named after the nearest town or city of the map; on a map without a table of
    // places, after the nearest airfield.
    std::vector<NamedPlace> places;
    for (const MapPlace& place : map_places())
        if (place.map == facts.map) places.push_back({std::string(place.name), {place.x, place.z}});
    if (places.empty())
        for (const AirfieldFacts& airfield : facts.airfields) places.push_back({airfield.name, airfield.at});
    for (ObjectiveFacts& objective : facts.objectives) objective.name = place_name(objective.type, objective.at, places);

    side_the_airfields(lines_group, facts);
    return facts;
}

}  // namespace sortiemill
