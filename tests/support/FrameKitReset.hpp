#pragma once

#include "framework/utils/FrameTimer.hpp"
#include "framework/utils/ZaziviEnterFrame.hpp"
#include "framework/utils/animationEffect/MoveEffect.hpp"
#include "framework/utils/debug/TC.hpp"

namespace vftest {

/// Takes down the shared frame clock and everything on it, so the next test starts on a fresh runtime.
inline void resetFrameKit() {
    framework::debug::TC::reset();
    framework::MoveEffect::manager().reset();
    framework::FrameTimer::resetAll();
    framework::ZaziviEnterFrame::destroyInstance();
}

}  // namespace vftest
