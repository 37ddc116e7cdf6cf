#pragma once

#include <cairo.h>

#include "runtime/display/Geometry.hpp"

namespace rt {

/// Applies a glow filter in place to a premultiplied ARGB32 image of a drawn object (with room around it
/// for the glow). The blur is a box blur of `blurX` by `blurY` pixels repeated `quality` times.
void applyGlow(cairo_surface_t* image, const GlowFilter& filter);

}  // namespace rt
