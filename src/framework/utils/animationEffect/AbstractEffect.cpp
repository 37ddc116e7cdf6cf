/*
 * Holds the settings and the running flag that frame effects share, and passes pause, resume and
 * the timer's alarm on to the frame timer when there is one. A timer id of 0 means no timer.
 */
#include "framework/utils/animationEffect/AbstractEffect.hpp"

#include "framework/utils/FrameTimer.hpp"
#include "runtime/base/Errors.hpp"

namespace framework {

void AbstractEffect::initAbSet(unsigned id, std::shared_ptr<rt::DisplayObject> object, unsigned runframe,
                               bool isMerge) {
    _id = id;
    _mc = std::move(object);
    _runframe = runframe;
    _isMerge = isMerge;
    _stepframe = 0;
    _frameTimerId = 0;
    _running = true;
    if (!_mc) throw rt::ArgumentError("mc can't = null");
}

void AbstractEffect::pause() {
    _running = false;
    if (_frameTimerId != 0) FrameTimer::pauseById(_frameTimerId);
}

void AbstractEffect::reStart() {
    _running = true;
    if (_frameTimerId != 0) FrameTimer::reStartById(_frameTimerId);
}

void AbstractEffect::delMeByFrameTimer() {
    auto self = shared_from_this();  // the class's deletion may drop the last other reference
    // Cleared first, so the release that follows does not delete the timer whose alarm is running.
    _frameTimerId = 0;
    deleteById(_id);
    dispatchEvent();
}

}  // namespace framework
