/*
 * Moves an object by adding a step vector to a position point each frame and copying that point to
 * the object. `push` checks the settings, chooses or shares the position and lists the move with
 * the manager, which then calls `checkFinish` before `step` on each tick. Moves with an end point
 * finish in `checkFinish`; moves without one run until their frame timer's alarm.
 */
#include "framework/utils/animationEffect/MoveEffect.hpp"

#include <cmath>

#include "framework/utils/FrameTimer.hpp"
#include "runtime/base/Errors.hpp"
#include "runtime/events/Event.hpp"
#include "runtime/time/World.hpp"

namespace framework {

EffectManager& MoveEffect::manager() {
    // The run's moves: they end with the runtime, and a new runtime's ids start at 0.
    return rt::World::current().service<EffectManager>();
}

unsigned MoveEffect::push(const std::shared_ptr<rt::DisplayObject>& object, std::optional<mVector> start,
                          std::optional<mVector> end, double stepDistance, unsigned runframe,
                          std::optional<mVector> stepVector, bool merge) {
    EffectManager& m = manager();
    std::shared_ptr<AbstractEffect> partner = m.findAndDeleteSameMcEffect(object.get(), merge);

    auto move = std::make_shared<MoveEffect>(PushKey{});
    // Reads the id that `m.push` will hand out at the end, so nothing may be pushed to this
    // manager in between.
    move->initAbSet(m.IdCount(), object, runframe, merge);
    move->end_ = end;
    move->stepVector_ = stepVector;
    if (stepDistance == 0 && runframe == 0)
        throw rt::ArgumentError("one of stepDistance or runframe need be setting");
    if (!end && (!stepVector || runframe == 0))
        throw rt::ArgumentError("if EndAlpha == NaN,then stepVector and runframe must be setting");
    if (!start) start = mVector(object->x(), object->y());

    if (merge && partner) {
        // Both moves now add their steps to one point, and the given start is ignored.
        move->position_ = std::static_pointer_cast<MoveEffect>(partner)->position_;
    } else {
        move->position_ = std::make_shared<mVector>(start->x, start->y);
        move->place();
    }

    if (!end) {
        auto timer = FrameTimer::make(runframe);
        // Held weakly, so the timer does not keep a dropped move alive.
        std::weak_ptr<MoveEffect> weakMove = move;
        move->_frameTimerId = FrameTimer::push(timer, [weakMove] {
            if (auto m = weakMove.lock()) m->delMeByFrameTimer();
        });
    } else {
        // The first step must exist before the first tick, because `checkFinish` compares the
        // distance left with its length.
        mVector stepV = end->minus(*move->position_);
        if (runframe > 0)
            stepV.divEquals(runframe);
        else
            stepV.length(std::abs(stepDistance));
        move->stepVector_ = stepV;
    }
    return m.push(move);
}

void MoveEffect::del(unsigned id) {
    manager().del(id);
}
void MoveEffect::delByMc(const rt::DisplayObject* object) {
    manager().delByMc(object);
}
void MoveEffect::delAll() {
    manager().delAll();
}
void MoveEffect::pauseAll() {
    manager().pauseAll();
}
void MoveEffect::reStartAll() {
    manager().reStartAll();
}

bool MoveEffect::checkFinish() {
    // Without an end point there is nothing to reach, so the frame timer ends such a move.
    if (!end_ || !position_) return false;
    const double stepLength = stepVector_ ? stepVector_->length() : 0;
    const double distance = position_->distance(*end_);
    // Equal steps add up to the whole way only to within rounding, so the landing test allows for that.
    const double slack = 1e-9 * std::max(1.0, distance);
    // Being within one step counts as arrived. A move of 20 in 5 frames steps by 4, stands at 16
    // after four ticks, and lands exactly on the fifth.
    if ((_runframe > 0 && _stepframe >= _runframe) || distance <= stepLength + slack) {
        position_->setTo(end_->x, end_->y);
        place();
        return true;
    }
    return false;
}

void MoveEffect::step() {
    if (!_running || !position_) return;
    if (end_) {
        // Aimed afresh each frame, since a merge partner may have shifted the shared position.
        mVector toEnd = end_->minus(*position_);
        if (_runframe > 0) {
            // `checkFinish` has already ended a move whose `_stepframe` reached `_runframe`, so
            // the divisor is at least 1.
            stepVector_ = toEnd.div(static_cast<double>(_runframe - _stepframe));
            ++_stepframe;
        } else {
            const double keep = stepVector_ ? stepVector_->length() : 0;
            toEnd.length(keep);
            stepVector_ = toEnd;
        }
    }
    if (stepVector_) position_->plusEquals(*stepVector_);
    place();
}

void MoveEffect::dispatchEvent() {
    if (!_mc) return;
    // The local pointer keeps the object alive while its listeners run.
    auto object = _mc;
    rt::Event finished(Move_EFFECT_FINISH);
    object->dispatchEvent(finished);
}

void MoveEffect::del() {
    // `_mc` stays set, because `delMeByFrameTimer` sends the finish event after this release.
    position_.reset();
    end_.reset();
    stepVector_.reset();
    if (_frameTimerId != 0) {
        FrameTimer::delById(_frameTimerId);
        _frameTimerId = 0;
    }
}

void MoveEffect::place() {
    if (!_mc || !position_) return;
    _mc->setX(position_->x);
    _mc->setY(position_->y);
}

}  // namespace framework
