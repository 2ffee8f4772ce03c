#pragma once

namespace sortiemill {

// Floored remainder of an angle by 360: the result lies in [0, 360) for negative angles too.
double wrap_degrees(double angle);

// A pose: a point with a height and three orientation angles in degrees. Headings (ry) grow from
// the +x axis (north) towards the +z axis (east); rotate() and direction() share that sense.
// Sums and differences wrap their angles into [0, 360); products give zero angles.
struct Position {
    double x = 0, y = 0, z = 0;
    double rx = 0, ry = 0, rz = 0;

    Position() = default;
    Position(double x, double y = 0, double z = 0, double rx = 0, double ry = 0, double rz = 0)
        : x(x), y(y), z(z), rx(rx), ry(ry), rz(rz) {}

    friend Position operator+(const Position& a, const Position& b);
    friend Position operator-(const Position& a, const Position& b);
    friend Position operator*(const Position& a, const Position& b);
    friend bool operator==(const Position& a, const Position& b) = default;

    // Adds v's x, y and z; the angles stay. Changes this pose and returns it.
    Position& translate(const Position& v);
    // Turns this pose about the pivot's x and z by the pivot's heading and adds that heading to
    // this pose's heading (wrapped). Changes this pose and returns it.
    Position& rotate(const Position& pivot);
    // Heading of the horizontal vector (x, z) in [0, 360).
    double direction() const;
    double mag() const;
    // Unit vector of (x, y, z) with zero angles; throws GenerationError for the zero vector.
    Position norm() const;
};

}  // namespace sortiemill
