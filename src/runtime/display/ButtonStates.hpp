#pragma once

#include "runtime/display/MovieClip.hpp"

namespace rt {

/// Makes a clip whose frames 1, 2 and 3 are a button's up, over and down looks behave as a button:
/// it stops on frame 1 and from then on shows frame 2 while the pointer is over it, frame 3 while it
/// is pressed on it, and frame 1 otherwise (also after it leaves the stage). Nothing else moves it.
/// The listeners live on the clip itself, go with it and run before the clip's other listeners.
void followPointerStates(MovieClip& clip);

}  // namespace rt
