#pragma once

#include <functional>
#include <memory>

#include "runtime/display/DisplayObject.hpp"

namespace game {

/// The screens a level screen gives way to or lays over itself. The game's menus set each maker once
/// at start-up; the level screen adds what a maker gives to the game container. A maker that is not
/// set makes nothing.
struct LevelScreens {
    using Maker = std::function<std::shared_ptr<rt::DisplayObject>()>;

    Maker pauseMenu;     ///< the pause overlay
    Maker youLostMenu;   ///< the life-lost overlay
    Maker levelWinMenu;  ///< the level-won screen
    Maker lifeOverMenu;  ///< the life-over screen
    Maker overMenu;      ///< the game-complete screen
    Maker editRail;      ///< the rail editor

    [[nodiscard]] static LevelScreens& instance();
};

}  // namespace game
