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
    /// now; false when the content is to be drawn as vectors this time instead. A null `cr` blits nothing
    /// but keeps and makes rasters as a blit would.
    bool show(cairo_t* cr, const DisplayObject& o, const Matrix& m, const ColorTransform& ct, bool lowQuality,
              std::uint64_t frame, Renderer::Stats& stats);

    /// Drops rasters whose object is gone or that were not used for `unusedFor` frames.
    void evict(std::uint64_t frame, std::uint64_t unusedFor);
    void clear();
    /// Rasters kept now.
    [[nodiscard]] std::size_t size() const;
    /// The largest raster kept, in device pixels (content bigger than that is drawn directly).
    void setMaxArea(double pixels) { maxArea_ = pixels; }

  private:
    struct Raster;
    struct DrawKey;
    struct SharedArt;

    const Raster* sharedArt(const DisplayObject& o, const DrawKey& draw, bool settled, std::uint64_t frame,
                            Renderer::Stats& stats);
    bool build(Raster& r, const DisplayObject& o, const Matrix& m, const DrawKey& draw, std::uint64_t version,
               Renderer::Stats& stats) const;
    static void blit(cairo_t* cr, const Raster& r, const Matrix& m, double alpha, bool lowQuality);

    std::unordered_map<const DisplayObject*, std::unique_ptr<Raster>> rasters_;
    std::unordered_map<const Graphics*, std::unique_ptr<SharedArt>> arts_;
    double maxArea_;
};

/// Glowed layers of objects with filters, so that a glowing object whose subtree, transform and filters
/// stay the same is only blitted again. As with rasters, a layer is kept once the object has been drawn
/// the same way on two renders running, and dropped when unused for a while.
class LayerCache {
  public:
    struct Layer {
        cairo_surface_t* surface = nullptr;
        int x0 = 0, y0 = 0;  // device position of its top left
    };

    LayerCache() = default;
    ~LayerCache();
    LayerCache(const LayerCache&) = delete;
    LayerCache& operator=(const LayerCache&) = delete;

    /// The kept layer of `o` drawn the way `key` says, or null.
    const Layer* find(const DisplayObject& o, std::uint64_t key, std::uint64_t frame);
    /// Hands over a layer just made for `key`: kept when `o` was drawn the same way the last time, else
    /// destroyed.
    void offer(const DisplayObject& o, std::uint64_t key, const Layer& layer, std::uint64_t frame);
    void evict(std::uint64_t frame, std::uint64_t unusedFor);
    void clear();
    [[nodiscard]] std::size_t size() const;

  private:
    struct Entry {
        std::uint64_t key = 0;  // of the kept layer
        std::uint64_t lastSeen = 0;
        Layer layer;
        std::uint64_t lastUsed = 0;
        void release();
    };
    std::unordered_map<std::uint64_t, Entry> entries_;  // by the object's serial
};

}  // namespace rt::render
