#pragma once

#include "runtime/display/Geometry.hpp"
#include "runtime/registry/Registry.hpp"

namespace assets::play {

/// Where the turret's windows sit in its own space (the art faces its negative x axis): the loaded ball
/// in the barrel, the next ball in the body.
inline constexpr rt::Point kLoadedWindow{-36, 0};
inline constexpr rt::Point kNextWindow{8, 0};
/// How far the muzzle reaches from the turret's centre (shots start 60 units out).
inline constexpr double kMuzzleReach = 59;

inline constexpr double kLoadedWindowRadius = 14.5, kNextWindowRadius = 12.5;

/// "Shooter": the turret, with the windows "currentmask" and "nextmask".
void registerShooter(rt::AssetLibrary& library);

}  // namespace assets::play
