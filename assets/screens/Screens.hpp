#pragma once

#include "runtime/registry/Registry.hpp"

namespace assets {

/// Adds the menu and result screens to the library: "MenuMain", "UI_GatePass", "Arrow", "TipChar",
/// "UI_HowToPlay", "UI_PauseMenu", "UI_YouLost", "UI_LifeOver", "UI_LevelWinMenu" and "UI_OVER". The
/// toggles are built as "utils.ExtButton", the level buttons as "utils.ExtGatePassButton", the
/// more-games buttons as "portal.ExtButton" and the logo as "portal.Logo" when those classes are
/// registered, else as plain clips.
void registerScreenAssets(rt::AssetLibrary& library = rt::AssetLibrary::instance());

/// Where the level map's button of a gate and level stands (its centre), for gates 1-8 and levels 1-3.
struct MapSpot {
    double x, y;
};
[[nodiscard]] MapSpot levelButtonSpot(int gate, int level);

}  // namespace assets
