#include "runtime/backend/SdlInput.hpp"

#include "runtime/display/Stage.hpp"

namespace rt::sdl {

std::optional<unsigned> keyCodeOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<unsigned>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<unsigned>('0' + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return 112u + static_cast<unsigned>(key - SDLK_F1);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 97u + static_cast<unsigned>(key - SDLK_KP_1);
    switch (key) {
        case SDLK_SPACE:
            return 32u;
        case SDLK_HOME:
            return 36u;
        case SDLK_AC_BACK:
            return 16777238u;
        case SDLK_BACKSPACE:
            return 8u;
        case SDLK_TAB:
            return 9u;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return 13u;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return 16u;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return 17u;
        case SDLK_LALT:
        case SDLK_RALT:
            return 18u;
        case SDLK_PAUSE:
            return 19u;
        case SDLK_CAPSLOCK:
            return 20u;
        case SDLK_ESCAPE:
            return 27u;
        case SDLK_PAGEUP:
            return 33u;
        case SDLK_PAGEDOWN:
            return 34u;
        case SDLK_END:
            return 35u;
        case SDLK_LEFT:
            return 37u;
        case SDLK_UP:
            return 38u;
        case SDLK_RIGHT:
            return 39u;
        case SDLK_DOWN:
            return 40u;
        case SDLK_INSERT:
            return 45u;
        case SDLK_DELETE:
            return 46u;
        case SDLK_KP_0:
            return 96u;
        case SDLK_KP_MULTIPLY:
            return 106u;
        case SDLK_KP_PLUS:
            return 107u;
        case SDLK_KP_MINUS:
            return 109u;
        case SDLK_KP_PERIOD:
            return 110u;
        case SDLK_KP_DIVIDE:
            return 111u;
        case SDLK_SEMICOLON:
            return 186u;
        case SDLK_EQUALS:
            return 187u;
        case SDLK_COMMA:
            return 188u;
        case SDLK_MINUS:
            return 189u;
        case SDLK_PERIOD:
            return 190u;
        case SDLK_SLASH:
            return 191u;
        case SDLK_BACKQUOTE:
            return 192u;
        case SDLK_LEFTBRACKET:
            return 219u;
        case SDLK_BACKSLASH:
            return 220u;
        case SDLK_RIGHTBRACKET:
            return 221u;
        case SDLK_QUOTE:
            return 222u;
        default:
            return std::nullopt;
    }
}

unsigned charCodeOf(SDL_Keycode key, bool shift) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<unsigned>((shift ? 'A' : 'a') + (key - SDLK_a));
    if (key >= SDLK_SPACE && key < 127) return static_cast<unsigned>(key);
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) return 13u;
    if (key == SDLK_BACKSPACE) return 8u;
    if (key == SDLK_TAB) return 9u;
    if (key == SDLK_ESCAPE) return 27u;
    return 0;
}

Point windowToStage(double x, double y, int windowWidth, int windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return {x, y};
    return {x * Stage::kWidth / windowWidth, y * Stage::kHeight / windowHeight};
}

}  // namespace rt::sdl
