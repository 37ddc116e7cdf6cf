/*
 * Draws the content a display object holds itself, under the given matrix and colour transform, by
 * handing its graphics or text to the matching painter. Objects of other types draw nothing here.
 */
#include "runtime/display/Shape.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/display/TextField.hpp"
#include "runtime/render/GraphicsPainter.hpp"
#include "runtime/render/LeafPainters.hpp"
#include "runtime/render/RenderGeometry.hpp"

namespace rt::render {

void paintContent(cairo_t* cr, const DisplayObject& o, const Matrix& m, const ColorTransform& ct,
                  bool coverageOnly) {
    cairo_save(cr);
    cairo_matrix_t cm = toCairo(m);
    cairo_set_matrix(cr, &cm);
    if (const auto* shape = dynamic_cast<const Shape*>(&o)) {
        paintGraphics(cr, shape->graphics(), ct, coverageOnly);
    } else if (const auto* sprite = dynamic_cast<const Sprite*>(&o)) {
        // The library art goes first, so that graphics drawn on the sprite in code lie over it.
        if (sprite->art()) paintGraphics(cr, *sprite->art(), ct, coverageOnly);
        paintGraphics(cr, sprite->graphics(), ct, coverageOnly);
    } else if (const auto* text = dynamic_cast<const TextField*>(&o)) {
        paintText(cr, *text, ct, coverageOnly);
    }
    cairo_restore(cr);
}

}  // namespace rt::render
