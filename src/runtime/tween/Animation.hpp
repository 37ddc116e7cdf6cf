#pragma once

#include <functional>
#include <memory>

namespace rt {

class Timeline;

/// What tweens and timelines share: a clock of their own that the tween engine advances once a frame
/// (step 5), pausing, killing and completing. Animations at the top level run on their own; one inside a
/// timeline is driven by that timeline and follows its pause.
class Animation : public std::enable_shared_from_this<Animation> {
  public:
    virtual ~Animation() = default;
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    /// Freezes the animation where it stands; `resume` goes on from there.
    void pause();
    void resume();
    /// Ends the animation where it stands and drops its completion unrun.
    virtual void kill();
    /// Jumps to the end, applying the end values and firing the completion.
    virtual void complete() = 0;

    /// Still to run: neither finished nor killed.
    [[nodiscard]] bool isActive() const { return !finished_ && !killed_; }
    [[nodiscard]] bool isPaused() const { return paused_; }
    /// Seconds from the start to the end, delays included.
    [[nodiscard]] double totalDuration() const { return totalMs() / 1000.0; }
    /// Seconds run so far (delays included).
    [[nodiscard]] double elapsed() const { return elapsedMs_ / 1000.0; }

  protected:
    /// Frame times are sums of 1000/30; an animation that should end on a frame must not miss it by
    /// rounding.
    static constexpr double kTimeSlackMs = 1e-6;

    explicit Animation(std::function<void()> onComplete) : onComplete_(std::move(onComplete)) {}

    /// Shows the animation at `localMs` from its start (running completions of children it passes).
    /// Answers whether it has reached its end.
    virtual bool renderAt(double localMs) = 0;
    [[nodiscard]] virtual double totalMs() const = 0;
    /// Runs the completion, once.
    virtual void fireCompletion();
    /// Marks the animation finished and fires its completion.
    void finish();
    /// Whether this animation or a timeline above it is paused.
    [[nodiscard]] bool effectivelyPaused() const;

    std::function<void()> onComplete_;
    bool paused_ = false;
    bool killed_ = false;
    bool finished_ = false;
    double elapsedMs_ = 0;
    double lastUpdateMs_ = 0;          // clock time up to which `elapsedMs_` counts (top level only)
    std::weak_ptr<Animation> parent_;  // the timeline that drives it
    bool inTimeline_ = false;

  private:
    friend class TweenEngine;
    friend class Timeline;
};

}  // namespace rt
