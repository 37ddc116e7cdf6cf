#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/utils/QuenbyUtilsInternal.hpp"
#include "runtime/display/DisplayObject.hpp"
#include "runtime/events/EventDispatcher.hpp"

namespace framework {

/// A timer that counts frames of the shared frame clock: it alarms every `runframe` frames, `cycleNum + 1`
/// times in all, then finishes. All timers share one handler on the clock, hooked while any timer lives.
/// Listeners subscribe on the timer itself; its events name the timer as their target.
class FrameTimer : public rt::EventDispatcher, public std::enable_shared_from_this<FrameTimer> {
  public:
    static constexpr const char* FRAMETIMER_ALARM = "FRAMETIMER_ALARM";
    static constexpr const char* FRAMETIMER_FINISH = "FRAMETIMER_FINISH";
    using Callback = std::function<void()>;

    /// Makes and registers a timer. With `milliseconds` > 0 and a display object, `runframe` becomes
    /// that time in frames of the stage's frame rate (rounded down); the object must then be on the stage,
    /// else ArgumentError "mc didn`t connect stage" and no timer is registered.
    [[nodiscard]] static std::shared_ptr<FrameTimer> make(unsigned runframe, unsigned cycleNum = 0,
                                                          double milliseconds = 0,
                                                          const rt::DisplayObject* displayObject = nullptr);

    /// Sets the timer's callbacks (each called after its event) and answers its id.
    static unsigned push(const std::shared_ptr<FrameTimer>& timer, Callback onAlarm = nullptr,
                         Callback onFinish = nullptr);
    static void pauseById(unsigned id);
    static void reStartById(unsigned id);
    /// Removes the timer with that id, with no event; unknown ids do nothing.
    static void delById(unsigned id);
    static void delAll();
    /// Stops every timer where it stands (by unhooking the handler); the next new timer hooks it again.
    static void pauseAll();
    static void reStartAll();

    /// Live timers in creation order (tests and the inspector).
    [[nodiscard]] static std::size_t liveCount();
    [[nodiscard]] static bool handlerHooked();
    /// Forgets every timer and restarts ids at 1 (a new runtime starts so by itself).
    static void resetAll();

    void pause() { running_ = false; }
    void reStart() { running_ = true; }
    void del() { delById(id_); }
    [[nodiscard]] unsigned id() const { return id_; }
    [[nodiscard]] bool running() const { return running_; }

    /// Only `make` can build a timer (it registers it); the key is what keeps everyone else out.
    class MakeKey {
        friend class FrameTimer;
        MakeKey() = default;
    };
    FrameTimer(MakeKey, unsigned runframe, unsigned cycleNum);

  private:
    static constexpr std::string_view VERSION = quenby_utils_internal::VERSION;
    struct Registry;
    static Registry& registry();
    static void hookHandler();
    static void unhookHandler();
    static void onTick();
    void tick();

    bool running_ = true;
    unsigned runframe_ = 0;
    unsigned cycleNum_ = 0;
    unsigned step_ = 0;
    unsigned id_ = 0;
    std::uint64_t walk_ = 0;  // the last handler walk that visited this timer
    Callback onAlarm_;
    Callback onFinish_;
};

}  // namespace framework
