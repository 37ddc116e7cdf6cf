#pragma once

#include <optional>
#include <string_view>

#include "framework/utils/math/mVector.hpp"

namespace framework {

/// Lines and segments given by two end points.
class LineUtil2 {
  public:
    LineUtil2() = delete;

    static constexpr std::string_view UP_LINE = "UP_LINE";
    static constexpr std::string_view ON_LINE = "ON_LINE";
    static constexpr std::string_view DOWN_LINE = "DOWN_LINE";

    /// The point a + (b - a) * t.
    [[nodiscard]] static mVector getValue(const mVector& a, const mVector& b, double t);
    /// The parameter, clamped to [0, 1], of the point of segment a-b closest to p; 0 when a equals b.
    [[nodiscard]] static double getRateForClosestPoint(const mVector& a, const mVector& b, const mVector& p);
    /// Where the unbounded lines a1-a2 and b1-b2 cross, also beyond the given points; none when they
    /// are parallel, the same line, or both vertical.
    [[nodiscard]] static std::optional<mVector> getPointFromLines(const mVector& a1, const mVector& a2,
                                                                  const mVector& b1, const mVector& b2);
    /// |a.x - x| / |a.x - b.x| (unsigned; infinite or NaN for a vertical pair).
    [[nodiscard]] static double getRateForX(const mVector& a, const mVector& b, double x);
    [[nodiscard]] static double getRateForY(const mVector& a, const mVector& b, double y);
    /// len / |a - b| (infinite or NaN for equal points).
    [[nodiscard]] static double getRateForLength(const mVector& a, const mVector& b, double len);
    /// Whether p lies above (smaller y), on or below the line through a and b; for a vertical line,
    /// left of it counts as above.
    [[nodiscard]] static std::string_view getLocaOfLine(const mVector& a, const mVector& b, const mVector& p);
    /// The mirror image of p in the line through a and b.
    [[nodiscard]] static mVector getSymPoint(const mVector& a, const mVector& b, const mVector& p);
};

}  // namespace framework
