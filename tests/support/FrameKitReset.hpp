#pragma once

#include "framework/utils/debug/TC.hpp"

namespace vftest {

/// Takes the debug console down. Everything else on the shared frame clock (the clock, its timers and
/// effects) ends with the runtime that made it.
inline void resetFrameKit() {
    framework::debug::TC::reset();
}

}  // namespace vftest
