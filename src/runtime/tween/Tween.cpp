/*
 * Moves properties of one display object from start to end values as time is rendered. The
 * constructor turns each given value into a track, and the first render past the delay calls
 * begin, which fixes the start values and tells the engine that this tween has started. Each
 * render then converts time to progress, eases it and writes the active tracks through the access
 * table. Standalone tweens go through start, which adds them to the engine; those of a timeline
 * skip it and are rendered by their parent.
 */
#include "runtime/tween/Tween.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/display/DisplayObject.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/tween/TweenEngine.hpp"

namespace rt {
namespace {

// Where each property is given and how it is read and written; the frame has no plain accessor.
struct Access {
    Tween::Property property;
    std::optional<double> TweenVars::*given;
    double (DisplayObject::*get)() const;
    void (DisplayObject::*set)(double);
};

constexpr Access kAccess[] = {
    {Tween::Property::X, &TweenVars::x, &DisplayObject::x, &DisplayObject::setX},
    {Tween::Property::Y, &TweenVars::y, &DisplayObject::y, &DisplayObject::setY},
    {Tween::Property::Rotation, &TweenVars::rotation, &DisplayObject::rotation, &DisplayObject::setRotation},
    {Tween::Property::Alpha, &TweenVars::alpha, &DisplayObject::alpha, &DisplayObject::setAlpha},
    {Tween::Property::ScaleX, &TweenVars::scaleX, &DisplayObject::scaleX, &DisplayObject::setScaleX},
    {Tween::Property::ScaleY, &TweenVars::scaleY, &DisplayObject::scaleY, &DisplayObject::setScaleY},
    {Tween::Property::Frame, &TweenVars::frame, nullptr, nullptr},
};

constexpr bool inPropertyOrder() {
    for (std::size_t i = 0; i < std::size(kAccess); ++i) {
        if (static_cast<std::size_t>(kAccess[i].property) != i) return false;
    }
    return true;
}
static_assert(inPropertyOrder(), "kAccess is indexed by Tween::Property");

const Access& accessOf(Tween::Property property) {
    return kAccess[static_cast<std::size_t>(property)];
}

double read(const DisplayObject& target, Tween::Property property) {
    // The Frame row has a null getter and setter, which is what sends read and write to the clip
    // branch.
    if (const auto get = accessOf(property).get) return (target.*get)();
    const auto* clip = dynamic_cast<const MovieClip*>(&target);
    return clip ? clip->currentFrame() : 1;
}

void write(DisplayObject& target, Tween::Property property, double value) {
    if (const auto set = accessOf(property).set) {
        (target.*set)(value);
    } else if (auto* clip = dynamic_cast<MovieClip*>(&target)) {
        // Tweened values are fractional while frames are whole, so the value goes to the nearest
        // frame, halves upwards: 2.4 gives 2 and 2.5 gives 3.
        const int frame = static_cast<int>(std::floor(value + 0.5));
        // Many renders can round to the same frame; the clip is sent there only when the number
        // changes.
        if (frame != clip->currentFrame()) clip->gotoAndStop(frame);
    }
}

double toMs(double seconds) {
    // Negative, NaN and infinite times all count as 0, so an infinite delay means no delay.
    return std::isfinite(seconds) && seconds > 0 ? seconds * 1000.0 : 0.0;
}

}  // namespace

Tween::Tween(std::shared_ptr<DisplayObject> target, double seconds, TweenVars vars, Mode mode)
    : Animation(std::move(vars.onComplete)),
      target_(std::move(target)),
      durationMs_(toMs(seconds)),
      delayMs_(toMs(vars.delay)),
      ease_(vars.ease),
      mode_(mode) {
    if (!target_) return;
    const bool isClip = dynamic_cast<const MovieClip*>(target_.get()) != nullptr;
    for (const auto& access : kAccess) {
        const auto& value = vars.*access.given;
        if (!value.has_value()) continue;
        // Without a track for it, a tween given only a frame on an object that is not a clip acts
        // as a plain delay.
        if (access.property == Property::Frame && !isClip) continue;
        tracks_.push_back(Track{access.property, *value});
    }
    if (mode_ == Mode::From) {
        // The end is where the object stands now; the given start shows at once, even during a delay.
        for (auto& track : tracks_) {
            track.start = track.given;
            track.end = read(*target_, track.property);
        }
        // Applied only after the loop has read every end value, so writing one property cannot
        // change what is read for another.
        apply(0);
    }
}

Tween::Ptr Tween::start(Ptr tween) {
    TweenEngine::instance().add(tween);
    // The total includes the delay, so a tween of duration 0 with a delay of 0.5 s is not run here
    // but waits for its 500 ms.
    if (tween->totalMs() <= 0) {
        tween->renderAt(0);
        tween->finish();
    }
    return tween;
}

Tween::Ptr Tween::to(const std::shared_ptr<DisplayObject>& target, double seconds, TweenVars vars) {
    return start(std::make_shared<Tween>(target, seconds, std::move(vars), Mode::To));
}

Tween::Ptr Tween::from(const std::shared_ptr<DisplayObject>& target, double seconds, TweenVars vars) {
    return start(std::make_shared<Tween>(target, seconds, std::move(vars), Mode::From));
}

Tween::Ptr Tween::by(const std::shared_ptr<DisplayObject>& target, double seconds, TweenVars vars) {
    return start(std::make_shared<Tween>(target, seconds, std::move(vars), Mode::By));
}

Tween::Ptr Tween::delayedCall(double seconds, std::function<void()> onComplete) {
    return start(
        std::make_shared<Tween>(nullptr, seconds, TweenVars{.onComplete = std::move(onComplete)}, Mode::To));
}

void Tween::pauseAll() {
    TweenEngine::instance().pauseAll();
}
void Tween::resumeAll() {
    TweenEngine::instance().resumeAll();
}
void Tween::killAll(bool complete) {
    TweenEngine::instance().killAll(complete);
}
void Tween::killTweensOf(const DisplayObject* target, bool complete) {
    TweenEngine::instance().killTweensOf(target, complete);
}
std::size_t Tween::activeCount() {
    return TweenEngine::instance().activeCount();
}

bool Tween::animates(Property property) const {
    return std::any_of(tracks_.begin(), tracks_.end(),
                       [property](const Track& t) { return t.active && t.property == property; });
}

void Tween::begin() {
    begun_ = true;
    if (!target_) return;
    // Read now and not in the constructor, so that changes made during the delay or by earlier
    // tweens of a timeline count. With x at 40 and 10 given, By ends at 50 and To ends at 10.
    if (mode_ != Mode::From) {
        for (auto& track : tracks_) {
            track.start = read(*target_, track.property);
            track.end = mode_ == Mode::By ? track.start + track.given : track.given;
        }
    }
    TweenEngine::instance().begin(std::static_pointer_cast<Tween>(shared_from_this()));
}

void Tween::overwrite(const Tween& newer) {
    // A plain delay has no tracks; without this return it would look like a tween that lost all of
    // them and be killed.
    if (tracks_.empty()) return;
    bool any = false;
    for (auto& track : tracks_) {
        if (track.active && newer.animates(track.property)) track.active = false;
        any = any || track.active;
    }
    if (!any) kill();
}

bool Tween::renderAt(double localMs) {
    if (!isActive()) return false;
    if (localMs + kTimeSlackMs < delayMs_) return false;
    if (!begun_) begin();
    // Beginning hands control to the engine, so the state is checked again before anything is
    // written.
    if (!isActive()) return false;
    const double run = localMs - delayMs_;
    double progress = durationMs_ > 0 ? run / durationMs_ : 1.0;
    // Frame times are rounded sums, so a run of 999.9999999 ms out of 1000 counts as the end
    // instead of waiting one more frame.
    if (run + kTimeSlackMs >= durationMs_) progress = 1.0;
    // The slack on the delay can let the run be a hair below 0, which must not give negative
    // progress.
    progress = std::clamp(progress, 0.0, 1.0);
    apply(progress);
    return progress >= 1.0;
}

void Tween::apply(double progress) {
    if (!target_) return;
    const double share = applyEase(ease_, progress);
    for (const auto& track : tracks_) {
        if (!track.active) continue;
        // The end value is written as it is, since start plus the difference could miss it by
        // rounding. Halfway there, a linear track from 100 to 300 gives 200.
        const double value = progress >= 1.0 ? track.end : track.start + (track.end - track.start) * share;
        write(*target_, track.property, value);
    }
}

void Tween::complete() {
    if (!isActive()) return;
    // A tween still in its delay begins within this call, so it reads its start values and takes
    // its properties over before jumping to the end.
    renderAt(totalMs());
    finish();
}

}  // namespace rt
