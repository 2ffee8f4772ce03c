/*
 * Turns mission facts into a picture: a projection is fitted round the points the mission uses,
 * shapes are gathered into tagged groups of a Drawing, and that drawing can be written out as SVG.
 * The projection comes first because clipping, markers, labels and the scale bar all work in its
 * picture units. Markers and player routes report the space they take to one LabelPlacer while
 * their labels wait in a list; labels are placed once everything is reported. Groups are added
 * from back to front, since later shapes cover earlier ones.
 */
#include "preview/mission_map.h"
#include "data/template_names.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>

#include "preview/map_drawing.h"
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
constexpr Colour ALLIED_COLOUR = colour_from_hex("#b03a2e");
constexpr Colour AXIS_COLOUR = colour_from_hex("#2f5d8c");
constexpr Colour UNKNOWN_COLOUR = colour_from_hex("#6f6c58");
constexpr Colour BACKGROUND = colour_from_hex("#faf8f0");
constexpr Colour PAPER = colour_from_hex("#ece6d0");
constexpr Colour FRAME = colour_from_hex("#9a9c88");
constexpr Colour LEGEND_PAPER = colour_from_hex("#f7f4e8");
constexpr Colour WHITE = colour_from_hex("#ffffff");
constexpr Colour MARKER_FILL = colour_from_hex("#fff8e8");
constexpr Colour INK = colour_from_hex("#23292a");
constexpr Colour FRONT_COLOUR = colour_from_hex("#5b3a29");
constexpr Colour RIVER_COLOUR = colour_from_hex("#5d7a86");
constexpr Colour RAILWAY_COLOUR = colour_from_hex("#4a4a44");
constexpr Colour ROAD_COLOUR = colour_from_hex("#b9ae8e");
constexpr Colour TARGET_COLOUR = colour_from_hex("#d4142a");

Colour colour_of(std::optional<Side> side) {
    if (!side) return UNKNOWN_COLOUR;
    return *side == Side::allied ? ALLIED_COLOUR : AXIS_COLOUR;
}

std::string_view side_word(Side side) { return side == Side::allied ? "Allies" : "Axis"; }

// With no sides_flown recorded, both sides count as flown. Otherwise the two comparisons must
// agree: for SidesFlown::allied the axis side gives true == false, so it is not flown, while the
// allied side gives true == true.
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
        // Both sides count here whether or not people fly them, so the area can be wider than the
        // drawn player routes alone would need.
        const SideFacts& own = facts.sides[side];
        for (const auto* flight : {&own.blue, &own.escort})
            if (*flight)
                for (const RoutePoint& point : (*flight)->route) points.push_back(point.at);
        for (const FlightFacts& flight : own.ai_flights)
            for (const RoutePoint& point : flight.route) points.push_back(point.at);
        if (own.airfield_at) points.push_back(*own.airfield_at);
        for (const SpawnFacts& spawn : own.spawns) points.push_back(spawn.at);
    }
    // The same test decides here and when the markers are drawn, so a hidden objective does not
    // stretch the map, and a drawn one is sure to lie inside the area.
    for (const ObjectiveFacts& objective : facts.objectives)
        if (objective_drawn(facts, objective)) points.push_back(objective.at);
    // Fallbacks, each used only when everything before it gave no point: the airfields, then the
    // start of each front stroke. The result can still be empty, and map_projection then uses a
    // fixed area.
    if (points.empty())
        for (const AirfieldFacts& airfield : facts.airfields) points.push_back(airfield.at);
    if (points.empty())
        for (const auto& stroke : facts.front) points.push_back({stroke.from_x, stroke.from_z});
    return points;
}

// A length for the scale bar near a fifth of the map's width: 1, 2 or 5 times a power of ten km.
double scale_bar_metres(double map_width_metres) {
    // The candidates rise steadily, so the last one that fits is the largest. A map 37200 m wide
    // wants 7440 m: 1000, 2000 and 5000 fit, 10000 does not, and the bar is 5 km. Below a wanted
    // length of 1 km the starting value of 1000 stays.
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
    // Picture y grows downward, so top is the smaller number. The comparisons are strict: boxes
    // that only share an edge do not overlap.
    bool overlaps(const Box& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

using Point = DrawPoint;

// The part of the segment a-b inside the box (Liang-Barsky), or nothing. QtSvg draws SVG Tiny,
// which has no clip paths, so the picture clips its lines itself.
std::optional<std::pair<Point, Point>> clipped(Point a, Point b, const Box& box) {
    // t0 and t1 are the part of the segment still kept, as fractions of the way from a to b; each
    // side of the box can only narrow it. For a box from 0 to 10 and a segment from (-5, 5) to
    // (15, 5), the left side raises t0 to 5/20 = 0.25, the right side lowers t1 to 15/20 = 0.75,
    // and the result runs from (0, 5) to (10, 5).
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this side, so dividing would be by zero. It is either
        // wholly beyond the side, and gone, or the side does not limit it. A segment of no length
        // takes this path four times and is kept when its point is in the box.
        if (p[i] == 0) {
            if (q[i] < 0) return std::nullopt;
            continue;
        }
        // A negative p means the segment enters across this side, so it moves the start; a
        // positive p means it leaves, so it moves the end. Once the start passes the end nothing
        // is inside.
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return std::nullopt;
    }
    return std::pair{Point{a.x + t0 * dx, a.y + t0 * dy}, Point{a.x + t1 * dx, a.y + t1 * dy}};
}

// The polygon cut to the box (Sutherland-Hodgman): what stays inside, still closed.
std::vector<Point> clipped(std::vector<Point> polygon, const Box& box) {
    // One pass cuts against one side and replaces the polygon, so the next pass works on what the
    // last one left. An empty polygon passes through unchanged.
    const auto cut = [&](auto inside, auto crossing) {
        std::vector<Point> kept;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const Point current = polygon[i];
            // The first corner's predecessor is the last one, which makes the closing edge count
            // like the others.
            const Point previous = polygon[(i + polygon.size() - 1) % polygon.size()];
            if (inside(current)) {
                // On the way in, the crossing goes before the corner so that the outline keeps its
                // order.
                if (!inside(previous)) kept.push_back(crossing(previous, current));
                kept.push_back(current);
            } else if (inside(previous)) {
                kept.push_back(crossing(previous, current));
            }
        }
        polygon = std::move(kept);
    };
    const auto at_x = [](double x) {
        // Called just for an edge with one end on each side of the line, so b.x and a.x differ and
        // the division is sound. From (-10, 0) to (10, 10) with x = 0, y is 0 + 10 * 10 / 20 = 5.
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


// A segment lying wholly within the box counts too, and so does one that merely touches the edge,
// unlike Box::overlaps.
bool segment_crosses_box(Point a, Point b, const Box& box) { return clipped(a, b, box).has_value(); }

// A label as placed: the left end of its baseline, and the leader line from the thing it names
// when it stands away from it.
struct PlacedLabel {
    Point anchor;
    std::optional<std::pair<Point, Point>> leader;
};

// Places labels inside the map area, off the markers, the route lines and each other: first close
// beside the thing named, then farther out with a leader line back to it. Where no spot is free,
// the one inside the area that covers the fewest things.
class LabelPlacer {
public:
    explicit LabelPlacer(Box area) : area_(area) {}
    // Both forms of keep_clear affect only later calls of place, so obstacles must be reported
    // before the labels that should avoid them.
    void keep_clear(Box box) { taken_.push_back(box); }
    void keep_clear(Point a, Point b) { lines_.push_back({a, b}); }

    // Tries up to 32 spots, eight directions at four distances, and takes the first that covers
    // nothing. The gap is the distance from the point (x, y) to the text, so it should exceed half
    // the marker's size: an airfield's kept box ends at x + 6, and with a gap of 8 the label's box
    // starts at x + 7.
    PlacedLabel place(std::string_view text, double size, double x, double y, double gap) {
        const double width = text_width(text, size);
        const double height = size;
        std::optional<std::pair<Box, PlacedLabel>> best;
        int best_covered = 0;
        for (const double reach : {gap, gap * 2.2, gap * 3.6, gap * 5.2}) {
            // In order of preference: right, left, above, below, then the four corners. The second
            // number moves the baseline, not the top of the text, so spots below add the height:
            // with a reach of 8 and size 12 the baseline is at y + 20 and the text begins at y +
            // 8. A third of the height centres the text roughly on the point.
            const double offsets[][2] = {{reach, height / 3},       {-reach - width, height / 3},
                                         {-width / 2, -reach},      {-width / 2, reach + height},
                                         {reach, -reach},           {-reach - width, -reach},
                                         {reach, reach + height},   {-reach - width, reach + height}};
            for (const auto& offset : offsets) {
                double left = x + offset[0];
                double baseline = y + offset[1];
                // Kept inside the map area whatever the offset.
                left = std::clamp(left, area_.left + 2, area_.right - 2 - width);
                // The clamp comes before the counting because it can push a label back over its
                // own marker; the count then sees that and another spot is tried.
                baseline = std::clamp(baseline, area_.top + 2 + height, area_.bottom - 4);
                // The 3 units under the baseline hold the tails of letters such as g and p.
                const Box box{left - 1, baseline - height, left + width + 1, baseline + 3};
                int covered = 0;
                // Each box and each route segment touched adds one, however large the overlap.
                for (const Box& other : taken_) covered += box.overlaps(other);
                for (const auto& [a, b] : lines_) covered += segment_crosses_box(a, b, box);
                PlacedLabel placed{{left, baseline}, std::nullopt};
                // The nearest ring needs no leader. Its reach is the unchanged gap itself, so the
                // comparison is exact.
                if (reach > gap) {
                    // The leader runs from the thing to the nearest point of the label's box.
                    const Point end{std::clamp(x, box.left, box.right), std::clamp(y, box.top, box.bottom)};
                    placed.leader = std::pair{Point{x, y}, end};
                }
                // Strictly fewer, so among equal spots the earlier and nearer one wins. The first
                // spot is accepted whatever it covers, which means best is filled by the time it
                // is read below.
                if (!best || covered < best_covered) {
                    best = std::pair{box, placed};
                    best_covered = covered;
                }
                if (covered == 0) break;
            }
            // The inner break leaves only the eight directions; this one keeps a free spot from
            // being followed by farther rings.
            if (best && best_covered == 0) break;
        }
        // The chosen box becomes an obstacle for later labels, so the order of calls decides which
        // label gets the better spot.
        taken_.push_back(best->first);
        return best->second;
    }

private:
    Box area_;
    std::vector<Box> taken_;
    std::vector<std::pair<Point, Point>> lines_;
};

Pen pen(Colour colour, double width, std::vector<double> dashes = {}) { return {colour, width, std::move(dashes)}; }
Brush brush(Colour colour, double opacity = 1) { return {colour, opacity}; }

// Finish with the returned reference before adding another group, since growing the list may move
// its elements. The callers here fill one group at a time for that reason.
DrawingGroup& add_group(Drawing& drawing, std::vector<std::pair<std::string, std::string>> tags) {
    drawing.groups.push_back({std::move(tags), {}});
    return drawing.groups.back();
}

// The strokes of each kind of line, shared by the map and its legend.
Pen railway_pen() { return pen(RAILWAY_COLOUR, 1.6, {6, 3}); }
Pen river_pen() { return pen(RIVER_COLOUR, 2.5); }
Pen road_pen() { return pen(ROAD_COLOUR, 1.5); }
Pen front_pen() { return pen(FRONT_COLOUR, 3, {8, 4}); }
Pen patrol_pen(Colour colour) { return pen(colour, 2, {6, 4}); }
Pen bomber_pen(Colour colour) { return pen(colour, 2, {2, 4}); }

// The spawn symbol: a triangle pointing up around (x, y).
Shape spawn_shape(double x, double y, Colour colour) {
    return path_shape({{x, y - 9}, {x + 8, y + 6}, {x - 8, y + 6}}, true, pen(INK, 1), brush(colour));
}

// The order of the shapes matters: the white disc hides the route line beneath it, and the number
// goes on top of the disc.
void draw_waypoint(DrawingGroup& group, double x, double y, const std::string& number, Colour colour, bool target) {
    if (target) group.shapes.push_back(circle_shape({x, y}, WAYPOINT_RADIUS + 4, pen(TARGET_COLOUR, 2.5), std::nullopt));
    group.shapes.push_back(circle_shape({x, y}, WAYPOINT_RADIUS, pen(colour, 2.5), brush(WHITE)));
    const double size = 11;
    // Text is placed by the left end of its baseline, so half its width is taken off x to centre
    // it, and y moves down to bring the digits to the middle of the disc.
    group.shapes.push_back(text_shape({x - text_width(number, size) / 2 + 0.6, y + 4}, number, {INK, size, true, {}}));
}

void draw_legend(Drawing& drawing, const MissionFacts& facts, double left, double top) {
    DrawingGroup& legend = add_group(drawing, {{"id", "legend"}});
    const double height = 560;
    legend.shapes.push_back(rectangle_shape({left, top}, LEGEND_WIDTH - MARGIN, height, pen(FRAME, 1), brush(LEGEND_PAPER)));
    double y = top + 24;
    const double x = left + 12;
    // Both helpers write at the shared y and then move it down, so the order of the calls is the
    // order of the rows, and an omitted line leaves no hole.
    const auto line = [&](std::string text, bool bold = false) {
        legend.shapes.push_back(text_shape({x, y}, std::move(text), {INK, FONT_SIZE, bold, {}}));
        y += 18;
    };
    line(facts.mission_name.empty() ? "Mission" : facts.mission_name, true);
    if (!facts.map.empty()) line(facts.map + (facts.period_label.empty() ? "" : ", " + facts.period_label));
    if (!facts.date.empty()) line(facts.date + (facts.time_of_day.empty() ? "" : ", " + facts.time_of_day));
    y += 8;
    // The draw callback gets the centre of the symbol, 4 units above the text baseline so that it
    // lines up with the middle of the letters.
    const auto swatch = [&](std::string text, auto&& draw) {
        draw(x + 14, y - 4);
        legend.shapes.push_back(text_shape({x + 36, y}, std::move(text), {INK, FONT_SIZE, false, {}}));
        y += 22;
    };
    const auto stroke_swatch = [&](std::string text, Pen stroke) {
        swatch(std::move(text), [&](double cx, double cy) {
            legend.shapes.push_back(path_shape({{cx - 12, cy}, {cx + 12, cy}}, false, stroke));
        });
    };
    for (Side side : BOTH_SIDES)
        swatch(std::string(side_word(side)), [&](double cx, double cy) {
            legend.shapes.push_back(rectangle_shape({cx - 10, cy - 6}, 20, 12, std::nullopt, brush(colour_of(side))));
        });
    stroke_swatch("Front line", front_pen());
    stroke_swatch("Railway", railway_pen());
    stroke_swatch("River", river_pen());
    stroke_swatch("Road", road_pen());
    swatch("Airfield", [&](double cx, double cy) {
        legend.shapes.push_back(circle_shape({cx, cy}, 5, pen(INK, 2), std::nullopt));
    });
    swatch("Spawn airfield", [&](double cx, double cy) { legend.shapes.push_back(spawn_shape(cx, cy + 1, UNKNOWN_COLOUR)); });
    swatch("Objective", [&](double cx, double cy) {
        legend.shapes.push_back(rectangle_shape({cx - 6, cy - 6}, 12, 12, pen(INK, 2), brush(MARKER_FILL)));
    });
    swatch("Player route, waypoint", [&](double cx, double cy) {
        legend.shapes.push_back(path_shape({{cx - 14, cy}, {cx + 14, cy}}, false, pen(INK, 3)));
        legend.shapes.push_back(circle_shape({cx, cy}, WAYPOINT_RADIUS - 2, pen(INK, 2), brush(WHITE)));
        legend.shapes.push_back(text_shape({cx - 3, cy + 4}, "1", {INK, 10, true, {}}));
    });
    y += 4;
    swatch("Target point", [&](double cx, double cy) {
        legend.shapes.push_back(circle_shape({cx, cy}, WAYPOINT_RADIUS + 2, pen(TARGET_COLOUR, 2), std::nullopt));
        legend.shapes.push_back(circle_shape({cx, cy}, WAYPOINT_RADIUS - 2, pen(INK, 2), brush(WHITE)));
        legend.shapes.push_back(text_shape({cx - 3, cy + 4}, "3", {INK, 10, true, {}}));
    });
    swatch("AI patrol area", [&](double cx, double cy) {
        legend.shapes.push_back(rectangle_shape({cx - 10, cy - 6}, 20, 12, pen(UNKNOWN_COLOUR, 1, {4, 3}),
                                                brush(UNKNOWN_COLOUR, 0.15)));
    });
    stroke_swatch("AI bomber route", bomber_pen(UNKNOWN_COLOUR));
    y += 6;
    line("Enemy targets visible: " + std::string(facts.enemy_objective_visible ? "yes" : "no"));
    if (facts.seed) line("Seed: " + std::to_string(*facts.seed));
}

}  // namespace

MapProjection map_projection(const MissionFacts& facts) {
    const std::vector<GroundPoint> points = used_points(facts);
    // With no points at all the area is a square from 0 to SMALLEST_AREA on both axes.
    double x_min = 0, x_max = SMALLEST_AREA, z_min = 0, z_max = SMALLEST_AREA;
    if (!points.empty()) {
        // The range starts from a real point, not from the defaults, which would otherwise pull
        // the area towards the map's origin.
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
        // A single point at 50000 has span 0, which is raised to 30000; with 0.12 added on each
        // side the range becomes 31400 to 68600, 37200 m in all. The middle stays where it was.
        const double span = std::max(high - low, SMALLEST_AREA);
        const double middle = (low + high) / 2;
        low = middle - span * (0.5 + MARGIN_SHARE);
        high = middle + span * (0.5 + MARGIN_SHARE);
    };
    widen(x_min, x_max);
    widen(z_min, z_max);
    MapProjection projection;
    // One scale serves both axes, so shapes keep their proportions: the longer side becomes
    // MAP_SIZE and the other comes out shorter. For 37200 m that is about 0.0204 picture units per
    // metre.
    projection.scale = MAP_SIZE / std::max(x_max - x_min, z_max - z_min);
    projection.z_min = z_min;
    projection.x_max = x_max;
    projection.left = MARGIN;
    projection.top = MARGIN;
    // z runs east and x runs north, so the width comes from the z range and the height from the x
    // range.
    projection.width = (z_max - z_min) * projection.scale;
    projection.height = (x_max - x_min) * projection.scale;
    return projection;
}


Drawing mission_drawing(const MissionFacts& facts) {
    const MapProjection map = map_projection(facts);
    Drawing drawing;
    drawing.width = MARGIN + map.width + MARGIN + LEGEND_WIDTH;
    // 600 is the legend's 560 plus a margin above and below; a wide, flat map would otherwise cut
    // the legend off.
    drawing.height = std::max(MARGIN + map.height + MARGIN, 600.0);
    drawing.background = BACKGROUND;
    const Box area{map.left, map.top, map.left + map.width, map.top + map.height};
    const auto point_of = [&](GroundPoint at) { return Point{map.picture_x(at), map.picture_y(at)}; };
    // The pieces of a line through the points that lie inside the map area.
    const auto pieces_of = [&](const std::vector<GroundPoint>& points) {
        // Each pair of neighbouring points is clipped by itself and then joined to the piece
        // before it. Fewer than two points give no pieces.
        std::vector<std::vector<Point>> pieces;
        Point last{NAN, NAN};
        for (std::size_t i = 1; i < points.size(); ++i) {
            const auto piece = clipped(point_of(points[i - 1]), point_of(points[i]), area);
            if (!piece) continue;
            // When a segment does not begin where the last one ended, the line has left the area
            // and come back, so a new piece starts. Joining them would draw a false line across
            // the map.
            if (pieces.empty() || piece->first.x != last.x || piece->first.y != last.y) pieces.push_back({piece->first});
            pieces.back().push_back(piece->second);
            last = piece->second;
        }
        return pieces;
    };
    const auto area_of = [&](const std::vector<GroundPoint>& points) {
        // Projected first and clipped after, because the area box is in picture units. The result
        // may be empty.
        std::vector<Point> polygon;
        for (GroundPoint at : points) polygon.push_back(point_of(at));
        return clipped(std::move(polygon), area);
    };
    const auto inside_area = [&](GroundPoint at) {
        const Point p = point_of(at);
        return p.x >= area.left && p.x <= area.right && p.y >= area.top && p.y <= area.bottom;
    };

    add_group(drawing, {{"id", "map-area"}})
        .shapes.push_back(rectangle_shape({area.left, area.top}, map.width, map.height, pen(FRAME, 1), brush(PAPER)));

    // Railways, rivers and roads the transport columns follow.
    for (const TransportRoute& route : facts.transports) {
        const bool railway = route.kind == TransportRoute::Kind::railway;
        const bool river = route.kind == TransportRoute::Kind::river;
        std::vector<GroundPoint> points = route.points;
        // The group is added even when no piece of the route lies inside the area, so it may hold
        // no shapes.
        DrawingGroup& group = add_group(drawing, {{"class", railway ? "railway" : river ? "river" : "road"}});
        for (auto& piece : pieces_of(points))
            group.shapes.push_back(path_shape(std::move(piece), false, railway ? railway_pen() : river ? river_pen() : road_pen()));
    }

    // The front line.
    DrawingGroup& front = add_group(drawing, {{"id", "front"}});
    for (const auto& stroke : facts.front)
        for (auto& piece : pieces_of({{stroke.from_x, stroke.from_z}, {stroke.to_x, stroke.to_z}}))
            front.shapes.push_back(path_shape(std::move(piece), false, front_pen()));

    // AI patrol areas and bomber routes.
    for (Side side : BOTH_SIDES) {
        // Neither side is left out here: AI flights are drawn without asking is_flown.
        const SideFacts& own = facts.sides[side];
        std::vector<const FlightFacts*> flights;
        for (const FlightFacts& flight : own.ai_flights) flights.push_back(&flight);
        // In a dogfight the blue flight is drawn like an AI flight. The player routes below leave
        // dogfights out, so it is not drawn twice.
        if (own.blue && is_dogfight(facts)) flights.push_back(&*own.blue);
        for (const FlightFacts* flight : flights) {
            std::vector<GroundPoint> points;
            for (const RoutePoint& point : flight->route) points.push_back(point.at);
            if (points.size() < 2) continue;
            // The group's name decides the drawing: these two prefixes give an open route,
            // anything else a closed, filled area.
            const bool bombers = flight->group.starts_with(template_names::AI_BOMBERS) || flight->group.starts_with(template_names::BOMBERS_AI);
            DrawingGroup& group = add_group(drawing, {{"class", bombers ? "ai-bomber-route" : "ai-patrol-area"},
                                                      {"data-side", std::string(side_name(side))},
                                                      {"data-group", flight->group}});
            if (bombers) {
                for (auto& piece : pieces_of(points))
                    group.shapes.push_back(path_shape(std::move(piece), false, bomber_pen(colour_of(side))));
            } else {
                std::vector<Point> polygon = area_of(points);
                // Clipping can leave nothing of the area, and a path needs at least two points.
                if (polygon.size() >= 2)
                    group.shapes.push_back(path_shape(std::move(polygon), true, patrol_pen(colour_of(side)),
                                                      brush(colour_of(side), 0.12)));
            }
        }
    }

    // Markers first, labels after, so that labels can keep clear of every marker and route line.
    LabelPlacer labels(area);
    struct Label {
        std::string text;
        double x, y, gap;
        Colour colour;
        bool bold;
    };
    std::vector<Label> pending;

    // The routes flown by players: a take-off airfield is named by its route's label.
    std::vector<Side> routes_drawn;
    // Sides with no route points are left out here, which is what lets the route loop below call
    // front() without a check. The list must be ready before the airfields, whose labels depend on
    // it.
    for (Side side : BOTH_SIDES)
        if (facts.sides[side].blue && !is_dogfight(facts) && !facts.sides[side].blue->route.empty() &&
            is_flown(facts, side))
            routes_drawn.push_back(side);
    const auto take_off_airfield = [&](const AirfieldFacts& airfield) {
        // A side with no airfield recorded matches none, because an empty optional is unequal to
        // every name.
        return std::any_of(routes_drawn.begin(), routes_drawn.end(),
                           [&](Side side) { return facts.sides[side].airfield == airfield.name; });
    };

    for (const AirfieldFacts& airfield : facts.airfields) {
        // Airfields widen the area only when nothing else does, so they may well lie outside it.
        // They are skipped whole: no marker, no label and no space kept.
        if (!inside_area(airfield.at)) continue;
        const double x = map.picture_x(airfield.at), y = map.picture_y(airfield.at);
        add_group(drawing, {{"class", "airfield"}, {"data-name", airfield.name},
                            {"data-side", airfield.side ? std::string(side_name(*airfield.side)) : "unknown"}})
            .shapes.push_back(circle_shape({x, y}, 5, pen(colour_of(airfield.side), 2), std::nullopt));
        labels.keep_clear({x - 6, y - 6, x + 6, y + 6});
        // The marker is drawn either way; only the name is held back, since the route's own label
        // already carries it.
        if (!take_off_airfield(airfield)) pending.push_back({airfield.name, x, y, 8, colour_of(airfield.side), false});
    }

    for (const ObjectiveFacts& objective : facts.objectives) {
        if (!objective_drawn(facts, objective)) continue;
        const double x = map.picture_x(objective.at), y = map.picture_y(objective.at);
        add_group(drawing, {{"class", "objective"}, {"data-name", objective.name}, {"data-type", objective.type},
                            {"data-side", std::string(side_name(objective.side))},
                            {"data-number", std::to_string(objective.number)}})
            .shapes.push_back(rectangle_shape({x - 7, y - 7}, 14, 14, pen(colour_of(objective.side), 2.5), brush(MARKER_FILL)));
        labels.keep_clear({x - 8, y - 8, x + 8, y + 8});
        pending.push_back({objective.name, x, y, 11, colour_of(objective.side), true});
    }

    // Player routes from take-off to landing, with their numbered waypoints: each point of the plan
    // once, where the plan first reaches it; the target point ringed.
    for (Side side : routes_drawn) {
        const SideFacts& own = facts.sides[side];
        std::vector<GroundPoint> points;
        for (const RoutePoint& point : own.blue->route) points.push_back(point.at);
        DrawingGroup& route = add_group(drawing, {{"class", "route"}, {"data-side", std::string(side_name(side))}});
        for (auto& piece : pieces_of(points)) {
            // The segments must be reported before the next line moves the piece away.
            for (std::size_t i = 1; i < piece.size(); ++i) labels.keep_clear(piece[i - 1], piece[i]);
            route.shapes.push_back(path_shape(std::move(piece), false, pen(colour_of(side), 3)));
        }
        std::vector<std::string> drawn;
        for (const RoutePoint& point : own.blue->route) {
            if (point.kind != RoutePoint::Kind::waypoint && point.kind != RoutePoint::Kind::target) continue;
            // A waypoint is known by its name. When a route passes the same name twice, the first
            // point inside the area sets its place and whether it is ringed.
            if (std::find(drawn.begin(), drawn.end(), point.name) != drawn.end() || !inside_area(point.at)) continue;
            drawn.push_back(point.name);
            const double x = map.picture_x(point.at), y = map.picture_y(point.at);
            // Names longer than three characters lose the first three, so a name of five shows its
            // last two; shorter names are shown whole.
            const std::string number = point.name.size() > 3 ? point.name.substr(3) : point.name;
            const bool target = point.kind == RoutePoint::Kind::target;
            DrawingGroup& group = add_group(drawing, {{"class", "waypoint"},
                                                      {"data-side", std::string(side_name(side))},
                                                      {"data-number", number},
                                                      {"data-target", target ? "yes" : "no"}});
            draw_waypoint(group, x, y, number, colour_of(side), target);
            // A plain waypoint keeps 11 units clear each way. A target keeps 15, as its ring has
            // radius 13 and a stroke of 2.5 that reaches out to 14.25.
            const double reach = WAYPOINT_RADIUS + (target ? 6 : 2);
            labels.keep_clear({x - reach, y - reach, x + reach, y + reach});
        }
        const GroundPoint take_off = own.blue->route.front().at;
        const std::string start = own.blue->route.front().kind == RoutePoint::Kind::air_start ? "Air start" : "Take-off";
        // Put at the front so that take-off labels are placed before the others and find the most
        // room; of two sides, the later one goes first. A side with no airfield recorded gets a
        // text such as "Take-off: Allies airfield".
        pending.insert(pending.begin(), {start + ": " + own.airfield.value_or(std::string(side_word(side)) + " airfield"),
                                         map.picture_x(take_off), map.picture_y(take_off), WAYPOINT_RADIUS + 4,
                                         colour_of(side), true});
    }

    // Dogfight spawns.
    for (Side side : BOTH_SIDES)
        for (const SpawnFacts& spawn : facts.sides[side].spawns) {
            const double x = map.picture_x(spawn.at), y = map.picture_y(spawn.at);
            add_group(drawing, {{"class", "spawn"}, {"data-side", std::string(side_name(side))},
                                {"data-name", spawn.airfield}})
                .shapes.push_back(spawn_shape(x, y, colour_of(side)));
            // The triangle spans x - 8 to x + 8 and y - 9 to y + 6; one unit is added all round.
            // No test against the area is needed, because each spawn helped to set it.
            labels.keep_clear({x - 9, y - 10, x + 9, y + 7});
            if (!spawn.airfield.empty())
                pending.push_back({"Spawn: " + spawn.airfield, x, y, 12, colour_of(side), true});
        }

    DrawingGroup& placed = add_group(drawing, {{"id", "labels"}});
    // From here on, no more obstacles are reported except by the placer itself. The text carries
    // the background colour as its last style value, unlike the legend's text.
    for (const Label& label : pending) {
        const PlacedLabel at = labels.place(label.text, FONT_SIZE, label.x, label.y, label.gap);
        if (at.leader)
            placed.shapes.push_back(path_shape({at.leader->first, at.leader->second}, false, pen(label.colour, 1)));
        placed.shapes.push_back(text_shape(at.anchor, label.text, {label.colour, FONT_SIZE, label.bold, BACKGROUND}));
    }

    // North arrow and scale bar.
    const double arrow_x = area.left + 24, arrow_y = area.top + 16;
    DrawingGroup& arrow = add_group(drawing, {{"id", "north-arrow"}});
    arrow.shapes.push_back(path_shape({{arrow_x, arrow_y}, {arrow_x + 9, arrow_y + 26}, {arrow_x, arrow_y + 20},
                                       {arrow_x - 9, arrow_y + 26}},
                                      true, std::nullopt, brush(INK)));
    arrow.shapes.push_back(text_shape({arrow_x - 5, arrow_y + 42}, "N", {INK, 14, true, {}}));
    // Dividing by the scale turns the width back into metres. For the smallest square area of
    // 37200 m the bar stands for 5000 m and is about 102 units long.
    const double bar_metres = scale_bar_metres(map.width / map.scale);
    const double bar_length = bar_metres * map.scale;
    const double bar_x = area.left + 16, bar_y = area.bottom - 18;
    DrawingGroup& bar = add_group(drawing, {{"id", "scale-bar"}, {"data-metres", number_text(bar_metres)}});
    bar.shapes.push_back(rectangle_shape({bar_x, bar_y}, bar_length, 5, std::nullopt, brush(INK)));
    // The white half must come after the full dark bar, which it partly covers; the change of
    // colour marks half the distance.
    bar.shapes.push_back(rectangle_shape({bar_x + bar_length / 2, bar_y}, bar_length / 2, 5, pen(INK, 1), brush(WHITE)));
    bar.shapes.push_back(text_shape({bar_x, bar_y - 5}, "0", {INK, FONT_SIZE, false, BACKGROUND}));
    const std::string km = std::to_string(std::llround(bar_metres / 1000)) + " km";
    // Centred on the right end of the bar, where that distance is reached. The lengths are whole
    // kilometres, so rounding loses nothing.
    bar.shapes.push_back(text_shape({bar_x + bar_length - text_width(km, FONT_SIZE) / 2, bar_y - 5}, km,
                                    {INK, FONT_SIZE, false, BACKGROUND}));

    // The legend begins one margin right of the map and is LEGEND_WIDTH - MARGIN wide, which
    // leaves a margin at the picture's right edge.
    draw_legend(drawing, facts, area.right + MARGIN, area.top);
    return drawing;
}

std::string mission_map_svg(const MissionFacts& facts) { return drawing_svg(mission_drawing(facts)); }

}  // namespace sortiemill
