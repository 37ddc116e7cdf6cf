#include "assets/props/PropAssets.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assets {
namespace {

using rt::Graphics;

constexpr int kBlastFrames = 14;
constexpr double kBlastReach = 84;
constexpr int kAppleFrames = 45;
constexpr int kPopFrames = 12;

double easeOut(double t) {
    return 1 - (1 - t) * (1 - t);
}

// A radial gradient whose centre sits at (cx, cy) and reaches `radius`.
void radial(Graphics& g, double cx, double cy, double radius, std::vector<std::uint32_t> colors,
            std::vector<double> alphas, std::vector<double> ratios) {
    g.beginGradientFill(Graphics::GradientType::Radial, std::move(colors), std::move(alphas),
                        std::move(ratios),
                        Graphics::gradientBox(2 * radius, 2 * radius, 0, cx - radius, cy - radius));
}

// One side of the apple's outline from the top dimple round to the bottom one; `side` is 1 for the
// right half, -1 for the left.
void appleHalf(Graphics& g, double s, double side) {
    g.curveTo(side * 6 * s, -17 * s, side * 12 * s, -14 * s);
    g.curveTo(side * 18 * s, -10 * s, side * 17 * s, -1 * s);
    g.curveTo(side * 16 * s, 10 * s, side * 9 * s, 15 * s);
    g.curveTo(side * 5 * s, 18 * s, 0, 15 * s);
}

void appleOutline(Graphics& g, double s) {
    g.moveTo(0, -11 * s);
    appleHalf(g, s, 1);
    // Back up the left side, drawn from the bottom dimple to the top one.
    g.curveTo(-5 * s, 18 * s, -9 * s, 15 * s);
    g.curveTo(-16 * s, 10 * s, -17 * s, -1 * s);
    g.curveTo(-18 * s, -10 * s, -12 * s, -14 * s);
    g.curveTo(-6 * s, -17 * s, 0, -11 * s);
}

// The apple at scale `s` and opacity `a`, lit from the top left: a red body shading to a dark rim, a
// crisp highlight up-left, a faint reflection down-right, a brown stem and a green leaf.
void paintApple(Graphics& g, double s, double a) {
    radial(g, -6 * s, -7 * s, 26 * s, {0xFF8A80, 0xE53935, 0x8E1B17}, {a, a, a}, {0, 120, 255});
    appleOutline(g, s);
    g.endFill();

    g.lineStyle(1, 0x7A1612, 0.6 * a);
    appleOutline(g, s);
    g.lineStyle();

    g.beginFill(0xFFFFFF, 0.85 * a);
    g.drawEllipse(-12 * s, -11 * s, 7 * s, 5 * s);
    g.endFill();
    g.beginFill(0xFFFFFF, 0.25 * a);
    g.drawEllipse(4 * s, 7 * s, 7 * s, 3.5 * s);
    g.endFill();

    g.lineStyle(2.5 * s, 0x6D4C41, a);
    g.moveTo(0, -10 * s);
    g.curveTo(0, -15 * s, 2 * s, -19 * s);
    g.lineStyle();

    g.beginFill(0x43A047, a);
    g.moveTo(2 * s, -16 * s);
    g.curveTo(7 * s, -22 * s, 13 * s, -19 * s);
    g.curveTo(8 * s, -13 * s, 2 * s, -16 * s);
    g.endFill();
    g.lineStyle(1 * s, 0x2E7D32, a);
    g.moveTo(3 * s, -16 * s);
    g.lineTo(11 * s, -18.5 * s);
    g.lineStyle();
}

// A four-pointed glint of `size` at (x, y).
void glint(Graphics& g, double x, double y, double size, double alpha) {
    g.beginFill(0xFFFFFF, alpha);
    g.moveTo(x, y - size);
    g.curveTo(x, y, x + size, y);
    g.curveTo(x, y, x, y + size);
    g.curveTo(x, y, x - size, y);
    g.curveTo(x, y, x, y - size);
    g.endFill();
}

rt::ClipDefinition apple() {
    rt::ClipDefinition clip;
    clip.frames.resize(kAppleFrames);
    for (int f = 0; f < kAppleFrames; ++f) {
        Graphics& g = clip.frames[static_cast<std::size_t>(f)].art;
        paintApple(g, 1, 1);
        // The glint swells and fades over the highlight in the first eight frames of each pass.
        if (f < 8) {
            const double t = std::sin(M_PI * (f + 1) / 9.0);
            glint(g, -9, -9, 2 + 5 * t, 0.9 * t);
        }
    }
    return clip;
}

rt::ClipDefinition applePop() {
    rt::ClipDefinition clip;
    clip.frames.resize(kPopFrames);
    for (int f = 0; f < kPopFrames; ++f) {
        Graphics& g = clip.frames[static_cast<std::size_t>(f)].art;
        if (f < 3) {
            // The apple swells and a white flash rises over it before it bursts.
            const double t = f / 2.0;
            paintApple(g, 1 + 0.2 * t, 1);
            radial(g, 0, 0, 22, {0xFFFFFF, 0xFFFFFF}, {0.7 * t, 0}, {0, 255});
            g.drawCircle(0, 0, 22);
            g.endFill();
            continue;
        }
        const double t = (f - 3) / double(kPopFrames - 4);  // 0 .. 1 over the burst
        const double fade = 1 - t;
        if (f == 3) {
            radial(g, 0, 0, 26, {0xFFFFFF, 0xFFCDD2, 0xFFCDD2}, {1, 0.6, 0}, {0, 140, 255});
            g.drawCircle(0, 0, 26);
            g.endFill();
        }
        g.lineStyle(2 * fade + 0.5, 0xFFEBEE, 0.7 * fade);
        g.drawCircle(0, 0, 16 + 22 * easeOut(t));
        g.lineStyle();
        // Juice drops flying out and falling a little, each lit up-left.
        for (int i = 0; i < 12; ++i) {
            const double angle = 2 * M_PI * i / 12 + 0.35 * (i % 3);
            const double reach = 13 + (10 + 7 * (i % 3)) * easeOut(t);
            const double x = std::cos(angle) * reach;
            const double y = std::sin(angle) * reach + 12 * t * t;
            const double r = (5 - (i % 3)) * (1 - 0.55 * t);
            radial(g, x - r * 0.35, y - r * 0.35, r * 1.4, {0xFFCDD2, 0xE53935, 0xB71C1C}, {1, 1, 1},
                   {0, 110, 255});
            g.drawCircle(x, y, r);
            g.endFill();
            g.beginFill(0xFFFFFF, 0.8);
            g.drawCircle(x - r * 0.35, y - r * 0.4, r * 0.3);
            g.endFill();
        }
        // Two leaf bits tumbling up and away.
        for (int i = 0; i < 2; ++i) {
            const double side = i == 0 ? 1 : -1;
            const double x = side * (6 + 18 * easeOut(t));
            const double y = -18 - 10 * easeOut(t) + 14 * t * t;
            g.beginFill(0x43A047, std::min(1.0, 2 * fade));
            g.moveTo(x - 5, y);
            g.curveTo(x, y - 5 * side, x + 5, y);
            g.curveTo(x, y + 4 * side, x - 5, y);
            g.endFill();
        }
        if (t < 0.6) {
            const double s = std::sin(M_PI * t / 0.6);
            glint(g, -14, -12, 3 + 4 * s, s);
            glint(g, 15, -6, 2 + 3 * s, s);
        }
    }
    clip.frames.back().stop = true;
    return clip;
}

rt::ClipDefinition blast() {
    // Where the smoke puffs head and how big they grow: irregular, so the cloud does not look stamped.
    struct Puff {
        double angle, reach, size;
    };
    const Puff puffs[] = {{0.3, 52, 17}, {1.1, 44, 14}, {1.7, 58, 19}, {2.4, 40, 13}, {3.0, 55, 18},
                          {3.7, 47, 15}, {4.4, 60, 20}, {5.0, 42, 14}, {5.7, 50, 16}, {0.8, 26, 12}};
    rt::ClipDefinition clip;
    clip.frames.resize(kBlastFrames);
    for (int f = 0; f < kBlastFrames; ++f) {
        Graphics& g = clip.frames[static_cast<std::size_t>(f)].art;
        const double t = f / double(kBlastFrames - 1);  // 0 .. 1
        const double fade = 1 - t;

        // Smoke puffs billowing out and up, lit from the top left, from the fourth frame on.
        if (f >= 3) {
            const double s = (f - 3) / double(kBlastFrames - 4);
            for (const Puff& p : puffs) {
                const double reach = p.reach * (0.45 + 0.55 * easeOut(s));
                const double x = std::cos(p.angle) * reach;
                const double y = std::sin(p.angle) * reach - 12 * s;
                const double r = p.size * (0.6 + 0.6 * s);
                const double a = 0.75 * (1 - s * s);
                radial(g, x - r * 0.4, y - r * 0.4, r * 1.5, {0x9E9E9E, 0x5D4037, 0x3E2723}, {a, a, a},
                       {0, 150, 255});
                g.drawCircle(x, y, r);
                g.endFill();
            }
        }

        // The fireball: white-hot at first, then orange and red as it swells and burns out.
        const double fire = f < 3 ? 20 + 14 * f : 48 - 18 * (f - 3) / double(kBlastFrames - 4);
        const double heat = std::max(0.0, 1 - std::pow(t, 1.6));
        radial(g, -fire * 0.25, -fire * 0.25, fire * 1.25, {0xFFFFFF, 0xFFEB3B, 0xFF6D00, 0xC62828},
               {heat, heat, heat, 0}, {0, 60, 165, 255});
        g.drawCircle(0, 0, fire);
        g.endFill();

        // The shock ring running out to the blast's reach.
        const double ring = 18 + (kBlastReach - 18) * easeOut(t);
        g.lineStyle(8 * fade + 1, 0xFFE082, 0.4 * fade);
        g.drawCircle(0, 0, ring);
        g.lineStyle(2.5 * fade + 0.5, 0xFFFDE7, 0.95 * fade);
        g.drawCircle(0, 0, ring);
        g.lineStyle();

        // Sparks flying ahead of the fire.
        for (int i = 0; i < 12; ++i) {
            const double angle = 2 * M_PI * i / 12 + (i % 2) * 0.2;
            const double from = 14 + 60 * easeOut(t) * (0.8 + 0.2 * (i % 3));
            const double to = from + 10 * fade + 2;
            g.lineStyle(2.5, i % 2 ? 0xFFEB3B : 0xFFFFFF, fade);
            g.moveTo(std::cos(angle) * from, std::sin(angle) * from);
            g.lineTo(std::cos(angle) * to, std::sin(angle) * to);
        }
        g.lineStyle();
    }
    clip.frames.back().stop = true;
    return clip;
}

}  // namespace

void registerPropAssets(rt::AssetLibrary& library) {
    library.addClip("Bomb", blast());
    library.addClip("Apple", apple());
    library.addClip("AppleDispear", applePop());
}

}  // namespace assets
