/*
 * Records drawing calls as a flat command list and answers geometry questions about the result.
 * The public drawing methods only append through record(), which bumps the version; nothing is
 * computed at that point. trace() replays the list as straight segments and closed polygons, and
 * both bounds() and outline() are built on that replay. Each of the two keeps its last result with
 * the version it was computed for, so repeated queries on an unchanged drawing cost no replay.
 * hitTest() combines them, rejecting by bounds before it looks at the outline.
 */
#include "runtime/display/Graphics.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace rt {
namespace {

constexpr int kCurveSteps = 16;
constexpr int kCircleSteps = 64;  // a multiple of 4, so the extreme points are vertices

using Polygon = std::vector<Point>;

// Closed outline of an ellipse quarter by quarter, starting at angle `from` (radians), `steps` vertices.
void appendArc(Polygon& out, double cx, double cy, double rx, double ry, double from, int steps) {
    // The end angle is included, so a corner gets steps + 1 vertices and finishes exactly where
    // the straight side begins; the sides themselves come from joining one arc's last vertex to
    // the next arc's first.
    for (int i = 0; i <= steps; ++i) {
        double a = from + (M_PI / 2) * i / steps;
        out.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
}

Polygon ellipseOutline(double cx, double cy, double rx, double ry) {
    Polygon p;
    for (int i = 0; i < kCircleSteps; ++i) {
        // The angle stops one step short of the full turn, since closing the polygon joins the
        // last vertex back to the first.
        double a = 2 * M_PI * i / kCircleSteps;
        p.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return p;
}

Polygon roundRectOutline(double x, double y, double w, double h, double ew, double eh) {
    // Radii are capped at half the side: a width of 100 with an ellipse width of 300 gives
    // min(150, 50) = 50, so opposite corners meet but don't overlap.
    double rx = std::min(std::abs(ew) / 2, std::abs(w) / 2), ry = std::min(std::abs(eh) / 2, std::abs(h) / 2);
    if (rx <= 0 || ry <= 0) return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    Polygon p;
    const int q = kCircleSteps / 4;
    appendArc(p, x + w - rx, y + ry, rx, ry, -M_PI / 2, q);
    appendArc(p, x + w - rx, y + h - ry, rx, ry, 0, q);
    appendArc(p, x + rx, y + h - ry, rx, ry, M_PI / 2, q);
    appendArc(p, x + rx, y + ry, rx, ry, M_PI, q);
    return p;
}

// Replays the commands as straight segments: `stroke` gets every stroked segment with its thickness,
// `fill` every filled area as closed polygons (one call per fill, even-odd over all of them).
void trace(const std::vector<Graphics::Command>& commands,
           const std::function<void(Point, Point, double)>& stroke,
           const std::function<void(const std::vector<Polygon>&)>& fill) {
    using K = Graphics::Command::Kind;
    // NaN means no stroke, which keeps 0 available as a real hairline thickness.
    double thickness = std::numeric_limits<double>::quiet_NaN();
    bool filling = false;
    std::vector<Polygon> areas;
    Polygon current;
    Point pen;

    // Fewer than three points enclose no area, so such a subpath adds nothing to the fill, though
    // its segments have already been stroked.
    auto endSubpath = [&] {
        if (filling && current.size() > 2) areas.push_back(current);
        current.clear();
    };
    auto endFill = [&] {
        endSubpath();
        if (filling && !areas.empty()) fill(areas);
        areas.clear();
    };
    // The start point is stored only when the subpath is empty; later segments begin at the
    // previous end. Points are collected even outside a fill, and endSubpath() then discards them.
    auto segment = [&](Point a, Point b) {
        if (current.empty()) current.push_back(a);
        current.push_back(b);
        if (!std::isnan(thickness)) stroke(a, b, thickness);
    };
    // A whole shape first ends the open subpath, so its vertices don't join the pen's path. The
    // modulo strokes the closing edge too, and the pen stays where it was.
    auto closedShape = [&](const Polygon& outline) {
        endSubpath();
        if (!std::isnan(thickness))
            for (std::size_t i = 0; i < outline.size(); ++i)
                stroke(outline[i], outline[(i + 1) % outline.size()], thickness);
        if (filling) areas.push_back(outline);
    };

    for (const auto& c : commands) {
        const double* v = c.v;
        switch (c.kind) {
            case K::LineStyle:
                thickness = v[0];
                break;
            case K::BeginFill:
                // The previous fill must be delivered before the new one starts, otherwise the
                // areas of both would be merged under one even-odd test.
                endFill();
                filling = true;
                break;
            case K::EndFill:
                // Runs while `filling` is still true; with the flag cleared first, the collected
                // areas would be dropped.
                endFill();
                filling = false;
                break;
            case K::MoveTo:
                endSubpath();
                pen = {v[0], v[1]};
                break;
            case K::LineTo:
                segment(pen, {v[0], v[1]});
                pen = {v[0], v[1]};
                break;
            case K::CurveTo: {
                Point start = pen, control{v[0], v[1]}, anchor{v[2], v[3]};
                Point prev = start;
                for (int i = 1; i <= kCurveSteps; ++i) {
                    double t = double(i) / kCurveSteps, u = 1 - t;
                    // Quadratic Bézier point. From (0,0) with control (10,20) and anchor (20,0),
                    // step 8 has t = 0.5 and gives (10,10), so bounds follow the curve and not its
                    // control point.
                    Point p{u * u * start.x + 2 * u * t * control.x + t * t * anchor.x,
                            u * u * start.y + 2 * u * t * control.y + t * t * anchor.y};
                    segment(prev, p);
                    prev = p;
                }
                pen = anchor;
                break;
            }
            case K::Rect:
                closedShape(
                    {{v[0], v[1]}, {v[0] + v[2], v[1]}, {v[0] + v[2], v[1] + v[3]}, {v[0], v[1] + v[3]}});
                break;
            case K::RoundRect:
                closedShape(roundRectOutline(v[0], v[1], v[2], v[3], v[4], v[5]));
                break;
            case K::Circle:
                closedShape(ellipseOutline(v[0], v[1], v[2], v[2]));
                break;
            case K::Ellipse:
                // The command holds the enclosing box, the outline needs centre and radii: {10,
                // 20, 40, 30} becomes centre (30, 35) with radii 20 and 15.
                closedShape(ellipseOutline(v[0] + v[2] / 2, v[1] + v[3] / 2, v[2] / 2, v[3] / 2));
                break;
        }
    }
    // A fill left open at the end of the commands is still reported.
    endFill();
}

// Casts a ray towards greater x and flips on each edge crossed, over all polygons together, so a
// shape nested in another makes a hole.
bool insideEvenOdd(const std::vector<Polygon>& areas, double x, double y) {
    bool inside = false;
    for (const auto& poly : areas) {
        for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
            const Point& a = poly[i];
            const Point& b = poly[j];
            // Comparing both ends with the same strict test counts a shared vertex once and skips
            // horizontal edges, which also keeps the division away from zero.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
    }
    return inside;
}

double distanceToSegment(Point p, Point a, Point b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    // The clamp holds the nearest point on the segment: for (0,0)-(10,0), point (13,4) gives t = 1
    // and distance 5. A zero-length segment uses t = 0, its start point.
    double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

void Graphics::clear() {
    commands_.clear();
    fills_.clear();
    // The version goes up rather than back to 0, so results cached for the old drawing can't match
    // the new one.
    ++version_;
}

void Graphics::record(Command::Kind kind, std::initializer_list<double> values, std::uint32_t color,
                      double alpha, int fill) {
    Command c{kind};
    // The copy is unchecked: `values` must not exceed the six slots of `v`. Unused slots stay 0.
    std::copy(values.begin(), values.end(), c.v);
    c.color = color;
    c.alpha = alpha;
    c.fill = fill;
    commands_.push_back(c);
    ++version_;
}

void Graphics::lineStyle(double thickness, std::uint32_t color, double alpha) {
    record(Command::Kind::LineStyle, {thickness}, color, alpha);
}

void Graphics::beginFill(std::uint32_t color, double alpha) {
    Fill f;
    f.color = color;
    f.alpha = alpha;
    fills_.push_back(f);
    // The fill is pushed first, so size - 1 is its own index.
    record(Command::Kind::BeginFill, {}, color, alpha, static_cast<int>(fills_.size()) - 1);
}

void Graphics::beginGradientFill(GradientType type, std::vector<std::uint32_t> colors,
                                 std::vector<double> alphas, std::vector<double> ratios, Matrix matrix) {
    Fill f;
    f.solid = false;
    f.gradientType = type;
    f.colors = std::move(colors);
    f.alphas = std::move(alphas);
    f.ratios = std::move(ratios);
    f.matrix = matrix;
    if (!f.colors.empty()) f.color = f.colors.front();
    fills_.push_back(std::move(f));
    record(Command::Kind::BeginFill, {}, 0, 1, static_cast<int>(fills_.size()) - 1);
}

void Graphics::endFill() {
    record(Command::Kind::EndFill, {});
}

void Graphics::moveTo(double x, double y) {
    record(Command::Kind::MoveTo, {x, y});
}

void Graphics::lineTo(double x, double y) {
    record(Command::Kind::LineTo, {x, y});
}

void Graphics::curveTo(double controlX, double controlY, double anchorX, double anchorY) {
    record(Command::Kind::CurveTo, {controlX, controlY, anchorX, anchorY});
}

void Graphics::drawRect(double x, double y, double width, double height) {
    record(Command::Kind::Rect, {x, y, width, height});
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                             double ellipseHeight) {
    // The missing height is resolved while recording, so the stored command carries both corner
    // sizes.
    record(Command::Kind::RoundRect,
           {x, y, width, height, ellipseWidth, std::isnan(ellipseHeight) ? ellipseWidth : ellipseHeight});
}

void Graphics::drawCircle(double x, double y, double radius) {
    record(Command::Kind::Circle, {x, y, radius});
}

void Graphics::drawEllipse(double x, double y, double width, double height) {
    record(Command::Kind::Ellipse, {x, y, width, height});
}

Matrix Graphics::gradientBox(double width, double height, double rotation, double tx, double ty) {
    // The unit gradient spans -819.2..819.2, so a box of width w scales it by w / 1638.4.
    const double cs = std::cos(rotation), sn = std::sin(rotation);
    const double sx = width / 1638.4, sy = height / 1638.4;
    // With width 200, no rotation and tx = 0, the unit ends -819.2 and 819.2 map to 0 and 200;
    // adding half the size puts the gradient's centre in the middle of the box.
    return {cs * sx, sn * sx, -sn * sy, cs * sy, tx + width / 2, ty + height / 2};
}

Rectangle Graphics::bounds() const {
    if (boundsVersion_ == version_) return bounds_;
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    auto grow = [&](Point p, double pad) {
        minX = std::min(minX, p.x - pad);
        minY = std::min(minY, p.y - pad);
        maxX = std::max(maxX, p.x + pad);
        maxY = std::max(maxY, p.y + pad);
    };
    trace(
        commands_,
        [&](Point a, Point b, double thickness) {
            // Half the thickness is added on every side of both ends: a line (0,0)-(10,0) of
            // thickness 4 gives x -2, y -2, width 14, height 4.
            grow(a, thickness / 2);
            grow(b, thickness / 2);
        },
        [&](const std::vector<Polygon>& areas) {
            for (const auto& poly : areas)
                for (const Point& p : poly) grow(p, 0);
        });
    // When nothing was traced, the minimum is still above the maximum and the result is the zero
    // rectangle.
    bounds_ = minX <= maxX ? Rectangle{minX, minY, maxX - minX, maxY - minY} : Rectangle{};
    boundsVersion_ = version_;
    return bounds_;
}

// The returned reference points at the cache, whose contents are replaced by the next call after a
// change.
const Graphics::Outline& Graphics::outline() const {
    if (outlineVersion_ == version_) return outline_;
    outline_ = {};
    trace(
        commands_,
        [&](Point a, Point b, double thickness) {
            outline_.strokes.push_back({a, b, thickness});
        },
        [&](const std::vector<Polygon>& areas) { outline_.fills.push_back(areas); });
    outlineVersion_ = version_;
    return outline_;
}

bool Graphics::hitTest(double x, double y) const {
    if (commands_.empty()) return false;
    Rectangle b = bounds();
    // Half a pixel of slack so that hairlines (thickness 0) and edges can still be hit.
    if (x < b.x - 0.5 || x > b.right() + 0.5 || y < b.y - 0.5 || y > b.bottom() + 0.5) return false;
    const Outline& o = outline();
    // Strokes thinner than 1 are tested as if 1 wide, giving a hairline a reach of 0.5 that
    // matches the slack above.
    for (const auto& s : o.strokes)
        if (distanceToSegment({x, y}, s.a, s.b) <= std::max(s.thickness, 1.0) / 2) return true;
    for (const auto& areas : o.fills)
        if (insideEvenOdd(areas, x, y)) return true;
    return false;
}

}  // namespace rt
