/*
 * Registers the score pop-ups and a pulsing dot. A pop-up is a single title drawn once, and
 * popUpAt() animates it by moving, scaling and fading that child on each frame, so no glyphs are
 * redrawn. The dot works the other way: paintBlink() paints new art for every frame of its loop.
 */
#include "assets/play/Effects.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "assets/kit/Text.hpp"
#include "runtime/registry/ClipBuilder.hpp"

namespace assets::play {
namespace {

using rt::Graphics;

// Fast at first and at rest by the end: 0.5 gives 0.75. It expects t from 0 to 1, since beyond 1
// the result falls again.
double easeOut(double t) {
    return 1 - (1 - t) * (1 - t);
}

// Where a pop-up's words stand on `frame` of `frames`: a quick swell, a rise that slows, a fade at the
// end that leaves nothing on the last frame.
rt::Placement popUpAt(int frame, int frames) {
    // Runs from 0 on frame 1 to exactly 1 on the last frame, so frames must be at least 2 to avoid
    // dividing by zero.
    const double t = (frame - 1) / double(frames - 1);
    constexpr double kSwell[] = {0.7, 1.05, 1.25, 1.18, 1.08};
    rt::Placement p;
    p.y = -kPopUpRise * easeOut(t);
    // The table covers frames 1 to 5, peaking at 1.25 on frame 3, whatever the clip's length; the
    // frame test also guards the index.
    p.scaleX = p.scaleY = frame <= 5 ? kSwell[frame - 1] : 1;
    // Full until t is 0.55, half at 0.775, zero at 1. The max stops rounding from giving a
    // negative alpha.
    p.alpha = t < 0.55 ? 1 : std::max(0.0, 1 - (t - 0.55) / 0.45);
    return p;
}

void addPopUp(rt::AssetLibrary& library, const std::string& linkage, const std::string& words, int frames,
              double size, kit::Rgb colour, kit::Rgb outline) {
    rt::ClipBuilder b(frames);
    // The factory captures copies, as it can be called after this function's reference arguments
    // are gone.
    b.child(
         "words", [=] { return kit::title(words, size, colour, true, 2.5, outline); }, 1, frames,
         [frames](int frame) { return popUpAt(frame, frames); })
        .stopOnLastFrame();
    library.addClip(linkage, b.build());
}

// One blink of a glowing dot, brightest on frame 1, dimmest half-way through the loop.
void paintBlink(Graphics& g, int frame) {
    // Divides by the frame count, not one less, so the last frame doesn't repeat the first. Light
    // is 1 on frame 1, 0 on frame 7 and 0.93 on frame 12, which leads smoothly back to 1.
    const double phase = 2 * M_PI * (frame - 1) / kBlinkFrames, light = 0.5 + 0.5 * std::cos(phase);
    const double halo = 12 + 3 * light;
    g.beginGradientFill(Graphics::GradientType::Radial, {0xFFF8E1, 0xFFD54F, 0xFF8F00},
                        {0.75 + 0.25 * light, 0.35 + 0.45 * light, 0}, {0, 110, 255},
                        Graphics::gradientBox(2 * halo, 2 * halo, 0, -halo, -halo));
    g.drawCircle(0, 0, halo);
    g.endFill();
    const double core = 4 + 2 * light;
    g.beginGradientFill(Graphics::GradientType::Radial, {0xFFFFFF, 0xFFF59D}, {1, 0.9}, {0, 255},
                        Graphics::gradientBox(2 * core, 2 * core, 0, -core, -core));
    g.drawCircle(0, 0, core);
    g.endFill();
}

}  // namespace

void registerEffects(rt::AssetLibrary& library) {
    addPopUp(library, "PlusScore", "+100", kPlusScoreFrames, 18, kit::ui::kTitle, kit::ui::kOutline);
    addPopUp(library, "ComboScore", "Combo +100", kBonusLabelFrames, 20, 0xFFFFFF, 0x4A148C);
    addPopUp(library, "ChainScore", "Chain +100", kBonusLabelFrames, 20, kit::ui::kTitle, 0xB71C1C);
    addPopUp(library, "GapShotScore", "Gap shot!", kBonusLabelFrames, 22, 0xB2EBF2, 0x01579B);

    rt::ClipBuilder blink(kBlinkFrames);
    blink.art(paintBlink);
    library.addClip("BlinkBall2", blink.build());
}

}  // namespace assets::play
