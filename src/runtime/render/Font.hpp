#pragma once

#include <cairo.h>

#include <string>
#include <string_view>

#include "runtime/display/TextField.hpp"

namespace rt::font {

/// Selects the face, size and options of `format` on `cr`: the family through fontconfig (the platform's
/// generic names "_sans", "_serif" and "_typewriter" become the DejaVu families), the size in pixels, and
/// unhinted metrics so that measures do not depend on the scale the text is drawn at.
void apply(cairo_t* cr, const TextFormat& format);

/// A context for measuring text (one per program, never drawn into).
[[nodiscard]] cairo_t* measuringContext();

/// `text` with every byte that does not belong to a well-formed UTF-8 character (and every NUL) replaced
/// by U+FFFD: Cairo refuses such text and then stops drawing altogether.
[[nodiscard]] std::string validUtf8(std::string_view text);

}  // namespace rt::font
