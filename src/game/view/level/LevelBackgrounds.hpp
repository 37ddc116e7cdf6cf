#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/model/PathTable.hpp"
#include "runtime/display/ClipDefinition.hpp"
#include "runtime/display/Geometry.hpp"

namespace rt {
class AssetLibrary;
}

namespace game {

/// The four looks of the level backgrounds, one per gate 1 to 4.
enum class BackgroundTheme { Meadow, Lagoon, AutumnRuin, NightGarden };

/// What a level background is drawn from: its rails (path tables with their tunnel stretches as
/// position pairs), the shooter's place (kept calm) and a seed for the scattered texture.
struct BackgroundPlan {
    struct Rail {
        PathTable table;
        std::vector<std::pair<double, double>> tunnels;
    };
    std::vector<Rail> rails;
    rt::Point shooter{350, 255};
    BackgroundTheme theme = BackgroundTheme::Meadow;
    std::uint32_t seed = 1;
};

/// Frames of colour variation each background has (the layout stays, the light changes a little).
inline constexpr int kBackgroundFrames = 3;

/// A level background clip: 700 by 510 from (0, 0), `kBackgroundFrames` frames, a groove along every
/// rail starting from a portal (or beyond the edge) and ending in a pit, and the children the level
/// screen looks for: "menuBanner" (an empty placeholder at the banner's place), "hole" (the pulse at
/// rail 0's pit) and "hole2" (the pulse at the other rails' pits, when there are any), both stopped
/// dormant at frame 1, and "tunnel" (a stone arch over every tunnel stretch) when a rail has one.
[[nodiscard]] rt::ClipDefinition drawLevelBackground(const BackgroundPlan& plan);

/// The plan of a shipped level, read from the embedded rail and parameter files.
[[nodiscard]] BackgroundPlan shippedBackgroundPlan(int gate, int level);

/// The linkage name of a level's background, "RV_ingame_level_<gate>_<level>".
[[nodiscard]] std::string backgroundLinkage(int gate, int level);

/// Registers "RV_ingame_level_1_1" ... "RV_ingame_level_4_3", drawn from the shipped rails.
void registerLevelBackgrounds(rt::AssetLibrary& library);

}  // namespace game
