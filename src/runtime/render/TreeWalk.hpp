#pragma once

#include <cairo.h>

#include <cstdint>

#include "runtime/display/DisplayObject.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/render/RenderGeometry.hpp"
#include "runtime/render/Renderer.hpp"

namespace rt::render {

class RasterCache;
class LayerCache;
class BitmapPainter;
class ChangeTracker;

/// One pass over a display tree onto a Cairo context: visibility, transforms, colour transforms, clip
/// rectangles, masks and glow filters, handing each object's own content to the raster cache or the leaf
/// painters.
class TreeWalk {
  public:
    /// What the pass draws into and how.
    struct Pass {
        cairo_t* cr = nullptr;
        bool lowQuality = false;
        bool cache = true;        ///< whether the raster cache may be used
        std::uint64_t frame = 0;  ///< counts renders, for the caches' ages
        /// Glows are this many times as wide as their filters say: the picture's scale from the stage.
        double filterScaleX = 1, filterScaleY = 1;
        /// The picture's device box: layers of glowing objects are cut to it (not to the clip, so that a
        /// glow drawn in part is the same as drawn whole).
        Box bounds{0, 0, double(Stage::kWidth), double(Stage::kHeight)};
        /// When set, objects it says are unchanged outside the changed part are left out (gone through
        /// for the caches' sake, but not drawn).
        const ChangeTracker* changes = nullptr;
    };

    TreeWalk(const Pass& pass, RasterCache& rasters, LayerCache& layers, BitmapPainter& bitmaps,
             Renderer::Stats& stats);

    /// Draws `o` with its scroll rectangle, filters and mask; `m` takes the object's space to device space,
    /// `ct` is everything above combined with the object's own.
    void drawNode(const DisplayObject& o, const Matrix& m, const ColorTransform& ct);
    /// Draws the object's own content and its children, without its scroll rectangle, filters or mask.
    void drawBody(const DisplayObject& o, const Matrix& m, const ColorTransform& ct);

  private:
    void drawMasked(const DisplayObject& o, const Matrix& m, const ColorTransform& ct);
    void drawFiltered(const DisplayObject& o, const Matrix& m, const ColorTransform& ct);
    void drawOwn(const DisplayObject& o, const Matrix& m, const ColorTransform& ct);

    Pass pass_;
    RasterCache& rasters_;
    LayerCache& layers_;
    BitmapPainter& bitmaps_;
    Renderer::Stats& stats_;
    bool maskMode_ = false;  // drawing a mask: only coverage matters
    int inLayer_ = 0;        // drawing into a glow's layer: device space is the layer's
    bool ghost_ = false;     // going through an object left out of the redraw: nothing is drawn
    Renderer::Stats ghostStats_;
    Box clip_;  // the picture cut by clip rectangles (not by the changed part), in device space
};

/// The colour transform an object applies to itself and its children, with its alpha.
[[nodiscard]] ColorTransform ownColorTransform(const DisplayObject& o);

}  // namespace rt::render
