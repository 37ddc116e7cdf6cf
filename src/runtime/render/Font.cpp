/*
 * Turns a text format into what Pango needs: a font description, a shared layout context and
 * cached vertical measures. The family and size rules sit in familyOf and sizeOf; describe uses
 * both, and metricsOf puts the same cleaned size in its cache key.
 */
#include "runtime/render/Font.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace rt::font {

std::string familyOf(const std::string& name) {
    if (name.empty() || name == "_sans") return "DejaVu Sans";
    if (name == "_serif") return "DejaVu Serif";
    if (name == "_typewriter") return "DejaVu Sans Mono";
    return name;
}

double sizeOf(const TextFormat& format) {
    // Infinity fails the first test and becomes 12, not the cap.
    return std::isfinite(format.size) && format.size > 0 ? std::min(format.size, 4096.0) : 12;
}

Description describe(const TextFormat& format) {
    Description d(pango_font_description_new());
    // Pango reads a comma-separated list of families in order; the last one is always there.
    const std::string family = familyOf(format.font);
    // "_serif" gives "DejaVu Serif,DejaVu Sans"; the default family is not listed twice.
    const std::string families = family == "DejaVu Sans" ? family : family + ",DejaVu Sans";
    pango_font_description_set_family(d.get(), families.c_str());
    // An absolute size is in device units rather than points, so no screen resolution enters into
    // it: 12 pixels are passed as 12 * PANGO_SCALE.
    pango_font_description_set_absolute_size(d.get(), sizeOf(format) * PANGO_SCALE);
    pango_font_description_set_weight(d.get(), format.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d.get(), format.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return d;
}

PangoContext* context() {
    // Made once and kept for the program's life, like fontconfig's own caches.
    static PangoContext* const made = [] {
        PangoFontMap* map = pango_cairo_font_map_new();
        PangoContext* c = pango_font_map_create_context(map);
        g_object_unref(map);  // the context holds it
        cairo_font_options_t* fo = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(c, fo);
        cairo_font_options_destroy(fo);
        pango_context_set_round_glyph_positions(c, FALSE);
        return c;
    }();
    return made;
}

// `description` must be the one made from `format`, because the cache looks at `format` alone and
// would otherwise keep measures under the wrong key.
Metrics metricsOf(const TextFormat& format, const PangoFontDescription* description) {
    using Key = std::tuple<std::string, double, bool, bool>;
    static std::map<Key, Metrics> known;
    // The size goes through sizeOf because a NaN in the key would break the map's ordering.
    Key key{format.font, sizeOf(format), format.bold, format.italic};
    if (auto it = known.find(key); it != known.end()) return it->second;
    PangoFontMetrics* m = pango_context_get_metrics(context(), description, nullptr);
    Metrics made{static_cast<double>(pango_font_metrics_get_ascent(m)) / PANGO_SCALE,
                 static_cast<double>(pango_font_metrics_get_descent(m)) / PANGO_SCALE};
    pango_font_metrics_unref(m);
    if (known.size() >= 256) known.clear();  // a program uses a handful of fonts; this is a bound only
    known.emplace(std::move(key), made);
    return made;
}

}  // namespace rt::font
