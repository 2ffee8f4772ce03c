#include "preview/mission_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>

#include "preview/svg_writer.h"

namespace sortiemill {
namespace {

// The picture: the map area on the left, the legend on the right.
constexpr double MAP_SIZE = 760;  // the longer side of the map area
constexpr double MARGIN = 20;
constexpr double LEGEND_WIDTH = 240;
constexpr double MARGIN_SHARE = 0.12;      // of the used area, added on each side
constexpr double SMALLEST_AREA = 30000;    // metres across, however little the mission uses
constexpr double WAYPOINT_RADIUS = 9;
constexpr double FONT_SIZE = 12;

// The sides as the game's own map draws them: the allies red, the axis blue.
constexpr std::string_view ALLIED_COLOUR = "#b03a2e";
constexpr std::string_view AXIS_COLOUR = "#2f5d8c";
constexpr std::string_view UNKNOWN_COLOUR = "#6f6c58";
constexpr std::string_view PAPER = "#ece6d0";
constexpr std::string_view INK = "#23292a";
constexpr std::string_view FRONT_COLOUR = "#5b3a29";
constexpr std::string_view RIVER_COLOUR = "#5d7a86";
constexpr std::string_view RAILWAY_COLOUR = "#4a4a44";
constexpr std::string_view ROAD_COLOUR = "#b9ae8e";

std::string_view colour_of(std::optional<Side> side) {
    if (!side) return UNKNOWN_COLOUR;
    return *side == Side::allied ? ALLIED_COLOUR : AXIS_COLOUR;
}

std::string_view side_word(Side side) { return side == Side::allied ? "Allies" : "Axis"; }

bool is_flown(const MissionFacts& facts, Side side) {
    if (!facts.sides_flown) return true;
    return *facts.sides_flown == SidesFlown::both || (*facts.sides_flown == SidesFlown::allied) == (side == Side::allied);
}

// An objective is drawn for the side that attacks it when people fly that side; the enemy's only
// when its icons are shown to the enemy, as on the game's map.
bool objective_drawn(const MissionFacts& facts, const ObjectiveFacts& objective) {
    return is_flown(facts, objective.side) || objective.shown_to_enemy || facts.enemy_objective_visible;
}

// The points that make up the area the mission uses.
std::vector<GroundPoint> used_points(const MissionFacts& facts) {
    std::vector<GroundPoint> points;
    for (Side side : BOTH_SIDES) {
        const SideFacts& own = facts.sides[side];
        for (const auto* flight : {&own.blue, &own.escort})
            if (*flight)
                for (const RoutePoint& point : (*flight)->route) points.push_back(point.at);
        for (const FlightFacts& flight : own.ai_flights)
            for (const RoutePoint& point : flight.route) points.push_back(point.at);
        if (own.airfield_at) points.push_back(*own.airfield_at);
        points.insert(points.end(), own.spawns.begin(), own.spawns.end());
    }
    for (const ObjectiveFacts& objective : facts.objectives)
        if (objective_drawn(facts, objective)) points.push_back(objective.at);
    if (points.empty())
        for (const AirfieldFacts& airfield : facts.airfields) points.push_back(airfield.at);
    if (points.empty())
        for (const auto& stroke : facts.front) points.push_back({stroke.from_x, stroke.from_z});
    return points;
}

// A length for the scale bar near a fifth of the map's width: 1, 2 or 5 times a power of ten km.
double scale_bar_metres(double map_width_metres) {
    const double wanted = map_width_metres / 5;
    double best = 1000;
    for (double power = 1000; power <= 1e7; power *= 10)
        for (double step : {1.0, 2.0, 5.0})
            if (step * power <= wanted) best = step * power;
    return best;
}

// A label's box in the picture, for keeping labels off the route markers and off each other.
struct Box {
    double left, top, right, bottom;
    bool overlaps(const Box& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

struct Point {
    double x, y;
};

// The part of the segment a-b inside the box (Liang-Barsky), or nothing. QtSvg draws SVG Tiny,
// which has no clip paths, so the picture clips its lines itself.
std::optional<std::pair<Point, Point>> clipped(Point a, Point b, const Box& box) {
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return std::nullopt;
    }
    return std::pair{Point{a.x + t0 * dx, a.y + t0 * dy}, Point{a.x + t1 * dx, a.y + t1 * dy}};
}

// The polygon cut to the box (Sutherland-Hodgman): what stays inside, still closed.
std::vector<Point> clipped(std::vector<Point> polygon, const Box& box) {
    const auto cut = [&](auto inside, auto crossing) {
        std::vector<Point> kept;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const Point current = polygon[i];
            const Point previous = polygon[(i + polygon.size() - 1) % polygon.size()];
            if (inside(current)) {
                if (!inside(previous)) kept.push_back(crossing(previous, current));
                kept.push_back(current);
            } else if (inside(previous)) {
                kept.push_back(crossing(previous, current));
            }
        }
        polygon = std::move(kept);
    };
    const auto at_x = [](double x) {
        return [x](Point a, Point b) { return Point{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    };
    const auto at_y = [](double y) {
        return [y](Point a, Point b) { return Point{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    };
    cut([&](Point p) { return p.x >= box.left; }, at_x(box.left));
    cut([&](Point p) { return p.x <= box.right; }, at_x(box.right));
    cut([&](Point p) { return p.y >= box.top; }, at_y(box.top));
    cut([&](Point p) { return p.y <= box.bottom; }, at_y(box.bottom));
    return polygon;
}

double text_width(std::string_view text, double size) {
    // Bytes of UTF-8 after the first of a character take no room.
    std::size_t characters = 0;
    for (unsigned char c : text) characters += (c & 0xC0) != 0x80;
    return static_cast<double>(characters) * size * 0.64;  // wide enough for bold DejaVu Sans
}

class LabelPlacer {
public:
    explicit LabelPlacer(Box area) : area_(area) {}
    void keep_clear(Box box) { taken_.push_back(box); }

    // The first place around (x, y) at `gap` where the label fits without covering anything
    // kept clear; the first candidate when none fits. Returns the text's anchor point.
    std::pair<double, double> place(std::string_view text, double x, double y, double gap) {
        const double width = text_width(text, FONT_SIZE);
        const double height = FONT_SIZE;
        const double offsets[][2] = {{gap, height / 3},           {-gap - width, height / 3},
                                     {-width / 2, -gap},          {-width / 2, gap + height},
                                     {gap, -gap},                 {-gap - width, -gap},
                                     {gap, gap + height},         {-gap - width, gap + height},
                                     {gap * 2.5, height / 3},     {-gap * 2.5 - width, height / 3},
                                     {-width / 2, -gap * 2.5},    {-width / 2, gap * 2.5 + height}};
        for (const auto& offset : offsets) {
            const Box box{x + offset[0], y + offset[1] - height, x + offset[0] + width, y + offset[1] + 2};
            if (box.left < area_.left || box.right > area_.right || box.top < area_.top || box.bottom > area_.bottom)
                continue;
            if (std::any_of(taken_.begin(), taken_.end(), [&](const Box& other) { return box.overlaps(other); }))
                continue;
            taken_.push_back(box);
            return {box.left, y + offset[1]};
        }
        return {x + offsets[0][0], y + offsets[0][1]};
    }

private:
    Box area_;
    std::vector<Box> taken_;
};

void draw_legend(SvgWriter& svg, const MissionFacts& facts, double left, double top) {
    svg.open("g", {{"id", "legend"}, {"font-size", number_text(FONT_SIZE)}});
    svg.element("rect", {{"x", number_text(left)}, {"y", number_text(top)}, {"width", number_text(LEGEND_WIDTH - MARGIN)},
                         {"height", "520"}, {"fill", "#f7f4e8"}, {"stroke", "#9a9c88"}});
    double y = top + 24;
    const double x = left + 12;
    const auto line = [&](std::string_view text, std::string_view weight = "normal") {
        svg.text(x, y, text, {{"font-weight", std::string(weight)}});
        y += 18;
    };
    line(facts.mission_name.empty() ? "Mission" : facts.mission_name, "bold");
    if (!facts.map.empty()) line(facts.map + (facts.period_label.empty() ? "" : ", " + facts.period_label));
    if (!facts.date.empty()) line(facts.date + (facts.time_of_day.empty() ? "" : ", " + facts.time_of_day));
    y += 8;
    const auto swatch = [&](std::string_view text, auto&& draw) {
        draw(x + 14, y - 4);
        svg.text(x + 36, y, text);
        y += 22;
    };
    for (Side side : BOTH_SIDES)
        swatch(side_word(side), [&](double cx, double cy) {
            svg.element("rect", {{"x", number_text(cx - 10)}, {"y", number_text(cy - 6)}, {"width", "20"}, {"height", "12"},
                                 {"fill", std::string(colour_of(side))}});
        });
    swatch("Front line", [&](double cx, double cy) {
        svg.element("line", {{"x1", number_text(cx - 12)}, {"y1", number_text(cy)}, {"x2", number_text(cx + 12)},
                             {"y2", number_text(cy)}, {"stroke", std::string(FRONT_COLOUR)}, {"stroke-width", "3"},
                             {"stroke-dasharray", "8 4"}});
    });
    const auto transport_swatch = [&](std::string_view text, std::string_view colour, std::string_view dashes,
                                      double width) {
        swatch(text, [&](double cx, double cy) {
            svg.element("line", {{"x1", number_text(cx - 12)}, {"y1", number_text(cy)}, {"x2", number_text(cx + 12)},
                                 {"y2", number_text(cy)}, {"stroke", std::string(colour)},
                                 {"stroke-width", number_text(width)}, {"stroke-dasharray", std::string(dashes)}});
        });
    };
    transport_swatch("Railway", RAILWAY_COLOUR, "6 3", 1.6);
    transport_swatch("River", RIVER_COLOUR, "none", 2.5);
    transport_swatch("Road", ROAD_COLOUR, "none", 1.5);
    swatch("Airfield", [&](double cx, double cy) {
        svg.element("circle", {{"cx", number_text(cx)}, {"cy", number_text(cy)}, {"r", "5"}, {"fill", "none"},
                               {"stroke", std::string(INK)}, {"stroke-width", "2"}});
    });
    swatch("Objective", [&](double cx, double cy) {
        svg.element("rect", {{"x", number_text(cx - 6)}, {"y", number_text(cy - 6)}, {"width", "12"}, {"height", "12"},
                             {"fill", "#fff8e8"}, {"stroke", std::string(INK)}, {"stroke-width", "2"}});
    });
    swatch("Player route, waypoint", [&](double cx, double cy) {
        svg.element("circle", {{"cx", number_text(cx)}, {"cy", number_text(cy)}, {"r", number_text(WAYPOINT_RADIUS - 2)},
                               {"fill", "#ffffff"}, {"stroke", std::string(INK)}, {"stroke-width", "2"}});
        svg.text(cx - 3.5, cy + 4, "1", {{"font-size", "10"}});
    });
    swatch("AI patrol area", [&](double cx, double cy) {
        svg.element("rect", {{"x", number_text(cx - 10)}, {"y", number_text(cy - 6)}, {"width", "20"}, {"height", "12"},
                             {"fill", std::string(UNKNOWN_COLOUR)}, {"fill-opacity", "0.15"},
                             {"stroke", std::string(UNKNOWN_COLOUR)}, {"stroke-dasharray", "4 3"}});
    });
    transport_swatch("AI bomber route", UNKNOWN_COLOUR, "2 4", 2);
    y += 6;
    svg.text(x, y, "Enemy targets visible: " + std::string(facts.enemy_objective_visible ? "yes" : "no"));
    y += 18;
    if (facts.seed) svg.text(x, y, "Seed: " + std::to_string(*facts.seed));
    svg.close("g");
}

}  // namespace

MapProjection map_projection(const MissionFacts& facts) {
    const std::vector<GroundPoint> points = used_points(facts);
    double x_min = 0, x_max = SMALLEST_AREA, z_min = 0, z_max = SMALLEST_AREA;
    if (!points.empty()) {
        x_min = x_max = points.front().x;
        z_min = z_max = points.front().z;
        for (GroundPoint point : points) {
            x_min = std::min(x_min, point.x);
            x_max = std::max(x_max, point.x);
            z_min = std::min(z_min, point.z);
            z_max = std::max(z_max, point.z);
        }
    }
    // A margin around what is used, and never less than the smallest area.
    const auto widen = [](double& low, double& high) {
        const double span = std::max(high - low, SMALLEST_AREA);
        const double middle = (low + high) / 2;
        low = middle - span * (0.5 + MARGIN_SHARE);
        high = middle + span * (0.5 + MARGIN_SHARE);
    };
    widen(x_min, x_max);
    widen(z_min, z_max);
    MapProjection projection;
    projection.scale = MAP_SIZE / std::max(x_max - x_min, z_max - z_min);
    projection.z_min = z_min;
    projection.x_max = x_max;
    projection.left = MARGIN;
    projection.top = MARGIN;
    projection.width = (z_max - z_min) * projection.scale;
    projection.height = (x_max - x_min) * projection.scale;
    return projection;
}

std::string mission_map_svg(const MissionFacts& facts) {
    const MapProjection map = map_projection(facts);
    const double width = MARGIN + map.width + MARGIN + LEGEND_WIDTH;
    const double height = std::max(MARGIN + map.height + MARGIN, 560.0);
    const Box area{map.left, map.top, map.left + map.width, map.top + map.height};
    const auto point_of = [&](GroundPoint at) { return Point{map.picture_x(at), map.picture_y(at)}; };
    const auto xy = [](Point p) { return number_text(p.x) + "," + number_text(p.y); };
    // A path through the points, or the closed area they enclose, cut to the map area; empty when
    // nothing of it is inside.
    const auto path_of = [&](const std::vector<GroundPoint>& points, bool closed) {
        std::string d;
        if (closed) {
            std::vector<Point> polygon;
            for (GroundPoint at : points) polygon.push_back(point_of(at));
            polygon = clipped(std::move(polygon), area);
            for (std::size_t i = 0; i < polygon.size(); ++i) d += (i == 0 ? "M" : " L") + xy(polygon[i]);
            return polygon.size() < 2 ? std::string() : d + " Z";
        }
        Point last{NAN, NAN};
        for (std::size_t i = 1; i < points.size(); ++i) {
            const auto piece = clipped(point_of(points[i - 1]), point_of(points[i]), area);
            if (!piece) continue;
            if (piece->first.x != last.x || piece->first.y != last.y) d += (d.empty() ? "M" : " M") + xy(piece->first);
            d += " L" + xy(piece->second);
            last = piece->second;
        }
        return d;
    };
    const auto inside_area = [&](GroundPoint at) {
        const Point p = point_of(at);
        return p.x >= area.left && p.x <= area.right && p.y >= area.top && p.y <= area.bottom;
    };

    SvgWriter svg(width, height);
    svg.element("rect", {{"x", "0"}, {"y", "0"}, {"width", number_text(width)}, {"height", number_text(height)},
                         {"fill", "#faf8f0"}});
    svg.element("rect", {{"x", number_text(area.left)}, {"y", number_text(area.top)}, {"width", number_text(map.width)},
                         {"height", number_text(map.height)}, {"fill", std::string(PAPER)}, {"stroke", "#9a9c88"}});

    // Railways, rivers and roads the transport columns follow.
    svg.open("g", {{"id", "transports"}, {"fill", "none"}});
    for (const TransportRoute& route : facts.transports) {
        const std::string d = path_of(route.points, false);
        if (d.empty()) continue;
        const bool railway = route.kind == TransportRoute::Kind::railway;
        const bool river = route.kind == TransportRoute::Kind::river;
        svg.element("path", {{"class", railway ? "railway" : river ? "river" : "road"},
                             {"d", d},
                             {"stroke", std::string(railway ? RAILWAY_COLOUR : river ? RIVER_COLOUR : ROAD_COLOUR)},
                             {"stroke-width", railway ? "1.6" : river ? "2.5" : "1.5"},
                             {"stroke-dasharray", railway ? "6 3" : "none"}});
    }
    svg.close("g");

    // The front line.
    std::string front;
    for (const auto& stroke : facts.front) {
        const std::string d = path_of({{stroke.from_x, stroke.from_z}, {stroke.to_x, stroke.to_z}}, false);
        if (!d.empty()) front += (front.empty() ? "" : " ") + d;
    }
    if (!front.empty())
        svg.element("path", {{"id", "front"}, {"d", front}, {"fill", "none"}, {"stroke", std::string(FRONT_COLOUR)},
                             {"stroke-width", "3"}, {"stroke-dasharray", "8 4"}});

    // AI patrol areas and bomber routes.
    svg.open("g", {{"id", "ai-flights"}});
    for (Side side : BOTH_SIDES) {
        const SideFacts& own = facts.sides[side];
        std::vector<const FlightFacts*> flights;
        for (const FlightFacts& flight : own.ai_flights) flights.push_back(&flight);
        if (own.blue && is_dogfight(facts)) flights.push_back(&*own.blue);
        for (const FlightFacts* flight : flights) {
            std::vector<GroundPoint> points;
            for (const RoutePoint& point : flight->route) points.push_back(point.at);
            if (points.size() < 2) continue;
            const bool bombers = flight->group.starts_with("bombers_") || flight->group.starts_with("Bombers_AI_");
            const std::string d = path_of(points, !bombers);
            if (d.empty()) continue;
            svg.element("path", {{"class", bombers ? "ai-bomber-route" : "ai-patrol-area"},
                                 {"d", d},
                                 {"fill", bombers ? "none" : std::string(colour_of(side))},
                                 {"fill-opacity", "0.12"},
                                 {"stroke", std::string(colour_of(side))},
                                 {"stroke-width", "2"},
                                 {"stroke-dasharray", bombers ? "2 4" : "6 4"}});
        }
    }
    svg.close("g");

    // Markers first, labels after, so that labels can keep clear of every marker.
    LabelPlacer labels(area);
    struct Label {
        std::string text;
        double x, y, gap;
        std::string colour;
        std::string weight;
    };
    std::vector<Label> pending;

    // The routes flown by players: a take-off airfield is named by its route's label.
    std::vector<Side> routes_drawn;
    for (Side side : BOTH_SIDES)
        if (facts.sides[side].blue && !is_dogfight(facts) && !facts.sides[side].blue->route.empty() &&
            is_flown(facts, side))
            routes_drawn.push_back(side);
    const auto take_off_airfield = [&](const AirfieldFacts& airfield) {
        return std::any_of(routes_drawn.begin(), routes_drawn.end(),
                           [&](Side side) { return facts.sides[side].airfield == airfield.name; });
    };

    svg.open("g", {{"id", "airfields"}});
    for (const AirfieldFacts& airfield : facts.airfields) {
        if (!inside_area(airfield.at)) continue;
        const double x = map.picture_x(airfield.at), y = map.picture_y(airfield.at);
        svg.open("g", {{"class", "airfield"}, {"data-name", airfield.name},
                       {"data-side", airfield.side ? std::string(side_name(*airfield.side)) : "unknown"}});
        svg.element("circle", {{"cx", number_text(x)}, {"cy", number_text(y)}, {"r", "5"}, {"fill", "none"},
                               {"stroke", std::string(colour_of(airfield.side))}, {"stroke-width", "2"}});
        svg.close("g");
        labels.keep_clear({x - 6, y - 6, x + 6, y + 6});
        if (!take_off_airfield(airfield))
            pending.push_back({airfield.name, x, y, 8, std::string(colour_of(airfield.side)), "normal"});
    }
    svg.close("g");

    svg.open("g", {{"id", "objectives"}});
    for (const ObjectiveFacts& objective : facts.objectives) {
        if (!objective_drawn(facts, objective)) continue;
        const double x = map.picture_x(objective.at), y = map.picture_y(objective.at);
        svg.open("g", {{"class", "objective"}, {"data-name", objective.name}, {"data-type", objective.type},
                       {"data-side", std::string(side_name(objective.side))},
                       {"data-number", std::to_string(objective.number)}});
        svg.element("rect", {{"x", number_text(x - 7)}, {"y", number_text(y - 7)}, {"width", "14"}, {"height", "14"},
                             {"fill", "#fff8e8"}, {"stroke", std::string(colour_of(objective.side))},
                             {"stroke-width", "2.5"}});
        svg.close("g");
        labels.keep_clear({x - 8, y - 8, x + 8, y + 8});
        pending.push_back({objective.name, x, y, 11, std::string(colour_of(objective.side)), "bold"});
    }
    svg.close("g");

    // Player routes from take-off to landing, with their numbered waypoints: each point of the plan
    // once, the point the route returns to drawn where the plan first reaches it.
    svg.open("g", {{"id", "routes"}});
    for (Side side : routes_drawn) {
        const SideFacts& own = facts.sides[side];
        std::vector<GroundPoint> points;
        for (const RoutePoint& point : own.blue->route) points.push_back(point.at);
        svg.element("path", {{"class", "route"}, {"data-side", std::string(side_name(side))},
                             {"d", path_of(points, false)}, {"fill", "none"}, {"stroke", std::string(colour_of(side))},
                             {"stroke-width", "3"}, {"stroke-linejoin", "round"}});
        std::vector<std::string> drawn;
        for (const RoutePoint& point : own.blue->route) {
            if (point.kind != RoutePoint::Kind::waypoint && point.kind != RoutePoint::Kind::target) continue;
            if (std::find(drawn.begin(), drawn.end(), point.name) != drawn.end()) continue;
            drawn.push_back(point.name);
            const double x = map.picture_x(point.at), y = map.picture_y(point.at);
            const std::string number = point.name.size() > 3 ? point.name.substr(3) : point.name;
            svg.open("g", {{"class", "waypoint"}, {"data-side", std::string(side_name(side))}, {"data-number", number}});
            svg.element("circle", {{"cx", number_text(x)}, {"cy", number_text(y)}, {"r", number_text(WAYPOINT_RADIUS)},
                                   {"fill", "#ffffff"}, {"stroke", std::string(colour_of(side))}, {"stroke-width", "2.5"}});
            svg.text(x - 3.6, y + 4.2, number, {{"font-size", "11"}, {"font-weight", "bold"}});
            svg.close("g");
            labels.keep_clear({x - WAYPOINT_RADIUS - 2, y - WAYPOINT_RADIUS - 2, x + WAYPOINT_RADIUS + 2,
                               y + WAYPOINT_RADIUS + 2});
        }
        const GroundPoint take_off = own.blue->route.front().at;
        pending.insert(pending.begin(), {"Take-off: " + own.airfield.value_or(std::string(side_word(side)) + " airfield"),
                                         map.picture_x(take_off), map.picture_y(take_off), WAYPOINT_RADIUS + 4,
                                         std::string(colour_of(side)), "bold"});
    }
    svg.close("g");

    // Dogfight spawns.
    svg.open("g", {{"id", "spawns"}});
    for (Side side : BOTH_SIDES)
        for (GroundPoint spawn : facts.sides[side].spawns) {
            const double x = map.picture_x(spawn), y = map.picture_y(spawn);
            svg.element("path", {{"class", "spawn"},
                                 {"d", "M" + number_text(x) + "," + number_text(y - 9) + " L" + number_text(x + 8) +
                                           "," + number_text(y + 6) + " L" + number_text(x - 8) + "," +
                                           number_text(y + 6) + " Z"},
                                 {"fill", std::string(colour_of(side))}});
            labels.keep_clear({x - 9, y - 10, x + 9, y + 7});
        }
    svg.close("g");

    svg.open("g", {{"id", "labels"}, {"font-size", number_text(FONT_SIZE)}});
    for (const Label& label : pending) {
        const auto [x, y] = labels.place(label.text, label.x, label.y, label.gap);
        svg.text(x, y, label.text,
                 {{"fill", label.colour}, {"font-weight", label.weight}, {"stroke", "#faf8f0"}, {"stroke-width", "3"},
                  {"paint-order", "stroke"}});
    }
    svg.close("g");

    // North arrow and scale bar.
    const double arrow_x = area.left + 24, arrow_y = area.top + 16;
    svg.open("g", {{"id", "north-arrow"}});
    svg.element("path", {{"d", "M" + number_text(arrow_x) + "," + number_text(arrow_y) + " L" + number_text(arrow_x + 9) +
                                   "," + number_text(arrow_y + 26) + " L" + number_text(arrow_x) + "," +
                                   number_text(arrow_y + 20) + " L" + number_text(arrow_x - 9) + "," +
                                   number_text(arrow_y + 26) + " Z"},
                         {"fill", std::string(INK)}});
    svg.text(arrow_x - 5, arrow_y + 42, "N", {{"font-size", "14"}, {"font-weight", "bold"}});
    svg.close("g");
    const double bar_metres = scale_bar_metres(map.width / map.scale);
    const double bar_length = bar_metres * map.scale;
    const double bar_x = area.left + 16, bar_y = area.bottom - 18;
    svg.open("g", {{"id", "scale-bar"}, {"data-metres", number_text(bar_metres)}});
    svg.element("rect", {{"x", number_text(bar_x)}, {"y", number_text(bar_y)}, {"width", number_text(bar_length)},
                         {"height", "5"}, {"fill", std::string(INK)}});
    svg.element("rect", {{"x", number_text(bar_x + bar_length / 2)}, {"y", number_text(bar_y)},
                         {"width", number_text(bar_length / 2)}, {"height", "5"}, {"fill", "#ffffff"},
                         {"stroke", std::string(INK)}});
    svg.text(bar_x, bar_y - 5, "0");
    svg.text(bar_x + bar_length - 10, bar_y - 5, std::to_string(std::llround(bar_metres / 1000)) + " km");
    svg.close("g");

    draw_legend(svg, facts, area.right + MARGIN, area.top);
    return svg.finish();
}

}  // namespace sortiemill
