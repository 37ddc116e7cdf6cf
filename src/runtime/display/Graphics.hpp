#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <vector>

#include "runtime/display/Geometry.hpp"

namespace rt {

/// A vector drawing recorded as commands; the renderer replays them. Every change bumps `version`,
/// which is what the renderer's raster cache keys on.
class Graphics {
  public:
    enum class GradientType { Linear, Radial };

    struct Fill {
        bool solid = true;
        std::uint32_t color = 0;
        double alpha = 1;
        GradientType gradientType = GradientType::Linear;
        std::vector<std::uint32_t> colors;
        std::vector<double> alphas;
        std::vector<double> ratios;  ///< 0..255 along the gradient
        Matrix matrix;               ///< maps the unit gradient box (-819.2..819.2) as the platform does
    };

    struct Command {
        /// The values in `v` per kind: LineStyle {thickness (NaN: no stroke)} with color and alpha;
        /// BeginFill {} with `fill` (and color, alpha for a solid fill); MoveTo, LineTo {x, y};
        /// CurveTo {controlX, controlY, anchorX, anchorY}; Rect {x, y, width, height};
        /// RoundRect {x, y, width, height, ellipseWidth, ellipseHeight}; Circle {x, y, radius};
        /// Ellipse {x, y, width, height}.
        enum class Kind {
            LineStyle,
            BeginFill,
            EndFill,
            MoveTo,
            LineTo,
            CurveTo,
            Rect,
            RoundRect,
            Circle,
            Ellipse
        };
        Kind kind;
        double v[6] = {0, 0, 0, 0, 0, 0};  ///< coordinates, radii or line thickness, per kind
        std::uint32_t color = 0;
        double alpha = 1;
        int fill = -1;  ///< index into fills() for BeginFill
    };

    void clear();
    /// A thickness of NaN (the default) ends stroking.
    void lineStyle(double thickness = std::numeric_limits<double>::quiet_NaN(), std::uint32_t color = 0,
                   double alpha = 1);
    void beginFill(std::uint32_t color, double alpha = 1);
    void beginGradientFill(GradientType type, std::vector<std::uint32_t> colors, std::vector<double> alphas,
                           std::vector<double> ratios, Matrix matrix = {});
    void endFill();
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    /// A quadratic curve through the control point to the anchor point.
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void drawRect(double x, double y, double width, double height);
    /// Corners of `ellipseWidth` by `ellipseHeight` (the same as the width when not given).
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = std::numeric_limits<double>::quiet_NaN());
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);

    /// A gradient box matrix as the platform's `createGradientBox` builds it.
    [[nodiscard]] static Matrix gradientBox(double width, double height, double rotation = 0, double tx = 0,
                                            double ty = 0);

    [[nodiscard]] bool empty() const { return commands_.empty(); }
    [[nodiscard]] const std::vector<Command>& commands() const { return commands_; }
    [[nodiscard]] const std::vector<Fill>& fills() const { return fills_; }
    /// Bounds of everything drawn, strokes included; empty when nothing is drawn.
    [[nodiscard]] Rectangle bounds() const;
    /// Whether a point falls inside a filled area (even-odd, as the fills are drawn) or on a stroke.
    [[nodiscard]] bool hitTest(double x, double y) const;
    [[nodiscard]] std::uint64_t version() const { return version_; }

  private:
    // Appends one command (at most six values) and bumps the version.
    void record(Command::Kind kind, std::initializer_list<double> values, std::uint32_t color = 0,
                double alpha = 1, int fill = -1);

    std::vector<Command> commands_;
    std::vector<Fill> fills_;
    std::uint64_t version_ = 0;
    mutable std::uint64_t boundsVersion_ = ~std::uint64_t{0};  // version the cached bounds belong to
    mutable Rectangle bounds_;
    // The drawing traced into straight lines, kept for hit tests while the version stays.
    struct Outline {
        struct Stroke {
            Point a, b;
            double thickness;
        };
        std::vector<Stroke> strokes;
        std::vector<std::vector<std::vector<Point>>> fills;  // each fill's closed polygons
    };
    [[nodiscard]] const Outline& outline() const;
    mutable std::uint64_t outlineVersion_ = ~std::uint64_t{0};
    mutable Outline outline_;
};

}  // namespace rt
