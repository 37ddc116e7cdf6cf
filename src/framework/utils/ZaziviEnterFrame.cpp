/*
 * Relays the frame event of a privately held bitmap to the clock's own listeners. The bitmap calls
 * `tickListener_`, which calls the control function, and the default control sends a fresh frame
 * event through `sendTick`. Adding a listener hooks the clock to the bitmap, and `hooked_` keeps
 * repeated calls from registering the relay twice.
 */
#include "framework/utils/ZaziviEnterFrame.hpp"

#include "runtime/time/World.hpp"

namespace framework {

ZaziviEnterFrame& ZaziviEnterFrame::instance() {
    // One clock per run: it ends with its runtime.
    rt::World& world = rt::World::current();
    if (auto* clock = world.find<ZaziviEnterFrame>()) return *clock;
    return world.put(std::unique_ptr<ZaziviEnterFrame>(new ZaziviEnterFrame()));
}

void ZaziviEnterFrame::destroyInstance() {
    rt::World::current().end<ZaziviEnterFrame>();
}

ZaziviEnterFrame::ZaziviEnterFrame()
    : tickSource_(std::make_shared<rt::Bitmap>()),
      tickListener_([this](rt::Event&) {
          // An empty control swallows the tick; calling an empty `std::function` would throw.
          if (control_) control_();
      }),
      control_([this] { sendTick(); }) {}

ZaziviEnterFrame::~ZaziviEnterFrame() {
    unhook();
}

void ZaziviEnterFrame::addEventListener(const std::string& type, const rt::Listener& listener,
                                        bool useCapture, int priority, bool useWeakReference) {
    rt::EventDispatcher::addEventListener(type, listener, useCapture, priority, useWeakReference);
    hook();
}

void ZaziviEnterFrame::removeEventListener(const std::string& type, const rt::Listener& listener,
                                           bool useCapture) {
    rt::EventDispatcher::removeEventListener(type, listener, useCapture);
    // The test counts frame-event listeners alone, so removing a listener of another type can also
    // unhook the clock.
    if (!hasEventListener(rt::Event::ENTER_FRAME)) unhook();
}

void ZaziviEnterFrame::hook() {
    if (hooked_) return;
    hooked_ = true;
    tickSource_->addEventListener(rt::Event::ENTER_FRAME, tickListener_);
}

void ZaziviEnterFrame::unhook() {
    if (!hooked_) return;
    hooked_ = false;
    tickSource_->removeEventListener(rt::Event::ENTER_FRAME, tickListener_);
}

void ZaziviEnterFrame::sendTick() {
    rt::Event tick(rt::Event::ENTER_FRAME);
    dispatchEvent(tick);
}

}  // namespace framework
