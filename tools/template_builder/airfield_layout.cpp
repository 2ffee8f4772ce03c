#include "template_builder/airfield_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "data/planes.h"
#include "data/start_position_tables.h"
#include "template_builder/flight_parts.h"
#include "template_builder/map_parts.h"
#include "toolkit/position.h"

namespace sortiemill::builder {
namespace {

constexpr double RADIANS = std::numbers::pi / 180.0;
constexpr double FIRST_LINE_ALONG = 150;  // parking lines of a field without chart, from the threshold
constexpr double SECOND_LINE_ALONG = 250;
constexpr double TAXI_ASIDE = 40;         // taxiway of a built chart, beside the runway
constexpr double PARKING_LINE_GAP = 60;   // along the runway between two lines on the same side

struct Frame {
    double fx, fz, lx, lz;
    explicit Frame(double heading)
        : fx(std::cos(heading * RADIANS)), fz(std::sin(heading * RADIANS)), lx(-fz), lz(fx) {}
};

// Runway coordinates (along, aside) of a map point.
std::pair<double, double> on_runway(const Runway& runway, double x, double z) {
    const Frame f(runway.heading);
    const double dx = x - runway.start.x;
    const double dz = z - runway.start.z;
    return {dx * f.fx + dz * f.fz, dx * f.lx + dz * f.lz};
}

MapPoint at_runway(const Runway& runway, double along, double aside) {
    const Frame f(runway.heading);
    MapPoint p = runway.start;
    p.x += along * f.fx + aside * f.lx;
    p.z += along * f.fz + aside * f.lz;
    p.yaw = runway.heading;
    return p;
}

// A parking line at (along, aside): kept within the runway's length and off its strip, facing so
// that the line runs away from the runway.
Pose parking_line(const Runway& runway, double along, double aside) {
    along = std::clamp(along, PARKING_END_MARGIN, runway.length - PARKING_END_MARGIN);
    const bool right = aside >= 0;
    aside = right ? std::max(aside, PARKING_MIN_ASIDE) : std::min(aside, -PARKING_MIN_ASIDE);
    Pose pose = pose_of(at_runway(runway, along, aside));
    pose.y = runway.start.y;
    if (!right) pose.yaw = wrap_degrees(pose.yaw + 180);
    return pose;
}

double grid_depth(int red, int blue, double d_red, double d_blue) {
    const double e_red = d_red + RED_ROW_EXTRA;
    double back = (red / 2) * e_red;
    double deepest = red % 2 == 1 ? back + e_red : red > 0 ? back + e_red / 2 : 0;
    back += red % 2 == 1 ? FLIGHT_GAP_AFTER_ODD : FLIGHT_GAP;
    back += (blue / 2) * d_blue;
    deepest = std::max(deepest, blue % 2 == 1 ? back + d_blue : blue > 0 ? back + d_blue / 2 : 0);
    return deepest;
}

}  // namespace

Runway runway_of(const NamedAirfield& field) {
    std::vector<ChartMark> ends;
    for (const ChartMark& mark : field.chart)
        if (mark.type == 2) ends.push_back(mark);
    if (ends.size() < 2) return {field.at, field.at.yaw, ASSUMED_RUNWAY_LENGTH};
    ChartMark from = ends[0];
    ChartMark to = ends[1];
    const Frame f(field.at.yaw);
    if ((to.x - from.x) * f.fx + (to.z - from.z) * f.fz < 0) std::swap(from, to);
    MapPoint start{from.x, from.z, field.at.y, 0};
    // To the hundredth of a degree, as headings are written, so that the charts written in the
    // frames of these poses match the poses the mission holds.
    const double heading = std::round(wrap_degrees(std::atan2(to.z - from.z, to.x - from.x) / RADIANS) * 100) / 100;
    return {start, heading, std::hypot(to.x - from.x, to.z - from.z)};
}

double runway_grid_depth() {
    int widest = 0;
    for (const PlaneRow& plane : PLANES) widest = std::max(widest, plane.formation_spacing);
    double depth = 0;
    for (int red = 0; red <= PLAYER_FLIGHT_SIZE; ++red)
        for (int blue = 0; blue <= PLAYER_FLIGHT_SIZE; ++blue)
            depth = std::max(depth, grid_depth(red, blue, widest, widest));
    return depth;
}

AirfieldLayout airfield_layout(const NamedAirfield& field) {
    AirfieldLayout layout;
    const Runway runway = runway_of(field);
    layout.runway = runway;
    layout.take_off = pose_of(at_runway(runway, RUNWAY_END_MARGIN + runway_grid_depth(), 0));
    layout.take_off.y = runway.start.y;

    std::vector<std::pair<double, double>> parking;
    for (const ChartMark& mark : field.chart)
        if (mark.type == 0) parking.push_back(on_runway(runway, mark.x, mark.z));
    if (parking.size() < 2) parking = {{FIRST_LINE_ALONG, PARKING_ASIDE}, {SECOND_LINE_ALONG, PARKING_ASIDE}};
    // Two lines on the same side stand far enough apart along the runway not to overlap.
    auto& [along, aside] = parking[1];
    const double first_along = std::clamp(parking[0].first, PARKING_END_MARGIN, runway.length - PARKING_END_MARGIN);
    if ((aside >= 0) == (parking[0].second >= 0) && std::abs(along - first_along) < PARKING_LINE_GAP)
        along = first_along + (first_along < runway.length / 2 ? PARKING_LINE_GAP : -PARKING_LINE_GAP);
    layout.first_line = parking_line(runway, parking[0].first, parking[0].second);
    layout.second_line = parking_line(runway, parking[1].first, parking[1].second);

    if (!field.chart.empty()) {
        layout.chart = field.chart;
        return layout;
    }
    // Parking, taxiway, the runway from threshold to end, taxiway back and the second parking.
    const auto mark = [&](int type, double along, double aside) {
        const MapPoint p = at_runway(runway, along, aside);
        return ChartMark{type, p.x, p.z};
    };
    layout.chart = {mark(0, FIRST_LINE_ALONG, PARKING_ASIDE),  mark(1, FIRST_LINE_ALONG, TAXI_ASIDE),
                    mark(1, 0, TAXI_ASIDE),                    mark(2, 0, 0),
                    mark(2, runway.length, 0),                 mark(1, runway.length, TAXI_ASIDE),
                    mark(1, SECOND_LINE_ALONG, TAXI_ASIDE),    mark(0, SECOND_LINE_ALONG, PARKING_ASIDE)};
    return layout;
}

// A chart coordinate to the centimetre: the turn into the airfield's frame leaves rounding noise
// (4.9e-15 for a zero) that differs between compilers' maths libraries, and the chart prints six
// significant digits, so the noise would reach the file. Adding 0 turns -0 into 0.
namespace {
double centimetres(double metres) { return std::round(metres * 100.0) / 100.0 + 0.0; }
}  // namespace

std::vector<ChartPoint> local_chart(const std::vector<ChartMark>& chart, const Pose& frame) {
    const Frame f(frame.yaw);
    std::vector<ChartPoint> points;
    for (const ChartMark& mark : chart) {
        const double dx = mark.x - frame.x;
        const double dz = mark.z - frame.z;
        points.push_back({mark.type, centimetres(dx * f.fx + dz * f.fz), centimetres(dx * f.lx + dz * f.lz)});
    }
    return points;
}

}  // namespace sortiemill::builder
