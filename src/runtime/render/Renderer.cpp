/*
 * Sets up each render and hands the drawing to a short-lived tree walk. The raster cache, the
 * tinted bitmaps, the statistics and the frame counter outlive the walk, which borrows them by
 * reference. A render begins with `walk`, which resets the statistics and advances the frame, and
 * finishes with `end`, which now and then evicts what has gone unused.
 */
#include "runtime/render/Renderer.hpp"

#include "runtime/display/Stage.hpp"
#include "runtime/render/LeafPainters.hpp"
#include "runtime/render/RasterCache.hpp"
#include "runtime/render/RenderGeometry.hpp"
#include "runtime/render/TreeWalk.hpp"

namespace rt {
namespace {

// Rasters and tinted bitmaps unused for this many renders are dropped, looked for every 30 renders.
constexpr std::uint64_t kEvictAfter = 90;
constexpr std::uint64_t kEvictEvery = 30;

bool lowQuality(const Stage* stage) {
    return stage && (stage->quality() == "LOW" || stage->quality() == "low");
}

}  // namespace

struct Renderer::Impl {
    bool cacheEnabled = true;
    Stats stats;
    std::uint64_t frame = 0;
    render::RasterCache rasters;
    render::BitmapPainter bitmaps;

    render::TreeWalk walk(cairo_t* cr, bool low) {
        stats = {};
        ++frame;
        return render::TreeWalk({cr, low, cacheEnabled, frame}, rasters, bitmaps, stats);
    }

    void end() {
        // An entry last used at frame 30 survives the check at frame 120, where its age is exactly
        // 90, and goes at 150.
        if (frame % kEvictEvery != 0) return;
        rasters.evict(frame, kEvictAfter);
        bitmaps.evict(frame, kEvictAfter);
    }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

void Renderer::renderStage(const Stage& stage, Image& target, std::uint32_t background) {
    cairo_t* cr = cairo_create(target.surface());
    // The source operator replaces the old pixels, alpha included; with the usual over operator a
    // translucent background would let the previous picture show through.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    std::uint32_t a = background >> 24;
    cairo_set_source_rgba(cr, ((background >> 16) & 0xff) / 255.0, ((background >> 8) & 0xff) / 255.0,
                          (background & 0xff) / 255.0, a / 255.0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    render::TreeWalk walk = impl_->walk(cr, lowQuality(&stage));
    // The walk tests visibility only for children, so the root is tested here; a hidden stage
    // leaves just the background.
    if (stage.visible()) walk.drawNode(stage, stage.localMatrix(), render::ownColorTransform(stage));
    impl_->end();
    cairo_destroy(cr);
    cairo_surface_flush(target.surface());
}

void Renderer::renderSubtree(cairo_t* cr, const DisplayObject& object, const Matrix& matrix,
                             const ColorTransform& colorTransform) {
    render::TreeWalk walk = impl_->walk(cr, lowQuality(object.stage()));
    // Entering at `drawBody` rather than `drawNode` is what skips the object's own scroll
    // rectangle, filters and mask; its children still get theirs.
    if (render::drawable(matrix)) walk.drawBody(object, matrix, colorTransform);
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
    impl_->bitmaps.clear();
}

std::size_t Renderer::cacheSize() const {
    return impl_->rasters.size();
}

const Renderer::Stats& Renderer::stats() const {
    return impl_->stats;
}

}  // namespace rt
