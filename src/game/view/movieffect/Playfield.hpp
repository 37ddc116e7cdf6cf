#pragma once

#include <memory>

#include "framework/utils/math/mVector.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/display/Geometry.hpp"
#include "runtime/display/MovieClip.hpp"

namespace game::playfield {

/// The level screen is 700 by 510 from (0, 0); its banner covers the top 36 units.
inline constexpr double kWidth = 700, kHeight = 510, kBannerHeight = 36;

/// The part of the level screen that play shows through: below the banner, inside the screen, shrunk
/// by `margin` on every side.
[[nodiscard]] rt::Rectangle area(double margin = 0);

/// Where a clip whose bounds about its origin are `extent` has to stand, nearest to `at`, for those
/// bounds to lie inside `inside`. An extent wider or taller than `inside` keeps to its left or top edge.
[[nodiscard]] framework::mVector keepInside(framework::mVector at, const rt::Rectangle& extent,
                                            const rt::Rectangle& inside);

/// The bounds about its origin that `clip` covers over all its frames. The clip is sent through its
/// frames and back; meant for a clip not yet on show.
[[nodiscard]] rt::Rectangle lifeExtent(rt::MovieClip& clip);

/// Sets `clip` at (`x`, `y`) or, when some frame of it would reach under the banner or past the screen's
/// edge, at the nearest place from which all of it stays in `area()`.
void placeInside(rt::MovieClip& clip, double x, double y);

/// Adds `clip` to `screen` just beneath the screen's banner (its child "menuBanner"), so that it never
/// covers the banner's buttons; on top when the screen has no banner.
void addUnderBanner(rt::DisplayObjectContainer& screen, const std::shared_ptr<rt::DisplayObject>& clip);

}  // namespace game::playfield
