#pragma once

#include <memory>

#include "runtime/display/Stage.hpp"

namespace app::demo {

/// A small stage that shows the window, the renderer and input at work until the real start-up
/// replaces it: shapes, a text, an animated clip, a spinning star and a button that counts clicks.
/// Every click on the stage logs "stage click at X,Y" in stage coordinates, and the program's activation
/// and deactivation log "stage activate" and "stage deactivate".
/// Returns what must stay alive while the stage runs.
[[nodiscard]] std::shared_ptr<void> buildDemoStage(rt::Stage& stage);

}  // namespace app::demo
