#include "runtime/render/Font.hpp"

#include <memory>
#include <string_view>

namespace rt::font {
namespace {

const char* familyOf(const std::string& name) {
    std::string_view n = name;
    if (n.empty() || n == "_sans") return "DejaVu Sans";
    if (n == "_serif") return "DejaVu Serif";
    if (n == "_typewriter") return "DejaVu Sans Mono";
    return name.c_str();
}

cairo_font_options_t* options() {
    static cairo_font_options_t* o = [] {
        cairo_font_options_t* fo = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
        return fo;
    }();
    return o;
}

struct ContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

}  // namespace

void apply(cairo_t* cr, const TextFormat& format) {
    cairo_select_font_face(cr, familyOf(format.font), CAIRO_FONT_SLANT_NORMAL,
                           format.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, format.size > 0 ? format.size : 12);
    cairo_set_font_options(cr, options());
}

cairo_t* measuringContext() {
    static std::unique_ptr<cairo_t, ContextDeleter> cr = [] {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        cairo_t* c = cairo_create(s);
        cairo_surface_destroy(s);
        return std::unique_ptr<cairo_t, ContextDeleter>(c);
    }();
    return cr.get();
}

}  // namespace rt::font
