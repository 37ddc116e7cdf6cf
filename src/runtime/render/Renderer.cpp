/*
 * Turns a stage or one object into Cairo drawing by setting up a pass and handing it to a tree
 * walk. Each of the three render calls goes the same way: fill in a pass, start the walk, which
 * clears the stats and advances the frame number, draw, then let old cache entries go. The caches
 * outlive a single render and share that frame number as their clock. Drawing only the changes
 * also relies on what the previous such call remembered about its target.
 */
#include "runtime/render/Renderer.hpp"

#include "runtime/display/Stage.hpp"
#include "runtime/render/Changes.hpp"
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
    render::LayerCache layers;
    render::BitmapPainter bitmaps;
    render::ChangeTracker changes;
    // What the last picture of renderChanges was made for.
    const Image* target = nullptr;
    int width = 0, height = 0;
    std::uint32_t background = 0;
    bool lastLowQuality = false;
    std::vector<Box> drawn;

    // The pass's context, cache switch and frame are filled in here, so callers need not set them.
    // The walk holds references to the caches and stats and must not outlive this object.
    render::TreeWalk walk(cairo_t* cr, const render::TreeWalk::Pass& pass) {
        stats = {};
        ++frame;
        render::TreeWalk::Pass p = pass;
        p.cr = cr;
        p.cache = cacheEnabled;
        p.frame = frame;
        return render::TreeWalk(p, rasters, layers, bitmaps, stats);
    }

    // Eviction runs only on frames divisible by 30, so an entry can outstay the limit: one last
    // used on frame 5 is 85 old at frame 90 and stays, then goes at frame 120.
    void end() {
        if (frame % kEvictEvery != 0) return;
        rasters.evict(frame, kEvictAfter);
        layers.evict(frame, kEvictAfter);
        bitmaps.evict(frame, kEvictAfter);
    }

    // How the stage is drawn into `target`: scaled to its size.
    render::TreeWalk::Pass passFor(const Stage& stage, const Image& target, Matrix& stageMatrix) {
        render::TreeWalk::Pass pass;
        pass.lowQuality = rt::lowQuality(&stage);
        pass.filterScaleX = double(target.width()) / Stage::kWidth;
        pass.filterScaleY = double(target.height()) / Stage::kHeight;
        pass.bounds = {0, 0, double(target.width()), double(target.height())};
        // The stage's own matrix comes first, then the scale to the target. A target twice the
        // stage's width and of equal height gives scales of 2 and 1.
        stageMatrix = stage.localMatrix().then(Matrix{pass.filterScaleX, 0, 0, pass.filterScaleY, 0, 0});
        // Content as big as two pictures is drawn directly, at any scale.
        rasters.setMaxArea(2.0 * target.width() * target.height());
        return pass;
    }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

namespace {

// The source operator replaces pixels instead of blending, so a translucent background doesn't let
// the old picture show through. 0x80ff0000 becomes red 1 at alpha 128/255. The operator is then
// set back to over for the drawing that follows, and a clip on the context limits what is cleared.
void clearTo(cairo_t* cr, std::uint32_t background) {
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    std::uint32_t a = background >> 24;
    cairo_set_source_rgba(cr, ((background >> 16) & 0xff) / 255.0, ((background >> 8) & 0xff) / 255.0,
                          (background & 0xff) / 255.0, a / 255.0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

}  // namespace

void Renderer::renderStage(const Stage& stage, Image& target, std::uint32_t background) {
    cairo_t* cr = cairo_create(target.surface());
    clearTo(cr, background);
    Matrix stageMatrix;
    render::TreeWalk::Pass pass = impl_->passFor(stage, target, stageMatrix);
    render::TreeWalk walk = impl_->walk(cr, pass);
    if (stage.visible()) walk.drawNode(stage, stageMatrix, render::ownColorTransform(stage));
    impl_->end();
    cairo_destroy(cr);
    cairo_surface_flush(target.surface());
}

const std::vector<Renderer::Box>& Renderer::renderChanges(const Stage& stage, Image& target,
                                                          std::uint32_t background) {
    Impl& s = *impl_;
    Matrix stageMatrix;
    render::TreeWalk::Pass pass = s.passFor(stage, target, stageMatrix);
    // Must be worked out before the fields below are overwritten. The target is compared by
    // address only.
    const bool all = s.target != &target || s.width != target.width() || s.height != target.height() ||
                     s.background != background || s.lastLowQuality != pass.lowQuality;
    s.target = &target;
    s.width = target.width();
    s.height = target.height();
    s.background = background;
    s.lastLowQuality = pass.lowQuality;

    const ColorTransform ct = render::ownColorTransform(stage);
    // The survey has to precede the walk, which asks it which objects to skip.
    s.changes.survey(stage, stageMatrix, ct, target.width(), target.height(),
                     {pass.lowQuality, pass.filterScaleX, pass.filterScaleY}, all);
    s.drawn.clear();
    for (const render::PixelBox& b : s.changes.changed())
        s.drawn.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});

    // Clipped to the changed part (to nothing when nothing changed: the walk still goes through the stage,
    // for the caches, and anything changing out of sight is drawn as a whole picture would draw it).
    cairo_t* cr = cairo_create(target.surface());
    for (const Box& b : s.drawn) cairo_rectangle(cr, b.x, b.y, b.width, b.height);
    cairo_clip(cr);
    // With no changes given, the walk skips nothing.
    pass.changes = all ? nullptr : &s.changes;
    render::TreeWalk walk = s.walk(cr, pass);
    if (!s.drawn.empty()) clearTo(cr, background);
    if (stage.visible()) walk.drawNode(stage, stageMatrix, ct);
    s.end();
    cairo_destroy(cr);
    if (!s.drawn.empty()) cairo_surface_flush(target.surface());
    // Refers to a member that the next call refills, so copy it to keep it longer.
    return s.drawn;
}

void Renderer::renderSubtree(cairo_t* cr, const DisplayObject& object, const Matrix& matrix,
                             const ColorTransform& colorTransform) {
    render::TreeWalk::Pass pass;
    pass.lowQuality = lowQuality(object.stage());
    pass.bounds = render::clipBox(cr);
    render::TreeWalk walk = impl_->walk(cr, pass);
    // The body is drawn directly, without the matrix check that drawing a node would make, so it
    // is made here. The raster size limit stays as the last stage render set it.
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
    impl_->layers.clear();
    impl_->bitmaps.clear();
    impl_->changes.reset();
    // No real target has a null address, so the next drawing of changes covers the whole picture.
    impl_->target = nullptr;
}

// Glowed layers and tinted bitmaps are not counted.
std::size_t Renderer::cacheSize() const {
    return impl_->rasters.size();
}

const Renderer::Stats& Renderer::stats() const {
    return impl_->stats;
}

}  // namespace rt
