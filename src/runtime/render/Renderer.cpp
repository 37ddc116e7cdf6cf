#include "runtime/render/Renderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "runtime/display/Bitmap.hpp"
#include "runtime/display/Shape.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/display/TextField.hpp"
#include "runtime/display/TextLayout.hpp"
#include "runtime/render/Font.hpp"
#include "runtime/render/Glow.hpp"
#include "runtime/render/GraphicsPainter.hpp"

namespace rt {
namespace {

// A raster bigger than this many stage-sized pictures is not worth keeping; such content is drawn directly.
constexpr double kMaxRasterArea = 2.0 * Stage::kWidth * Stage::kHeight;
// Rasters unused for this many renders are dropped.
constexpr std::uint64_t kEvictAfter = 90;

cairo_matrix_t toCairo(const Matrix& m) {
    return {m.a, m.b, m.c, m.d, m.tx, m.ty};
}

bool drawable(const Matrix& m) {
    double det = m.a * m.d - m.b * m.c;
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty) && std::abs(det) > 1e-12;
}

ColorTransform ownColorTransform(const DisplayObject& o) {
    ColorTransform ct = o.colorTransform();
    ct.alphaMultiplier *= o.alpha();
    return ct;
}

bool invisible(const ColorTransform& ct) {
    return ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0;
}

cairo_antialias_t antialiasFor(const std::string& quality) {
    if (quality == "LOW" || quality == "low") return CAIRO_ANTIALIAS_FAST;
    return CAIRO_ANTIALIAS_GOOD;
}

// Device-space box of a local rectangle under `m`.
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    [[nodiscard]] bool empty() const { return !(x1 > x0 && y1 > y0); }
};

Box transformBox(const Rectangle& r, const Matrix& m) {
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

Box clipBox(cairo_t* cr) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    Box b;
    cairo_clip_extents(cr, &b.x0, &b.y0, &b.x1, &b.y1);
    cairo_restore(cr);
    return b;
}

Box intersect(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// Paints the source over the current path at `alpha` (a plain fill when opaque).
void fillWithAlpha(cairo_t* cr, double alpha) {
    if (alpha >= 1) {
        cairo_fill(cr);
        return;
    }
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, alpha);
}

bool isWhole(double v) {
    return std::abs(v - std::round(v)) < 1e-6;
}

// How content is drawn into a raster: scale and rotation, the colour part of the colour transform (the
// alpha multiplier is applied when blitting) and the quality.
struct DrawKey {
    double a = 1, b = 0, c = 0, d = 1;
    ColorTransform color;
    bool lowQuality = false;
    [[nodiscard]] bool operator==(const DrawKey&) const = default;
};

// What a kept raster was drawn for.
struct RasterKey {
    std::uint64_t version = 0;
    DrawKey draw;
    [[nodiscard]] bool operator==(const RasterKey&) const = default;
};

struct Raster {
    std::weak_ptr<const DisplayObject> owner;  // tells a new object at a reused address apart
    RasterKey key;
    bool hasKey = false;
    RasterKey lastSeen;
    cairo_surface_t* surface = nullptr;
    double originX = 0, originY = 0;  // device position of the raster's top left, less the translation
    int width = 0, height = 0;
    std::uint64_t lastUsed = 0;

    Raster() = default;
    Raster(const Raster&) = delete;
    Raster& operator=(const Raster&) = delete;
    ~Raster() { release(); }
    void release() {
        if (surface) cairo_surface_destroy(surface);
        surface = nullptr;
        hasKey = false;
    }
};

// Rasters of one piece of library art, shared by every object that shows it (drawn at whole-pixel
// positions), one per way of drawing it, while the art's owner lives.
struct SharedArt {
    std::weak_ptr<const void> owner;
    std::vector<std::unique_ptr<Raster>> variants;
};

// Variants of one art kept at most; the least recently used goes first.
constexpr std::size_t kMaxArtVariants = 8;

bool sameOwner(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

// A bitmap's pixels with a colour transform applied, kept while the data and transform stay the same.
struct TintedBitmap {
    std::weak_ptr<BitmapData> data;
    std::uint64_t version = 0;
    ColorTransform color;
    cairo_surface_t* surface = nullptr;
    std::uint64_t lastUsed = 0;
    TintedBitmap() = default;
    TintedBitmap(const TintedBitmap&) = delete;
    TintedBitmap& operator=(const TintedBitmap&) = delete;
    ~TintedBitmap() {
        if (surface) cairo_surface_destroy(surface);
    }
};

cairo_surface_t* surfaceOf(const BitmapData& data) {
    auto* bytes = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(data.pixels()));
    return cairo_image_surface_create_for_data(bytes,
                                               data.transparent() ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
                                               data.width(), data.height(), data.stride());
}

cairo_surface_t* tint(const BitmapData& data, const ColorTransform& ct) {
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, data.width(), data.height());
    if (cairo_surface_status(out) != CAIRO_STATUS_SUCCESS) return out;
    unsigned char* dst = cairo_image_surface_get_data(out);
    int dstStride = cairo_image_surface_get_stride(out);
    for (int y = 0; y < data.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(dst + static_cast<std::ptrdiff_t>(y) * dstStride);
        for (int x = 0; x < data.width(); ++x) {
            std::uint32_t p = data.pixels()[static_cast<std::size_t>(y) * data.width() + x];
            if (!data.transparent()) p |= 0xff000000u;
            std::uint32_t c = unpremultiply(p);
            auto ch = [](double v) {
                return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L));
            };
            std::uint32_t a = ch((c >> 24) * ct.alphaMultiplier + ct.alphaOffset);
            std::uint32_t r = ch(((c >> 16) & 0xff) * ct.redMultiplier + ct.redOffset);
            std::uint32_t g = ch(((c >> 8) & 0xff) * ct.greenMultiplier + ct.greenOffset);
            std::uint32_t b = ch((c & 0xff) * ct.blueMultiplier + ct.blueOffset);
            row[x] = premultiply((a << 24) | (r << 16) | (g << 8) | b);
        }
    }
    cairo_surface_mark_dirty(out);
    return out;
}

}  // namespace

struct Renderer::Impl {
    bool cacheEnabled = true;
    Stats stats;
    std::uint64_t frame = 0;
    std::unordered_map<const DisplayObject*, Raster> rasters;
    std::unordered_map<const BitmapData*, TintedBitmap> tinted;
    std::unordered_map<const Graphics*, SharedArt> arts;

    // Per render call.
    cairo_t* cr = nullptr;
    bool lowQuality = false;
    bool maskMode = false;  // drawing a mask: only coverage matters

    void begin(cairo_t* target, bool low) {
        cr = target;
        lowQuality = low;
        maskMode = false;
        stats = {};
        ++frame;
        cairo_set_antialias(cr, low ? CAIRO_ANTIALIAS_FAST : CAIRO_ANTIALIAS_GOOD);
    }

    void end() {
        if (frame % 30 == 0) evict();
        cr = nullptr;
    }

    void evict() {
        std::erase_if(rasters, [&](const auto& kv) {
            return kv.second.owner.expired() || frame - kv.second.lastUsed > kEvictAfter;
        });
        std::erase_if(tinted, [&](const auto& kv) {
            return kv.second.data.expired() || frame - kv.second.lastUsed > kEvictAfter;
        });
        for (auto& [art, shared] : arts)
            std::erase_if(shared.variants, [&](const auto& r) { return frame - r->lastUsed > kEvictAfter; });
        std::erase_if(arts,
                      [](const auto& kv) { return kv.second.owner.expired() || kv.second.variants.empty(); });
    }

    // `m`: the object's space to device space; `ct`: everything above and the object's own.
    void drawNode(const DisplayObject& o, const Matrix& m, const ColorTransform& ct) {
        if (!maskMode && invisible(ct)) return;
        if (!drawable(m)) return;
        const auto& scroll = o.scrollRect();
        if (scroll && scroll->isEmpty()) return;
        if (scroll) {
            cairo_save(cr);
            cairo_matrix_t cm = toCairo(m);
            cairo_set_matrix(cr, &cm);
            cairo_rectangle(cr, scroll->x, scroll->y, scroll->width, scroll->height);
            cairo_identity_matrix(cr);
            cairo_clip(cr);
        }
        if (!maskMode && !o.filters().empty()) {
            drawFiltered(o, m, ct);
        } else {
            drawMasked(o, m, ct);
        }
        if (scroll) cairo_restore(cr);
    }

    void drawMasked(const DisplayObject& o, const Matrix& m, const ColorTransform& ct) {
        auto mask = maskMode ? nullptr : o.mask();
        if (!mask) {
            drawBody(o, m, ct);
            return;
        }
        // The mask keeps its own place on the stage, whatever the masked object's.
        Matrix maskMatrix = mask->concatenatedMatrix().then(o.concatenatedMatrix().inverted()).then(m);
        Box area = intersect(clipBox(cr), transformBox(mask->getBounds(mask.get()), maskMatrix));
        if (area.empty() || !drawable(maskMatrix)) return;
        cairo_save(cr);
        cairo_rectangle(cr, std::floor(area.x0), std::floor(area.y0),
                        std::ceil(area.x1) - std::floor(area.x0), std::ceil(area.y1) - std::floor(area.y0));
        cairo_clip(cr);
        cairo_push_group(cr);
        drawBody(o, m, ct);
        cairo_pattern_t* content = cairo_pop_group(cr);
        cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
        maskMode = true;
        drawNode(*mask, maskMatrix, {});
        maskMode = false;
        cairo_pattern_t* coverage = cairo_pop_group(cr);
        cairo_identity_matrix(cr);
        cairo_set_source(cr, content);
        cairo_mask(cr, coverage);
        cairo_pattern_destroy(coverage);
        cairo_pattern_destroy(content);
        cairo_restore(cr);
    }

    void drawFiltered(const DisplayObject& o, const Matrix& m, const ColorTransform& ct) {
        double padX = 0, padY = 0;
        for (const GlowFilter& f : o.filters()) {
            const int passes = glowPasses(f.quality);
            padX += glowRadius(f.blurX) * passes + 2;
            padY += glowRadius(f.blurY) * passes + 2;
        }
        Box b = transformBox(o.getBounds(&o), m);
        b = {b.x0 - padX, b.y0 - padY, b.x1 + padX, b.y1 + padY};
        b = intersect(b, clipBox(cr));
        if (b.empty()) return;
        int x0 = static_cast<int>(std::floor(b.x0)), y0 = static_cast<int>(std::floor(b.y0));
        int w = static_cast<int>(std::ceil(b.x1)) - x0, h = static_cast<int>(std::ceil(b.y1)) - y0;
        cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        if (cairo_surface_status(layer) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(layer);
            return;
        }
        cairo_t* outer = cr;
        cr = cairo_create(layer);
        cairo_set_antialias(cr, lowQuality ? CAIRO_ANTIALIAS_FAST : CAIRO_ANTIALIAS_GOOD);
        drawMasked(o, m.then(Matrix{1, 0, 0, 1, -double(x0), -double(y0)}), ct);
        cairo_destroy(cr);
        cr = outer;
        cairo_surface_flush(layer);
        for (const GlowFilter& f : o.filters()) applyGlow(layer, f);
        cairo_surface_mark_dirty(layer);
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, layer, x0, y0);
        cairo_rectangle(cr, x0, y0, w, h);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_surface_destroy(layer);
    }

    void drawBody(const DisplayObject& o, const Matrix& m, const ColorTransform& ct) {
        drawOwn(o, m, ct);
        if (!o.isContainer()) return;
        const auto& container = static_cast<const DisplayObjectContainer&>(o);
        for (const auto& child : container.children()) {
            if (!child || !child->visible() || child->maskedObject()) continue;
            drawNode(*child, child->localMatrix().then(m), ct.concat(ownColorTransform(*child)));
        }
    }

    // The object's own content, under its children.
    void drawOwn(const DisplayObject& o, const Matrix& m, const ColorTransform& ct) {
        if (const auto* bitmap = dynamic_cast<const Bitmap*>(&o)) {
            drawBitmap(*bitmap, m, ct);
            return;
        }
        if (o.contentBounds().isEmpty()) return;
        if (!cacheEnabled || maskMode || ct.alphaOffset != 0) {
            drawVector(o, m, ct);
            return;
        }
        ColorTransform color = ct;
        color.alphaMultiplier = 1;
        RasterKey key{o.contentVersion(), {m.a, m.b, m.c, m.d, color, lowQuality}};

        auto [it, fresh] = rasters.try_emplace(&o);
        Raster& r = it->second;
        auto self = o.weak_from_this();
        if (!fresh && (r.owner.owner_before(self) || self.owner_before(r.owner) || r.owner.expired())) {
            r.release();
            fresh = true;
        }
        if (fresh) r.owner = self;
        r.lastUsed = frame;
        if (const Raster* shared = sharedArt(o, key.draw, fresh || r.lastSeen.draw == key.draw)) {
            r.lastSeen = key;
            r.release();
            blit(*shared, m, ct.alphaMultiplier);
            return;
        }
        bool settled = fresh || r.lastSeen == key;
        r.lastSeen = key;
        if (!(r.hasKey && r.key == key)) {
            if (!settled || !build(r, o, m, key)) {
                drawVector(o, m, ct);
                return;
            }
            ++stats.rasterBuilds;
        } else {
            ++stats.rasterHits;
        }
        blit(r, m, ct.alphaMultiplier);
    }

    // The shared raster of a sprite that shows only library art, made when the way it is drawn has
    // settled; null when the object's content is its own or the raster is not there and not worth making.
    const Raster* sharedArt(const DisplayObject& o, const DrawKey& draw, bool settled) {
        const auto* sprite = o.isContainer() ? dynamic_cast<const Sprite*>(&o) : nullptr;
        if (!sprite || !sprite->art() || !sprite->artOwner() || !sprite->graphics().empty()) return nullptr;
        SharedArt& art = arts[sprite->art()];
        std::weak_ptr<const void> owner = sprite->artOwner();
        if (!sameOwner(art.owner, owner) || art.owner.expired()) {
            art.variants.clear();
            art.owner = owner;
        }
        for (auto& v : art.variants) {
            if (v->key.draw == draw) {
                v->lastUsed = frame;
                ++stats.rasterHits;
                return v.get();
            }
        }
        if (!settled) return nullptr;
        auto made = std::make_unique<Raster>();
        if (!build(*made, o, Matrix{draw.a, draw.b, draw.c, draw.d, 0, 0}, RasterKey{0, draw}))
            return nullptr;
        ++stats.rasterBuilds;
        made->lastUsed = frame;
        if (art.variants.size() >= kMaxArtVariants) {
            auto oldest =
                std::min_element(art.variants.begin(), art.variants.end(),
                                 [](const auto& x, const auto& y) { return x->lastUsed < y->lastUsed; });
            art.variants.erase(oldest);
        }
        art.variants.push_back(std::move(made));
        return art.variants.back().get();
    }

    // Draws the own content into a raster at the transform's scale and rotation and at the translation's
    // fraction of a pixel, so that a still object looks the same as drawn directly.
    bool build(Raster& r, const DisplayObject& o, const Matrix& m, const RasterKey& key) {
        r.release();
        Matrix linear{m.a, m.b, m.c, m.d, m.tx - std::floor(m.tx), m.ty - std::floor(m.ty)};
        Box b = transformBox(o.contentBounds(), linear);
        double x0 = std::floor(b.x0) - 1, y0 = std::floor(b.y0) - 1;
        double w = std::ceil(b.x1) + 1 - x0, h = std::ceil(b.y1) + 1 - y0;
        if (!(w * h <= kMaxRasterArea) || w < 1 || h < 1) return false;
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(w), int(h));
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            return false;
        }
        cairo_t* outer = cr;
        cr = cairo_create(s);
        cairo_set_antialias(cr, lowQuality ? CAIRO_ANTIALIAS_FAST : CAIRO_ANTIALIAS_GOOD);
        Matrix inRaster = linear.then(Matrix{1, 0, 0, 1, -x0, -y0});
        drawVector(o, inRaster, key.draw.color);
        cairo_destroy(cr);
        cr = outer;
        r.surface = s;
        r.key = key;
        r.hasKey = true;
        r.originX = x0 - (m.tx - std::floor(m.tx));
        r.originY = y0 - (m.ty - std::floor(m.ty));
        r.width = int(w);
        r.height = int(h);
        return true;
    }

    void blit(const Raster& r, const Matrix& m, double alpha) {
        double x = m.tx + r.originX, y = m.ty + r.originY;
        bool whole = isWhole(x) && isWhole(y);
        if (lowQuality || whole) {
            x = std::round(x);
            y = std::round(y);
        }
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, r.surface, x, y);
        cairo_pattern_set_filter(cairo_get_source(cr),
                                 (lowQuality || whole) ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
        // A whole-pixel box (the raster's margin is clear) keeps the blit free of an edge mask.
        double left = std::floor(x), top = std::floor(y);
        cairo_rectangle(cr, left, top, std::ceil(x + r.width) - left, std::ceil(y + r.height) - top);
        fillWithAlpha(cr, alpha);
        cairo_restore(cr);
    }

    void drawVector(const DisplayObject& o, const Matrix& m, const ColorTransform& ct) {
        ++stats.vectorDraws;
        cairo_save(cr);
        cairo_matrix_t cm = toCairo(m);
        cairo_set_matrix(cr, &cm);
        if (const auto* shape = dynamic_cast<const Shape*>(&o)) {
            paintGraphics(cr, shape->graphics(), ct, maskMode);
        } else if (const auto* sprite = dynamic_cast<const Sprite*>(&o)) {
            if (sprite->art()) paintGraphics(cr, *sprite->art(), ct, maskMode);
            paintGraphics(cr, sprite->graphics(), ct, maskMode);
        } else if (const auto* text = dynamic_cast<const TextField*>(&o)) {
            drawText(*text, ct);
        }
        cairo_restore(cr);
    }

    void drawText(const TextField& t, const ColorTransform& ct) {
        const TextLayout& layout = t.layout();
        if (t.text().empty()) return;
        cairo_rectangle(cr, 0, 0, t.boxWidth(), t.boxHeight());
        cairo_clip(cr);
        font::apply(cr, t.defaultTextFormat());
        setSourceColor(cr, t.defaultTextFormat().color, 1, ct, maskMode);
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

    void drawBitmap(const Bitmap& bitmap, const Matrix& m, const ColorTransform& ct) {
        const auto& data = bitmap.bitmapData();
        if (!data || data->width() <= 0 || data->height() <= 0) return;
        ++stats.bitmapDraws;
        cairo_surface_t* source = nullptr;
        double alpha = ct.alphaMultiplier;
        ColorTransform color = ct;
        color.alphaMultiplier = 1;
        if (maskMode) {
            source = surfaceOf(*data);
            alpha = 1;
        } else if (color.isIdentity()) {
            source = surfaceOf(*data);
        } else {
            if (ct.alphaOffset != 0) {
                color = ct;
                alpha = 1;
            }
            TintedBitmap& t = tinted[data.get()];
            if (t.data.lock() != data || t.version != data->version() || !(t.color == color) || !t.surface) {
                if (t.surface) cairo_surface_destroy(t.surface);
                t.data = data;
                t.version = data->version();
                t.color = color;
                t.surface = tint(*data, color);
            }
            t.lastUsed = frame;
            source = cairo_surface_reference(t.surface);
        }
        cairo_save(cr);
        cairo_matrix_t cm = toCairo(m);
        cairo_set_matrix(cr, &cm);
        cairo_set_source_surface(cr, source, 0, 0);
        bool whole = m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && isWhole(m.tx) && isWhole(m.ty);
        cairo_pattern_set_filter(cairo_get_source(cr),
                                 bitmap.smoothing() && !whole ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
        cairo_rectangle(cr, 0, 0, data->width(), data->height());
        fillWithAlpha(cr, alpha);
        cairo_restore(cr);
        cairo_surface_destroy(source);
    }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

void Renderer::renderStage(const Stage& stage, Image& target, std::uint32_t background) {
    cairo_t* cr = cairo_create(target.surface());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    std::uint32_t a = background >> 24;
    cairo_set_source_rgba(cr, ((background >> 16) & 0xff) / 255.0, ((background >> 8) & 0xff) / 255.0,
                          (background & 0xff) / 255.0, a / 255.0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    impl_->begin(cr, antialiasFor(stage.quality()) == CAIRO_ANTIALIAS_FAST);
    ColorTransform ct = ownColorTransform(stage);
    if (stage.visible()) impl_->drawNode(stage, stage.localMatrix(), ct);
    impl_->end();
    cairo_destroy(cr);
    cairo_surface_flush(target.surface());
}

void Renderer::renderSubtree(cairo_t* cr, const DisplayObject& object, const Matrix& matrix,
                             const ColorTransform& colorTransform) {
    const Stage* stage = object.stage();
    impl_->begin(cr, stage && antialiasFor(stage->quality()) == CAIRO_ANTIALIAS_FAST);
    if (drawable(matrix)) impl_->drawBody(object, matrix, colorTransform);
    impl_->end();
}

void Renderer::setCacheEnabled(bool enabled) {
    impl_->cacheEnabled = enabled;
    if (!enabled) clearCache();
}

bool Renderer::cacheEnabled() const {
    return impl_->cacheEnabled;
}

void Renderer::clearCache() {
    impl_->rasters.clear();
    impl_->tinted.clear();
    impl_->arts.clear();
}

std::size_t Renderer::cacheSize() const {
    std::size_t n = 0;
    for (const auto& [object, r] : impl_->rasters) n += r.surface != nullptr;
    for (const auto& [art, shared] : impl_->arts) n += shared.variants.size();
    return n;
}

const Renderer::Stats& Renderer::stats() const {
    return impl_->stats;
}

}  // namespace rt
