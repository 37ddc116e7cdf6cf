#pragma once

#include "runtime/registry/Registry.hpp"

namespace assets::play {

inline constexpr double kBannerWidth = 700, kBannerHeight = 36;
/// Frames of the score bar "scoreMax": frame 1 full, the last frame empty.
inline constexpr int kScoreBarFrames = 100;

/// "RV_ingame_banner": the level's top banner with `btn_mainmenu`, `txt_level`, `txt_score`,
/// `con_lifes` (holding `life1` to `life3`, two frames each: a life, a spent life) and `scoreMax`.
void registerBanner(rt::AssetLibrary& library);

}  // namespace assets::play
