#pragma once

#include <cairo.h>

#include <cstdint>

#include "runtime/display/Geometry.hpp"
#include "runtime/display/Graphics.hpp"

namespace rt {

/// Replays a recorded drawing onto `cr` in its current user space, the way the platform paints it:
/// each fill (even-odd, open outlines closed) under the strokes drawn with it, round caps and joins,
/// a thickness of 0 as a one-pixel hairline. `ct` changes every colour; with `coverageOnly` every
/// painted part is opaque (drawing a mask).
void paintGraphics(cairo_t* cr, const Graphics& graphics, const ColorTransform& ct,
                   bool coverageOnly = false);

/// Sets a plain colour (0xRRGGBB and alpha 0..1) after the colour transform as the source.
void setSourceColor(cairo_t* cr, std::uint32_t rgb, double alpha, const ColorTransform& ct,
                    bool coverageOnly = false);

}  // namespace rt
