#pragma once

#include <memory>

#include "runtime/display/ClipDefinition.hpp"
#include "runtime/display/MovieClip.hpp"

namespace assets::kit {

/// A clip of three frames (1 up, 2 over, 3 down) that shows them as the pointer rolls over it and
/// presses it, as a plain button does by itself. It takes the pointer as a whole (its children never
/// become the target) and shows the hand cursor.
[[nodiscard]] std::shared_ptr<rt::MovieClip> hoverButton(rt::ClipDefinitionPtr threeFrames);

}  // namespace assets::kit
