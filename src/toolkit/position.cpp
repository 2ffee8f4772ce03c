/*
 * Does the arithmetic that placing objects rests on: sums, a turn in the horizontal plane,
 * headings and lengths. Angles are held in degrees and become radians only around the
 * trigonometric calls, and each computed heading passes through wrap_degrees. Only translate and
 * rotate change the pose they are called on.
 */
#include "toolkit/position.h"

#include <cmath>
#include <numbers>

#include "toolkit/generation_error.h"

namespace sortiemill {
namespace {

constexpr double DEGREES_PER_RADIAN = 180.0 / std::numbers::pi;

double to_radians(double degrees) { return degrees / DEGREES_PER_RADIAN; }
double atan_degrees(double ratio) { return std::atan(ratio) * DEGREES_PER_RADIAN; }

}  // namespace

double wrap_degrees(double angle) {
    // fmod keeps the sign of the angle: -30 stays -30 and is raised to 330 below, while 750 gives
    // 30.
    double result = std::fmod(angle, 360.0);
    if (result < 0) result += 360.0;
    // A tiny negative remainder rounds up to exactly 360 when raised; it belongs at 0. Zero is
    // returned as +0 so that a wrapped angle is never written as "-0.000".
    if (result >= 360.0 || result == 0.0) return 0.0;
    return result;
}

Position operator+(const Position& a, const Position& b) {
    return {a.x + b.x,
            a.y + b.y,
            a.z + b.z,
            wrap_degrees(a.rx + b.rx),
            wrap_degrees(a.ry + b.ry),
            wrap_degrees(a.rz + b.rz)};
}

Position operator-(const Position& a, const Position& b) {
    return {a.x - b.x,
            a.y - b.y,
            a.z - b.z,
            wrap_degrees(a.rx - b.rx),
            wrap_degrees(a.ry - b.ry),
            wrap_degrees(a.rz - b.rz)};
}

Position operator*(const Position& a, const Position& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

Position& Position::translate(const Position& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
}

Position& Position::rotate(const Position& pivot) {
    const double angle = to_radians(pivot.ry);
    const double x0 = x - pivot.x;
    const double z0 = z - pivot.z;
    // With the pivot at x 100, z 100 and heading 90, a pose at x 110, z 100 has x0 = 10 and z0 = 0
    // and ends at x 100, z 110.
    const double x1 = x0 * std::cos(angle) - z0 * std::sin(angle);
    const double z1 = x0 * std::sin(angle) + z0 * std::cos(angle);
    // Applying the difference, not pivot plus result, leaves x and z exactly as they were for a
    // heading of 0.
    x -= x0 - x1;
    z += z1 - z0;
    ry = wrap_degrees(ry + pivot.ry);
    return *this;
}

double Position::direction() const {
    // Quadrant by quadrant, so that the axes give exact whole angles.
    double result = 0;
    if (x == 0) {
        result = z > 0 ? 90 : (z < 0 ? 270 : 0);
    } else if (z == 0) {
        result = x > 0 ? 0 : 180;
    } else if (x > 0 && z > 0) {
        // Each quadrant measures from the axis it starts at, so the ratio flips from one to the
        // next: x -1, z 1 gives 90 + 45 = 135.
        result = atan_degrees(z / x);
    } else if (x < 0 && z > 0) {
        result = 90 + atan_degrees(std::abs(x / z));
    } else if (x < 0) {
        result = 180 + atan_degrees(std::abs(z / x));
    } else {
        result = 270 + atan_degrees(std::abs(x / z));
    }
    return wrap_degrees(result);
}

double Position::mag() const { return std::sqrt(x * x + y * y + z * z); }

Position Position::norm() const {
    const double length = mag();
    if (length == 0) throw GenerationError("cannot normalise a vector of length 0");
    return {x / length, y / length, z / length};
}

}  // namespace sortiemill
