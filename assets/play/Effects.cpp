#include "assets/play/Effects.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "assets/kit/Text.hpp"
#include "runtime/registry/ClipBuilder.hpp"

namespace assets::play {
namespace {

using rt::Graphics;

// How a pop-up moves: its swell over the first frames, then a rise that slows, and a fade at the end
// that leaves nothing on the last frame.
struct PopUpMotion {
    std::vector<double> swell;  // the scale of the first frames; 1 after them
    double fadeFrom;            // the share of the life after which the words fade out
    double ease;                // the power of the ease out: higher rises faster at first
};
const PopUpMotion kBonusMotion{{0.7, 1.05, 1.25, 1.18, 1.08}, 0.55, 2};
// The bonus run puts one "+100" per ball along the rail, a frame apart: each swells less and fades
// sooner, so that the run reads as a rising trail rather than a pile.
const PopUpMotion kRunMotion{{0.8, 1.06}, 0.25, 4};

rt::Placement popUpAt(int frame, int frames, const PopUpMotion& motion) {
    const double t = (frame - 1) / double(frames - 1);
    rt::Placement p;
    p.y = -kPopUpRise * (1 - std::pow(1 - t, motion.ease));
    const auto index = static_cast<std::size_t>(frame - 1);
    p.scaleX = p.scaleY = index < motion.swell.size() ? motion.swell[index] : 1;
    p.alpha = t < motion.fadeFrom ? 1 : std::max(0.0, 1 - (t - motion.fadeFrom) / (1 - motion.fadeFrom));
    return p;
}

void addPopUp(rt::AssetLibrary& library, const std::string& linkage, const std::string& words, int frames,
              double size, kit::Rgb colour, kit::Rgb outline, const PopUpMotion& motion = kBonusMotion) {
    rt::ClipBuilder b(frames);
    b.child(
         "words", [=] { return kit::title(words, size, colour, true, 2.5, outline); }, 1, frames,
         [frames, motion](int frame) { return popUpAt(frame, frames, motion); })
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
    addPopUp(library, "PlusScore", "+100", kPlusScoreFrames, 11, kit::ui::kTitle, kit::ui::kOutline,
             kRunMotion);
    addPopUp(library, "ComboScore", "Combo +100", kBonusLabelFrames, 20, 0xFFFFFF, 0x4A148C);
    addPopUp(library, "ChainScore", "Chain +100", kBonusLabelFrames, 20, kit::ui::kTitle, 0xB71C1C);
    addPopUp(library, "GapShotScore", "Gap shot!", kBonusLabelFrames, 22, 0xB2EBF2, 0x01579B);

    rt::ClipBuilder blink(kBlinkFrames);
    blink.art(paintBlink);
    library.addClip("BlinkBall2", blink.build());
}

}  // namespace assets::play
