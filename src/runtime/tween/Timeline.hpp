#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "runtime/events/EventDispatcher.hpp"
#include "runtime/tween/Animation.hpp"
#include "runtime/tween/Tween.hpp"

namespace rt {

/// A sequence of tweens played one after the other. When its last tween has ended it calls `onComplete`
/// and sends Event::COMPLETE to its listeners (the program may send that event itself too).
///
/// Made running unless `paused`; a running timeline with nothing in it completes at the next frame,
/// as does one that was cleared. `clear` removes the tweens without running them; `kill` ends the
/// timeline and its tweens without any completion; `complete` runs every tween to its end, firing each
/// completion and then the timeline's.
class Timeline : public Animation, public EventDispatcher {
  public:
    struct Vars {
        std::function<void()> onComplete = nullptr;
        bool paused = false;
    };

    static std::shared_ptr<Timeline> create(Vars vars);
    static std::shared_ptr<Timeline> create() { return create(Vars{}); }

    /// Appends a tween after the ones already in the sequence and gives it back.
    Tween::Ptr to(const std::shared_ptr<DisplayObject>& target, double seconds, TweenVars vars);
    Tween::Ptr from(const std::shared_ptr<DisplayObject>& target, double seconds, TweenVars vars);
    Tween::Ptr by(const std::shared_ptr<DisplayObject>& target, double seconds, TweenVars vars);
    /// Appends a pause of `seconds` (a tween with no properties).
    Tween::Ptr delay(double seconds, std::function<void()> onComplete = {});

    /// Starts a timeline made paused (the same as `resume`).
    void play() { resume(); }
    void clear();
    void kill() override;
    void complete() override;

    /// Seconds from start to end.
    [[nodiscard]] double duration() const { return totalDuration(); }
    [[nodiscard]] std::size_t size() const { return children_.size(); }

    explicit Timeline(Vars vars);

  protected:
    bool renderAt(double localMs) override;
    [[nodiscard]] double totalMs() const override;
    void fireCompletion() override;

  private:
    friend class TweenEngine;
    Tween::Ptr append(Tween::Ptr tween);

    struct Child {
        Tween::Ptr tween;
        double startMs = 0;
    };
    std::vector<Child> children_;
    std::uint64_t generation_ = 0;  // bumped by clear, so a render notices it mid-way
};

}  // namespace rt
