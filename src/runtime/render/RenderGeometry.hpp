#pragma once

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "runtime/display/Geometry.hpp"

// Small helpers shared by the parts of the renderer: matrices in Cairo's form and device-space boxes.
namespace rt::render {

inline cairo_matrix_t toCairo(const Matrix& m) {
    return {m.a, m.b, m.c, m.d, m.tx, m.ty};
}

/// Whether anything drawn under `m` can be seen (finite and not flattened to a line).
inline bool drawable(const Matrix& m) {
    double det = m.a * m.d - m.b * m.c;
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty) && std::abs(det) > 1e-12;
}

inline bool isWhole(double v) {
    return std::abs(v - std::round(v)) < 1e-6;
}

/// A device-space box.
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    [[nodiscard]] bool empty() const { return !(x1 > x0 && y1 > y0); }
};

/// Device-space box of a local rectangle under `m`.
inline Box transformBox(const Rectangle& r, const Matrix& m) {
    std::array<Point, 4> corners = {m.apply({r.x, r.y}), m.apply({r.right(), r.y}),
                                    m.apply({r.x, r.bottom()}), m.apply({r.right(), r.bottom()})};
    Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Point& p : corners) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

/// The device-space box that `cr` may still draw into.
inline Box clipBox(cairo_t* cr) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    Box b;
    cairo_clip_extents(cr, &b.x0, &b.y0, &b.x1, &b.y1);
    cairo_restore(cr);
    return b;
}

inline Box intersect(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

/// Paints the source over the current path at `alpha` (a plain fill when opaque).
inline void fillWithAlpha(cairo_t* cr, double alpha) {
    if (alpha >= 1) {
        cairo_fill(cr);
        return;
    }
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, alpha);
}

}  // namespace rt::render
