#include <algorithm>

#include "runtime/display/TextField.hpp"
#include "runtime/display/TextLayout.hpp"
#include "runtime/render/Font.hpp"
#include "runtime/render/GraphicsPainter.hpp"
#include "runtime/render/LeafPainters.hpp"

namespace rt::render {

// Lines are placed one line height apart from the field's first visible line, whatever fonts a line drew
// on, so that scrolling moves by whole lines; each line is aligned in the box on its own.
void paintText(cairo_t* cr, const TextField& t, const ColorTransform& ct, bool coverageOnly) {
    if (t.text().empty()) return;
    const TextLayout& layout = t.layout();
    cairo_rectangle(cr, 0, 0, t.boxWidth(), t.boxHeight());
    cairo_clip(cr);
    setSourceColor(cr, t.defaultTextFormat().color, 1, ct, coverageOnly);
    double y = TextLayout::kGutter;
    for (std::size_t i = static_cast<std::size_t>(std::max(0, t.scrollV() - 1)); i < layout.lines.size();
         ++i) {
        if (y >= t.boxHeight()) break;
        const auto& line = layout.lines[i];
        const double x = t.lineOriginX(i);
        if (!line.text.empty() && line.line) {
            cairo_move_to(cr, x, y + layout.ascent);
            pango_cairo_show_layout_line(cr, line.line);
        }
        y += layout.lineHeight;
    }
}

}  // namespace rt::render
