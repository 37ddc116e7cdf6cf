#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/Stage.hpp"
#include "runtime/time/World.hpp"

namespace rt {

class Timer;
class MovieClip;
class Sprite;

/// One running program: the stage, the clock, the input queue, the frame loop and the world of the run
/// (its timers, clips, broadcast listeners, tweens and shared services; see World). Constructing one
/// makes it current; ending it ends its world, and the runtime made before it (if still alive) is
/// current again. A runtime is also current while it runs a frame. Tests make a fresh one each.
///
/// One frame, in this order:
///   1. deliver queued input (pointer, keys, activation) to the display tree;
///   2. fire due timers, in time order, catching up;
///   3. advance playing clips, running the frame scripts of the frames they enter;
///   4. send the frame event to every object listening for it, on the display list or not, in the
///      order in which they first registered for it;
///   5. run the frame hooks (tweens, sound completions), then the backend renders.
class Runtime {
  public:
    enum class Clock { Virtual, Real };
    static constexpr double kFrameMs = 1000.0 / 30.0;

    /// The most clock time one frame may pass on the real clock: after a stall (a debugger, a suspended
    /// machine) the program goes on from where it was instead of firing every timer and tween it missed.
    static constexpr double kMaxFrameStepMs = 100.0;

    explicit Runtime(Clock clock = Clock::Virtual);
    /// A runtime on the real clock that reads the wall time (ms, growing) from `wallClockMs` (tests).
    explicit Runtime(std::function<double()> wallClockMs);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The current runtime; raises rt::Error when none exists.
    [[nodiscard]] static Runtime& current();
    [[nodiscard]] static bool exists();

    [[nodiscard]] Stage& stage() { return *stage_; }
    [[nodiscard]] const std::shared_ptr<Stage>& stagePtr() const { return stage_; }
    [[nodiscard]] Clock clock() const { return clock_; }
    /// What this run keeps; see World.
    [[nodiscard]] World& world() { return *world_; }

    /// Milliseconds since start, as of the current frame (what timers are scheduled against).
    [[nodiscard]] double now() const { return now_; }
    /// Milliseconds since start right now: the frame time on the virtual clock, wall time on the real one
    /// (less the time cut from stalls).
    [[nodiscard]] double clockTime() const;
    [[nodiscard]] std::uint64_t frameCount() const { return frameCount_; }

    /// Runs one frame after `elapsedMs` of clock time (the virtual clock passes kFrameMs). On the real
    /// clock the frame time is read from the wall clock instead, at most kMaxFrameStepMs past the last.
    void frame(double elapsedMs = kFrameMs);
    /// Runs `n` virtual frames.
    void step(int n = 1);

    // Input, queued and delivered at the start of the next frame. Coordinates are stage units.
    void pointerMove(double x, double y);
    void pointerDown(double x, double y);
    void pointerUp(double x, double y);  ///< also sends click to the object pressed, if still under
    void click(double x, double y);      ///< down then up at one point
    void wheel(double x, double y, int delta);
    void keyDown(unsigned keyCode, bool ctrl = false, bool shift = false, unsigned charCode = 0);
    void keyUp(unsigned keyCode, bool ctrl = false, bool shift = false);
    void deactivate();
    void activate();

    /// Called for every key-down before it reaches the stage (the root's device-key hook). The handler may
    /// cancel the default action; the event then still goes to the stage.
    using KeyHook = std::function<void(class KeyboardEvent&)>;
    void setApplicationKeyHook(KeyHook hook) { keyHook_ = std::move(hook); }

    /// Work to run at step 5 of every frame (tweens, sound completions). Returns an id for removal.
    int addFrameHook(std::function<void()> hook);
    void removeFrameHook(int id);

    /// The topmost mouse-enabled object under a stage point (respecting mouseChildren), or null.
    [[nodiscard]] std::shared_ptr<DisplayObject> hitTarget(double x, double y) const;
    /// The object the pointer was over when the last frame delivered its input (what received its over
    /// and out events), or null: the frame's own hit test, for a backend that shows a cursor by it.
    [[nodiscard]] std::shared_ptr<DisplayObject> pointerTarget() const;

    /// The sprite follows the pointer (moves delivered at step 1) until stopDrag; one at a time.
    void startDrag(Sprite& sprite, bool lockCenter, std::optional<Rectangle> bounds);
    void stopDrag(const Sprite& sprite);

    /// Whether the pointer is held down, as the last delivered press or release left it.
    [[nodiscard]] bool buttonDown() const;

    // Used by Timer and DisplayObject.
    void registerTimer(Timer* timer);
    void unregisterTimer(Timer* timer);
    void registerFrameListener(DisplayObject* object);
    void unregisterFrameListener(DisplayObject* object);

    /// Exit requested by the program (app exit with a code).
    void requestExit(int code) {
        exitRequested_ = true;
        exitCode_ = code;
    }
    [[nodiscard]] bool exitRequested() const { return exitRequested_; }
    [[nodiscard]] int exitCode() const { return exitCode_; }

  private:
    void deliverInput();
    void deliverPointer(const char* type, double x, double y, int delta);
    // Sends out/over and roll-out/roll-over when the object under the pointer changes.
    void updateHover(const std::shared_ptr<DisplayObject>& target, double x, double y);

    [[nodiscard]] double wallMs() const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<World> world_;
    std::shared_ptr<Stage> stage_;
    Clock clock_;
    double now_ = 0;
    double stalledMs_ = 0;  // wall time cut from frames longer than kMaxFrameStepMs
    std::uint64_t frameCount_ = 0;
    KeyHook keyHook_;
    bool exitRequested_ = false;
    int exitCode_ = 0;
};

}  // namespace rt
