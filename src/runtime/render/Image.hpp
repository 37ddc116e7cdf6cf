#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "runtime/display/Stage.hpp"

namespace rt {

/// A picture in Cairo's premultiplied ARGB32 layout, by default the size of the stage.
class Image {
  public:
    explicit Image(int width = Stage::kWidth, int height = Stage::kHeight);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] cairo_surface_t* surface() const { return surface_; }
    [[nodiscard]] int stride() const;
    /// Row `y` of premultiplied pixels; call `surface()`'s flush first if Cairo drew into it.
    [[nodiscard]] const std::uint32_t* row(int y) const;

    /// Unpremultiplied 0xAARRGGBB at a pixel; 0 outside the picture.
    [[nodiscard]] std::uint32_t pixel(int x, int y) const;
    /// Sets every pixel to an unpremultiplied 0xAARRGGBB colour.
    void fill(std::uint32_t argb);
    /// Writes a PNG file; false when it could not be written.
    bool savePng(const std::string& path) const;

  private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
};

/// Unpremultiplies one ARGB32 pixel.
[[nodiscard]] std::uint32_t unpremultiply(std::uint32_t premultiplied);
/// Premultiplies one 0xAARRGGBB colour.
[[nodiscard]] std::uint32_t premultiply(std::uint32_t argb);

}  // namespace rt
