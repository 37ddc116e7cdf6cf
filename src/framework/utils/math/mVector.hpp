#pragma once

#include <string>
#include <string_view>

#include "framework/utils/QuenbyUtilsInternal.hpp"

namespace framework {

/// A mutable 2D vector in stage units (y down) whose directions are in degrees, clockwise on screen.
/// Members whose names end in `Equals` change the vector itself; the others return a new vector and
/// leave both operands alone.
class mVector {
  public:
    static const double PI_OVER_ONE_EIGHTY;

    double x = 0;
    double y = 0;

    mVector() = default;
    mVector(double x, double y) : x(x), y(y) {}

    void setTo(double nx, double ny) {
        x = nx;
        y = ny;
    }
    mVector& copyFrom(const mVector& v);
    [[nodiscard]] mVector clone() const { return *this; }

    [[nodiscard]] mVector plus(const mVector& v) const { return {x + v.x, y + v.y}; }
    mVector& plusEquals(const mVector& v);
    [[nodiscard]] mVector minus(const mVector& v) const { return {x - v.x, y - v.y}; }
    mVector& minusEquals(const mVector& v);
    [[nodiscard]] mVector negate() const { return {-x, -y}; }
    void negateEquals();
    [[nodiscard]] mVector mult(double f) const { return {x * f, y * f}; }
    mVector& multEquals(double f);
    [[nodiscard]] mVector times(const mVector& v) const { return {x * v.x, y * v.y}; }
    /// A divisor of exactly 0 is taken as 0.0001.
    [[nodiscard]] mVector div(double f) const;
    mVector& divEquals(double f);

    [[nodiscard]] double dot(const mVector& v) const { return x * v.x + y * v.y; }
    [[nodiscard]] double cross(const mVector& v) const { return x * v.y - y * v.x; }

    [[nodiscard]] double length() const;
    /// Scales to length `l` (a negative one reverses the direction); a zero vector becomes (l, 0).
    void length(double l);
    /// The direction in degrees, from -180 to 180.
    [[nodiscard]] double angle() const;
    /// Turns to direction `a` degrees keeping the length; a zero vector stays zero.
    void angle(double a);

    [[nodiscard]] double distance(const mVector& v) const { return minus(v).length(); }
    /// The unit vector; a zero vector gives a zero vector.
    [[nodiscard]] mVector normalize() const;
    [[nodiscard]] mVector getNormal() const { return {-y, x}; }
    [[nodiscard]] bool compare(const mVector& v) const { return x == v.x && y == v.y; }
    [[nodiscard]] bool isNormalTo(const mVector& v) const { return dot(v) == 0; }
    /// The angle between the two directions in degrees, 0 to 180; NaN when either vector is zero.
    [[nodiscard]] double angleBetween(const mVector& v) const;
    [[nodiscard]] double radianBetween(const mVector& v) const;

    [[nodiscard]] mVector rotateAngle(double a) const;
    mVector& rotateAngleEquals(double a);
    /// Turned by `a` degrees about the point `c`.
    [[nodiscard]] mVector rotateAngleForTarget(double a, const mVector& c) const;
    mVector& rotateAngleForTargetEquals(double a, const mVector& c);
    [[nodiscard]] mVector rotateRadian(double a) const;
    mVector& rotateRadianEquals(double a);
    [[nodiscard]] mVector rotateRadianForTarget(double a, const mVector& c) const;
    mVector& rotateRadianForTargetEquals(double a, const mVector& c);

    /// "[x, y]", each component rounded to three decimals (halves up) in the shared text form.
    [[nodiscard]] std::string toString() const;

  private:
    static constexpr std::string_view VERSION = quenby_utils_internal::VERSION;
};

}  // namespace framework
