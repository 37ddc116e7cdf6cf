#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/DisplayObject.hpp"
#include "runtime/render/Image.hpp"

namespace rt {

class Stage;

/// Draws a display tree with Cairo: transforms, alpha, visibility, colour transforms, masks, clip
/// rectangles, glow filters, vector art, text and bitmaps.
///
/// Vector content that does not change between frames (a shape, a sprite's art, a text) is kept as a
/// raster per object, keyed by the object's content version, the scale and rotation it is drawn at and
/// its colour transform; moving such an object only blits its raster again. An object whose key changes
/// on consecutive frames (a spinning or scaling one) is drawn as vectors until it settles.
///
/// Its parts: the tree walk (TreeWalk.hpp) goes through the display list, the raster cache
/// (RasterCache.hpp) keeps the rasters, and the leaf painters (LeafPainters.hpp) draw vector art, text and
/// bitmaps.
class Renderer {
  public:
    /// What the last render did, to see the raster cache at work.
    struct Stats {
        int rasterHits = 0;    ///< own content blitted from a kept raster
        int rasterBuilds = 0;  ///< rasters made (first sight or changed content)
        int vectorDraws = 0;   ///< own content drawn directly
        int bitmapDraws = 0;
        int layerHits = 0;    ///< glowing objects blitted from a kept glowed layer
        int layerBuilds = 0;  ///< glowed layers made
        int skipped = 0;      ///< objects left out of a redraw of the changed part
    };

    /// A whole-pixel box of the picture, right and bottom edges excluded.
    struct Box {
        int x = 0, y = 0, width = 0, height = 0;
    };

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Clears `target` to `background` (0xAARRGGBB, unpremultiplied) and draws the stage onto it. A target
    /// of another size than the stage's shows the stage scaled to fill it (each axis on its own), drawn at
    /// that scale: vector art, text, kept rasters and glows are made at the size they are shown at.
    void renderStage(const Stage& stage, Image& target, std::uint32_t background = 0xffffffff);

    /// As renderStage, but draws only the part of `target` where the stage has changed since the last
    /// call (all of it on the first call, or with another target, size or background), and nothing at all
    /// when nothing on the stage changed. Answers the boxes drawn: empty when the picture is as it was.
    /// Only this call may draw into `target` between such calls.
    const std::vector<Box>& renderChanges(const Stage& stage, Image& target,
                                          std::uint32_t background = 0xffffffff);

    /// Draws `object`'s content and subtree onto `cr`, with `matrix` from the object's own space to `cr`'s
    /// device space and `colorTransform` over everything. The object's own transform, alpha, colour
    /// transform, mask and filters are not applied (the platform's rule for drawing into bitmap data).
    void renderSubtree(cairo_t* cr, const DisplayObject& object, const Matrix& matrix,
                       const ColorTransform& colorTransform = {});

    /// Turning the cache off also empties it.
    void setCacheEnabled(bool enabled);
    [[nodiscard]] bool cacheEnabled() const;
    void clearCache();
    /// Rasters kept now.
    [[nodiscard]] std::size_t cacheSize() const;

    [[nodiscard]] const Stats& stats() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rt
