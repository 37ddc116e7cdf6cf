#include "assets/play/Shooter.hpp"

#include <cmath>

#include "assets/kit/Paint.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/registry/ClipBuilder.hpp"

namespace assets::play {
namespace {

using rt::Graphics;

// The turret turns with the aim, so its shading is symmetric about its own axis and its centre: it must
// look lit from above in every direction it faces.
constexpr kit::Rgb kBrass = 0xE0B252, kBrassDark = 0x8A5A1C, kBrassLight = 0xFFF1B8;
constexpr kit::Rgb kTeal = 0x26A69A, kTealDark = 0x00574B, kTealLight = 0x9BEADF;
constexpr double kBodyRadius = 26;

// A gradient across the barrel (along y), light down its middle.
rt::Matrix acrossBox(double x, double halfWidth, double length) {
    return {0, 2 * halfWidth / 1638.4, length / 1638.4, 0, x + length / 2, 0};
}

void socket(Graphics& g, rt::Point at, double r) {
    g.beginFill(kBrassDark);
    g.drawCircle(at.x, at.y, r + 3.5);
    g.endFill();
    g.beginGradientFill(
        Graphics::GradientType::Radial, {kBrassLight, kBrass, kBrassDark}, {1, 1, 1}, {0, 150, 255},
        Graphics::gradientBox(2 * (r + 2.5), 2 * (r + 2.5), 0, at.x - r - 2.5, at.y - r - 2.5));
    g.drawCircle(at.x, at.y, r + 2.5);
    g.endFill();
    g.beginGradientFill(Graphics::GradientType::Radial, {0x0B1A1A, 0x123333, 0x1E4A47}, {1, 1, 1},
                        {0, 170, 255}, Graphics::gradientBox(2 * r, 2 * r, 0, at.x - r, at.y - r));
    g.drawCircle(at.x, at.y, r);
    g.endFill();
}

void paintTurret(Graphics& g) {
    // A soft halo of shadow all round, so it sits on the ground whichever way it turns.
    kit::softShadow(g, 0, 0, kBodyRadius + 4, 8, 0.35);
    kit::softShadow(g, -40, 0, 19, 6, 0.25);

    // The barrel: a trough from the body to the muzzle, wide enough for a ball.
    const double half = 18, from = -kMuzzleReach, length = kMuzzleReach - 12;
    g.beginFill(kTealDark);
    g.drawRoundRect(from - 1, -half - 1.5, length + 2, 2 * half + 3, 20, 20);
    g.endFill();
    g.beginGradientFill(Graphics::GradientType::Linear, {kTealDark, kTeal, kTealLight, kTeal, kTealDark},
                        {1, 1, 1, 1, 1}, {0, 60, 128, 196, 255}, acrossBox(from, half, length));
    g.drawRoundRect(from, -half, length, 2 * half, 18, 18);
    g.endFill();
    // Brass bands at the muzzle.
    for (double x : {from, from + 5.5}) {
        g.beginGradientFill(Graphics::GradientType::Linear,
                            {kBrassDark, kBrass, kBrassLight, kBrass, kBrassDark}, {1, 1, 1, 1, 1},
                            {0, 60, 128, 196, 255}, acrossBox(x, half + 2, 5));
        g.drawRoundRect(x, -half - 2, 5, 2 * half + 4, 4, 4);
        g.endFill();
    }
    // The body: a teal dome in a brass ring with rivets.
    g.beginFill(kBrassDark);
    g.drawCircle(0, 0, kBodyRadius + 1.5);
    g.endFill();
    g.beginGradientFill(
        Graphics::GradientType::Radial, {kBrassLight, kBrass, kBrassDark}, {1, 1, 1}, {0, 170, 255},
        Graphics::gradientBox(2 * kBodyRadius, 2 * kBodyRadius, 0, -kBodyRadius, -kBodyRadius));
    g.drawCircle(0, 0, kBodyRadius);
    g.endFill();
    const double dome = kBodyRadius - 5;
    g.beginGradientFill(Graphics::GradientType::Radial, {kTealLight, kTeal, kTealDark}, {1, 1, 1},
                        {0, 120, 255}, Graphics::gradientBox(2 * dome, 2 * dome, 0, -dome, -dome));
    g.drawCircle(0, 0, dome);
    g.endFill();
    for (int i = 0; i < 12; ++i) {
        const double a = (i + 0.5) * M_PI / 6, rr = kBodyRadius - 2.5;
        g.beginFill(kBrassLight, 0.9);
        g.drawCircle(std::cos(a) * rr, std::sin(a) * rr, 1.2);
        g.endFill();
    }
    socket(g, kLoadedWindow, kLoadedWindowRadius);
    socket(g, kNextWindow, kNextWindowRadius);
}

std::shared_ptr<rt::DisplayObject> window(double r) {
    auto clip = std::make_shared<rt::MovieClip>();
    clip->graphics().beginFill(0x00FF00);
    clip->graphics().drawCircle(0, 0, r);
    clip->graphics().endFill();
    return clip;
}

}  // namespace

void registerShooter(rt::AssetLibrary& library) {
    rt::ClipBuilder b(1);
    b.art([](Graphics& g, int) { paintTurret(g); })
        .child("currentmask", [] { return window(kLoadedWindowRadius); }, {kLoadedWindow.x, kLoadedWindow.y})
        .child("nextmask", [] { return window(kNextWindowRadius); }, {kNextWindow.x, kNextWindow.y});
    library.addClip("Shooter", b.build());
}

}  // namespace assets::play
