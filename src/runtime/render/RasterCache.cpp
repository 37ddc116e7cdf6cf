#include "runtime/render/RasterCache.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/display/Sprite.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/render/LeafPainters.hpp"
#include "runtime/render/RenderGeometry.hpp"

namespace rt::render {
namespace {

// By default a raster bigger than two stage-sized pictures is not worth keeping; such content is drawn
// directly.
constexpr double kMaxRasterArea = 2.0 * Stage::kWidth * Stage::kHeight;
// Variants of one art kept at most; the least recently used goes first.
constexpr std::size_t kMaxArtVariants = 8;

bool sameOwner(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

// How content is drawn into a raster: scale and rotation, the colour part of the colour transform and the
// quality.
struct RasterCache::DrawKey {
    double a = 1, b = 0, c = 0, d = 1;
    ColorTransform color;
    bool lowQuality = false;
    [[nodiscard]] bool operator==(const DrawKey&) const = default;
};

struct RasterCache::Raster {
    // What a kept raster was drawn for.
    struct Key {
        std::uint64_t version = 0;
        DrawKey draw;
        [[nodiscard]] bool operator==(const Key&) const = default;
    };

    std::weak_ptr<const DisplayObject> owner;  // tells a new object at a reused address apart
    Key key;
    bool hasKey = false;
    Key lastSeen;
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

// Rasters of one piece of library art, one per way of drawing it, while the art's owner lives.
struct RasterCache::SharedArt {
    std::weak_ptr<const void> owner;
    std::vector<std::unique_ptr<Raster>> variants;
};

RasterCache::RasterCache() : maxArea_(kMaxRasterArea) {}
RasterCache::~RasterCache() = default;

bool RasterCache::show(cairo_t* cr, const DisplayObject& o, const Matrix& m, const ColorTransform& ct,
                       bool lowQuality, std::uint64_t frame, Renderer::Stats& stats) {
    ColorTransform color = ct;
    color.alphaMultiplier = 1;
    Raster::Key key{o.contentVersion(), {m.a, m.b, m.c, m.d, color, lowQuality}};

    auto& slot = rasters_[&o];
    bool fresh = !slot;
    if (fresh) slot = std::make_unique<Raster>();
    Raster& r = *slot;
    auto self = o.weak_from_this();
    if (!fresh && (r.owner.owner_before(self) || self.owner_before(r.owner) || r.owner.expired())) {
        r.release();
        fresh = true;
    }
    if (fresh) r.owner = self;
    r.lastUsed = frame;
    if (const Raster* shared = sharedArt(o, key.draw, fresh || r.lastSeen.draw == key.draw, frame, stats)) {
        r.lastSeen = key;
        r.release();
        if (cr) blit(cr, *shared, m, ct.alphaMultiplier, lowQuality);
        return true;
    }
    bool settled = fresh || r.lastSeen == key;
    r.lastSeen = key;
    if (!(r.hasKey && r.key == key)) {
        if (!settled) {
            // Not kept, but drawn through a raster all the same: a drawing straight onto the picture would
            // come out a shade different under a clip (gradients), and a redraw of the changed part of the
            // picture must look as a whole one does.
            if (!cr) return true;
            Raster once;
            if (!build(once, o, m, key.draw, key.version, stats)) return false;
            blit(cr, once, m, ct.alphaMultiplier, lowQuality);
            return true;
        }
        if (!build(r, o, m, key.draw, key.version, stats)) return false;
        ++stats.rasterBuilds;
    } else {
        ++stats.rasterHits;
    }
    if (cr) blit(cr, r, m, ct.alphaMultiplier, lowQuality);
    return true;
}

// The shared raster of a sprite that shows only library art, made when the way it is drawn has settled;
// null when the object's content is its own or the raster is not there and not worth making.
const RasterCache::Raster* RasterCache::sharedArt(const DisplayObject& o, const DrawKey& draw, bool settled,
                                                  std::uint64_t frame, Renderer::Stats& stats) {
    const auto* sprite = o.isContainer() ? dynamic_cast<const Sprite*>(&o) : nullptr;
    if (!sprite || !sprite->art() || !sprite->artOwner() || !sprite->graphics().empty()) return nullptr;
    auto& slot = arts_[sprite->art()];
    if (!slot) slot = std::make_unique<SharedArt>();
    SharedArt& art = *slot;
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
    if (!build(*made, o, Matrix{draw.a, draw.b, draw.c, draw.d, 0, 0}, draw, 0, stats)) return nullptr;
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
bool RasterCache::build(Raster& r, const DisplayObject& o, const Matrix& m, const DrawKey& draw,
                        std::uint64_t version, Renderer::Stats& stats) const {
    r.release();
    Matrix linear{m.a, m.b, m.c, m.d, m.tx - std::floor(m.tx), m.ty - std::floor(m.ty)};
    Box b = transformBox(o.contentBounds(), linear);
    double x0 = std::floor(b.x0) - 1, y0 = std::floor(b.y0) - 1;
    double w = std::ceil(b.x1) + 1 - x0, h = std::ceil(b.y1) + 1 - y0;
    if (!(w * h <= maxArea_) || w < 1 || h < 1) return false;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(w), int(h));
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return false;
    }
    cairo_t* cr = cairo_create(s);
    cairo_set_antialias(cr, draw.lowQuality ? CAIRO_ANTIALIAS_FAST : CAIRO_ANTIALIAS_GOOD);
    ++stats.vectorDraws;
    paintContent(cr, o, linear.then(Matrix{1, 0, 0, 1, -x0, -y0}), draw.color, false);
    cairo_destroy(cr);
    r.surface = s;
    r.key = {version, draw};
    r.hasKey = true;
    r.originX = x0 - (m.tx - std::floor(m.tx));
    r.originY = y0 - (m.ty - std::floor(m.ty));
    r.width = int(w);
    r.height = int(h);
    return true;
}

void RasterCache::blit(cairo_t* cr, const Raster& r, const Matrix& m, double alpha, bool lowQuality) {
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

void RasterCache::evict(std::uint64_t frame, std::uint64_t unusedFor) {
    std::erase_if(rasters_, [&](const auto& kv) {
        return kv.second->owner.expired() || frame - kv.second->lastUsed > unusedFor;
    });
    for (auto& [art, shared] : arts_)
        std::erase_if(shared->variants, [&](const auto& r) { return frame - r->lastUsed > unusedFor; });
    std::erase_if(arts_,
                  [](const auto& kv) { return kv.second->owner.expired() || kv.second->variants.empty(); });
}

void RasterCache::clear() {
    rasters_.clear();
    arts_.clear();
}

std::size_t RasterCache::size() const {
    std::size_t n = 0;
    for (const auto& [object, r] : rasters_) n += r->surface != nullptr;
    for (const auto& [art, shared] : arts_) n += shared->variants.size();
    return n;
}

LayerCache::~LayerCache() {
    clear();
}

void LayerCache::Entry::release() {
    if (layer.surface) cairo_surface_destroy(layer.surface);
    layer.surface = nullptr;
}

const LayerCache::Layer* LayerCache::find(const DisplayObject& o, std::uint64_t key, std::uint64_t frame) {
    auto it = entries_.find(o.serial());
    if (it == entries_.end() || !it->second.layer.surface || it->second.key != key) return nullptr;
    it->second.lastSeen = key;
    it->second.lastUsed = frame;
    return &it->second.layer;
}

void LayerCache::offer(const DisplayObject& o, std::uint64_t key, const Layer& layer, std::uint64_t frame) {
    auto [it, fresh] = entries_.try_emplace(o.serial());
    Entry& e = it->second;
    e.lastUsed = frame;
    const bool settled = !fresh && e.lastSeen == key;
    e.lastSeen = key;
    if (!settled) {
        cairo_surface_destroy(layer.surface);
        return;
    }
    e.release();
    e.layer = layer;
    e.key = key;
}

void LayerCache::evict(std::uint64_t frame, std::uint64_t unusedFor) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame - it->second.lastUsed > unusedFor) {
            it->second.release();
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void LayerCache::clear() {
    for (auto& [serial, e] : entries_) e.release();
    entries_.clear();
}

std::size_t LayerCache::size() const {
    std::size_t n = 0;
    for (const auto& [serial, e] : entries_) n += e.layer.surface != nullptr;
    return n;
}

}  // namespace rt::render
