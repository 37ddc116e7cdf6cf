#pragma once

#include <memory>
#include <vector>

namespace rt {

class Animation;
class Tween;
class DisplayObject;

/// Keeps the top-level animations and advances them at step 5 of every frame, on the runtime's clock
/// (the virtual clock when headless). Each animation keeps its own elapsed time, so pausing and resuming
/// act on the animations that exist at that moment and never on ones made later.
class TweenEngine {
  public:
    static TweenEngine& instance();

    /// The clock time the engine counts from (the current Runtime's, 0 without one).
    [[nodiscard]] static double clockMs();

    void add(const std::shared_ptr<Animation>& animation);
    /// One frame: advances every top-level animation that is not paused, in the order they were made.
    void tick();

    void pauseAll();
    void resumeAll();
    /// Completes (or only kills) every top-level animation that exists now, oldest first.
    void killAll(bool complete);
    void killTweensOf(const DisplayObject* target, bool complete);
    /// Drops every animation without completing it (a new Runtime took over).
    void reset();

    /// A tween has begun: running tweens of the same target lose the properties it takes over, and one
    /// left with none is killed.
    void begin(const std::shared_ptr<Tween>& tween);

    /// Top-level animations still to run.
    [[nodiscard]] std::size_t activeCount() const;

  private:
    TweenEngine();
    /// Completes or kills each of `animations` that is still active; a copy, as completions may make or
    /// end animations meanwhile.
    void end(std::vector<std::shared_ptr<Animation>> animations, bool complete);
    void compact();

    std::vector<std::shared_ptr<Animation>> roots_;
    std::vector<std::weak_ptr<Tween>> running_;  // begun and not yet ended, at any depth
};

}  // namespace rt
