/*
 * Wraps a three-frame definition in a new clip and leaves its frame changes to the runtime's
 * pointer-state follower.
 */
#include "assets/kit/Button.hpp"

#include "runtime/display/ButtonStates.hpp"

namespace assets::kit {

std::shared_ptr<rt::MovieClip> hoverButton(rt::ClipDefinitionPtr threeFrames) {
    auto clip = std::make_shared<rt::MovieClip>(std::move(threeFrames));
    clip->setMouseChildren(false);
    clip->setButtonMode(true);
    rt::followPointerStates(*clip);
    return clip;
}

}  // namespace assets::kit
