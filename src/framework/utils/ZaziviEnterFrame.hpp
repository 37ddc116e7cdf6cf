#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Bitmap.hpp"
#include "runtime/events/EventDispatcher.hpp"

namespace framework {

/// The shared frame clock: a dispatcher that sends the frame event to its listeners once per frame,
/// whether or not any screen is on the display list. It ticks only while someone listens, so an idle
/// clock costs nothing.
class ZaziviEnterFrame : public rt::EventDispatcher {
  public:
    /// The run's one clock, made on first use and ended with the runtime.
    [[nodiscard]] static ZaziviEnterFrame& instance();
    /// Ends the clock now; the next `instance()` makes a new one.
    static void destroyInstance();

    /// Registers the listener and hooks the clock to its tick source, whatever the type.
    void addEventListener(const std::string& type, const rt::Listener& listener, bool useCapture = false,
                          int priority = 0, bool useWeakReference = false);
    /// Unregisters the listener; the tick source is unhooked once no frame-event listener is left.
    void removeEventListener(const std::string& type, const rt::Listener& listener, bool useCapture = false);

    /// Replaces what receives each tick (by default: send the frame event on to the clock's listeners).
    void setControlFunction(std::function<void()> control) { control_ = std::move(control); }

    /// Whether the clock is hooked to its tick source.
    [[nodiscard]] bool hooked() const { return hooked_; }

    ~ZaziviEnterFrame() override;

  private:
    ZaziviEnterFrame();
    void hook();
    void unhook();
    void sendTick();

    std::shared_ptr<rt::Bitmap> tickSource_;  // never shown; the runtime still sends it the frame event
    rt::Listener tickListener_;
    std::function<void()> control_;
    bool hooked_ = false;
};

}  // namespace framework
