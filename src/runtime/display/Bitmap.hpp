#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/display/DisplayObject.hpp"

namespace rt {

/// Pixels in premultiplied ARGB32 (Cairo's layout), `width * height` of them, row by row.
class BitmapData {
  public:
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillColor = 0xffffffff);

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] bool transparent() const { return transparent_; }
    [[nodiscard]] Rectangle rect() const { return {0, 0, double(width_), double(height_)}; }

    /// Unpremultiplied 0xAARRGGBB at a pixel (0 outside).
    [[nodiscard]] std::uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, std::uint32_t argb);
    void fillRect(const Rectangle& r, std::uint32_t argb);
    /// Renders `source` and its subtree, with `matrix` from the source's space to these pixels.
    void draw(const DisplayObject& source, const Matrix& matrix = {});
    /// As draw(), and on pixels untouched since they were made keeps `source` (which must not change after)
    /// so that the picture can be drawn again, sharp, at the scale it is shown at.
    void drawKept(std::shared_ptr<const DisplayObject> source, const Matrix& matrix = {});
    /// Whether the pixels are still just what drawKept drew, so redrawScaled can draw them larger.
    [[nodiscard]] bool redrawable() const { return kept_ && keptVersion_ == version_; }
    /// Draws the kept picture at (sx, sy) times its size, as a fresh bake at that size would be, into `out`:
    /// premultiplied ARGB32 pixels, `outWidth` by `outHeight`, `outStride` bytes a row. False (nothing
    /// drawn) when not redrawable().
    bool redrawScaled(std::uint32_t* out, int outWidth, int outHeight, int outStride, double sx,
                      double sy) const;
    /// Frees the pixels; the object then has 0 by 0 size.
    void dispose();

    [[nodiscard]] std::uint32_t* pixels() { return pixels_.data(); }
    [[nodiscard]] const std::uint32_t* pixels() const { return pixels_.data(); }
    [[nodiscard]] int stride() const { return width_ * 4; }
    [[nodiscard]] std::uint64_t version() const { return version_; }
    void touch() { ++version_; }  ///< call after writing through pixels()

  private:
    int width_, height_;
    bool transparent_;
    std::vector<std::uint32_t> pixels_;
    std::uint64_t version_ = 1;
    std::uint32_t fillColor_;
    std::uint64_t freshVersion_ = 0;
    std::shared_ptr<const DisplayObject> kept_;
    Matrix keptMatrix_;
    std::uint64_t keptVersion_ = 0;
};

/// Shows a BitmapData (shared: many bitmaps may show one data).
class Bitmap : public DisplayObject {
  public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = false);

    [[nodiscard]] const std::shared_ptr<BitmapData>& bitmapData() const { return data_; }
    void setBitmapData(std::shared_ptr<BitmapData> data);
    [[nodiscard]] bool smoothing() const { return smoothing_; }
    void setSmoothing(bool v) { smoothing_ = v; }

    [[nodiscard]] std::uint64_t contentVersion() const override;
    [[nodiscard]] Rectangle contentBounds() const override;

  private:
    std::shared_ptr<BitmapData> data_;
    bool smoothing_ = false;
    std::uint64_t swaps_ = 0;
};

}  // namespace rt
