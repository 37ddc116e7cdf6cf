#include "runtime/render/Font.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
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
    // Cairo puts a context into a lasting error state for a size it cannot use.
    double size = std::isfinite(format.size) && format.size > 0 ? std::min(format.size, 4096.0) : 12;
    cairo_set_font_size(cr, size);
    cairo_set_font_options(cr, options());
}

cairo_t* measuringContext() {
    auto make = [] {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        cairo_t* c = cairo_create(s);
        cairo_surface_destroy(s);
        return std::unique_ptr<cairo_t, ContextDeleter>(c);
    };
    static std::unique_ptr<cairo_t, ContextDeleter> cr = make();
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) cr = make();
    return cr.get();
}

std::string validUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
        bool ok = len > 0 && i + len <= text.size() && c != 0;
        for (std::size_t k = 1; ok && k < len; ++k)
            ok = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
        if (ok && len > 1) {
            // Overlong forms, surrogates and values past U+10FFFF are not characters either.
            unsigned cp = c & (0xff >> (len + 1));
            for (std::size_t k = 1; k < len; ++k)
                cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
            static constexpr unsigned kMin[] = {0, 0, 0x80, 0x800, 0x10000};
            ok = cp >= kMin[len] && cp <= 0x10ffff && (cp < 0xd800 || cp > 0xdfff);
        }
        if (ok) {
            out.append(text.substr(i, len));
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

}  // namespace rt::font
