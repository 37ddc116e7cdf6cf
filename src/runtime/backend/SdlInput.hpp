#pragma once

#include <SDL_keycode.h>

#include <optional>

#include "runtime/display/Geometry.hpp"

namespace rt::sdl {

/// The platform key code for an SDL key: letters and digits as their uppercase ASCII codes, Space 32,
/// Home 36, the device Back key (SDL's AC Back) 16777238, and the usual codes for arrows, Enter,
/// Escape, Backspace, Tab, Delete, the modifiers, the keypad and F1 to F12. None for keys without one.
[[nodiscard]] std::optional<unsigned> keyCodeOf(SDL_Keycode key);

/// The character code a key types (0 for none), upper case with shift.
[[nodiscard]] unsigned charCodeOf(SDL_Keycode key, bool shift);

/// A window point mapped back to stage coordinates, the stage being stretched to fill the whole window.
[[nodiscard]] Point windowToStage(double x, double y, int windowWidth, int windowHeight);

}  // namespace rt::sdl
