/*
 * Replays a recorded list of drawing commands as cairo fills and strokes. Painter follows the pen
 * through the commands and collects segments in one fill path and a list of strokes; flush paints
 * them when a fill begins or ends and once more at the end. Colours pass through the colour
 * transform on their way to cairo, while in coverage mode only alpha matters. The caller sets the
 * matrix beforehand and saves the cairo state, as source, line and fill settings are left changed.
 */
#include "runtime/render/GraphicsPainter.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rt {
namespace {

// Control-point distance for a quarter ellipse drawn as one cubic.
constexpr double kKappa = 0.5522847498307936;

// Move and Line use the first two numbers of `p` as a point, Cubic uses all six as two control
// points and the end point, and Close uses none.
struct Segment {
    enum class Kind { Move, Line, Cubic, Close } kind;
    double p[6] = {0, 0, 0, 0, 0, 0};
};

using Path = std::vector<Segment>;

// A run of line work in one style. Each stroke has its own path, so changing the style in the
// middle of a shape does not restyle what was drawn before.
struct Stroke {
    double thickness = 0;
    std::uint32_t color = 0;
    double alpha = 1;
    Path path;
};

// Multiplier and offset work on the 0 to 255 scale and the result is cairo's 0 to 1: 128 with
// multiplier 0.5 and offset 10 is 74, or about 0.29.
double channel(std::uint32_t rgb, int shift, double mult, double offset) {
    return std::clamp(((rgb >> shift) & 0xff) * mult + offset, 0.0, 255.0) / 255.0;
}

// `alpha` is 0 to 1 but the offset is on the 0 to 255 scale: 0.5 with multiplier 0.5 and offset 20
// is 83.75, or about 0.33. Coverage ignores the transform and makes any visible paint fully
// opaque.
double transformedAlpha(double alpha, const ColorTransform& ct, bool coverageOnly) {
    if (coverageOnly) return alpha > 0 ? 1 : 0;
    return std::clamp(alpha * 255 * ct.alphaMultiplier + ct.alphaOffset, 0.0, 255.0) / 255.0;
}

// Appends to cairo's current path, so flush starts a new path before each call.
void emit(cairo_t* cr, const Path& path) {
    for (const Segment& s : path) {
        switch (s.kind) {
            case Segment::Kind::Move:
                cairo_move_to(cr, s.p[0], s.p[1]);
                break;
            case Segment::Kind::Line:
                cairo_line_to(cr, s.p[0], s.p[1]);
                break;
            case Segment::Kind::Cubic:
                cairo_curve_to(cr, s.p[0], s.p[1], s.p[2], s.p[3], s.p[4], s.p[5]);
                break;
            case Segment::Kind::Close:
                cairo_close_path(cr);
                break;
        }
    }
}

// Returns false when there is nothing to see, and flush then skips the fill but still paints its
// strokes.
bool setFillSource(cairo_t* cr, const Graphics::Fill& fill, const ColorTransform& ct, bool coverageOnly) {
    if (fill.solid || fill.colors.empty()) {
        std::uint32_t color = fill.solid ? fill.color : 0;
        double alpha = fill.solid ? fill.alpha : 0;
        if (transformedAlpha(alpha, ct, coverageOnly) <= 0) return false;
        setSourceColor(cr, color, alpha, ct, coverageOnly);
        return true;
    }
    const Matrix& m = fill.matrix;
    // A matrix that squeezes the gradient flat has no inverse, so the first colour fills the whole
    // shape.
    if (std::abs(m.a * m.d - m.b * m.c) < 1e-12) {
        setSourceColor(cr, fill.colors.front(), fill.alphas.empty() ? 1 : fill.alphas.front(), ct,
                       coverageOnly);
        return true;
    }
    // The gradient is defined in its own space, reaching 819.2 from the origin, and fill.matrix
    // places it on the shape: with a = 0.1 and no skew, a linear one spans 163.84 units.
    cairo_pattern_t* p = fill.gradientType == Graphics::GradientType::Radial
                             ? cairo_pattern_create_radial(0, 0, 0, 0, 0, 819.2)
                             : cairo_pattern_create_linear(-819.2, 0, 819.2, 0);
    for (std::size_t i = 0; i < fill.colors.size(); ++i) {
        // Colours without a ratio are spread evenly by index: three of them sit at 0, 127.5 and
        // 255. The max keeps a single colour from dividing by zero.
        double ratio = i < fill.ratios.size() ? fill.ratios[i]
                                              : 255.0 * i / std::max<std::size_t>(1, fill.colors.size() - 1);
        double alpha = i < fill.alphas.size() ? fill.alphas[i] : 1;
        std::uint32_t c = fill.colors[i];
        if (coverageOnly) {
            cairo_pattern_add_color_stop_rgba(p, std::clamp(ratio / 255, 0.0, 1.0), 0, 0, 0,
                                              transformedAlpha(alpha, ct, true));
        } else {
            cairo_pattern_add_color_stop_rgba(
                p, std::clamp(ratio / 255, 0.0, 1.0), channel(c, 16, ct.redMultiplier, ct.redOffset),
                channel(c, 8, ct.greenMultiplier, ct.greenOffset),
                channel(c, 0, ct.blueMultiplier, ct.blueOffset), transformedAlpha(alpha, ct, false));
        }
    }
    // Cairo's pattern matrix maps from the shape to the pattern, the opposite direction to
    // fill.matrix.
    Matrix inv = m.inverted();
    cairo_matrix_t pm{inv.a, inv.b, inv.c, inv.d, inv.tx, inv.ty};
    cairo_pattern_set_matrix(p, &pm);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, p);
    // The context holds its own reference by now.
    cairo_pattern_destroy(p);
    return true;
}

// Replays the commands into fills and strokes and paints each fill with the strokes drawn since it began.
class Painter {
  public:
    Painter(cairo_t* cr, const Graphics& g, const ColorTransform& ct, bool coverageOnly)
        : cr_(cr), g_(g), ct_(ct), coverageOnly_(coverageOnly) {}

    void run() {
        for (const auto& c : g_.commands()) command(c);
        // Paints what is still pending when the commands stop without an EndFill.
        flush();
    }

  private:
    void command(const Graphics::Command& c) {
        using K = Graphics::Command::Kind;
        switch (c.kind) {
            case K::LineStyle:
                // A NaN thickness means no line. Zero, or a negative value raised to zero, is a
                // hairline.
                stroking_ = !std::isnan(c.v[0]);
                style_ = {std::max(0.0, c.v[0]), c.color, c.alpha, {}};
                if (stroking_) startStroke();
                break;
            case K::BeginFill:
                // The previous fill and its strokes are painted before the new one starts, which
                // keeps the stacking in command order.
                flush();
                filling_ = true;
                if (c.fill >= 0 && static_cast<std::size_t>(c.fill) < g_.fills().size()) {
                    fill_ = g_.fills()[static_cast<std::size_t>(c.fill)];
                } else {
                    fill_ = Graphics::Fill{};
                    fill_.color = c.color;
                    fill_.alpha = c.alpha;
                }
                // A LineTo straight after BeginFill needs a starting point. This lone Move is also
                // why flush asks for more than one segment.
                fillPath_.push_back({Segment::Kind::Move, {penX_, penY_}});
                if (stroking_) startStroke();
                break;
            case K::EndFill:
                flush();
                break;
            case K::MoveTo:
                penX_ = c.v[0];
                penY_ = c.v[1];
                add({Segment::Kind::Move, {penX_, penY_}});
                break;
            case K::LineTo:
                penX_ = c.v[0];
                penY_ = c.v[1];
                add({Segment::Kind::Line, {penX_, penY_}});
                break;
            case K::CurveTo: {
                double cx = c.v[0], cy = c.v[1], x = c.v[2], y = c.v[3];
                // The exact cubic for a quadratic curve has its controls two thirds of the way
                // from each end to the quadratic's control: from (0,0) via (30,60) to (60,0) they
                // are (20,40) and (40,40). The old pen position is needed, so it is updated
                // afterwards.
                add({Segment::Kind::Cubic,
                     {penX_ + 2.0 / 3 * (cx - penX_), penY_ + 2.0 / 3 * (cy - penY_), x + 2.0 / 3 * (cx - x),
                      y + 2.0 / 3 * (cy - y), x, y}});
                penX_ = x;
                penY_ = y;
                break;
            }
            case K::Rect:
                rect(c.v[0], c.v[1], c.v[2], c.v[3], 0, 0);
                break;
            case K::RoundRect: {
                // A missing corner height, given as NaN, takes the corner width. Both are full
                // diameters, hence the halving below.
                double ew = c.v[4], eh = std::isnan(c.v[5]) ? c.v[4] : c.v[5];
                rect(c.v[0], c.v[1], c.v[2], c.v[3], ew / 2, eh / 2);
                break;
            }
            case K::Circle:
                ellipse(c.v[0], c.v[1], c.v[2], c.v[2]);
                break;
            case K::Ellipse:
                // The command gives a bounding box: x 10, y 20, width 40 and height 20 become
                // centre (30,30) with radii 20 and 10.
                ellipse(c.v[0] + c.v[2] / 2, c.v[1] + c.v[3] / 2, c.v[2] / 2, c.v[3] / 2);
                break;
        }
    }

    void startStroke() {
        strokes_.push_back(style_);
        strokes_.back().path.push_back({Segment::Kind::Move, {penX_, penY_}});
    }

    // One segment can feed both the fill and the newest stroke. With neither active it is dropped,
    // though the commands still move the pen.
    void add(const Segment& s) {
        if (filling_) fillPath_.push_back(s);
        if (stroking_ && !strokes_.empty()) strokes_.back().path.push_back(s);
    }

    void rect(double x, double y, double w, double h, double rx, double ry) {
        // Corners cannot pass the middle of a side: radii of 30 on a 100 by 20 rectangle become 30
        // and 10.
        rx = std::min(std::abs(rx), std::abs(w) / 2);
        ry = std::min(std::abs(ry), std::abs(h) / 2);
        if (rx <= 0 || ry <= 0) {
            add({Segment::Kind::Move, {x, y}});
            add({Segment::Kind::Line, {x + w, y}});
            add({Segment::Kind::Line, {x + w, y + h}});
            add({Segment::Kind::Line, {x, y + h}});
            add({Segment::Kind::Close, {}});
        } else {
            double kx = rx * kKappa, ky = ry * kKappa, r = x + w, b = y + h;
            add({Segment::Kind::Move, {x + rx, y}});
            add({Segment::Kind::Line, {r - rx, y}});
            add({Segment::Kind::Cubic, {r - rx + kx, y, r, y + ry - ky, r, y + ry}});
            add({Segment::Kind::Line, {r, b - ry}});
            add({Segment::Kind::Cubic, {r, b - ry + ky, r - rx + kx, b, r - rx, b}});
            add({Segment::Kind::Line, {x + rx, b}});
            add({Segment::Kind::Cubic, {x + rx - kx, b, x, b - ry + ky, x, b - ry}});
            add({Segment::Kind::Line, {x, y + ry}});
            add({Segment::Kind::Cubic, {x, y + ry - ky, x + rx - kx, y, x + rx, y}});
            add({Segment::Kind::Close, {}});
        }
        penX_ = x;
        penY_ = y;
        // Closing a rounded outline leaves cairo's current point at x + rx, so this Move makes a
        // following LineTo start from the pen at (x, y).
        add({Segment::Kind::Move, {x, y}});
    }

    // Four cubics, starting and ending at the rightmost point, where the pen is left as well.
    void ellipse(double cx, double cy, double rx, double ry) {
        double kx = rx * kKappa, ky = ry * kKappa;
        add({Segment::Kind::Move, {cx + rx, cy}});
        add({Segment::Kind::Cubic, {cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry}});
        add({Segment::Kind::Cubic, {cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy}});
        add({Segment::Kind::Cubic, {cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry}});
        add({Segment::Kind::Cubic, {cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy}});
        add({Segment::Kind::Close, {}});
        penX_ = cx + rx;
        penY_ = cy;
        add({Segment::Kind::Move, {penX_, penY_}});
    }

    void flush() {
        if (filling_ && fillPath_.size() > 1 && setFillSource(cr_, fill_, ct_, coverageOnly_)) {
            cairo_new_path(cr_);
            emit(cr_, fillPath_);
            // Areas covered twice by one fill become holes, so a shape drawn inside another cuts
            // it out.
            cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_fill(cr_);
        }
        // Strokes come after the fill so that their inner half is not covered by it. Those holding
        // only their starting Move are skipped.
        for (const Stroke& s : strokes_) {
            if (s.path.size() < 2 || transformedAlpha(s.alpha, ct_, coverageOnly_) <= 0) continue;
            cairo_new_path(cr_);
            emit(cr_, s.path);
            double width = s.thickness;
            if (width <= 0) {
                // A hairline is one device pixel wide whatever the scale.
                double dx = 1, dy = 0;
                // At a scale of 4 this gives 0.25, which the matrix turns back into one pixel.
                cairo_device_to_user_distance(cr_, &dx, &dy);
                width = std::hypot(dx, dy);
            }
            cairo_set_line_width(cr_, width);
            cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
            setSourceColor(cr_, s.color, s.alpha, ct_, coverageOnly_);
            cairo_stroke(cr_);
        }
        cairo_new_path(cr_);
        fillPath_.clear();
        strokes_.clear();
        filling_ = false;
        // The line style outlives the fill, so line work goes on from the pen in a new stroke.
        if (stroking_) startStroke();
    }

    cairo_t* cr_;
    const Graphics& g_;
    const ColorTransform& ct_;
    bool coverageOnly_;
    bool filling_ = false;
    bool stroking_ = false;
    Graphics::Fill fill_;
    Stroke style_;
    Path fillPath_;
    // add extends only the last entry; the earlier ones wait for flush.
    std::vector<Stroke> strokes_;
    double penX_ = 0, penY_ = 0;
};

}  // namespace

void setSourceColor(cairo_t* cr, std::uint32_t rgb, double alpha, const ColorTransform& ct,
                    bool coverageOnly) {
    if (coverageOnly) {
        cairo_set_source_rgba(cr, 0, 0, 0, transformedAlpha(alpha, ct, true));
        return;
    }
    cairo_set_source_rgba(cr, channel(rgb, 16, ct.redMultiplier, ct.redOffset),
                          channel(rgb, 8, ct.greenMultiplier, ct.greenOffset),
                          channel(rgb, 0, ct.blueMultiplier, ct.blueOffset),
                          transformedAlpha(alpha, ct, false));
}

void paintGraphics(cairo_t* cr, const Graphics& graphics, const ColorTransform& ct, bool coverageOnly) {
    if (graphics.empty()) return;
    Painter(cr, graphics, ct, coverageOnly).run();
}

}  // namespace rt
