#pragma once

#include "runtime/registry/Registry.hpp"

namespace assets {

/// Adds the clips of play to the library: the seven balls and their explosions, the shooter, the level
/// banner, the score pop-ups and the blinking ball. Their drawing is built here, once.
void registerPlayArt(rt::AssetLibrary& library = rt::AssetLibrary::instance());

}  // namespace assets
