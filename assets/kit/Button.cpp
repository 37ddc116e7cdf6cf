/*
 * Turns a three-frame clip into a button by keeping two flags, over and down, and picking the
 * frame from them after each pointer event. The four listeners share one heap-allocated state that
 * outlives this function, and each sets its flags before calling `show`, which holds the rule that
 * a press shows only while the pointer is over.
 */
#include "assets/kit/Button.hpp"

#include "runtime/events/Event.hpp"
#include "runtime/events/Listener.hpp"

namespace assets::kit {

std::shared_ptr<rt::MovieClip> hoverButton(rt::ClipDefinitionPtr threeFrames) {
    auto clip = std::make_shared<rt::MovieClip>(std::move(threeFrames));
    clip->gotoAndStop(1);
    clip->setMouseChildren(false);
    clip->setButtonMode(true);
    struct Pointer {
        bool over = false, down = false;
    };
    auto state = std::make_shared<Pointer>();
    // The listeners live in the clip's own registrations, so the raw pointer never outlives the clip.
    rt::MovieClip* self = clip.get();
    auto show = [self, state] { self->gotoAndStop(state->over ? (state->down ? 3 : 2) : 1); };
    clip->addEventListener(rt::MouseEvent::ROLL_OVER, rt::Listener([state, show](rt::Event&) {
                               state->over = true;
                               show();
                           }));
    clip->addEventListener(rt::MouseEvent::ROLL_OUT, rt::Listener([state, show](rt::Event&) {
                               state->over = false;
                               // Forgetting the press here means that coming back with the button
                               // still held shows frame 2, not 3.
                               state->down = false;
                               show();
                           }));
    clip->addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener([state, show](rt::Event&) {
                               // A press implies the pointer is over, so frame 3 shows even if no
                               // roll-over came first.
                               state->over = true;
                               state->down = true;
                               show();
                           }));
    clip->addEventListener(rt::MouseEvent::MOUSE_UP, rt::Listener([state, show](rt::Event&) {
                               state->down = false;
                               show();
                           }));
    return clip;
}

}  // namespace assets::kit
