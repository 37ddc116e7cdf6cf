#pragma once

#include <string_view>

#include "framework/utils/QuenbyUtilsInternal.hpp"

namespace framework {

class mVector;

/// Trigonometry in degrees. Angles run from the positive x axis towards the positive y axis, which on
/// the screen (y down) is clockwise.
class TF_Class {
  public:
    TF_Class() = delete;

    struct Polar {
        double r = 0;  ///< length
        double t = 0;  ///< direction in degrees
    };

    [[nodiscard]] static double sinD(double a);
    [[nodiscard]] static double cosD(double a);
    [[nodiscard]] static double tanD(double a);
    [[nodiscard]] static double asinD(double v);
    [[nodiscard]] static double acosD(double v);
    [[nodiscard]] static double atanD(double v);
    [[nodiscard]] static double atan2D(double y, double x);
    [[nodiscard]] static double distance(double x1, double y1, double x2, double y2);
    [[nodiscard]] static double angleOfLine(double x1, double y1, double x2, double y2);
    [[nodiscard]] static double degreesToRadians(double d);
    [[nodiscard]] static double radiansToDegrees(double r);
    /// The angle brought into [0, 360).
    [[nodiscard]] static double fixAngle(double a);
    /// The angle brought into [-180, 180].
    [[nodiscard]] static double FormatAngle(double a);
    /// The angle folded into [-90, 90] (a line's direction without its sense).
    [[nodiscard]] static double FormatAngle90(double a);
    [[nodiscard]] static Polar cartesianToPolar(const mVector& v);

  private:
    static constexpr std::string_view VERSION = quenby_utils_internal::VERSION;
};

}  // namespace framework
