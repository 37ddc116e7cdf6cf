#include "runtime/render/TreeWalk.hpp"

#include <cmath>

#include "runtime/display/Bitmap.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/render/Changes.hpp"
#include "runtime/render/Glow.hpp"
#include "runtime/render/LeafPainters.hpp"
#include "runtime/render/RasterCache.hpp"
#include "runtime/render/RenderGeometry.hpp"

namespace rt::render {
namespace {

bool invisible(const ColorTransform& ct) {
    // A positive alpha offset can make content show even when the multiplier is zero, so both are
    // tested.
    return ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0;
}

}  // namespace

ColorTransform ownColorTransform(const DisplayObject& o) {
    ColorTransform ct = o.colorTransform();
    // Alpha folds into the multiplier: an alpha of 0.5 on a transform multiplier of 0.5 gives
    // 0.25.
    ct.alphaMultiplier *= o.alpha();
    return ct;
}

TreeWalk::TreeWalk(const Pass& pass, RasterCache& rasters, LayerCache& layers, BitmapPainter& bitmaps,
                   Renderer::Stats& stats)
    : pass_(pass), rasters_(rasters), layers_(layers), bitmaps_(bitmaps), stats_(stats), clip_(pass.bounds) {
    cairo_set_antialias(pass_.cr, pass_.lowQuality ? CAIRO_ANTIALIAS_FAST : CAIRO_ANTIALIAS_GOOD);
}

void TreeWalk::drawNode(const DisplayObject& o, const Matrix& m, const ColorTransform& ct) {
    if (!maskMode_ && invisible(ct)) return;
    if (!drawable(m)) return;
    const auto& scroll = o.scrollRect();
    if (scroll && scroll->isEmpty()) return;
    // An object the changes leave out is gone through all the same, drawing nothing, so that the caches
    // see what a whole picture would have shown them and keep and make the same rasters.
    const bool leftOut = !ghost_ && pass_.changes && !maskMode_ && !inLayer_ && pass_.changes->skips(o);
    if (leftOut) {
        ghost_ = true;
        ++stats_.skipped;
    }
    cairo_t* cr = pass_.cr;
    const Box outerClip = clip_;
    if (scroll) {
        clip_ = intersect(clip_, transformBox(*scroll, m));
        if (!ghost_) {
            cairo_save(cr);
            cairo_matrix_t cm = toCairo(m);
            cairo_set_matrix(cr, &cm);
            cairo_rectangle(cr, scroll->x, scroll->y, scroll->width, scroll->height);
            cairo_identity_matrix(cr);
            cairo_clip(cr);
        }
    }
    if (!maskMode_ && !o.filters().empty()) {
        drawFiltered(o, m, ct);
    } else {
        drawMasked(o, m, ct);
    }
    if (scroll && !ghost_) cairo_restore(cr);
    clip_ = outerClip;
    if (leftOut) ghost_ = false;
}

void TreeWalk::drawMasked(const DisplayObject& o, const Matrix& m, const ColorTransform& ct) {
    auto mask = maskMode_ ? nullptr : o.mask();
    if (!mask) {
        drawBody(o, m, ct);
        return;
    }
    cairo_t* cr = pass_.cr;
    // The mask keeps its own place on the stage, whatever the masked object's.
    Matrix maskMatrix = mask->concatenatedMatrix().then(o.concatenatedMatrix().inverted()).then(m);
    Box area = intersect(clip_, transformBox(mask->getBounds(mask.get()), maskMatrix));
    if (area.empty() || !drawable(maskMatrix)) return;
    if (ghost_) {
        drawBody(o, m, ct);  // a mask's own drawing uses no cache
        return;
    }
    cairo_save(cr);
    cairo_rectangle(cr, std::floor(area.x0), std::floor(area.y0), std::ceil(area.x1) - std::floor(area.x0),
                    std::ceil(area.y1) - std::floor(area.y0));
    cairo_clip(cr);
    cairo_push_group(cr);
    drawBody(o, m, ct);
    cairo_pattern_t* content = cairo_pop_group(cr);
    cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
    maskMode_ = true;
    drawNode(*mask, maskMatrix, {});
    maskMode_ = false;
    cairo_pattern_t* coverage = cairo_pop_group(cr);
    cairo_identity_matrix(cr);
    cairo_set_source(cr, content);
    cairo_mask(cr, coverage);
    cairo_pattern_destroy(coverage);
    cairo_pattern_destroy(content);
    cairo_restore(cr);
}

void TreeWalk::drawFiltered(const DisplayObject& o, const Matrix& m, const ColorTransform& ct) {
    double padX = 0, padY = 0;
    glowPadding(o, {pass_.lowQuality, pass_.filterScaleX, pass_.filterScaleY}, padX, padY);
    Box b = transformBox(o.getBounds(&o), m);
    b = {b.x0 - padX, b.y0 - padY, b.x1 + padX, b.y1 + padY};
    b = intersect(b, pass_.bounds);
    if (b.empty() || intersect(b, clip_).empty()) return;
    int x0 = static_cast<int>(std::floor(b.x0)), y0 = static_cast<int>(std::floor(b.y0));
    int w = static_cast<int>(std::ceil(b.x1)) - x0, h = static_cast<int>(std::ceil(b.y1)) - y0;
    cairo_t* outer = pass_.cr;
    auto lay = [&](const LayerCache::Layer& layer) {
        cairo_save(outer);
        cairo_identity_matrix(outer);
        cairo_set_source_surface(outer, layer.surface, layer.x0, layer.y0);
        cairo_rectangle(outer, layer.x0, layer.y0, w, h);
        cairo_fill(outer);
        cairo_restore(outer);
    };
    // The layer is what the subtree, its place and the filters make; the quality and scale stay for a run.
    std::uint64_t key = subtreeHash(o, m, ct);
    for (std::uint64_t v : {std::uint64_t(x0), std::uint64_t(y0), std::uint64_t(w), std::uint64_t(h),
                            std::uint64_t(pass_.lowQuality)})
        key = key * 0x100000001b3ull ^ v;
    const bool cached = pass_.cache && !maskMode_;
    if (cached) {
        if (const LayerCache::Layer* kept = layers_.find(o, key, pass_.frame)) {
            if (ghost_) return;
            ++stats_.layerHits;
            lay(*kept);
            return;
        }
    }
    // Left out but not kept: made (and kept) as a whole picture would make it, but not shown.
    if (ghost_ && !cached) return;
    const bool shown = !ghost_;
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(layer) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(layer);
        return;
    }
    // The object is drawn alone into a layer of its own, glowed there and then laid over the target.
    pass_.cr = cairo_create(layer);
    cairo_set_antialias(pass_.cr, pass_.lowQuality ? CAIRO_ANTIALIAS_FAST : CAIRO_ANTIALIAS_GOOD);
    const Box outerClip = clip_;
    clip_ = {0, 0, double(w), double(h)};
    ghost_ = false;
    ++inLayer_;
    drawMasked(o, m.then(Matrix{1, 0, 0, 1, -double(x0), -double(y0)}), ct);
    --inLayer_;
    ghost_ = !shown;
    clip_ = outerClip;
    cairo_destroy(pass_.cr);
    pass_.cr = outer;
    cairo_surface_flush(layer);
    for (GlowFilter f : o.filters()) {
        f.blurX *= pass_.filterScaleX;
        f.blurY *= pass_.filterScaleY;
        applyGlow(layer, f);
    }
    cairo_surface_mark_dirty(layer);
    if (shown) {
        ++stats_.layerBuilds;
        lay({layer, x0, y0});
    }
    if (cached)
        layers_.offer(o, key, {layer, x0, y0}, pass_.frame);
    else
        cairo_surface_destroy(layer);
}

void TreeWalk::drawBody(const DisplayObject& o, const Matrix& m, const ColorTransform& ct) {
    drawOwn(o, m, ct);
    if (!o.isContainer()) return;
    const auto& container = static_cast<const DisplayObjectContainer&>(o);
    for (const auto& child : container.children()) {
        // An object serving as a mask is not painted as a child; it is drawn only from
        // `drawMasked`, for its coverage.
        if (!child || !child->visible() || child->maskedObject()) continue;
        drawNode(*child, child->localMatrix().then(m), ct.concat(ownColorTransform(*child)));
    }
}

// The object's own content, under its children.
void TreeWalk::drawOwn(const DisplayObject& o, const Matrix& m, const ColorTransform& ct) {
    if (ghost_) {
        // Only the raster cache keeps state by what it is shown; a bitmap's tinted pixels come out the same
        // whenever they are made.
        if (dynamic_cast<const Bitmap*>(&o) || o.contentBounds().isEmpty()) return;
        if (pass_.cache && !maskMode_ && ct.alphaOffset == 0)
            rasters_.show(nullptr, o, m, ct, pass_.lowQuality, pass_.frame, ghostStats_);
        return;
    }
    if (const auto* bitmap = dynamic_cast<const Bitmap*>(&o)) {
        if (bitmap->bitmapData() && bitmap->bitmapData()->width() > 0 && bitmap->bitmapData()->height() > 0)
            ++stats_.bitmapDraws;
        bitmaps_.paint(pass_.cr, *bitmap, m, ct, maskMode_, pass_.frame);
        return;
    }
    if (o.contentBounds().isEmpty()) return;
    // A colour offset on alpha would light up the raster's clear margin, so such content is drawn directly.
    bool cached = pass_.cache && !maskMode_ && ct.alphaOffset == 0;
    if (cached && rasters_.show(pass_.cr, o, m, ct, pass_.lowQuality, pass_.frame, stats_)) return;
    ++stats_.vectorDraws;
    paintContent(pass_.cr, o, m, ct, maskMode_);
}

}  // namespace rt::render
