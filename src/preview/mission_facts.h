#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/settings_vocabulary.h"
#include "data/side.h"
#include "generator/mission_record.h"
#include "generator/drawn_front.h"

namespace sortiemill {

// What a mission holds that a player wants to see before flying it, read from the written mission
// text (and its labels), completed by what the generation knows when it is at hand. Positions are
// on the ground in the map frame: x north, z east, metres.

struct GroundPoint {
    double x = 0;
    double z = 0;
};

double ground_distance(GroundPoint a, GroundPoint b);

// A point of a flight's plan, whatever block of the mission carries it: a waypoint, an attack or
// cover command, the place the flight takes off from or lands at.
struct RoutePoint {
    enum class Kind { take_off, air_start, waypoint, target, landing };
    Kind kind = Kind::waypoint;
    std::string name;  // "wp_0", "Area_1"; the block's name for take-off and landing
    GroundPoint at;
    double height = 0;     // metres
    double speed_kmh = 0;  // the speed the point sets for the leg that ends there; 0 when it sets none
};

// A side's flight as the mission places it: type, size and route.
struct FlightFacts {
    Side side = Side::allied;
    std::string group;      // the group's name: "Blue_flight_allied_2", "fighters_axis_1"
    std::string plane_id;   // "he111h6"
    std::string plane;      // the display name, or the plane id when the catalogue lacks it
    int count = 0;
    std::string start;      // "on the runway", "on the ramp", "in the air"
    bool flown_by_players = false;
    int cruise_speed_kmh = 0;  // the catalogue's cruise speed of the type, 0 when unknown
    // The points in the order they are flown. A player flight's route runs from its take-off (or
    // air start) through every point of its plan, back to the point the plan returns to, to its
    // landing; another flight's is its plan as the mission lists it.
    std::vector<RoutePoint> route;
};

struct AirfieldFacts {
    std::string name;
    GroundPoint at;
    std::optional<Side> side;  // whose ground it lies on, where the front tells
};

struct ObjectiveFacts {
    Side side = Side::allied;  // the side whose flights attack it
    int number = 0;            // 1 the primary objective, 2 the secondary, ...
    std::string type;          // "ammo dump", "ships"
    std::string name;          // "Ammo dump 12 km NE of Kalach"
    GroundPoint at;            // its anchor, "primary_objective"
    bool shown_to_enemy = false;  // its map icons are switched on
};

// An airfield where a dogfight's players of a side spawn, named after the map's airfield there.
struct SpawnFacts {
    std::string airfield;  // empty when no airfield of the map lies there
    GroundPoint at;
};

// A transport column's route: the railway, river or road it follows.
struct TransportRoute {
    enum class Kind { railway, river, road };
    Kind kind = Kind::road;
    std::vector<GroundPoint> points;
};

struct SideFacts {
    std::optional<Scenario> scenario;   // where known
    std::optional<FlightFacts> blue;    // the flight that flies the sortie (AI bombers in a dogfight)
    std::optional<FlightFacts> escort;  // the Red flight
    std::optional<std::string> airfield;  // the take-off airfield's name
    std::optional<GroundPoint> airfield_at;
    std::vector<FlightFacts> ai_flights;  // AI patrols, patrol bombers and lone fighters
    std::vector<SpawnFacts> spawns;       // dogfight spawn airfields
};

struct MissionFacts {
    std::string mission_name;
    std::string map;
    std::string period;        // code, "A"
    std::string period_label;  // "aug 42 - sep 42"
    std::optional<GameType> game_type;
    std::optional<SidesFlown> sides_flown;
    std::string date;          // "15.09.1942"
    std::string time_of_day;   // "10:42"
    std::optional<int> start_seconds;  // the mission's start time of day, in seconds after midnight
    std::optional<long long> temperature;
    std::string clouds;        // "Few at 1563 m", "Clear"
    std::optional<long long> wind_speed;
    std::optional<long long> wind_from;  // degrees
    std::string precipitation;           // "", "rain", "snow"
    bool enemy_objective_visible = false;
    std::optional<std::uint64_t> seed;

    PerSide<SideFacts> sides;
    std::vector<ObjectiveFacts> objectives;  // allied objectives first, each side in order
    std::vector<AirfieldFacts> airfields;
    std::vector<DrawnFront::Stroke> front;
    std::vector<TransportRoute> transports;
};

// Whether the mission is a dogfight: its players spawn at airfields and its sortie is flown by AI
// bombers.
inline bool is_dogfight(const MissionFacts& facts) { return facts.game_type == GameType::dogfight; }

// Reads the mission text (LF line ends) and its labels text (UTF-8, empty when unknown). With a
// record the facts the text leaves open (the scenario, the flown sides, every transport route of
// the period) come from it. Reads what is there: a part the mission lacks stays empty.
MissionFacts read_mission_facts(std::string_view mission_text, std::string_view labels_text,
                                const MissionRecord* record = nullptr);

}  // namespace sortiemill
