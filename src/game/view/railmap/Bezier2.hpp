#pragma once

#include <cstdint>
#include <optional>

#include "game/model/PathTable.hpp"
#include "runtime/display/Geometry.hpp"

namespace game {

/// Samples one quadratic Bezier segment at equal steps of arc length.
///
/// An ordinary segment uses the closed-form arc length and Newton's iteration on it. A degenerate
/// segment, whose three points lie on one line so that the closed form has no value (the control point
/// at the midpoint, at an end, or past the middle towards an end), is measured numerically instead.
class Bezier2 {
  public:
    /// Prepares the segment from `p0` through control `p1` to `p2` and returns its sample count: the
    /// arc length divided by `stepLength`, rounded to the nearest whole number, an exact half down.
    /// `stepLength` must be above 0.
    unsigned init(rt::Point p0, rt::Point p1, rt::Point p2, double stepLength);

    /// The sample count of an arc of `length`: length / step rounded to the nearest whole number, an
    /// exact half down.
    [[nodiscard]] static unsigned sampleCount(double length, double stepLength);

    /// The entry of sample `k` for 0 <= k <= count (sample k lies k/count of the way along the arc);
    /// none for any other `k`.
    [[nodiscard]] std::optional<PathEntry> getAnchorPoint(int k) const;

    [[nodiscard]] double length() const { return length_; }  ///< the segment's arc length
    [[nodiscard]] unsigned count() const { return count_; }
    [[nodiscard]] bool degenerate() const { return degenerate_; }
    [[nodiscard]] std::int32_t ax() const { return ax_; }
    [[nodiscard]] std::int32_t ay() const { return ay_; }
    [[nodiscard]] std::int32_t bx() const { return bx_; }
    [[nodiscard]] std::int32_t by() const { return by_; }
    [[nodiscard]] double A() const { return A_; }
    [[nodiscard]] double B() const { return B_; }
    [[nodiscard]] double C() const { return C_; }

    /// Arc length from 0 to `t`, and the speed |B'(t)| there.
    [[nodiscard]] double arcLength(double t) const;
    [[nodiscard]] double speed(double t) const;

  private:
    [[nodiscard]] double closedLength(double t) const;
    [[nodiscard]] double numericLength(double t) const;
    [[nodiscard]] double solveNewton(double u, double target) const;
    [[nodiscard]] double solveBisection(double target) const;
    [[nodiscard]] PathEntry entryAt(double t) const;

    rt::Point p0_, p1_, p2_;
    std::int32_t ax_ = 0, ay_ = 0, bx_ = 0, by_ = 0;
    double A_ = 0, B_ = 0, C_ = 0;
    double length_ = 0;
    unsigned count_ = 0;
    bool degenerate_ = false;
};

}  // namespace game
