#pragma once

#include "assets/sounds/SoundKit.hpp"

namespace assets::sound {

/// The game's music. The three themes loop seamlessly under the game's sound player; the jingles play once.
[[nodiscard]] Signal menuTheme();
[[nodiscard]] Signal mapTheme();
[[nodiscard]] Signal gameTheme();
[[nodiscard]] Signal loseJingle();
[[nodiscard]] Signal winJingle();

}  // namespace assets::sound
