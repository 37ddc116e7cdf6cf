#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/display/Geometry.hpp"
#include "runtime/render/Renderer.hpp"

namespace rt {
class DisplayObject;
class Graphics;
}  // namespace rt

namespace rt::render {

/// Rasters of objects' own vector content, so that content which stays the same between frames is only
/// blitted again. A raster is kept per object, keyed by the object's content version, the scale and
/// rotation it is drawn at, the colour part of its colour transform (alpha is applied when blitting) and
/// the quality. An object whose key changes on consecutive frames is left to be drawn as vectors until it
/// settles. A sprite that shows only library art shares one raster per way of drawing with every sprite
/// that shows the same art.
class RasterCache {
  public:
    RasterCache();
    ~RasterCache();
    RasterCache(const RasterCache&) = delete;
    RasterCache& operator=(const RasterCache&) = delete;

    /// Blits the own content of `o` under `m` onto `cr` at `ct`'s alpha, from a kept raster or one made
    /// now; false when the content is to be drawn as vectors this time instead.
    bool show(cairo_t* cr, const DisplayObject& o, const Matrix& m, const ColorTransform& ct, bool lowQuality,
              std::uint64_t frame, Renderer::Stats& stats);

    /// Drops rasters whose object is gone or that were not used for `unusedFor` frames.
    void evict(std::uint64_t frame, std::uint64_t unusedFor);
    void clear();
    /// Rasters kept now.
    [[nodiscard]] std::size_t size() const;

  private:
    struct Raster;
    struct DrawKey;
    struct SharedArt;

    const Raster* sharedArt(const DisplayObject& o, const DrawKey& draw, bool settled, std::uint64_t frame,
                            Renderer::Stats& stats);
    static bool build(Raster& r, const DisplayObject& o, const Matrix& m, const DrawKey& draw,
                      std::uint64_t version, Renderer::Stats& stats);
    static void blit(cairo_t* cr, const Raster& r, const Matrix& m, double alpha, bool lowQuality);

    std::unordered_map<const DisplayObject*, std::unique_ptr<Raster>> rasters_;
    std::unordered_map<const Graphics*, std::unique_ptr<SharedArt>> arts_;
};

}  // namespace rt::render
