#pragma once

#include "runtime/registry/Registry.hpp"

namespace assets::play {

inline constexpr int kPlusScoreFrames = 12;
inline constexpr int kBonusLabelFrames = 26;
inline constexpr int kBlinkFrames = 12;
/// How far a score pop-up rises over its life.
inline constexpr double kPopUpRise = 30;

/// The score pop-ups "PlusScore", "ComboScore", "ChainScore", "GapShotScore" (one-shots that rise and
/// fade out, stopping on their last frame) and the looping glow "BlinkBall2".
void registerEffects(rt::AssetLibrary& library);

}  // namespace assets::play
