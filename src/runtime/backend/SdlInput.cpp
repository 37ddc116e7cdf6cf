/*
 * Holds the window backend's decisions as plain functions, apart from the window itself: key and
 * character codes, pointer mapping, renderer choice, picture size and whether a window may open.
 * They keep no state and read no environment variables; the caller passes those values in.
 * `SdlBackend` calls `windowProblem` and `chooseRenderer` while it opens, `pictureSize` whenever
 * it fits the picture, and the key and pointer functions for each matching event.
 */
#include "runtime/backend/SdlInput.hpp"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "runtime/display/Stage.hpp"
#include "runtime/events/Keys.hpp"

namespace rt::sdl {

std::optional<unsigned> keyCodeOf(SDL_Keycode key) {
    // SDL's letter codes are the consecutive lowercase ASCII codes, so the distance from `SDLK_a`
    // carries over: `SDLK_c` is 2 past it and gives `Key::A` + 2, which is 67.
    if (key >= SDLK_a && key <= SDLK_z) return Key::A + static_cast<unsigned>(key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return Key::Digit0 + static_cast<unsigned>(key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return Key::F1 + static_cast<unsigned>(key - SDLK_F1);
    // SDL numbers keypad 1 to 9 in a row and puts 0 after 9, so 0 has its own case below. Keypad 3
    // gives `Numpad0` + 1 + 2.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return Key::Numpad0 + 1 + static_cast<unsigned>(key - SDLK_KP_1);
    switch (key) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Key::Shift;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return Key::Control;
        case SDLK_LALT:
        case SDLK_RALT:
            return Key::Alt;
        case SDLK_PAUSE:
            return Key::Pause;
        case SDLK_CAPSLOCK:
            return Key::CapsLock;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        case SDLK_END:
            return Key::End;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_UP:
            return Key::Up;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_INSERT:
            return Key::Insert;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_KP_0:
            return Key::Numpad0;
        case SDLK_KP_MULTIPLY:
            return Key::NumpadMultiply;
        case SDLK_KP_PLUS:
            return Key::NumpadAdd;
        case SDLK_KP_MINUS:
            return Key::NumpadSubtract;
        case SDLK_KP_PERIOD:
            return Key::NumpadDecimal;
        case SDLK_KP_DIVIDE:
            return Key::NumpadDivide;
        case SDLK_SEMICOLON:
            return Key::Semicolon;
        case SDLK_EQUALS:
            return Key::Equal;
        case SDLK_COMMA:
            return Key::Comma;
        case SDLK_MINUS:
            return Key::Minus;
        case SDLK_PERIOD:
            return Key::Period;
        case SDLK_SLASH:
            return Key::Slash;
        case SDLK_BACKQUOTE:
            return Key::Backquote;
        case SDLK_LEFTBRACKET:
            return Key::LeftBracket;
        case SDLK_BACKSLASH:
            return Key::Backslash;
        case SDLK_RIGHTBRACKET:
            return Key::RightBracket;
        case SDLK_QUOTE:
            return Key::Quote;
        default:
            // The backend drops the event when there is no code, so such a key never reaches the
            // runtime.
            return std::nullopt;
    }
}

unsigned charCodeOf(SDL_Keycode key, bool shift) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<unsigned>((shift ? 'A' : 'a') + (key - SDLK_a));
    // Covers printable ASCII, 32 to 126. Delete is 127 in SDL and falls through to 0.
    if (key >= SDLK_SPACE && key < 127) return static_cast<unsigned>(key);
    // Enter, Backspace, Tab and Escape lie outside the printable range, so each needs its own
    // line.
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) return Key::Enter;
    if (key == SDLK_BACKSPACE) return Key::Backspace;
    if (key == SDLK_TAB) return Key::Tab;
    if (key == SDLK_ESCAPE) return Key::Escape;
    return 0;
}

Point windowToStage(double x, double y, int windowWidth, int windowHeight) {
    // A window without an area would divide by zero below, so the point is returned unscaled.
    if (windowWidth <= 0 || windowHeight <= 0) return {x, y};
    // Each axis has its own scale: in a window of 1400 by 510, the point (700, 255) becomes (350,
    // 255).
    return {x * Stage::kWidth / windowWidth, y * Stage::kHeight / windowHeight};
}

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    // The parameter is `unsigned char` because `tolower` is undefined for negative values other
    // than EOF, which a plain `char` above 127 could become.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

bool softwareRasteriser(const char* glRenderer) {
    if (!glRenderer) return false;
    const std::string name = lower(glRenderer);
    // Searches within the name, since drivers add details such as versions around it.
    for (const char* rasteriser : {"llvmpipe", "softpipe", "swrast"})
        if (name.find(rasteriser) != std::string::npos) return true;
    return false;
}

std::optional<RendererKind> rendererAskedFor(const char* value) {
    if (!value) return std::nullopt;
    // Compares the whole value once lowered: "Software" counts, "software " with a trailing space
    // does not.
    const std::string v = lower(value);
    if (v == "software") return RendererKind::Software;
    if (v == "accelerated") return RendererKind::Accelerated;
    return std::nullopt;
}

// The order matters: an explicit request wins over everything, and the costly `glRenderer` call
// comes last, reached only when nothing earlier has decided. An empty name from it selects the
// accelerated renderer; `SdlBackend` still falls back on software if that one cannot be created.
RendererKind chooseRenderer(const char* asked, const char* sdlDriver, bool gpuDevice,
                            const std::function<std::string()>& glRenderer) {
    if (auto kind = rendererAskedFor(asked)) return *kind;
    if (sdlDriver && *sdlDriver) return RendererKind::Accelerated;
    if (!gpuDevice) return RendererKind::Software;
    return softwareRasteriser(glRenderer().c_str()) ? RendererKind::Software : RendererKind::Accelerated;
}

std::pair<int, int> pictureSize(int width, int height) {
    // An output of 1600 by 400 gives 1400 by 510: the width is capped at twice 700 and the height
    // raised to the stage's own.
    return {std::clamp(width, Stage::kWidth, 2 * Stage::kWidth),
            std::clamp(height, Stage::kHeight, 2 * Stage::kHeight)};
}

// `SdlBackend` asks twice: before `SDL_Init` with a null `chosenDriver`, which tests only the
// display variables, and afterwards with the driver SDL took, which catches a display that is
// named but cannot be opened.
std::optional<std::string> windowProblem(const char* requestedDriver, const char* display,
                                         const char* waylandDisplay, const char* chosenDriver) {
    auto set = [](const char* text) { return text != nullptr && *text != '\0'; };
    // A driver requested by name ends the checks here, so "offscreen" is accepted even without a
    // display.
    if (set(requestedDriver)) return std::nullopt;
    const std::string how =
        "; set SDL_VIDEODRIVER=offscreen to run without a window, or give the program a display";
    if (!set(display) && !set(waylandDisplay))
        return "there is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)" + how;
    if (set(chosenDriver) &&
        (std::string(chosenDriver) == "offscreen" || std::string(chosenDriver) == "dummy"))
        return std::string("the display could not be opened (SDL fell back on its \"") + chosenDriver +
               "\" driver, which shows nothing)" + how;
    return std::nullopt;
}

}  // namespace rt::sdl
