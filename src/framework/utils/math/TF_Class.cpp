/*
 * Wraps the standard trigonometric functions so that callers work in degrees, scaling angles on
 * the way in and inverse results on the way out. Nothing here keeps state; line and polar
 * directions both go through atan2D and so share its range of -180 to 180.
 */
#include "framework/utils/math/TF_Class.hpp"

#include <cmath>
#include <numbers>

#include "framework/utils/math/mVector.hpp"

namespace framework {

namespace {
constexpr double kRadPerDeg = std::numbers::pi / 180.0;
constexpr double kDegPerRad = 180.0 / std::numbers::pi;
}  // namespace

double TF_Class::sinD(double a) {
    return std::sin(a * kRadPerDeg);
}
double TF_Class::cosD(double a) {
    return std::cos(a * kRadPerDeg);
}
double TF_Class::tanD(double a) {
    return std::tan(a * kRadPerDeg);
}
// A ratio outside [-1, 1] gives NaN, as in acosD, so rounding errors have to be clamped
// beforehand.
double TF_Class::asinD(double v) {
    return std::asin(v) * kDegPerRad;
}
double TF_Class::acosD(double v) {
    return std::acos(v) * kDegPerRad;
}
double TF_Class::atanD(double v) {
    return std::atan(v) * kDegPerRad;
}
double TF_Class::atan2D(double y, double x) {
    return std::atan2(y, x) * kDegPerRad;
}

double TF_Class::distance(double x1, double y1, double x2, double y2) {
    double dx = x2 - x1, dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

double TF_Class::angleOfLine(double x1, double y1, double x2, double y2) {
    return atan2D(y2 - y1, x2 - x1);
}
double TF_Class::degreesToRadians(double d) {
    return d * kRadPerDeg;
}
double TF_Class::radiansToDegrees(double r) {
    return r * kDegPerRad;
}

// fmod keeps the sign of its argument: -30 stays -30 and then becomes 330, while 750 leaves 30.
double TF_Class::fixAngle(double a) {
    double r = std::fmod(a, 360.0);
    if (r < 0) r += 360.0;
    // A tiny negative remainder rounds up to 360 itself when 360 is added; keep the range half-open.
    return r >= 360.0 ? 0.0 : r;
}

// The remainder lies strictly between -360 and 360, so one turn of correction is enough: 270
// becomes -90 and -190 becomes 170.
double TF_Class::FormatAngle(double a) {
    double r = std::fmod(a, 360.0);
    if (r > 180.0) r -= 360.0;
    if (r < -180.0) r += 360.0;
    return r;
}

double TF_Class::FormatAngle90(double a) {
    double r = std::fmod(a, 180.0);
    if (r > 90.0) r = 180.0 - r;
    if (r < -90.0) r += 180.0;
    return r;
}

TF_Class::Polar TF_Class::cartesianToPolar(const mVector& v) {
    return {v.length(), atan2D(v.y, v.x)};
}

}  // namespace framework
