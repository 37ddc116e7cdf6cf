#pragma once

#include <SDL_keycode.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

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

/// Why the window must not open, or none. Without a display SDL falls back on a driver that shows
/// nothing, and the program would run unseen for ever; only a driver asked for by name
/// (`requestedDriver`, SDL_VIDEODRIVER) may be one of those. `chosenDriver` is the driver SDL took, or
/// null before it has chosen. Null and empty texts count as unset.
[[nodiscard]] std::optional<std::string> windowProblem(const char* requestedDriver, const char* display,
                                                       const char* waylandDisplay, const char* chosenDriver);

/// Which of SDL's renderers the window draws with.
enum class RendererKind { Accelerated, Software };

/// Whether an OpenGL renderer name (GL_RENDERER) is a rasteriser running on the processor (Mesa's
/// llvmpipe, softpipe or swrast): its "accelerated" drawing costs more than SDL's own software renderer.
[[nodiscard]] bool softwareRasteriser(const char* glRenderer);

/// The renderer asked for by VF_RENDERER ("software" or "accelerated", any case), or none (choose by
/// the GL renderer) when unset or anything else.
[[nodiscard]] std::optional<RendererKind> rendererAskedFor(const char* value);

/// The renderer to draw with: the one VF_RENDERER (`asked`) names; else the accelerated one when
/// SDL_RENDER_DRIVER (`sdlDriver`) is set (SDL's choice then); else the software one when the machine has
/// no graphics device (`gpuDevice`: OpenGL could only run on the processor) or when `glRenderer` (asked
/// only then, as it loads the OpenGL driver) names a software rasteriser.
[[nodiscard]] RendererKind chooseRenderer(const char* asked, const char* sdlDriver, bool gpuDevice,
                                          const std::function<std::string()>& glRenderer);

/// The size of the picture drawn for an output of `width` by `height` pixels: the output's size on each
/// axis, from the stage's size (a smaller output shows it shrunk) up to twice it (a bigger one shows the
/// twice-size picture stretched).
[[nodiscard]] std::pair<int, int> pictureSize(int width, int height);

}  // namespace rt::sdl
