/*
 * Converts colours between straight and premultiplied form and wraps one Cairo ARGB32 surface,
 * owned from constructor to destructor. `pixel` and `fill` flush Cairo before touching its memory,
 * while `row` leaves that to the caller; `fill` then marks the surface dirty so that Cairo notices
 * the direct writes.
 */
#include "runtime/render/Image.hpp"

#include <algorithm>

#include "runtime/base/Errors.hpp"

namespace rt {

std::uint32_t unpremultiply(std::uint32_t p) {
    std::uint32_t a = p >> 24;
    if (a == 0) return 0;
    if (a == 255) return p;
    // Adding half of alpha rounds to nearest: in 0x80400000 alpha is 128 and red 64, so (64 * 255
    // + 64) / 128 gives 128. The cap keeps a channel larger than its alpha from spilling into the
    // next one.
    auto ch = [&](int shift) { return std::min(255u, (((p >> shift) & 0xff) * 255 + a / 2) / a); };
    return (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

std::uint32_t premultiply(std::uint32_t c) {
    std::uint32_t a = c >> 24;
    if (a == 255) return c;
    auto ch = [&](int shift) { return (((c >> shift) & 0xff) * a + 127) / 255; };
    return (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

Image::Image(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_)) {
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        // The destructor does not run when a constructor throws, so the failed surface is released
        // here.
        cairo_surface_destroy(surface_);
        throw Error("cannot allocate a " + std::to_string(width) + "x" + std::to_string(height) + " picture");
    }
}

Image::~Image() {
    cairo_surface_destroy(surface_);
}

int Image::stride() const {
    return cairo_image_surface_get_stride(surface_);
}

const std::uint32_t* Image::row(int y) const {
    // The stride counts bytes, so the row offset is added before the cast to 32-bit pixels.
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface_) +
                                                  static_cast<std::ptrdiff_t>(y) * stride());
}

std::uint32_t Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    cairo_surface_flush(surface_);
    return unpremultiply(row(y)[x]);
}

void Image::fill(std::uint32_t argb) {
    cairo_surface_flush(surface_);
    std::uint32_t p = premultiply(argb);
    auto* data = cairo_image_surface_get_data(surface_);
    for (int y = 0; y < height_; ++y) {
        auto* r = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride());
        std::fill(r, r + width_, p);
    }
    cairo_surface_mark_dirty(surface_);
}

bool Image::savePng(const std::string& path) const {
    cairo_surface_flush(surface_);
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace rt
