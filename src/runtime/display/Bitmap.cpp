/*
 * Holds a buffer of premultiplied pixels that can be filled, edited one by one or painted through
 * Cairo from a display subtree, and the display node that shows it. The writing methods finish
 * with touch(), and that one counter does two jobs: the node mixes it into its content version,
 * and the buffer compares it with remembered values. The constructor remembers the count after its
 * fill, drawKept the count after its picture, so a later write is enough to stop redrawScaled from
 * repeating a picture the pixels no longer match.
 */
#include "runtime/display/Bitmap.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/base/Errors.hpp"
#include "runtime/render/Image.hpp"
#include "runtime/render/Renderer.hpp"

namespace rt {

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillColor)
    : width_(width), height_(height), transparent_(transparent), fillColor_(fillColor) {
    // The platform's own limits: at least one pixel, at most 8191 on a side and 16777215 in all.
    if (width <= 0 || height <= 0 || width > 8191 || height > 8191 ||
        static_cast<long long>(width) * height > 16777215) {
        throw ArgumentError("Error #2015: Invalid BitmapData.");
    }
    pixels_.assign(static_cast<std::size_t>(width) * height, 0);
    // The fill calls touch(), so the count goes from 1 to 2. It is remembered only after that, or
    // new pixels would already look written to and drawKept would not keep its source.
    fillRect(rect(), fillColor);
    freshVersion_ = version_;
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    std::uint32_t p = pixels_[static_cast<std::size_t>(y) * width_ + x];
    // Opaque data is stored with full alpha, where premultiplied and plain colours are equal, so
    // there is nothing to undo.
    return transparent_ ? unpremultiply(p) : (p | 0xff000000u);
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Alpha must be forced before premultiplying: 0x00ff0000 would otherwise be multiplied by zero
    // alpha and stored as black instead of red.
    if (!transparent_) argb |= 0xff000000u;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = premultiply(argb);
    touch();
}

void BitmapData::fillRect(const Rectangle& r, std::uint32_t argb) {
    if (!transparent_) argb |= 0xff000000u;
    std::uint32_t p = premultiply(argb);
    // Pixels whose top-left corner lies in the rectangle.
    int x0 = std::max(0, static_cast<int>(std::ceil(r.x))),
        y0 = std::max(0, static_cast<int>(std::ceil(r.y)));
    // Both edges round up, so the right and bottom ones are exclusive: x 0.5 with width 2 gives
    // ceil(0.5) = 1 to ceil(2.5) = 3, which fills columns 1 and 2.
    int x1 = std::min(width_, static_cast<int>(std::ceil(r.right())));
    int y1 = std::min(height_, static_cast<int>(std::ceil(r.bottom())));
    for (int y = y0; y < y1; ++y)
        std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + x0,
                  pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + x1, p);
    touch();
}

void BitmapData::draw(const DisplayObject& source, const Matrix& matrix) {
    if (pixels_.empty()) return;
    // The surface works directly on this memory without a copy, so pixels_ must not be resized
    // until the surface is destroyed.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixels_.data()),
        transparent_ ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width_, height_, stride());
    cairo_t* cr = cairo_create(surface);
    Renderer renderer;
    renderer.setCacheEnabled(false);
    renderer.renderSubtree(cr, source, matrix);
    cairo_destroy(cr);
    // Cairo may hold back drawing, so it is flushed before the memory is read directly below.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    // Cairo leaves the top byte of RGB24 pixels undefined, so full alpha is put back for readers
    // that take the buffer as ARGB.
    if (!transparent_)
        for (auto& p : pixels_) p |= 0xff000000u;
    touch();
}

void BitmapData::drawKept(std::shared_ptr<const DisplayObject> source, const Matrix& matrix) {
    if (!source) return;
    // This has to be read before draw(), which raises the count. After construction both are 2;
    // the draw makes it 3 and keptVersion_ becomes 3, and a later setPixel32 inside the picture
    // makes it 4, which ends redrawable().
    const bool fresh = version_ == freshVersion_;
    draw(*source, matrix);
    // A second picture over the first could not be repeated from one source, so the old one is
    // dropped even when the new one is not kept.
    kept_.reset();
    if (!fresh || pixels_.empty()) return;
    kept_ = std::move(source);
    keptMatrix_ = matrix;
    keptVersion_ = version_;
}

bool BitmapData::redrawScaled(std::uint32_t* out, int outWidth, int outHeight, int outStride, double sx,
                              double sy) const {
    if (!redrawable() || !out || outWidth <= 0 || outHeight <= 0) return false;
    // The same steps as the bake: the fill, then the picture over it, under the scale.
    std::uint32_t fill = fillColor_;
    if (!transparent_) fill |= 0xff000000u;
    const std::uint32_t p = premultiply(fill);
    for (int y = 0; y < outHeight; ++y) {
        // Rows are stepped in bytes because outStride may be larger than outWidth * 4.
        auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(out) +
                                                     static_cast<std::ptrdiff_t>(y) * outStride);
        std::fill(row, row + outWidth, p);
    }
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(out), transparent_ ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
        outWidth, outHeight, outStride);
    cairo_t* cr = cairo_create(surface);
    Renderer renderer;
    renderer.setCacheEnabled(false);
    // The kept matrix applies first and the scale after it, so offsets grow too: a picture placed
    // at x 5 lands at x 10 when sx is 2.
    renderer.renderSubtree(cr, *kept_, keptMatrix_.then(Matrix{sx, 0, 0, sy, 0, 0}));
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    if (!transparent_)
        for (int y = 0; y < outHeight; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(out) +
                                                         static_cast<std::ptrdiff_t>(y) * outStride);
            for (int x = 0; x < outWidth; ++x) row[x] |= 0xff000000u;
        }
    return true;
}

void BitmapData::dispose() {
    pixels_.clear();
    // Clearing a vector keeps its capacity; this asks for the memory itself to be given back.
    pixels_.shrink_to_fit();
    width_ = 0;
    height_ = 0;
    touch();
}

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, bool smoothing)
    : data_(std::move(data)), smoothing_(smoothing) {
    setClassName("Bitmap");
}

void Bitmap::setBitmapData(std::shared_ptr<BitmapData> data) {
    data_ = std::move(data);
    // Counted even when the same data is set again, which merely makes the content look changed
    // once more.
    ++swaps_;
}

std::uint64_t Bitmap::contentVersion() const {
    // The swap count sits above bit 40 so that exchanging one data for another of equal version
    // still shows: version 2 before the first swap gives 2, and version 2 after it gives 2^40 + 2.
    return (swaps_ << 40) ^ (data_ ? data_->version() : 0);
}

Rectangle Bitmap::contentBounds() const {
    if (!data_) return {};
    return {0, 0, double(data_->width()), double(data_->height())};
}

}  // namespace rt
