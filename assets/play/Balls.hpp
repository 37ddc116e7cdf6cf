#pragma once

#include "runtime/registry/Registry.hpp"

namespace assets::play {

/// Ball clips run 41 frames: 1 plain, 2-20 the slow-down bubble growing, 21-41 the bomb.
inline constexpr int kBallFrames = 41;
inline constexpr int kBubbleLastFrame = 20;
inline constexpr int kBombFirstFrame = 21;
/// The radius the ball art is drawn at (the first levels' ball radius).
inline constexpr double kBallRadius = 14;
inline constexpr int kExplosionFrames = 11;

/// "Red", "Yellow", "Blue", "Green", "Purple", "White", "Orange" and their "Explosion" + colour one-shots.
void registerBalls(rt::AssetLibrary& library);

}  // namespace assets::play
