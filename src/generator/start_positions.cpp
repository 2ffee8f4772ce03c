#include "generator/start_positions.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "data/planes.h"
#include "data/start_position_tables.h"
#include "generator/flight_aircraft.h"
#include "generator/route_icons.h"
#include "toolkit/generation_error.h"
#include "toolkit/mission_text.h"
#include "toolkit/names.h"

namespace sortiemill {
namespace {

constexpr std::string_view ON_THE_RUNWAY = "on the runway";
constexpr std::string_view ON_THE_RAMP = "on the ramp";
constexpr std::string_view CHECK_BOMBER_PRESENT = "check_bomber_present";

// The ground directions of a heading: forward f = (cos ry, sin ry) and sideways
// l = (-sin ry, cos ry) on the (x, z) plane.
struct GroundFrame {
    double fx, fz, lx, lz;

    explicit GroundFrame(double heading) {
        const double radians = heading * std::numbers::pi / 180.0;
        fx = std::cos(radians);
        fz = std::sin(radians);
        lx = -fz;
        lz = fx;
    }

    // `base` moved `forward` metres along f and `sideways` along l; height and angles stay.
    Position offset(const Position& base, double forward, double sideways) const {
        Position moved = base;
        moved.x += forward * fx + sideways * lx;
        moved.z += forward * fz + sideways * lz;
        return moved;
    }
};

std::string place_aircraft(std::string_view flight, std::string_view prefix, long long number,
                           const Position& pose) {
    return set_required_coords(flight, pose, numbered(prefix, number), "aircraft");
}

Position helper_point(std::string_view subgroup, std::string_view point) {
    return required_pose(subgroup, point, "helper point");
}

double spacing_of(std::string_view plane) { return require_plane(plane).formation_spacing; }

// The aircraft's start field switched from the parked start the templates hold to that of `mode`.
std::string start_in_air(std::string_view flight, std::string_view mode) {
    const int value = *find_named(PLANE_STARTS, mode);
    return replace_all(flight, "StartInAir = 2;", "StartInAir = " + std::to_string(value) + ";");
}

// Aircraft "<prefix>1" .. "<prefix><count>" lined up in pairs behind `point` (rows `row` apart,
// `side_offset` either side of the centre line; an odd last aircraft one row behind the last pair).
// `point` ends at the last pair's row. Returns the pose of the last aircraft placed.
std::optional<Position> place_rows(std::string& flight, std::string_view prefix, long long count,
                                   Position& point, const GroundFrame& frame, double row,
                                   double side_offset) {
    std::optional<Position> last;
    for (long long k = 1; k <= count / 2; ++k) {
        point = frame.offset(point, -row, 0);
        const Position first = frame.offset(point, 0, -side_offset);
        const Position second = frame.offset(point, -row / 2, side_offset);
        flight = place_aircraft(flight, prefix, 2 * k - 1, first);
        flight = place_aircraft(flight, prefix, 2 * k, second);
        last = second;
    }
    if (count % 2 == 1) {
        last = frame.offset(point, -row, -side_offset);
        flight = place_aircraft(flight, prefix, count, *last);
    }
    return last;
}

void runway_start(GenerationState& state, Side side) {
    std::string& red = state.mission_red_flight[side];
    std::string& blue = state.mission_blue_flight[side];
    const double d_red = spacing_of(state.plane_red);
    const double d_blue = spacing_of(state.plane_blue);

    red = replace_all(start_in_air(red, ON_THE_RUNWAY), "NoTaxiTakeoff = 0;", "NoTaxiTakeoff = 1;");
    Position point = helper_point(state.helpers_airfield, "flight_takeoff");
    const GroundFrame frame(point.ry);
    const auto red_count = static_cast<long long>(count_aircraft(red));
    state.out << "The number of Red planes = " << red_count << '\n';
    const std::optional<Position> last_red = place_rows(red, RED_AIRCRAFT, red_count, point, frame,
                                                        d_red + RED_ROW_EXTRA, PAIR_OFFSET_FACTOR * d_red);
    const double gap = red_count % 2 == 1 ? FLIGHT_GAP_AFTER_ODD : FLIGHT_GAP;
    if (last_red) blue = set_required_coords(blue, *last_red, CHECK_BOMBER_PRESENT, "block");

    blue = set_field_after(blue, "take_off_timer", "Time = ", std::to_string(SHORT_TAKE_OFF_TIMER));
    blue = replace_all(start_in_air(blue, ON_THE_RUNWAY), "NoTaxiTakeoff = 0;", "NoTaxiTakeoff = 1;");
    point = frame.offset(point, -gap, 0);
    const auto blue_count = static_cast<long long>(count_aircraft(blue));
    state.out << "The number of Blue planes = " << blue_count << '\n';
    place_rows(blue, BLUE_AIRCRAFT, blue_count, point, frame, d_blue, PAIR_OFFSET_FACTOR * d_blue);
}

// Aircraft "<prefix>1" .. side by side from `point`, `spacing` apart; the pose of the last one.
std::optional<Position> place_line(std::string& flight, std::string_view prefix, const Position& point,
                                   double spacing) {
    const GroundFrame frame(point.ry);
    const auto count = static_cast<long long>(count_aircraft(flight));
    std::optional<Position> last;
    for (long long n = 1; n <= count; ++n) {
        last = frame.offset(point, 0, static_cast<double>(n - 1) * spacing);
        flight = place_aircraft(flight, prefix, n, *last);
    }
    return last;
}

// The Red flight parks at the point "blue_flight" and the Blue flight at "red_flight".
void ramp_start(GenerationState& state, Side side) {
    std::string& red = state.mission_red_flight[side];
    std::string& blue = state.mission_blue_flight[side];
    const std::optional<Position> last_red = place_line(
        red, RED_AIRCRAFT, helper_point(state.helpers_airfield, "blue_flight"), spacing_of(state.plane_red));
    if (last_red)
        blue = set_required_coords(blue, *last_red, CHECK_BOMBER_PRESENT, "block");
    else
        blue = set_field_after(blue, "take_off_timer", "Time = ", std::to_string(SHORT_TAKE_OFF_TIMER));
    place_line(blue, BLUE_AIRCRAFT, helper_point(state.helpers_airfield, "red_flight"),
               spacing_of(state.plane_blue));
}

// Aircraft "<prefix>1" .. strung out behind wp_2 along `track`, heading `heading`.
Position place_trail(std::string& flight, std::string_view prefix, const Position& wp_2,
                     const Position& track, double heading, const AirStartLine& line) {
    flight = set_field_after(flight, "Airspawn", "Random = ", std::to_string(AIR_SPAWN_CHANCE));
    flight = start_in_air(flight, START_IN_AIR);
    const auto count = static_cast<long long>(count_aircraft(flight));
    Position pose = wp_2;
    pose.ry = heading;
    // Without aircraft, the first place of the line stands for the last one.
    Position last = pose;
    last.x = wp_2.x - line.first * track.x;
    last.z = wp_2.z - line.first * track.z;
    for (long long n = 1; n <= count; ++n) {
        const double distance = line.first + line.step * static_cast<double>(n - 1);
        pose.x = wp_2.x - distance * track.x;
        pose.z = wp_2.z - distance * track.z;
        flight = place_aircraft(flight, prefix, n, pose);
        last = pose;
    }
    return last;
}

void air_start(GenerationState& state, Side side) {
    const Position& wp_1 = state.wp[1];
    const Position& wp_2 = state.wp[2];
    const Position leg = wp_2 - wp_1;
    if (leg.mag() == 0)
        throw GenerationError("the air start of " + std::string(side_name(side)) +
                              " has no direction: wp_1 and wp_2 of the route coincide");
    const Position track = leg.norm();
    const double heading = track.direction();

    const Position last_blue =
        place_trail(state.mission_blue_flight[side], BLUE_AIRCRAFT, wp_2, track, heading, AIR_START_BLUE);
    place_trail(state.mission_red_flight[side], RED_AIRCRAFT, wp_2, track, heading, AIR_START_RED);
    add_route_icon(state, side, AIR_START_ICON, last_blue.x, last_blue.z, AIR_START_ICON_LINE_TYPE);
}

}  // namespace

void place_start_positions(GenerationState& state, Side side) {
    if (state.game_type == GameType::dogfight) return;
    const std::string& start = state.plane_start[side];
    if (start == ON_THE_RUNWAY)
        runway_start(state, side);
    else if (start == ON_THE_RAMP)
        ramp_start(state, side);
    else if (start == START_IN_AIR)
        air_start(state, side);
    else
        state.out << "Error: unknown start type\n";
}

}  // namespace sortiemill
