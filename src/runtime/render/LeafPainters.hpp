#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "runtime/display/Geometry.hpp"

namespace rt {
class BitmapData;
class Bitmap;
class DisplayObject;
class TextField;
}  // namespace rt

// The painters of the leaves of a display tree: an object's own vector content (a shape's or a sprite's
// drawing, a text) and bitmaps. They draw; the tree walk decides where, and the raster cache whether.
namespace rt::render {

/// Draws the own vector content of `o` (not its children) under `m` (the object's space to `cr`'s device
/// space), with `ct` over every colour; with `coverageOnly` everything painted is opaque (a mask).
void paintContent(cairo_t* cr, const DisplayObject& o, const Matrix& m, const ColorTransform& ct,
                  bool coverageOnly);

/// Draws a text field's lines in its own space on `cr`: clipped to its box, from its first visible line.
void paintText(cairo_t* cr, const TextField& text, const ColorTransform& ct, bool coverageOnly);

/// Draws bitmaps, keeping the colour-transformed pixels of a tinted one while its data and transform stay,
/// and the scaled pixels of a smoothed one shown at a steady scale.
class BitmapPainter {
  public:
    BitmapPainter();
    ~BitmapPainter();
    BitmapPainter(const BitmapPainter&) = delete;
    BitmapPainter& operator=(const BitmapPainter&) = delete;

    /// Draws `bitmap` under `m`; `frame` marks the tinted pixels it used as fresh.
    void paint(cairo_t* cr, const Bitmap& bitmap, const Matrix& m, const ColorTransform& ct,
               bool coverageOnly, std::uint64_t frame);
    /// Drops tinted pixels whose data is gone or that were not used for `unusedFor` frames.
    void evict(std::uint64_t frame, std::uint64_t unusedFor);
    void clear();

  private:
    struct Tinted;
    struct Scaled;
    std::unordered_map<const BitmapData*, std::unique_ptr<Tinted>> tinted_;
    std::unordered_map<const BitmapData*, std::unique_ptr<Scaled>> scaled_;
};

}  // namespace rt::render
