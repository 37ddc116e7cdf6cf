#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "runtime/tween/Animation.hpp"
#include "runtime/tween/TweenVars.hpp"

namespace rt {

class DisplayObject;

/// A tween of numeric properties of one display object over a duration in seconds, on the frame clock.
///
/// `to` goes from the values the object has when the tween starts (after its delay) to the given ones;
/// `from` goes from the given values (applied at once) to the values the object had when the tween was
/// made; `by` moves by the given amounts. A tween with no properties is a timed delay. Duration 0 with no
/// delay applies at once, completion included, before the call returns.
///
/// A tween made during frame N shows its start at the end of frame N and its end on the frame at which
/// its delay plus duration have passed. When a tween starts, other running tweens of the same object lose
/// the properties it animates (one left with none is killed without its completion). The tween holds its
/// target until it ends.
class Tween : public Animation {
  public:
    using Ptr = std::shared_ptr<Tween>;

    static Ptr to(const std::shared_ptr<DisplayObject>& target, double seconds, TweenVars vars);
    static Ptr from(const std::shared_ptr<DisplayObject>& target, double seconds, TweenVars vars);
    static Ptr by(const std::shared_ptr<DisplayObject>& target, double seconds, TweenVars vars);
    /// A timed delay that calls `onComplete` once `seconds` have run.
    static Ptr delayedCall(double seconds, std::function<void()> onComplete);

    /// Pause or resume every tween and timeline that exists now; ones made later are not affected.
    static void pauseAll();
    static void resumeAll();
    /// Ends every tween and timeline that exists now; with `complete` (the default) each jumps to its end
    /// and fires its completion, oldest first. Completions may make or kill tweens safely.
    static void killAll(bool complete = true);
    /// Ends every tween of `target`, in timelines too; with `complete` each fires its completion.
    static void killTweensOf(const DisplayObject* target, bool complete = false);
    /// Top-level tweens and timelines still to run.
    [[nodiscard]] static std::size_t activeCount();

    enum class Mode { To, From, By };
    enum class Property { X, Y, Rotation, Alpha, ScaleX, ScaleY, Frame };

    void complete() override;

    [[nodiscard]] const std::shared_ptr<DisplayObject>& target() const { return target_; }
    [[nodiscard]] double duration() const { return durationMs_ / 1000.0; }
    [[nodiscard]] double delay() const { return delayMs_ / 1000.0; }
    /// Whether the tween still animates `property` (false once another tween took it over).
    [[nodiscard]] bool animates(Property property) const;

    /// Made through the static functions or a timeline (public for make_shared).
    Tween(std::shared_ptr<DisplayObject> target, double seconds, TweenVars vars, Mode mode);

  protected:
    bool renderAt(double localMs) override;
    [[nodiscard]] double totalMs() const override { return delayMs_ + durationMs_; }

  private:
    friend class TweenEngine;
    friend class Timeline;

    struct Track {
        Property property;
        double given = 0;  // target, start or amount, by mode
        double start = 0;
        double end = 0;
        bool active = true;
    };

    static Ptr start(Ptr tween);
    void begin();  // reads start values, takes properties over
    void apply(double progress);
    void overwrite(const Tween& newer);

    std::shared_ptr<DisplayObject> target_;
    double durationMs_ = 0;
    double delayMs_ = 0;
    Ease ease_ = Ease::Linear;
    Mode mode_ = Mode::To;
    std::vector<Track> tracks_;
    bool begun_ = false;
};

}  // namespace rt
