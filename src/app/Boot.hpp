#pragma once

#include <memory>

#include "app/Root.hpp"
#include "runtime/display/Stage.hpp"

namespace app {

/// Fills the asset library and the class registry with what the program is made of. Safe to call again.
void registerProgram();

/// Starts the program on a stage, as the platform does: registers it, puts a new root on the stage and
/// runs its start-up. The main class follows on the first frame. Raises the start-up's errors.
std::shared_ptr<Root> startRoot(rt::Stage& stage);

}  // namespace app
