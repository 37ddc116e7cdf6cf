/*
 * Paints the strip along the top of a level and registers it as a one-frame clip with its live
 * parts as named children. The layout constants feed both paintBanner(), which draws the recesses,
 * and registerBanner(), which places the fields over them, so the two stay aligned when a constant
 * changes. The menu button and life icon definitions are built on first use and then shared
 * through static pointers. The score bar's definition is built during registration and kept alive
 * by the child factory that captures it.
 */
#include "assets/play/Banner.hpp"

#include <cmath>
#include <string>

#include "assets/kit/Button.hpp"
#include "assets/kit/Paint.hpp"
#include "assets/kit/Text.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/registry/ClipBuilder.hpp"

namespace assets::play {
namespace {

using rt::Graphics;
namespace ui = kit::ui;

constexpr double W = kBannerWidth, H = kBannerHeight;
constexpr double kTrim = 3;  // the gold line along the banner's lower edge

// Left edges and widths of the banner's parts, on the 4-unit grid.
constexpr double kMenuX = 8, kMenuW = 76, kMenuH = 26;
// The dividers in paintBanner() are plain numbers and don't follow these constants. The level slot
// spans 140 to 196 with a divider at 206, and the score slot spans 260 to 368 with one at 376;
// moving a group means moving its divider too.
constexpr double kLevelCaptionX = 96, kLevelSlotX = 140, kLevelSlotW = 56;
constexpr double kScoreCaptionX = 212, kScoreSlotX = 260, kScoreSlotW = 108;
constexpr double kLivesX = 384, kLifeGap = 24, kLifeRadius = 8;
// The goal star is drawn beyond this width: the bar ends at 668, the star's centre is at 680 and
// its tip reaches 689, still inside the 700 of the banner.
constexpr double kBarX = 464, kBarY = 10, kBarW = 204, kBarH = 16;
constexpr double kSlotY = 5, kSlotH = 26;

// Maps the 1638.4-unit gradient square onto a band as wide as the banner, turned a quarter so that
// the colours run downwards. With y 36 and h 6, the square's edge at -819.2 lands on 36 and the
// one at 819.2 on 42.
rt::Matrix vertical(double y, double h) {
    return {0, h / 1638.4, W / 1638.4, 0, W / 2, y + h / 2};
}

// A recess the numbers sit in: darker than the wood, with its shadow inside along the top.
void slot(Graphics& g, double x, double y, double w, double h) {
    g.beginFill(0x1B0F0B, 0.75);
    g.drawRoundRect(x, y, w, h, 12, 12);
    g.endFill();
    g.beginFill(0x000000, 0.35);
    g.drawRoundRect(x, y, w, 4, 4, 4);
    g.endFill();
    // A faint light line just under the recess reads as its lower lip. The half unit centres the
    // stroke on a pixel row: a slot ending at 31 gets its line from 31 to 32, clear of the gold
    // trim at 33.
    g.lineStyle(1, 0xFFFFFF, 0.12);
    g.moveTo(x + 6, y + h + 0.5);
    g.lineTo(x + w - 6, y + h + 0.5);
    g.lineStyle();
}

// Later shapes cover earlier ones, so the wood comes first, then grain and trim, then recesses and
// dividers. The shadow lies outside the nominal height, from 36 to 42, so the drawn art is taller
// than kBannerHeight.
void paintBanner(Graphics& g) {
    // Its shadow on the playfield below.
    g.beginGradientFill(Graphics::GradientType::Linear, {0, 0}, {0.4, 0}, {0, 255}, vertical(H, 6));
    g.drawRect(0, H, W, 6);
    g.endFill();
    g.beginGradientFill(Graphics::GradientType::Linear, {0x7B5446, ui::kBannerTop, ui::kBannerBottom},
                        {1, 1, 1}, {0, 60, 255}, vertical(0, H - kTrim));
    g.drawRect(0, 0, W, H - kTrim);
    g.endFill();
    // Wood grain: faint long streaks.
    for (int i = 0; i < 7; ++i) {
        // Seven streaks from 4 down to 29.2, light and dark in turn. The remainders of i vary the
        // bend, by -2, 0 or 2 units in the first half, so that neighbours don't run parallel.
        const double y = 4 + i * 4.2;
        g.lineStyle(1, i % 2 ? 0x000000 : 0xFFFFFF, 0.05);
        g.moveTo(0, y);
        g.curveTo(W * 0.3, y + (i % 3 - 1) * 2, W * 0.6, y);
        g.curveTo(W * 0.85, y - (i % 2) * 2, W, y + 1);
    }
    g.lineStyle();
    g.lineStyle(1, 0xFFFFFF, 0.25);
    g.moveTo(0, 0.5);
    g.lineTo(W, 0.5);
    g.lineStyle();
    g.beginGradientFill(Graphics::GradientType::Linear, {0xFFE082, 0xC8922E}, {1, 1}, {0, 255},
                        vertical(H - kTrim, kTrim));
    g.drawRect(0, H - kTrim, W, kTrim);
    g.endFill();

    slot(g, kLevelSlotX, kSlotY, kLevelSlotW, kSlotH);
    slot(g, kScoreSlotX, kSlotY, kScoreSlotW, kSlotH);
    slot(g, kLivesX - 4, kSlotY, 3 * kLifeGap + 4, kSlotH);
    // Dividers between the groups.
    for (double x : {90.0, 206.0, 376.0, 456.0}) {
        // A dark line with a light one a unit to its right looks like a groove cut in the wood.
        g.lineStyle(1, 0x000000, 0.3);
        g.moveTo(x, 6);
        g.lineTo(x, H - 7);
        g.lineStyle(1, 0xFFFFFF, 0.1);
        g.moveTo(x + 1, 6);
        g.lineTo(x + 1, H - 7);
    }
    g.lineStyle();
}

// The menu button: a pill, centred on its origin, with the word over it.
rt::ClipDefinitionPtr menuButtonDefinition() {
    static const rt::ClipDefinitionPtr definition = [] {
        const kit::ButtonStyle style{0xFFB74D, 0xEF6C00, 0x8C3A00};
        const kit::ButtonState states[] = {kit::ButtonState::Up, kit::ButtonState::Over,
                                           kit::ButtonState::Down};
        rt::ClipBuilder b(3);
        b.className("MenuButton")
            .art([&](Graphics& g, int frame) {
                // Frames count from 1 and the array from 0, so frame 1 is Up, 2 is Over and 3 is
                // Down. The order of states must match the frames.
                kit::paintPill(g, -kMenuW / 2, -kMenuH / 2, kMenuW, kMenuH, states[frame - 1], style);
            })
            .child(
                "label", [] { return kit::centredLabel("Menu", 14, 0xFFFFFF); }, 1, 3,
                [](int frame) {
                    rt::Placement p;
                    // The word drops two units on the pressed frame and grows by 4% on the hover
                    // frame, while the pill itself is repainted per state.
                    p.y = frame == 3 ? 2.5 : 0.5;
                    p.scaleX = p.scaleY = frame == 2 ? 1.04 : 1;
                    return p;
                });
        auto d = b.build();
        return std::make_shared<const rt::ClipDefinition>(std::move(d));
    }();
    return definition;
}

rt::ClipDefinitionPtr lifeDefinition() {
    static const rt::ClipDefinitionPtr definition = [] {
        rt::ClipBuilder b(2);
        b.className("LifeIcon").art([](Graphics& g, int frame) {
            if (frame == 1) {
                kit::paintBall(g, 0, 0, kLifeRadius, kit::ballColours()[0], {false, true});
            } else {
                kit::paintSphere(g, 0, 0, kLifeRadius - 0.5, 0x8D8D8D, 0x4E4444, 0x231A18, {false, true});
            }
        });
        auto d = b.build();
        return std::make_shared<const rt::ClipDefinition>(std::move(d));
    }();
    return definition;
}

std::shared_ptr<rt::DisplayObject> lives() {
    auto row = std::make_shared<rt::Sprite>();
    row->setMouseEnabled(false);
    row->setMouseChildren(false);
    for (int i = 0; i < 3; ++i) {
        auto life = std::make_shared<rt::MovieClip>(lifeDefinition());
        // The icon's two frames are states, not an animation. Without the stop it would play on
        // and flick between a life and a spent one.
        life->stop();
        life->setName("life" + std::to_string(i + 1));
        // Centres at 12, 36 and 60 within the row, which is placed at 384, so the icons stand at
        // 396, 420 and 444 inside the recess from 380 to 456.
        life->setX(kLifeRadius + 4 + i * kLifeGap);
        life->setY(H / 2 - 2);
        row->addChild(life);
    }
    return row;
}

// Adds a five-pointed star to the current path; the caller begins and ends the fill. Ten corners,
// 36 degrees apart from straight up, alternate between r and 0.45 r.
void star(Graphics& g, double cx, double cy, double r) {
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? r * 0.45 : r;
        if (i == 0)
            g.moveTo(cx + rr * std::cos(a), cy + rr * std::sin(a));
        else
            g.lineTo(cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    // Back to the first corner, which lies straight above the centre, to close the outline.
    g.lineTo(cx, cy - r);
}

// Frame `frame` of the score bar: full on frame 1, empty on the last, a glow and a lit star when full.
void paintScoreBar(Graphics& g, int frame) {
    // Counts down as frames go up: frame 1 gives 99/99, frame 34 gives 66/99 or two thirds, and
    // frame 100 gives 0.
    const double fill = (kScoreBarFrames - frame) / double(kScoreBarFrames - 1);
    const bool full = frame == 1;
    const double w = kBarW, h = kBarH;
    if (full) {
        // Three faint layers, the widest first. They overlap, so the glow is strongest next to the
        // bar and thins outwards to 6 units.
        for (int i = 3; i >= 1; --i) {
            g.beginFill(0xFFE57F, 0.12);
            g.drawRoundRect(-i * 2.0, -i * 2.0, w + i * 4.0, h + i * 4.0, h + i * 4.0, h + i * 4.0);
            g.endFill();
        }
    }
    g.beginFill(0x1B0F0B, 0.8);
    g.drawRoundRect(0, 0, w, h, h, h);
    g.endFill();
    g.beginFill(0x000000, 0.35);
    g.drawRoundRect(1, 1, w - 2, 5, 5, 5);
    g.endFill();
    const double inner = h - 4, length = (w - 4) * fill;
    // The last frame has length 0 and draws no fill at all, so an empty bar shows just its recess.
    if (length > 0.5) {
        // The inner height is 12, so any shorter fill is drawn 12 long. Frame 94 still shows its
        // true 12.1, while frames 95 to 99 all look the same.
        const double lw = std::max(length, inner);  // the rounded ends need at least their height
        const double x = 2, y = 2;
        const kit::Rgb top = full ? 0xFFF59D : 0xFFE082, mid = full ? 0xFFCA28 : 0xFFB300, low = 0xE65100;
        g.beginGradientFill(Graphics::GradientType::Linear, {top, mid, low}, {1, 1, 1}, {0, 110, 255},
                            rt::Matrix{0, inner / 1638.4, lw / 1638.4, 0, x + lw / 2, y + inner / 2});
        g.drawRoundRect(x, y, lw, inner, inner, inner);
        g.endFill();
        g.beginFill(0xFFFFFF, 0.45);
        g.drawRoundRect(x + 3, y + 1, std::max(0.0, lw - 6), inner * 0.35, inner * 0.35, inner * 0.35);
        g.endFill();
    }
    // The goal star at the bar's end.
    const double sx = w + 12, sy = h / 2;
    // Three stars make one: a shadow shifted down-right, the body, then a small highlight shifted
    // up-left. Only frame 1 gives the body its gold and the highlight its full strength.
    g.beginFill(0x000000, 0.3);
    star(g, sx + 1, sy + 1.5, 9);
    g.endFill();
    g.beginFill(full ? 0xFFD54F : 0x8D6E63);
    star(g, sx, sy, 9);
    g.endFill();
    g.beginFill(0xFFFFFF, full ? 0.6 : 0.2);
    star(g, sx - 1, sy - 1.5, 4);
    g.endFill();
}

}  // namespace

void registerBanner(rt::AssetLibrary& library) {
    rt::ClipBuilder bar(kScoreBarFrames);
    bar.className("ScoreBar").art(paintScoreBar).stopAt(1);
    auto barDefinition = std::make_shared<const rt::ClipDefinition>(bar.build());

    rt::ClipBuilder b(1);
    // Children are placed in banner coordinates. The button is centred on its own origin, so it is
    // placed by its middle, (46, 16), and covers 8 to 84 across; the captions and fields are
    // placed by their top-left.
    b.art([](Graphics& g, int) { paintBanner(g); })
        .child("btn_mainmenu", [] { return kit::hoverButton(menuButtonDefinition()); },
               {kMenuX + kMenuW / 2, H / 2 - 2})
        .child("", [] { return kit::label("Level", 13, 0xFFE0B2); }, {kLevelCaptionX, 9})
        .child("txt_level",
               [] {
                   return kit::titleField(kLevelSlotW, kSlotH,
                                          kit::titleFormat(18, ui::kTitle, kit::Align::Center));
               },
               {kLevelSlotX, kSlotY})
        .child("", [] { return kit::label("Score", 13, 0xFFE0B2); }, {kScoreCaptionX, 9})
        .child("txt_score",
               [] {
                   // The box is 8 narrower than its recess, so right-aligned digits stop short of
                   // the edge: the box ends at 360, the recess at 368.
                   return kit::titleField(kScoreSlotW - 8, kSlotH,
                                          kit::titleFormat(18, 0xFFFFFF, kit::Align::Right));
               },
               {kScoreSlotX, kSlotY})
        .child("con_lifes", lives, {kLivesX, 0})
        .child("scoreMax",
               [barDefinition] {
                   auto clip = std::make_shared<rt::MovieClip>(barDefinition);
                   clip->stop();
                   return clip;
               },
               {kBarX, kBarY});
    library.addClip("RV_ingame_banner", b.build());
}

}  // namespace assets::play
