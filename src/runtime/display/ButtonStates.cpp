#include "runtime/display/ButtonStates.hpp"

#include <memory>

#include "runtime/events/Event.hpp"
#include "runtime/events/Listener.hpp"

namespace rt {

void followPointerStates(MovieClip& clip) {
    clip.gotoAndStop(1);
    struct Pointer {
        bool over = false, down = false;
    };
    auto state = std::make_shared<Pointer>();
    // The listeners are held by the clip's own registrations, so the raw pointer never outlives it.
    MovieClip* self = &clip;
    auto show = [self, state] { self->gotoAndStop(state->over ? (state->down ? 3 : 2) : 1); };
    // Ahead of every other listener: a press that a screen stops from going further (the banner's
    // menu button does) still shows the down look.
    constexpr int kFirst = 1000;
    auto on = [&clip, show](const char* type, auto change) {
        clip.addEventListener(type, Listener([show, change](Event&) {
                                  change();
                                  show();
                              }),
                              false, kFirst);
    };
    on(MouseEvent::ROLL_OVER, [state] { state->over = true; });
    // A press that leaves the button is given up: rolling back over shows the over look, not down.
    on(MouseEvent::ROLL_OUT, [state] { state->over = state->down = false; });
    on(MouseEvent::MOUSE_DOWN, [state] { state->over = state->down = true; });
    on(MouseEvent::MOUSE_UP, [state] { state->down = false; });
    on(Event::REMOVED_FROM_STAGE, [state] { state->over = state->down = false; });
}

}  // namespace rt
