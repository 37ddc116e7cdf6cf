#pragma once

#include <functional>
#include <vector>

#include "assets/kit/Palette.hpp"
#include "runtime/display/Geometry.hpp"
#include "runtime/display/Graphics.hpp"

namespace assets::kit {

// Painters add to a drawing; they never clear it. One light comes from the top left: round things are
// lit up-left and darker down-right, raised things cast a soft shadow down-right.

/// A closed ellipse of radii `rx`, `ry` turned by `degrees`, made of quadratic curves (the drawing's own
/// ellipse cannot turn). Call between beginFill and endFill.
void ellipsePath(rt::Graphics& g, double cx, double cy, double rx, double ry, double degrees = 0);
/// An open arc of the circle around (cx, cy), from `fromDeg` to `toDeg` (clockwise on screen, 0 = +x),
/// continuing the current path with a line to its start when `join` is set, else moving there.
void arcPath(rt::Graphics& g, double cx, double cy, double r, double fromDeg, double toDeg, bool join);
/// The same along an upright ellipse of radii `rx`, `ry`.
void ellipseArcPath(rt::Graphics& g, double cx, double cy, double rx, double ry, double fromDeg, double toDeg,
                    bool join);

/// A soft round shadow: `alpha` black at the centre fading out over `soft` units past radius `r`.
void softShadow(rt::Graphics& g, double cx, double cy, double r, double soft = 3,
                double alpha = ui::kShadowAlpha);
/// A soft shadow of a rounded rectangle (corner radius `radius`), fading out over `soft` units.
void softShadowRect(rt::Graphics& g, double x, double y, double w, double h, double radius, double soft = 4,
                    double alpha = ui::kShadowAlpha);

/// What to draw of a ball beside its sphere.
struct BallLook {
    bool shadow = true;  ///< the contact shadow down-right
    bool rim = true;     ///< a thin dark line round the sphere, to part neighbours on a busy ground
};
/// A glossy ball of radius `r` centred at (cx, cy): a radial gradient from the light tint up-left
/// through the base to the shade at the rim, a crisp specular ellipse up-left, a faint second
/// reflection down-right.
void paintBall(rt::Graphics& g, double cx, double cy, double r, const BallColour& colour, BallLook look = {});
/// The same sphere in any three colours (bomb balls, life icons, buttons drawn as discs).
void paintSphere(rt::Graphics& g, double cx, double cy, double r, Rgb light, Rgb base, Rgb shade,
                 BallLook look = {});

/// A framed panel: the drop shadow, a `border`-wide darker frame, a vertical gradient (lighter top) and
/// a 1-unit light line inside the top edge.
struct PanelStyle {
    Rgb top = ui::kPanelTop, bottom = ui::kPanelBottom, border = ui::kPanelBorder;
    double radius = 14;
    double borderWidth = 3;
    bool shadow = true;
};
void paintPanel(rt::Graphics& g, double x, double y, double w, double h, const PanelStyle& style = {});

/// The three looks of a button.
enum class ButtonState { Up, Over, Down };
struct ButtonStyle {
    Rgb top = ui::kButtonTop, bottom = ui::kButtonBottom, border = ui::kButtonBorder;
};
/// A pill of `w` by `h` whose top-left is (x, y) in its Up look. Over is a little brighter and 1.04x
/// larger about its centre; Down is darker, 2 units lower and casts no shadow.
void paintPill(rt::Graphics& g, double x, double y, double w, double h, ButtonState state,
               const ButtonStyle& style = {});
/// A round button of radius `r` centred at (cx, cy), with the pill's three looks.
void paintDisc(rt::Graphics& g, double cx, double cy, double r, ButtonState state,
               const ButtonStyle& style = {});

/// A groove along a path (stage points, in order) about `width` across, as balls roll in it: a lit lip,
/// a darker channel and its floor with an inner shadow up-left. A night theme's lip glows.
void paintGroove(rt::Graphics& g, const std::vector<rt::Point>& path, double width, const Theme& theme);
/// A pit of radius `r` where a track ends: a stone rim round a dark hole with depth.
void paintPit(rt::Graphics& g, double cx, double cy, double r, const Theme& theme);

/// The danger look of a pit at `t` (0 calm, 1 at its height): a ring of the theme's accent pulsing
/// out of the hole, for the frames of a level's "hole" clips. Draw it over `paintPit`.
void paintPitWarning(rt::Graphics& g, double cx, double cy, double r, const Theme& theme, double t);
/// Where a track starts: a swirling portal of the theme's accent, `r` across.
void paintPortal(rt::Graphics& g, double cx, double cy, double r, const Theme& theme);
/// A stone cover over a stretch of track (a tunnel roof or bridge), `width` across, as balls pass under
/// it: its shadow on the track at both mouths, a stone band with lit and dark edges, joints across it.
void paintTunnelCover(rt::Graphics& g, const std::vector<rt::Point>& stretch, double width,
                      const Theme& theme);

/// Numbers in [0, 1) for texture painters. Give the cosmetic stream, so a level's look never changes
/// its play, and seed that stream per level so the picture is the same each time.
using Noise = std::function<double()>;
[[nodiscard]] Noise cosmeticNoise();

/// Texture marks scattered over `area`, `count` of them, each place drawn from `noise`.
void scatterPebbles(rt::Graphics& g, rt::Rectangle area, int count, const Noise& noise, const Theme& theme);
void scatterGrass(rt::Graphics& g, rt::Rectangle area, int count, const Noise& noise, const Theme& theme);
/// Worn square tiles on a loose grid of `cell` units, some missing or shifted.
void scatterTiles(rt::Graphics& g, rt::Rectangle area, double cell, const Noise& noise, const Theme& theme);
void scatterStars(rt::Graphics& g, rt::Rectangle area, int count, const Noise& noise, const Theme& theme);

}  // namespace assets::kit
