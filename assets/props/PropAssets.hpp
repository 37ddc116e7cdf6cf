#pragma once

#include "runtime/registry/Registry.hpp"

namespace assets {

/// Adds the props' clips to the library, each centred on its origin:
/// - "Bomb": a one-shot blast of 14 frames whose shock ring reaches 84 units, the reach of a bomb at the
///   first levels' ball radius;
/// - "Apple": a glossy apple 34 wide and 37 high with its stem and leaf, its bounds tight round the
///   drawing (they size the fruit's hit circle), and a glint that passes over it every 45 frames;
/// - "AppleDispear": a one-shot of 12 frames, the apple swelling and bursting into juice and leaf bits.
void registerPropAssets(rt::AssetLibrary& library = rt::AssetLibrary::instance());

}  // namespace assets
