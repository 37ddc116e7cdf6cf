#pragma once

#include <cairo.h>

#include "runtime/display/Geometry.hpp"

namespace rt {

/// Applies a glow filter in place to a premultiplied ARGB32 image of a drawn object (with room around it
/// for the glow). The blur is a box blur of `blurX` by `blurY` pixels repeated `quality` times.
void applyGlow(cairo_surface_t* image, const GlowFilter& filter);

/// How far one blur pass reaches, in pixels, for a blur of `blur` pixels (kept within the platform's
/// 0 to 255; a blur that is not a number is none).
[[nodiscard]] int glowRadius(double blur);
/// The blur passes of a glow of that quality (1 to 15).
[[nodiscard]] int glowPasses(int quality);

}  // namespace rt
