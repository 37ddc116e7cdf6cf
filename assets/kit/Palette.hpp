#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace assets::kit {

/// A colour as 0xRRGGBB.
using Rgb = std::uint32_t;

/// `a` moved towards `b` by `t` (0 gives `a`, 1 gives `b`), channel by channel.
[[nodiscard]] Rgb mix(Rgb a, Rgb b, double t);
/// Towards white by `t`.
[[nodiscard]] inline Rgb lighter(Rgb c, double t) {
    return mix(c, 0xFFFFFF, t);
}
/// Towards black by `t`.
[[nodiscard]] inline Rgb darker(Rgb c, double t) {
    return mix(c, 0x000000, t);
}

/// One ball colour: the base and the two ends of its sphere shading.
struct BallColour {
    std::string_view name;  ///< "Red", "Yellow", ...: the ball clip's linkage name
    Rgb base;
    Rgb light;  ///< the lit side, up-left
    Rgb shade;  ///< the rim, down-right
};

/// The seven ball colours in the game's colour-index order (0 red ... 6 orange). They keep apart in hue
/// and in lightness (about ten L* steps from purple, red, blue, green, orange, yellow to white), so that
/// they read at a glance, also for players with a red-green colour-vision deficiency.
[[nodiscard]] const std::array<BallColour, 7>& ballColours();

/// The colours of one level theme (gates 1-4; gates 5-8 reuse them).
struct Theme {
    std::string_view name;
    Rgb groundTop, groundBottom;  ///< the playfield's vertical gradient
    Rgb groundSpeck;              ///< texture marks on the ground (pebbles, tufts, tiles, stars)
    Rgb trackBed;                 ///< the floor of the groove the balls roll in
    Rgb trackShadow;              ///< the groove's inner shadow, up-left inside
    Rgb trackEdge;                ///< the groove's lit lip
    bool glowingEdge;             ///< night: the lip glows instead of catching the sun
    Rgb accent;                   ///< portals, pits and highlights
    Rgb stone;                    ///< arches, bridges and rims of pits
};

enum class ThemeId { Meadow, Lagoon, AutumnRuin, NightGarden };

[[nodiscard]] const Theme& theme(ThemeId id);
/// The theme of a gate: 1 meadow, 2 lagoon, 3 autumn ruin, 4 night garden; 5-8 again from the meadow.
[[nodiscard]] const Theme& themeOfGate(int gate);

/// Interface colours shared by every screen.
namespace ui {
inline constexpr Rgb kTitle = 0xFFD54F;         ///< warm yellow of titles and big numbers
inline constexpr Rgb kOutline = 0x3E2723;       ///< dark outline around titles
inline constexpr Rgb kInk = 0x37474F;           ///< label text on light panels
inline constexpr Rgb kPanelTop = 0xFFF8E1;      ///< panel gradient, light top
inline constexpr Rgb kPanelBottom = 0xFFE0B2;   ///< panel gradient, bottom
inline constexpr Rgb kPanelBorder = 0xA1673A;   ///< panel border
inline constexpr Rgb kButtonTop = 0x8BD94A;     ///< green pill, top
inline constexpr Rgb kButtonBottom = 0x3E9B2B;  ///< green pill, bottom
inline constexpr Rgb kButtonBorder = 0x2B6B1E;
inline constexpr Rgb kBannerTop = 0x5D4037;  ///< the level banner, wood brown
inline constexpr Rgb kBannerBottom = 0x3E2723;
inline constexpr double kShadowAlpha = 0.35;  ///< drop shadows, down-right
inline constexpr double kShadowX = 2, kShadowY = 3;
}  // namespace ui

}  // namespace assets::kit
