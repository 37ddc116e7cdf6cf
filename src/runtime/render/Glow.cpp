/*
 * Computes a glow on the processor from an image's alpha channel. applyGlow copies the alpha into
 * a float plane, blurs it with repeated boxPass calls along rows and columns, then mixes the glow
 * colour with the object pixel by pixel. As the blur works on that copy, the image can be
 * overwritten in place.
 */
#include "runtime/render/Glow.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace rt {
namespace {

// One box-blur pass along rows (step 1) or columns (step = width) of a float plane.
void boxPass(std::vector<float>& v, std::vector<float>& tmp, int width, int height, int radius, bool rows) {
    if (radius <= 0) return;
    int lines = rows ? height : width;
    int length = rows ? width : height;
    std::ptrdiff_t step = rows ? 1 : width;
    float scale = 1.0f / static_cast<float>(2 * radius + 1);
    tmp.resize(static_cast<std::size_t>(length));
    for (int line = 0; line < lines; ++line) {
        float* base = v.data() + (rows ? static_cast<std::ptrdiff_t>(line) * width : line);
        // The line is copied first, since the results overwrite the values the window still has to
        // subtract.
        for (int i = 0; i < length; ++i) tmp[static_cast<std::size_t>(i)] = base[i * step];
        float sum = 0;
        for (int i = 0; i <= std::min(radius, length - 1); ++i) sum += tmp[static_cast<std::size_t>(i)];
        for (int i = 0; i < length; ++i) {
            base[i * step] = sum * scale;
            int add = i + radius + 1, drop = i - radius;
            if (add < length) sum += tmp[static_cast<std::size_t>(add)];
            if (drop >= 0) sum -= tmp[static_cast<std::size_t>(drop)];
        }
    }
}

}  // namespace

// Half the blur, rounded down: 6 and 7 both give 3, and anything below 2 gives 0, which boxPass
// takes as no blur.
int glowRadius(double blur) {
    return blur > 0 ? static_cast<int>(std::min(blur, 255.0) / 2) : 0;
}

int glowPasses(int quality) {
    return std::clamp(quality, 1, 15);
}

void applyGlow(cairo_surface_t* image, const GlowFilter& f) {
    int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    int stride = cairo_image_surface_get_stride(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    if (!data || w <= 0 || h <= 0) return;
    auto pixel = [&](int x, int y) -> std::uint32_t& {
        return reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride)[x];
    };

    std::vector<float> plane(static_cast<std::size_t>(w) * h), tmp;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float a = static_cast<float>(pixel(x, y) >> 24) / 255.0f;
            // An inner glow spreads inwards from the empty area, so it blurs the inverse of the
            // alpha.
            plane[static_cast<std::size_t>(y) * w + x] = f.inner ? 1.0f - a : a;
        }
    const int rx = glowRadius(f.blurX), ry = glowRadius(f.blurY);
    for (int pass = 0; pass < glowPasses(f.quality); ++pass) {
        boxPass(plane, tmp, w, h, rx, true);
        boxPass(plane, tmp, w, h, ry, false);
    }

    float gr = static_cast<float>((f.color >> 16) & 0xff), gg = static_cast<float>((f.color >> 8) & 0xff),
          gb = static_cast<float>(f.color & 0xff);
    float strength = static_cast<float>(std::max(0.0, f.strength));
    float glowAlpha = static_cast<float>(std::clamp(f.alpha, 0.0, 1.0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t& p = pixel(x, y);
            float objA = static_cast<float>(p >> 24) / 255.0f;
            // Strength saturates before alpha scales it: 0.3 at strength 4 is capped at 1, and
            // alpha 0.5 then makes it 0.5.
            float g = std::min(1.0f, plane[static_cast<std::size_t>(y) * w + x] * strength) * glowAlpha;
            if (f.inner) g *= objA;
            // Premultiplied glow, then composed with the object: under it (outer) or over it (inner).
            float keep = f.knockout ? 0.0f : (f.inner ? 1.0f - g : 1.0f);
            float glowPart = f.inner ? 1.0f : 1.0f - objA;
            // A knockout drops the object, and mix then skips glowPart, so the outer glow is cut
            // out of the object's area here.
            if (f.knockout && !f.inner) g *= 1.0f - objA;
            // For an outer glow of 0.4 around an object alpha of 102 (0.4), the new alpha is 102 +
            // 255 * 0.4 * 0.6, about 163. mix reads `p`, so all four channels are computed before
            // `p` is written.
            auto mix = [&](int shift, float glowChannel) {
                float obj = static_cast<float>((p >> shift) & 0xff);
                float v = obj * keep + glowChannel * g * (f.knockout ? 1.0f : glowPart);
                return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L));
            };
            std::uint32_t a = mix(24, 255.0f), r = mix(16, gr), gch = mix(8, gg), b = mix(0, gb);
            // Premultiplied colour may not exceed alpha, and the channels are rounded separately.
            r = std::min(r, a);
            gch = std::min(gch, a);
            b = std::min(b, a);
            p = (a << 24) | (r << 16) | (gch << 8) | b;
        }
}

}  // namespace rt
