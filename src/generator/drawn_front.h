#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "data/side.h"
#include "toolkit/position.h"

namespace sortiemill {

// The front as a "Lines_" group draws it on the map: a map icon linked to another one draws a line
// between them, and icons linked into one chain form one line of the front. Which side of a line
// is whose ground is learnt from points known to lie on each side's ground, by a vote of the
// points nearest to that line.
class DrawnFront {
public:
    // An unreadable group draws nothing.
    static DrawnFront read(std::string_view lines_group);
    bool empty() const { return segments_.empty(); }

    // Points known to lie on each side's own ground.
    void calibrate(const PerSide<std::vector<Position>>& markers);

    struct Placement {
        Side side;        // whose ground the point lies on
        double distance;  // from the front, in metres
    };
    // Nothing when the front is not drawn near the point, or its nearest line is undecided.
    std::optional<Placement> side_of(const Position& point) const;

    // The drawn segments, as their two ends on the ground (x and z).
    struct Stroke {
        double from_x, from_z, to_x, to_z;
    };
    std::vector<Stroke> strokes() const;

private:
    struct Icon {
        double x, z;
        std::vector<std::size_t> next, previous;
    };
    struct Segment {
        std::size_t from, to, line;
    };
    struct Nearest {
        const Segment* segment = nullptr;
        double distance = 0;
        int sign = 0;  // +1 to the left of the line's direction, -1 to the right
    };
    Nearest nearest(const Position& point) const;

    std::vector<Icon> icons_;
    std::vector<Segment> segments_;
    std::vector<int> allied_side_;  // by line: the sign of the allied ground, 0 undecided
};

}  // namespace sortiemill
