/*
 * Paints balls, panels, buttons, tracks, pits and ground texture by stacking fills and strokes in
 * one drawing, later ones over earlier ones, so the order of the blocks in a painter is part of
 * its picture. Small helpers build the gradient matrices and trace curves without setting any
 * style, which leaves the caller to open a fill or line first. Painters close their fills and
 * reset the line style when done, so that nothing carries over into the next one. Button painters
 * get their colours and offsets from one shared look per state, and the scatter painters take
 * their variation from the noise function passed in.
 */
#include "assets/kit/Paint.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/base/Random.hpp"

namespace assets::kit {
namespace {

using rt::Graphics;

constexpr double kUnit = 1638.4;  // the gradient's unit box
constexpr double kRad = M_PI / 180.0;

rt::Matrix circleBox(double cx, double cy, double r) {
    return Graphics::gradientBox(2 * r, 2 * r, 0, cx - r, cy - r);
}

// A top-to-bottom gradient over the box (x, y, w, h).
rt::Matrix verticalBox(double x, double y, double w, double h) {
    // The gradient's own x axis is mapped onto the page's y axis: -819.2 lands on y and +819.2 on
    // y + h. The width only scales the direction in which the colour does not change.
    return {0, h / kUnit, w / kUnit, 0, x + w / 2, y + h / 2};
}

void radial(Graphics& g, double cx, double cy, double r, std::vector<std::uint32_t> colours,
            std::vector<double> alphas, std::vector<double> ratios) {
    g.beginGradientFill(Graphics::GradientType::Radial, std::move(colours), std::move(alphas),
                        std::move(ratios), circleBox(cx, cy, r));
}

void vertical(Graphics& g, double x, double y, double w, double h, std::vector<std::uint32_t> colours,
              std::vector<double> alphas, std::vector<double> ratios) {
    g.beginGradientFill(Graphics::GradientType::Linear, std::move(colours), std::move(alphas),
                        std::move(ratios), verticalBox(x, y, w, h));
}

// Needs at least one point, as front() of an empty vector is undefined. The offset lets one path
// be stroked several times for shadow, wall and floor.
void strokePath(Graphics& g, const std::vector<rt::Point>& path, double dx, double dy) {
    g.moveTo(path.front().x + dx, path.front().y + dy);
    for (std::size_t i = 1; i < path.size(); ++i) g.lineTo(path[i].x + dx, path[i].y + dy);
}

// Turns a fraction of a gradient's reach into its 0 to 255 scale, so 0.5 gives 127.5. The clamp
// matters to callers whose fraction can fall below 0 or pass 1.
double ratioOf(double part) {
    return std::clamp(part, 0.0, 1.0) * 255.0;
}

}  // namespace

void ellipsePath(Graphics& g, double cx, double cy, double rx, double ry, double degrees) {
    const double turn = degrees * kRad, cs = std::cos(turn), sn = std::sin(turn);
    // A point of the upright ellipse, pushed outward by `scale`, then turned about the centre and
    // moved into place.
    auto at = [&](double angle, double scale) {
        const double ex = rx * scale * std::cos(angle), ey = ry * scale * std::sin(angle);
        return rt::Point{cx + ex * cs - ey * sn, cy + ex * sn + ey * cs};
    };
    constexpr int kSegments = 8;
    // Each of the eight curves spans 45 degrees. Its control point lies where the tangents at its
    // two ends meet, 1 / cos(22.5°) = 1.082 times as far out as the ellipse, so neighbouring
    // curves join without a corner and stray from the true ellipse by about 0.3%.
    const double step = 2 * M_PI / kSegments, reach = 1 / std::cos(step / 2);
    rt::Point start = at(0, 1);
    g.moveTo(start.x, start.y);
    for (int i = 0; i < kSegments; ++i) {
        rt::Point control = at((i + 0.5) * step, reach), end = at((i + 1) * step, 1);
        g.curveTo(control.x, control.y, end.x, end.y);
    }
}

void ellipseArcPath(Graphics& g, double cx, double cy, double rx, double ry, double fromDeg, double toDeg,
                    bool join) {
    // At most 30 degrees per curve: a sweep of 70 takes three. The minimum of one keeps the step
    // from dividing by zero when both angles are equal.
    const int segments = std::max(1, static_cast<int>(std::ceil(std::abs(toDeg - fromDeg) / 30.0)));
    // The step is negative when `toDeg` is below `fromDeg`, which traces the arc backwards;
    // `paintSphere` relies on this. `reach` is unaffected, since cosine is even.
    const double step = (toDeg - fromDeg) * kRad / segments, reach = 1 / std::cos(step / 2);
    const double a0 = fromDeg * kRad;
    if (join)
        g.lineTo(cx + rx * std::cos(a0), cy + ry * std::sin(a0));
    else
        g.moveTo(cx + rx * std::cos(a0), cy + ry * std::sin(a0));
    for (int i = 0; i < segments; ++i) {
        const double mid = a0 + (i + 0.5) * step, end = a0 + (i + 1) * step;
        g.curveTo(cx + reach * rx * std::cos(mid), cy + reach * ry * std::sin(mid), cx + rx * std::cos(end),
                  cy + ry * std::sin(end));
    }
}

void arcPath(Graphics& g, double cx, double cy, double r, double fromDeg, double toDeg, bool join) {
    ellipseArcPath(g, cx, cy, r, r, fromDeg, toDeg, join);
}

void softShadow(Graphics& g, double cx, double cy, double r, double soft, double alpha) {
    const double outer = r + soft;
    // The darkness falls to 80% at r - soft and to nothing at r + soft, so the fade straddles the
    // radius. With r 10 and soft 3 the middle stop is 7 / 13 of the reach, about 137. When soft
    // exceeds r that stop would be negative, and `ratioOf` holds it at 0.
    radial(g, cx, cy, outer, {0, 0, 0}, {alpha, alpha * 0.8, 0}, {0, ratioOf((r - soft) / outer), 255});
    g.drawCircle(cx, cy, outer);
    g.endFill();
}

void softShadowRect(Graphics& g, double x, double y, double w, double h, double radius, double soft,
                    double alpha) {
    // Nested rounded rectangles, each adding a share of the darkness: the edge fades out over `soft`.
    constexpr int kLayers = 5;
    // Five stacked layers must add up to `alpha` in the middle, and what shows through multiplies:
    // (1 - share)^5 = 1 - alpha. For alpha 0.35 the share is about 0.083, more than a plain fifth.
    const double share = 1 - std::pow(1 - alpha, 1.0 / kLayers);
    for (int i = 0; i < kLayers; ++i) {
        const double grow = soft * (1 - 2.0 * i / (kLayers - 1)) / 2;  // from +soft/2 to -soft/2
        // The corner follows the layer's growth, so the nested outlines stay parallel; it is
        // doubled because the round rectangle takes corner diameters. The floor of 0 covers a
        // layer that shrinks by more than the radius.
        const double rr = std::max(0.0, radius + grow) * 2;
        g.beginFill(0x000000, share);
        g.drawRoundRect(x - grow, y - grow, w + 2 * grow, h + 2 * grow, rr, rr);
        g.endFill();
    }
}

void paintSphere(Graphics& g, double cx, double cy, double r, Rgb light, Rgb base, Rgb shade, BallLook look) {
    if (look.shadow) softShadow(g, cx + 0.12 * r, cy + 0.2 * r, r * 0.98, 0.18 * r, 0.3);
    // The gradient's centre sits up-left so the lit side is a small bright cap and the rim falls to shade.
    const double lx = cx - 0.38 * r, ly = cy - 0.42 * r, reach = 1.58 * r;
    // The repeated base colour makes a flat band from about 0.59r to 0.84r from the gradient's
    // centre, so the ball's own colour stays readable between highlight and shade. The far rim
    // lies 1.57r from that centre, just within the reach of 1.58r, so full shade is met only at
    // the lower right edge.
    radial(g, lx, ly, reach, {lighter(light, 0.35), light, base, base, mix(base, shade, 0.55), shade},
           {1, 1, 1, 1, 1, 1}, {0, 25, 95, 135, 205, 255});
    g.drawCircle(cx, cy, r);
    g.endFill();
    if (look.rim) {
        g.lineStyle(std::max(0.8, r / 14), darker(shade, 0.35), 0.55);
        // Drawn 0.4 inside the edge, so a line at the minimum width of 0.8 ends exactly on the
        // radius. From r = 11.2 up the line thickens and pokes out a little: at r = 28 it is 2
        // wide and reaches 28.6.
        g.drawCircle(cx, cy, r - 0.4);
        g.lineStyle();
    }
    // The second reflection: light bounced from the ground, a faint crescent inside the lower right rim.
    g.beginFill(lighter(base, 0.55), 0.35);
    arcPath(g, cx, cy, r * 0.86, 5, 95, false);
    // Runs back from 85 to 15 degrees on a circle shifted up-left, joined to the end of the first
    // arc, so that one path encloses the crescent between them. Moving instead of joining would
    // split it into two shapes.
    arcPath(g, cx - 0.1 * r, cy - 0.12 * r, r * 0.86, 85, 15, true);
    g.endFill();
    // A soft bloom round the specular highlight, then the highlight itself, crisp.
    radial(g, cx - 0.36 * r, cy - 0.42 * r, 0.55 * r, {0xFFFFFF, 0xFFFFFF}, {0.45, 0}, {0, 255});
    g.drawCircle(cx - 0.36 * r, cy - 0.42 * r, 0.55 * r);
    g.endFill();
    g.beginFill(0xFFFFFF, 0.88);
    ellipsePath(g, cx - 0.36 * r, cy - 0.44 * r, 0.36 * r, 0.22 * r, -35);
    g.endFill();
    g.beginFill(0xFFFFFF, 0.9);
    g.drawCircle(cx + 0.04 * r, cy - 0.66 * r, 0.07 * r);
    g.endFill();
}

void paintBall(Graphics& g, double cx, double cy, double r, const BallColour& colour, BallLook look) {
    paintSphere(g, cx, cy, r, colour.light, colour.base, colour.shade, look);
}

void paintPanel(Graphics& g, double x, double y, double w, double h, const PanelStyle& style) {
    const double rr = style.radius * 2, bw = style.borderWidth;
    if (style.shadow) softShadowRect(g, x + ui::kShadowX, y + ui::kShadowY, w, h, style.radius);
    vertical(g, x, y, w, h, {lighter(style.border, 0.15), darker(style.border, 0.2)}, {1, 1}, {0, 255});
    g.drawRoundRect(x, y, w, h, rr, rr);
    g.endFill();
    // The inner corner loses the border's width, so both outlines share a corner centre and the
    // frame keeps an even thickness: radius 14 with border 3 gives 11. A border wider than the
    // radius gives square inner corners.
    const double ir = std::max(0.0, style.radius - bw) * 2;
    vertical(g, x + bw, y + bw, w - 2 * bw, h - 2 * bw, {style.top, style.bottom}, {1, 1}, {0, 255});
    g.drawRoundRect(x + bw, y + bw, w - 2 * bw, h - 2 * bw, ir, ir);
    g.endFill();
    g.lineStyle(1, 0xFFFFFF, 0.7);
    // The light line covers only the straight stretch between the rounded corners; any longer and
    // it would run over the frame.
    g.moveTo(x + style.radius, y + bw + 1);
    g.lineTo(x + w - style.radius, y + bw + 1);
    g.lineStyle();
}

namespace {

// A button style resolved for one state: final colours, scale about the centre, downward shift and
// whether a shadow is cast.
struct Look {
    Rgb top, bottom, border;
    double grow, drop;
    bool shadow;
};

Look lookOf(ButtonState state, const ButtonStyle& style) {
    switch (state) {
        case ButtonState::Over:
            return {lighter(style.top, 0.18), lighter(style.bottom, 0.12), style.border, 1.04, 0, true};
        case ButtonState::Down:
            return {
                darker(style.top, 0.15), darker(style.bottom, 0.15), darker(style.border, 0.1), 1, 2, false};
        // Up leaves the switch and takes the plain style below.
        case ButtonState::Up:
            break;
    }
    return {style.top, style.bottom, style.border, 1, 0, true};
}

}  // namespace

void paintPill(Graphics& g, double x, double y, double w, double h, ButtonState state,
               const ButtonStyle& style) {
    const Look look = lookOf(state, style);
    // The centre is fixed before the size changes, so the pill grows evenly about it: an Over pill
    // 100 wide becomes 104 and starts 2 further left. Down only shifts the centre by 2.
    const double cx = x + w / 2, cy = y + h / 2 + look.drop;
    w *= look.grow;
    h *= look.grow;
    x = cx - w / 2;
    y = cy - h / 2;
    if (look.shadow) softShadowRect(g, x + ui::kShadowX, y + ui::kShadowY, w, h, h / 2, 4);
    g.beginFill(look.border);
    // Corner diameters equal to the height make the ends half circles. The inner pill does the
    // same with its own smaller height, which leaves an even border of 2.5.
    g.drawRoundRect(x, y, w, h, h, h);
    g.endFill();
    const double bw = 2.5;
    vertical(g, x + bw, y + bw, w - 2 * bw, h - 2 * bw, {look.top, look.bottom}, {1, 1}, {0, 255});
    g.drawRoundRect(x + bw, y + bw, w - 2 * bw, h - 2 * bw, h - 2 * bw, h - 2 * bw);
    g.endFill();
    // A glassy sheen over the upper half.
    const double sh = (h - 2 * bw) * 0.45;
    vertical(g, x + bw + 4, y + bw + 1, w - 2 * bw - 8, sh, {0xFFFFFF, 0xFFFFFF}, {0.55, 0.05}, {0, 255});
    g.drawRoundRect(x + bw + 4, y + bw + 1, w - 2 * bw - 8, sh, sh, sh);
    g.endFill();
}

void paintDisc(Graphics& g, double cx, double cy, double r, ButtonState state, const ButtonStyle& style) {
    const Look look = lookOf(state, style);
    // Must come before the shadow and the inner radius, which are both derived from the scaled r.
    r *= look.grow;
    cy += look.drop;
    if (look.shadow) softShadow(g, cx + ui::kShadowX, cy + ui::kShadowY, r, 3);
    g.beginFill(look.border);
    g.drawCircle(cx, cy, r);
    g.endFill();
    const double ir = r - 2.5;
    vertical(g, cx - ir, cy - ir, 2 * ir, 2 * ir, {look.top, look.bottom}, {1, 1}, {0, 255});
    g.drawCircle(cx, cy, ir);
    g.endFill();
    g.beginFill(0xFFFFFF, 0.4);
    ellipsePath(g, cx, cy - ir * 0.5, ir * 0.7, ir * 0.38);
    g.endFill();
}

void paintGroove(Graphics& g, const std::vector<rt::Point>& path, double width, const Theme& theme) {
    // Fewer than two points make no line, and `strokePath` cannot take an empty path.
    if (path.size() < 2) return;
    if (theme.glowingEdge) {
        // Three faint strokes, widest first, overlap towards the middle, so the glow builds up
        // from 0.12 at its outer edge to about 0.32 beside the lip.
        for (double extra : {14.0, 9.0, 5.0}) {
            g.lineStyle(width + extra, theme.trackEdge, 0.12);
            strokePath(g, path, 0, 0);
        }
        g.lineStyle(width + 3, theme.trackEdge, 0.9);
    } else {
        g.lineStyle(width + 6, 0x000000, 0.18);  // the groove's own shadow on the ground
        strokePath(g, path, 1.5, 2.5);
        g.lineStyle(width + 4, theme.trackEdge, 1);
    }
    // Strokes the lip in the style left by whichever branch ran above. Only the order of widths,
    // from wide to narrow, keeps the lip, wall and floor each visible.
    strokePath(g, path, 0, 0);
    g.lineStyle(width, theme.trackShadow, 1);
    strokePath(g, path, 0, 0);
    // The floor, shifted down-right so the channel's up-left wall stays in shadow.
    g.lineStyle(width - 4, theme.trackBed, 1);
    // The floor is 4 narrower than the channel, which would leave 2 of wall on each side. The
    // shift makes that 3 on the left and 1 on the right of a vertical track.
    strokePath(g, path, 1, 1.5);
    g.lineStyle(std::max(1.0, width * 0.18), lighter(theme.trackBed, 0.18), 0.5);
    strokePath(g, path, 2, 3);
    g.lineStyle();
}

void paintPit(Graphics& g, double cx, double cy, double r, const Theme& theme) {
    softShadow(g, cx + 2, cy + 3, r + 3, 4);
    radial(g, cx - r * 0.3, cy - r * 0.35, r * 1.9,
           {lighter(theme.stone, 0.3), theme.stone, darker(theme.stone, 0.45)}, {1, 1, 1}, {0, 120, 255});
    // A full disc of stone; the hole drawn over its middle leaves a rim 4 wide.
    g.drawCircle(cx, cy, r + 4);
    g.endFill();
    // The hole: darkest away from the light, its lower-right lip catching it.
    radial(g, cx + r * 0.15, cy + r * 0.2, r,
           {0x000000, darker(theme.trackShadow, 0.5), darker(theme.trackBed, 0.3)}, {1, 1, 1}, {0, 170, 255});
    g.drawCircle(cx, cy, r);
    g.endFill();
    g.lineStyle(1.5, lighter(theme.stone, 0.5), 0.6);
    // With y growing downward, 10 to 100 degrees is the lower right part of the rim.
    arcPath(g, cx, cy, r + 0.5, 10, 100, false);
    g.lineStyle();
}

void paintPitWarning(Graphics& g, double cx, double cy, double r, const Theme& theme, double t) {
    t = std::clamp(t, 0.0, 1.0);
    // As t goes from 0 to 1 the glow's edge moves from r + 2 to r + 12. Its brightest stop stays
    // at r + 3, just outside the hole, which lies beyond the edge while t is under 0.1; `ratioOf`
    // then holds it at 255.
    const double reach = r + 2 + 10 * t;
    radial(g, cx, cy, reach, {theme.accent, theme.accent, theme.accent}, {0, 0.55 * (1 - 0.5 * t), 0},
           {ratioOf(r / reach * 0.8), ratioOf((r + 3) / reach), 255});
    g.drawCircle(cx, cy, reach);
    g.endFill();
    g.lineStyle(2, lighter(theme.accent, 0.4), 0.9 * (1 - t));
    // The line travels out from r + 2 to r + 10 and fades to nothing on the way.
    g.drawCircle(cx, cy, r + 2 + 8 * t);
    g.lineStyle();
}

void paintPortal(Graphics& g, double cx, double cy, double r, const Theme& theme) {
    softShadow(g, cx + 2, cy + 3, r, 4);
    radial(g, cx, cy, r, {0xFFFFFF, lighter(theme.accent, 0.3), theme.accent, darker(theme.accent, 0.5)},
           {1, 1, 1, 1}, {0, 40, 150, 255});
    g.drawCircle(cx, cy, r);
    g.endFill();
    // Swirl arms.
    for (int i = 0; i < 3; ++i) {
        g.lineStyle(std::max(1.0, r * 0.12), 0xFFFFFF, 0.45);
        // Each arm is an outer arc of 70 degrees and an inner one that starts 40 degrees further
        // round. The second arm, for example, covers 120 to 190 outside and 160 to 220 inside,
        // which gives the twist.
        const double a0 = i * 120.0;
        ellipseArcPath(g, cx, cy, r * 0.7, r * 0.7, a0, a0 + 70, false);
        g.lineStyle(std::max(1.0, r * 0.08), 0xFFFFFF, 0.3);
        arcPath(g, cx, cy, r * 0.4, a0 + 40, a0 + 100, false);
    }
    g.lineStyle(2, darker(theme.stone, 0.2), 1);
    g.drawCircle(cx, cy, r);
    g.lineStyle(1, lighter(theme.stone, 0.5), 0.8);
    arcPath(g, cx, cy, r - 1.5, 190, 260, false);
    g.lineStyle();
}

namespace {

// The sides of a band `half` either side of a path: each point moved along the mean normal of the
// segments that meet there.
struct Sides {
    // Both lists match the path point for point, so an index into the path also finds its two edge
    // points.
    std::vector<rt::Point> left, right;
};

Sides sidesOf(const std::vector<rt::Point>& path, double half) {
    Sides out;
    const std::size_t n = path.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The direction at a point runs from its previous to its next neighbour; the two ends use
        // their single segment. For the path (0,0), (10,0) and half 5, `left` is (0,5), (10,5) and
        // `right` is (0,-5), (10,-5).
        const rt::Point a = path[i == 0 ? 0 : i - 1], b = path[i == n - 1 ? n - 1 : i + 1];
        double dx = b.x - a.x, dy = b.y - a.y;
        const double len = std::hypot(dx, dy);
        // When the neighbours coincide the direction stays zero and both sides fall on the path
        // point, instead of dividing by zero.
        if (len > 0) dx /= len, dy /= len;
        out.left.push_back({path[i].x - dy * half, path[i].y + dx * half});
        out.right.push_back({path[i].x + dy * half, path[i].y - dx * half});
    }
    return out;
}

void fillBand(Graphics& g, const Sides& sides, double dx, double dy) {
    g.moveTo(sides.left.front().x + dx, sides.left.front().y + dy);
    for (const auto& p : sides.left) g.lineTo(p.x + dx, p.y + dy);
    // Going back along the other side in reverse keeps the outline from crossing itself.
    for (auto it = sides.right.rbegin(); it != sides.right.rend(); ++it) g.lineTo(it->x + dx, it->y + dy);
    g.lineTo(sides.left.front().x + dx, sides.left.front().y + dy);
}

}  // namespace

void paintTunnelCover(Graphics& g, const std::vector<rt::Point>& stretch, double width, const Theme& theme) {
    if (stretch.size() < 2) return;
    // The cover overhangs the track by 7 on each side. For width 30, half is 22, the stone body
    // reaches 19 and the lit top 9.9; painted in that order, they leave a dark edge 3 wide.
    const double half = width / 2 + 7;
    const Sides outer = sidesOf(stretch, half), inner = sidesOf(stretch, half - 3),
                top = sidesOf(stretch, half * 0.45);
    // Its shadow down-right on the ground and into the track at the mouths.
    g.beginFill(0x000000, 0.3);
    fillBand(g, sidesOf(stretch, half + 1), 3, 4);
    g.endFill();
    g.beginFill(darker(theme.stone, 0.45));
    fillBand(g, outer, 0, 0);
    g.endFill();
    g.beginFill(theme.stone);
    fillBand(g, inner, 0, 0);
    g.endFill();
    g.beginFill(lighter(theme.stone, 0.2), 0.8);
    fillBand(g, top, -1.5, -2);
    g.endFill();
    // Joints across the band every few units along the stretch.
    double carried = 0;
    for (std::size_t i = 1; i < stretch.size(); ++i) {
        const double dx = stretch[i].x - stretch[i - 1].x, dy = stretch[i].y - stretch[i - 1].y;
        const double len = std::hypot(dx, dy);
        // A repeated point has no direction, and the normal would divide by zero.
        if (len <= 0) continue;
        const double nx = -dy / len, ny = dx / len, reach = half - 3;
        // `carried` is the distance already covered since the last multiple of 12, so spacing runs
        // on across bends. After a first segment of 30, with joints at 12 and 24, it is 6, and the
        // next joint comes 6 into the next segment.
        for (double d = 12 - carried; d < len; d += 12) {
            const double px = stretch[i - 1].x + dx * d / len, py = stretch[i - 1].y + dy * d / len;
            g.lineStyle(1.2, darker(theme.stone, 0.35), 0.7);
            g.moveTo(px - nx * reach, py - ny * reach);
            g.lineTo(px + nx * reach, py + ny * reach);
            // The light line one unit down-right of the dark one makes the joint look cut into the
            // stone.
            g.lineStyle(1, lighter(theme.stone, 0.35), 0.5);
            g.moveTo(px - nx * reach + 1, py - ny * reach + 1);
            g.lineTo(px + nx * reach + 1, py + ny * reach + 1);
        }
        carried = std::fmod(carried + len, 12.0);
    }
    // The mouths: a dark lintel across each end.
    for (std::size_t end : {std::size_t{0}, stretch.size() - 1}) {
        g.lineStyle(3, darker(theme.stone, 0.6), 1);
        g.moveTo(outer.left[end].x, outer.left[end].y);
        g.lineTo(outer.right[end].x, outer.right[end].y);
    }
    g.lineStyle();
}

Noise cosmeticNoise() {
    return [] { return rt::random(rt::RandomStream::Cosmetic); };
}

void scatterPebbles(Graphics& g, rt::Rectangle area, int count, const Noise& noise, const Theme& theme) {
    for (int i = 0; i < count; ++i) {
        // The draws from `noise` come in a fixed order, six per pebble, so the same seed gives the
        // same ground. Adding, dropping or moving one changes every mark after it.
        const double x = area.x + noise() * area.width, y = area.y + noise() * area.height;
        const double rx = 1.5 + noise() * 3, ry = rx * (0.55 + noise() * 0.35), turn = noise() * 180;
        const Rgb c = mix(theme.stone, theme.groundSpeck, noise() * 0.5);
        g.beginFill(0x000000, 0.2);
        ellipsePath(g, x + 0.8, y + 1.2, rx, ry, turn);
        g.endFill();
        g.beginFill(c, 0.85);
        ellipsePath(g, x, y, rx, ry, turn);
        g.endFill();
        g.beginFill(0xFFFFFF, 0.35);
        ellipsePath(g, x - rx * 0.3, y - ry * 0.35, rx * 0.4, ry * 0.3, turn);
        g.endFill();
    }
}

void scatterGrass(Graphics& g, rt::Rectangle area, int count, const Noise& noise, const Theme& theme) {
    for (int i = 0; i < count; ++i) {
        const double x = area.x + noise() * area.width, y = area.y + noise() * area.height;
        // Noise stays below 1, so this gives 3, 4 or 5 blades.
        const int blades = 3 + static_cast<int>(noise() * 3);
        const Rgb c = mix(theme.groundSpeck, theme.groundTop, noise() * 0.6);
        for (int b = 0; b < blades; ++b) {
            // Blades fan out evenly about the middle, with up to 1 of jitter either way: three of
            // them lean about -2.2, 0 and 2.2.
            const double lean = (b - (blades - 1) / 2.0) * 2.2 + (noise() - 0.5) * 2;
            const double tall = 4 + noise() * 5;
            g.beginFill(b % 2 ? c : lighter(c, 0.15), 0.9);
            g.moveTo(x + b * 1.6 - 1, y);
            // One curve rises to the tip and the next comes down to a foot 2 units away, so the
            // blade tapers to a point.
            g.curveTo(x + b * 1.6 + lean * 0.3, y - tall * 0.6, x + b * 1.6 + lean, y - tall);
            g.curveTo(x + b * 1.6 + lean * 0.2, y - tall * 0.5, x + b * 1.6 + 1, y);
            g.lineTo(x + b * 1.6 - 1, y);
            g.endFill();
        }
    }
}

void scatterTiles(Graphics& g, rt::Rectangle area, double cell, const Noise& noise, const Theme& theme) {
    // `cell` must be above zero or the loops never advance, and above 5 for each tile to keep a
    // positive size, as the inset can near 2.5 on each side. The last row and column may run past
    // the area when it is no whole number of cells.
    for (double y = area.y; y < area.bottom(); y += cell) {
        for (double x = area.x; x < area.right(); x += cell) {
            if (noise() < 0.35) continue;  // worn away
            const double jx = (noise() - 0.5) * 2, jy = (noise() - 0.5) * 2, inset = 1.5 + noise();
            const Rgb c = mix(theme.groundSpeck, theme.stone, noise() * 0.6);
            const double s = cell - 2 * inset;
            g.beginFill(0x000000, 0.15);
            g.drawRoundRect(x + inset + jx + 1, y + inset + jy + 1.5, s, s, 4, 4);
            g.endFill();
            g.beginFill(c, 0.55 + noise() * 0.3);
            g.drawRoundRect(x + inset + jx, y + inset + jy, s, s, 4, 4);
            g.endFill();
        }
    }
}

void scatterStars(Graphics& g, rt::Rectangle area, int count, const Noise& noise, const Theme& theme) {
    for (int i = 0; i < count; ++i) {
        const double x = area.x + noise() * area.width, y = area.y + noise() * area.height;
        // Multiplying two draws favours small values, so big stars are rare. Sizes run from 0.6 to
        // just under 2.8, and with even noise about one star in eight passes 1.8 and gets a halo.
        const double size = 0.6 + noise() * noise() * 2.2;
        const Rgb c = mix(0xFFFFFF, theme.groundSpeck, noise() * 0.5);
        if (size > 1.8) {
            radial(g, x, y, size * 3, {c, c}, {0.35, 0}, {0, 255});
            g.drawCircle(x, y, size * 3);
            g.endFill();
        }
        g.beginFill(c, 0.55 + noise() * 0.45);
        g.drawCircle(x, y, size);
        g.endFill();
    }
}

}  // namespace assets::kit
