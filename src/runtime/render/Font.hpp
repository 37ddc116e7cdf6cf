#pragma once

#include <pango/pangocairo.h>

#include <memory>
#include <string>

#include "runtime/display/TextField.hpp"

namespace rt::font {

/// The family the platform's generic names stand for ("_sans", "_serif", "_typewriter" and the empty
/// name become the DejaVu families); any other name is passed on as it is.
[[nodiscard]] std::string familyOf(const std::string& name);

/// The size `format` is laid out at in pixels: a size that is not a positive number becomes 12, and
/// a huge one is capped (glyph caches for it would take all memory).
[[nodiscard]] double sizeOf(const TextFormat& format);

struct DescriptionDeleter {
    void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};
using Description = std::unique_ptr<PangoFontDescription, DescriptionDeleter>;

/// The font `format` asks for: its family (then DejaVu Sans for characters the family lacks or when
/// fontconfig has no such family), size in pixels, weight and slant.
[[nodiscard]] Description describe(const TextFormat& format);

/// Vertical measures of the font `format` asks for, in pixels.
struct Metrics {
    double ascent = 0;
    double descent = 0;
};
/// Pango measures a font by laying out a sample text, which costs more than laying out a label; the
/// measures are kept per family, size, weight and slant.
[[nodiscard]] Metrics metricsOf(const TextFormat& format, const PangoFontDescription* description);

/// The one context text is laid out in (never drawn into): unhinted metrics and glyph positions that
/// are not rounded, so that measures scale with the size and do not depend on the scale text is drawn
/// at; grey antialiasing.
[[nodiscard]] PangoContext* context();

}  // namespace rt::font
