#include "assets/play/Balls.hpp"

#include <cmath>
#include <string>

#include "assets/kit/Paint.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/registry/ClipBuilder.hpp"

namespace assets::play {
namespace {

using kit::BallColour;
using rt::Graphics;

constexpr double R = kBallRadius;

double easeOut(double t) {
    return 1 - (1 - t) * (1 - t);
}

// The slow-down bubble at `t` (0 just begun, 1 grown): a soap-film sphere closing over the ball.
void paintBubble(Graphics& g, double t) {
    const double r = R * (0.55 + 0.7 * easeOut(t));
    const double a = 0.35 + 0.65 * t;
    g.beginGradientFill(Graphics::GradientType::Radial, {0x80F0FF, 0x4DD0E1, 0x00B8D4},
                        {0.08 * a, 0.22 * a, 0.6 * a}, {0, 170, 255},
                        Graphics::gradientBox(2 * r, 2 * r, 0, -r, -r));
    g.drawCircle(0, 0, r);
    g.endFill();
    g.lineStyle(1.4, 0xB2EBF2, 0.9 * a);
    g.drawCircle(0, 0, r - 0.7);
    g.lineStyle();
    // Film highlights: a bright arc up-left and a small glint down-right.
    g.lineStyle(std::max(1.0, r * 0.12), 0xFFFFFF, 0.75 * a);
    kit::arcPath(g, 0, 0, r * 0.78, 195, 250, false);
    g.lineStyle();
    g.beginFill(0xFFFFFF, 0.6 * a);
    g.drawCircle(r * 0.5, r * 0.48, r * 0.07);
    g.endFill();
}

// The bomb at `t` (0 marked, 1 ready): a dark iron sphere that keeps a belt of the ball's colour, a
// brass fuse cap up-right with a curled fuse, and heat rising at the rim as it gets ready.
void paintBomb(Graphics& g, const BallColour& c, double t) {
    kit::paintSphere(g, 0, 0, R, kit::mix(0x9EA3B0, c.base, 0.2), kit::mix(0x2B2D36, c.base, 0.15), 0x050508);
    // The belt round the equator, seen a little from above: between two elliptic arcs, closed along the
    // sphere's outline.
    const double top = -2.5, bottom = 3.5, ry = R * 0.34;
    const double topHalf = std::sqrt(R * R - top * top) - 0.4,
                 bottomHalf = std::sqrt(R * R - bottom * bottom) - 0.4;
    g.beginFill(c.base);
    kit::ellipseArcPath(g, 0, top, topHalf, ry, 180, 0, false);
    kit::ellipseArcPath(g, 0, bottom, bottomHalf, ry, 0, 180, true);
    g.endFill();
    g.beginFill(c.light, 0.75);
    kit::ellipseArcPath(g, 0, top, topHalf, ry, 165, 110, false);
    kit::ellipseArcPath(g, 0, top + 1.6, topHalf - 0.5, ry, 110, 165, true);
    g.endFill();
    g.beginFill(c.shade, 0.6);
    kit::ellipseArcPath(g, 0, bottom, bottomHalf, ry, 10, 80, false);
    kit::ellipseArcPath(g, 0, bottom - 1.4, bottomHalf - 0.3, ry, 80, 10, true);
    g.endFill();
    // Heat: an orange glow creeping in at the rim.
    if (t > 0) {
        g.beginGradientFill(Graphics::GradientType::Radial, {0xFF6D00, 0xFF6D00}, {0, 0.45 * t}, {150, 255},
                            Graphics::gradientBox(2 * R, 2 * R, 0, -R, -R));
        g.drawCircle(0, 0, R);
        g.endFill();
    }
    // Fuse cap and fuse.
    const double capX = R * 0.5, capY = -R * 0.78;
    g.beginFill(0x8D6E63);
    kit::ellipsePath(g, capX, capY, 4.2, 2.8, 35);
    g.endFill();
    g.beginFill(0xD7B46A);
    kit::ellipsePath(g, capX - 0.4, capY - 0.6, 3.2, 2, 35);
    g.endFill();
    g.lineStyle(1.8, 0x5D4037, 1);
    g.moveTo(capX + 0.5, capY - 1);
    g.curveTo(capX + 3, capY - 6, capX + 6.5, capY - 5.5);
    g.lineStyle(0.8, 0xBCAAA4, 0.8);
    g.moveTo(capX + 0.2, capY - 1.4);
    g.curveTo(capX + 2.6, capY - 6, capX + 6, capY - 6);
    g.lineStyle();
}

constexpr double kSparkX = R * 0.5 + 6.5, kSparkY = -R * 0.78 - 5.5;
constexpr int kSparkFrames = 8;  // one flicker in 8 frames: under 4 a second

// The lit fuse: a glowing spark that swells and shrinks once every eight frames, its rays turning.
rt::ClipDefinitionPtr sparkDefinition() {
    static const rt::ClipDefinitionPtr definition = [] {
        rt::ClipBuilder b(kSparkFrames);
        b.className("BombSpark").art([](Graphics& g, int frame) {
            const double phase = 2 * M_PI * (frame - 1) / kSparkFrames;
            const double swell = 0.5 + 0.5 * std::cos(phase);  // 1 on frame 1
            const double glow = 4.5 + 2.5 * swell;
            g.beginGradientFill(Graphics::GradientType::Radial, {0xFFF59D, 0xFFB300, 0xFF6D00},
                                {0.95, 0.55, 0}, {0, 90, 255},
                                Graphics::gradientBox(2 * glow, 2 * glow, 0, -glow, -glow));
            g.drawCircle(0, 0, glow);
            g.endFill();
            const double turn = phase / 2;
            g.lineStyle(1, 0xFFFDE7, 0.9);
            for (int i = 0; i < 4; ++i) {
                const double a = turn + i * M_PI / 4 * 2, reach = 3 + 2.5 * swell + (i % 2) * 1.5;
                g.moveTo(std::cos(a) * 1.2, std::sin(a) * 1.2);
                g.lineTo(std::cos(a) * reach, std::sin(a) * reach);
            }
            g.lineStyle();
            g.beginFill(0xFFFFFF);
            g.drawCircle(0, 0, 1.2 + 0.6 * swell);
            g.endFill();
        });
        return std::make_shared<const rt::ClipDefinition>(b.build());
    }();
    return definition;
}

rt::ClipDefinition ballClip(const BallColour& colour) {
    rt::ClipBuilder b(kBallFrames);
    b.art(1, kBubbleLastFrame, [&colour](Graphics& g, int) { kit::paintBall(g, 0, 0, R, colour); })
        .art(2, kBubbleLastFrame,
             [](Graphics& g, int frame) { paintBubble(g, (frame - 2) / double(kBubbleLastFrame - 2)); })
        .art(kBombFirstFrame, kBallFrames,
             [&colour](Graphics& g, int frame) {
                 paintBomb(g, colour, (frame - kBombFirstFrame) / double(kBallFrames - kBombFirstFrame));
             })
        .child(
            "spark", [] { return std::make_shared<rt::MovieClip>(sparkDefinition()); }, kBombFirstFrame,
            kBallFrames, rt::Placement{kSparkX, kSparkY})
        .stopAt(1);
    return b.build();
}

// A small fixed scatter, the same in every run: the burst must not draw from either random stream.
double jitter(int i, int salt) {
    const double v = std::sin(i * 12.9898 + salt * 78.233) * 43758.5453;
    return v - std::floor(v);
}

// The burst at `t` (0 first frame, 1 last): a flash, a ring in the ball's colour that widens and thins,
// and glossy fragments of the ball flying out, shrinking and fading.
void paintExplosion(Graphics& g, const BallColour& c, double t) {
    const double e = easeOut(t);
    if (t < 0.35) {
        const double f = 1 - t / 0.35, r = R * (1 + 0.5 * t / 0.35);
        g.beginGradientFill(Graphics::GradientType::Radial, {0xFFFFFF, kit::lighter(c.light, 0.4), c.base},
                            {f, 0.85 * f, 0}, {0, 100, 255}, Graphics::gradientBox(2 * r, 2 * r, 0, -r, -r));
        g.drawCircle(0, 0, r);
        g.endFill();
    }
    const double ring = R * (0.9 + 0.8 * e), width = std::max(0.8, 5.5 * (1 - e));
    const double ringFade = std::max(0.0, 1 - t / 0.85);
    g.lineStyle(width + 4, c.base, 0.55 * ringFade);
    g.drawCircle(0, 0, ring);
    g.lineStyle(width, kit::mix(c.base, c.light, 0.6), ringFade);
    g.drawCircle(0, 0, ring);
    g.lineStyle();
    constexpr int kFragments = 10;
    const double fade = t < 0.45 ? 1 : std::max(0.0, 1 - (t - 0.45) / 0.55);
    for (int i = 0; i < kFragments; ++i) {
        const double angle = (i + 0.35 * jitter(i, 1)) * 2 * M_PI / kFragments;
        const double dist = R * (0.3 + (1.5 + 1.2 * jitter(i, 2)) * e);
        const double size = (2.4 + 1.8 * jitter(i, 3)) * (1 - 0.55 * t);
        const double x = std::cos(angle) * dist, y = std::sin(angle) * dist + 4 * t * t;  // a little fall
        if (fade <= 0) continue;
        g.beginFill(c.shade, 0.5 * fade);
        g.drawCircle(x + 0.4, y + 0.6, size);
        g.endFill();
        g.beginFill(i % 3 == 0 ? c.light : c.base, fade);
        g.drawCircle(x, y, size);
        g.endFill();
        g.beginFill(0xFFFFFF, 0.8 * fade);
        g.drawCircle(x - size * 0.35, y - size * 0.35, size * 0.35);
        g.endFill();
    }
    // Sparkles between the fragments, bright early.
    if (t < 0.7) {
        for (int i = 0; i < 6; ++i) {
            const double angle = (i + 0.5 + jitter(i, 5) * 0.5) * 2 * M_PI / 6;
            const double dist = R * (0.5 + 1.8 * e * (0.7 + 0.3 * jitter(i, 6)));
            g.beginFill(0xFFFFFF, 0.9 * (1 - t / 0.7));
            g.drawCircle(std::cos(angle) * dist, std::sin(angle) * dist, 1.4);
            g.endFill();
        }
    }
}

rt::ClipDefinition explosionClip(const BallColour& colour) {
    rt::ClipBuilder b(kExplosionFrames);
    b.art([&colour](Graphics& g, int frame) {
         paintExplosion(g, colour, (frame - 1) / double(kExplosionFrames - 1));
     }).stopOnLastFrame();
    return b.build();
}

}  // namespace

void registerBalls(rt::AssetLibrary& library) {
    for (const BallColour& colour : kit::ballColours()) {
        const std::string name(colour.name);
        library.addClip(name, ballClip(colour));
        library.addClip("Explosion" + name, explosionClip(colour));
    }
}

}  // namespace assets::play
