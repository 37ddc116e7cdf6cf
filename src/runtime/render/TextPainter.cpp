#include <algorithm>

#include "runtime/display/TextField.hpp"
#include "runtime/display/TextLayout.hpp"
#include "runtime/render/Font.hpp"
#include "runtime/render/GraphicsPainter.hpp"
#include "runtime/render/LeafPainters.hpp"

namespace rt::render {

void paintText(cairo_t* cr, const TextField& t, const ColorTransform& ct, bool coverageOnly) {
    const TextLayout& layout = t.layout();
    if (t.text().empty()) return;
    cairo_rectangle(cr, 0, 0, t.boxWidth(), t.boxHeight());
    cairo_clip(cr);
    font::apply(cr, t.defaultTextFormat());
    setSourceColor(cr, t.defaultTextFormat().color, 1, ct, coverageOnly);
    double inner = t.boxWidth() - 2 * TextLayout::kGutter;
    double y = TextLayout::kGutter;
    for (std::size_t i = static_cast<std::size_t>(std::max(0, t.scrollV() - 1)); i < layout.lines.size();
         ++i) {
        if (y >= t.boxHeight()) break;
        const auto& line = layout.lines[i];
        double x = TextLayout::kGutter;
        switch (t.defaultTextFormat().align) {
            case TextFormat::Align::Center:
                x += (inner - line.width) / 2;
                break;
            case TextFormat::Align::Right:
                x += inner - line.width;
                break;
            case TextFormat::Align::Left:
                break;
        }
        if (!line.text.empty()) {
            cairo_move_to(cr, x, y + layout.ascent);
            cairo_show_text(cr, line.text.c_str());
        }
        y += layout.lineHeight;
    }
}

}  // namespace rt::render
