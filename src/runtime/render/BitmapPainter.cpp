/*
 * Draws bitmaps through Cairo, from their own pixels when no recolouring is needed and otherwise
 * from a tinted copy. That source is then drawn under the matrix or, for a smoothed bitmap scaled
 * along the axes from a whole pixel, through a second copy already at device scale. Both kinds of
 * copy are cached by the address of the bitmap data, remade when an input differs, and stamped
 * with the frame so that evict can drop idle ones. A plain alpha multiplier stays out of both
 * copies and is applied at the fill, so a fade remakes nothing.
 */
#include <algorithm>
#include <cmath>

#include "runtime/display/Bitmap.hpp"
#include "runtime/render/Image.hpp"
#include "runtime/render/LeafPainters.hpp"
#include "runtime/render/RenderGeometry.hpp"

namespace rt::render {
namespace {

cairo_surface_t* surfaceOf(const BitmapData& data) {
    // Cairo wraps this memory without copying it, so the surface must be released before the
    // pixels go. The cast drops const only because Cairo's signature wants it; here the surface
    // serves just as a source.
    auto* bytes = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(data.pixels()));
    return cairo_image_surface_create_for_data(bytes,
                                               data.transparent() ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
                                               data.width(), data.height(), data.stride());
}

cairo_surface_t* tint(const BitmapData& data, const ColorTransform& ct) {
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, data.width(), data.height());
    // A surface in an error state has no pixel data to write, so it goes back as it is; the caller
    // owns the result either way.
    if (cairo_surface_status(out) != CAIRO_STATUS_SUCCESS) return out;
    unsigned char* dst = cairo_image_surface_get_data(out);
    int dstStride = cairo_image_surface_get_stride(out);
    for (int y = 0; y < data.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(dst + static_cast<std::ptrdiff_t>(y) * dstStride);
        for (int x = 0; x < data.width(); ++x) {
            std::uint32_t p = data.pixels()[static_cast<std::size_t>(y) * data.width() + x];
            // The top byte of an opaque bitmap carries no alpha, so it is set to 255 before the
            // colour is unpremultiplied.
            if (!data.transparent()) p |= 0xff000000u;
            std::uint32_t c = unpremultiply(p);
            auto ch = [](double v) {
                return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L));
            };
            // The transform works on straight colour, and each channel is rounded and clamped: 200
            // with multiplier 2 gives 400, stored as 255.
            std::uint32_t a = ch((c >> 24) * ct.alphaMultiplier + ct.alphaOffset);
            std::uint32_t r = ch(((c >> 16) & 0xff) * ct.redMultiplier + ct.redOffset);
            std::uint32_t g = ch(((c >> 8) & 0xff) * ct.greenMultiplier + ct.greenOffset);
            std::uint32_t b = ch((c & 0xff) * ct.blueMultiplier + ct.blueOffset);
            row[x] = premultiply((a << 24) | (r << 16) | (g << 8) | b);
        }
    }
    // The pixels were written behind Cairo's back, so it has to be told before it draws from them.
    cairo_surface_mark_dirty(out);
    return out;
}

}  // namespace

// A bitmap's pixels with a colour transform applied.
struct BitmapPainter::Tinted {
    // Weak, so the cache does not keep a bitmap alive, and a new bitmap at a reused address is not
    // taken for the old one.
    std::weak_ptr<BitmapData> data;
    std::uint64_t version = 0;
    ColorTransform color;
    cairo_surface_t* surface = nullptr;
    std::uint64_t lastUsed = 0;
    Tinted() = default;
    // The surface is owned and released in the destructor; a copy would release it twice.
    Tinted(const Tinted&) = delete;
    Tinted& operator=(const Tinted&) = delete;
    ~Tinted() {
        if (surface) cairo_surface_destroy(surface);
    }
};

// A smoothed bitmap's pixels at the scale it is shown at, while its data, colour and scale stay: a
// picture drawn larger than the stage scales its backdrop once rather than every frame.
struct BitmapPainter::Scaled {
    std::weak_ptr<BitmapData> data;
    std::uint64_t version = 0;
    ColorTransform color;
    // Only the scale is kept, not the position, so a picture that moves by whole pixels reuses its
    // copy.
    double a = 1, d = 1;
    cairo_surface_t* surface = nullptr;
    int width = 0, height = 0;
    std::uint64_t lastUsed = 0;
    Scaled() = default;
    Scaled(const Scaled&) = delete;
    Scaled& operator=(const Scaled&) = delete;
    ~Scaled() {
        if (surface) cairo_surface_destroy(surface);
    }
};

// Defined here, where Tinted and Scaled are complete, because the maps' unique_ptrs need the full
// types to delete them.
BitmapPainter::BitmapPainter() = default;
BitmapPainter::~BitmapPainter() = default;

void BitmapPainter::paint(cairo_t* cr, const Bitmap& bitmap, const Matrix& m, const ColorTransform& ct,
                          bool coverageOnly, std::uint64_t frame) {
    const auto& data = bitmap.bitmapData();
    if (!data || data->width() <= 0 || data->height() <= 0) return;
    cairo_surface_t* source = nullptr;
    double alpha = ct.alphaMultiplier;
    ColorTransform color = ct;
    color.alphaMultiplier = 1;
    if (coverageOnly) {
        source = surfaceOf(*data);
        alpha = 1;
    } else if (color.isIdentity()) {
        source = surfaceOf(*data);
    } else {
        // With an alpha offset the multiplier cannot wait for the fill: alpha 200 with multiplier
        // 0.5 and offset 50 is 150, but offsetting first and halving later gives 125. The whole
        // transform then goes into the copy.
        if (ct.alphaOffset != 0) {
            color = ct;
            alpha = 1;
        }
        auto& slot = tinted_[data.get()];
        if (!slot) slot = std::make_unique<Tinted>();
        Tinted& t = *slot;
        if (t.data.lock() != data || t.version != data->version() || !(t.color == color) || !t.surface) {
            if (t.surface) cairo_surface_destroy(t.surface);
            t.data = data;
            t.version = data->version();
            t.color = color;
            t.surface = tint(*data, color);
        }
        t.lastUsed = frame;
        // The extra reference lets both kinds of source be released the same way below, while the
        // cache keeps its own.
        source = cairo_surface_reference(t.surface);
    }
    bool whole = m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && isWhole(m.tx) && isWhole(m.ty);
    // Scaled along the axes from a whole pixel: the same pixels as drawn directly, made once.
    if (!coverageOnly && bitmap.smoothing() && !whole && m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0 &&
        isWhole(m.tx) && isWhole(m.ty)) {
        // There is one slot per data object, so another scale replaces the copy instead of adding
        // one.
        auto& slot = scaled_[data.get()];
        if (!slot) slot = std::make_unique<Scaled>();
        Scaled& sc = *slot;
        if (sc.data.lock() != data || sc.version != data->version() || !(sc.color == color) || sc.a != m.a ||
            sc.d != m.d || !sc.surface) {
            if (sc.surface) cairo_surface_destroy(sc.surface);
            sc.data = data;
            sc.version = data->version();
            sc.color = color;
            sc.a = m.a;
            sc.d = m.d;
            // Rounded up to keep a partly covered last column: 33 pixels at 1.5 are 49.5 wide and
            // need 50.
            sc.width = static_cast<int>(std::ceil(data->width() * m.a));
            sc.height = static_cast<int>(std::ceil(data->height() * m.d));
            sc.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sc.width, sc.height);
            cairo_t* scr = cairo_create(sc.surface);
            cairo_scale(scr, m.a, m.d);
            cairo_set_source_surface(scr, source, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(scr), CAIRO_FILTER_BILINEAR);
            cairo_rectangle(scr, 0, 0, data->width(), data->height());
            cairo_fill(scr);
            cairo_destroy(scr);
            cairo_surface_flush(sc.surface);
        }
        sc.lastUsed = frame;
        // This branch returns early, so it drops the source itself; a reused copy never needed it.
        cairo_surface_destroy(source);
        const double x = std::round(m.tx), y = std::round(m.ty);
        cairo_save(cr);
        // The copy already holds the scale, so only its position is left to apply, in device
        // pixels.
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, sc.surface, x, y);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_rectangle(cr, x, y, sc.width, sc.height);
        fillWithAlpha(cr, alpha);
        cairo_restore(cr);
        return;
    }
    cairo_save(cr);
    cairo_matrix_t cm = toCairo(m);
    cairo_set_matrix(cr, &cm);
    cairo_set_source_surface(cr, source, 0, 0);
    // At unit scale on whole pixels each source pixel meets exactly one device pixel, so smoothing
    // would add nothing.
    cairo_pattern_set_filter(cairo_get_source(cr),
                             bitmap.smoothing() && !whole ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, 0, 0, data->width(), data->height());
    fillWithAlpha(cr, alpha);
    cairo_restore(cr);
    cairo_surface_destroy(source);
}

void BitmapPainter::evict(std::uint64_t frame, std::uint64_t unusedFor) {
    auto stale = [&](const auto& kv) {
        // The subtraction is unsigned, so frame must not lie before lastUsed. With unusedFor at
        // 60, an entry last used in frame 100 stays through frame 160 and goes at 161.
        return kv.second->data.expired() || frame - kv.second->lastUsed > unusedFor;
    };
    std::erase_if(tinted_, stale);
    std::erase_if(scaled_, stale);
}

void BitmapPainter::clear() {
    tinted_.clear();
    scaled_.clear();
}

}  // namespace rt::render
