/*
 * Drives a Runtime by hand on its virtual clock and checks what listeners hear, in what order and
 * how often. The tests queue keys, pointer moves, clicks, wheel turns or activation changes, call
 * step() to play frames of 1000/30 ms, then compare a log or a counter with exact expected values.
 * Queued input has no effect on listeners until a step, whereas focus changes and hitTarget()
 * answer at once. Tests that run timers construct the Runtime first, since timers are never handed
 * one and rely on the current one. The helpers turn events into short text lines, and button()
 * supplies named sprites with a filled area that the pointer can hit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/base/Errors.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/display/Shape.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/display/TextField.hpp"
#include "runtime/display/TextLayout.hpp"
#include "runtime/time/Runtime.hpp"
#include "runtime/time/Timer.hpp"

namespace {

using rt::Event;
using rt::Listener;

TEST(FrameLoop, RunsItsStepsInTheDocumentedOrder) {
    rt::Runtime runtime;
    std::vector<std::string> log;
    runtime.stage().addEventListener(rt::KeyboardEvent::KEY_DOWN,
                                     Listener([&](Event&) { log.push_back("input"); }));
    // At a delay of 1 ms this timer fires about 33 times within the single frame, so its listener
    // logs only when the last entry is not already "timer". One entry then stands for the whole
    // run, and a timer firing after a later step of the frame would still show up as a second
    // entry.
    rt::Timer timer(1);
    timer.addEventListener(rt::TimerEvent::TIMER, Listener([&](Event&) {
                               if (log.empty() || log.back() != "timer") log.push_back("timer");
                           }));
    timer.start();
    // The clip and the sprite are never added to the stage, so the script of frame 1 and the
    // enterFrame event must reach objects that are merely alive.
    auto clip = std::make_shared<rt::MovieClip>();
    clip->addFrameScript(1, [&] { log.push_back("script"); });
    auto listener = std::make_shared<rt::Sprite>();
    listener->addEventListener(Event::ENTER_FRAME, Listener([&](Event&) { log.push_back("enterFrame"); }));
    runtime.addFrameHook([&] { log.push_back("hook"); });
    // Queued before the step, so "input" comes first in the log because the frame handles input
    // before timers, not because the call itself runs the listener.
    runtime.keyDown(65);
    runtime.step();
    EXPECT_EQ(log, (std::vector<std::string>{"input", "timer", "script", "enterFrame", "hook"}));
    EXPECT_EQ(runtime.frameCount(), 1u);
    EXPECT_NEAR(runtime.now(), 1000.0 / 30, 1e-9);
}

TEST(FrameLoop, TheFrameEventReachesListenersOnAndOffTheListInOrderOfFirstRegistration) {
    rt::Runtime runtime;
    std::vector<std::string> log;
    auto make = [&](const std::string& name) {
        auto s = std::make_shared<rt::Sprite>();
        s->setName(name);
        return s;
    };
    // The test holds the only lasting references to "off" and "late", which stay off the display
    // list. That is why late.reset() further down really destroys its object.
    auto offList = make("off"), onList = make("on"), late = make("late");
    runtime.stage().addChild(onList);
    Listener a([&](Event& e) { log.push_back(static_cast<rt::DisplayObject*>(e.target())->name() + " a"); });
    Listener b([&](Event& e) { log.push_back(static_cast<rt::DisplayObject*>(e.target())->name() + " b"); });
    offList->addEventListener(Event::ENTER_FRAME, a);
    onList->addEventListener(Event::ENTER_FRAME, a);
    offList->addEventListener(Event::ENTER_FRAME, b);  // a second listener does not move "off"
    late->addEventListener(Event::ENTER_FRAME, a);
    runtime.step();
    EXPECT_EQ(log, (std::vector<std::string>{"off a", "off b", "on a", "late a"}));

    log.clear();
    // Both listeners have to go before "off" loses its place in the order. With one left, adding
    // another would keep it ahead of "on", as the first half of the test shows.
    offList->removeEventListener(Event::ENTER_FRAME, a);
    offList->removeEventListener(Event::ENTER_FRAME, b);
    offList->addEventListener(Event::ENTER_FRAME, a);  // registered anew: last
    late.reset();                                      // gone: heard no more
    runtime.step();
    EXPECT_EQ(log, (std::vector<std::string>{"on a", "off a"}));
}

TEST(FrameLoop, AFrameListenerMayRemoveOrDestroyAnotherListeningObject) {
    rt::Runtime runtime;
    auto first = std::make_shared<rt::Sprite>();
    auto second = std::make_shared<rt::Sprite>();
    int secondCalls = 0;
    // "first" registered first, so it destroys "second" in frame 1 before that object's turn
    // comes. The broadcast must therefore cope with an entry that dies while it is under way. The
    // second frame shows that nothing is left behind to call.
    first->addEventListener(Event::ENTER_FRAME, Listener([&](Event&) { second.reset(); }));
    second->addEventListener(Event::ENTER_FRAME, Listener([&](Event&) { ++secondCalls; }));
    runtime.step(2);
    EXPECT_EQ(secondCalls, 0);
}

TEST(FrameLoop, ActivationIsBroadcastToEveryListeningDispatcher) {
    rt::Runtime runtime;
    std::vector<std::string> log;
    // A bare dispatcher with no display object behind it, to show that the broadcast depends on
    // having a listener and not on being on the display list.
    rt::EventDispatcher plain;
    auto sprite = std::make_shared<rt::Sprite>();
    plain.addEventListener(Event::DEACTIVATE,
                           Listener([&](Event& e) { log.push_back("plain " + e.type()); }));
    runtime.stage().addEventListener(Event::DEACTIVATE,
                                     Listener([&](Event& e) { log.push_back("stage " + e.type()); }));
    sprite->addEventListener(Event::ACTIVATE,
                             Listener([&](Event& e) { log.push_back("sprite " + e.type()); }));
    // Both changes wait in the queue and keep their order. The deactivation reaches its two
    // listeners in order of registration before the activation reaches the sprite, though all of
    // it happens in one frame.
    runtime.deactivate();
    runtime.activate();
    EXPECT_TRUE(log.empty());  // queued until the next frame
    runtime.step();
    EXPECT_EQ(log, (std::vector<std::string>{"plain deactivate", "stage deactivate", "sprite activate"}));
}

TEST(FrameLoop, HooksCanBeRemovedAndExitIsRecorded) {
    rt::Runtime runtime;
    int calls = 0;
    int id = runtime.addFrameHook([&] { ++calls; });
    runtime.step(2);
    // The id returned by addFrameHook is the only handle to the hook. The two earlier frames count
    // and the third does not, which leaves calls at 2.
    runtime.removeFrameHook(id);
    runtime.step();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(runtime.exitRequested());
    // Exit code 0 is a valid request, so the request has to be told apart from the code: a test of
    // the code for non-zero would miss this one.
    runtime.requestExit(0);
    EXPECT_TRUE(runtime.exitRequested());
    EXPECT_EQ(runtime.exitCode(), 0);
}

TEST(FrameLoop, TheCurrentRuntimeIsTheLatestAlive) {
    rt::Runtime outer;
    EXPECT_EQ(&rt::Runtime::current(), &outer);
    {
        // While it lives, the inner runtime hides the outer one. Its destruction must hand the
        // role back rather than leave no current runtime.
        rt::Runtime inner;
        EXPECT_EQ(&rt::Runtime::current(), &inner);
    }
    EXPECT_EQ(&rt::Runtime::current(), &outer);
}

// Timers -------------------------------------------------------------------------------------------

struct Fires {
    std::vector<std::string> log;
    Listener note(std::string name, rt::Timer& t) {
        // The name is captured by value because the listener outlives this call. The count is read
        // during the event and already includes the current fire, so the first line ends in 1, not
        // 0.
        return Listener([this, name, &t](Event& e) {
            log.push_back(name + (e.type() == rt::TimerEvent::TIMER_COMPLETE
                                      ? " done"
                                      : " " + std::to_string(t.currentCount())));
        });
    }
};

TEST(Timers, FireOnceForEveryElapsedDelayAndSubMillisecondDelaysOncePerPump) {
    struct Case {
        double delay;
        int frames;
        int expected;
    };
    // A frame is 33.33 ms of virtual time.
    const Case cases[] = {
        {6, 1, 5},     {6, 9, 50},  {1, 3, 100},        {1000, 29, 0},
        {1000, 30, 1}, {0.5, 4, 4}, {1.0 / 30, 10, 10}, {0, 3, 3},
    };
    for (const auto& c : cases) {
        rt::Runtime runtime;
        rt::Timer timer(c.delay);
        int fires = 0;
        timer.addEventListener(rt::TimerEvent::TIMER, Listener([&](Event&) { ++fires; }));
        timer.start();
        runtime.step(c.frames);
        EXPECT_EQ(fires, c.expected) << "delay " << c.delay << " over " << c.frames << " frames";
        EXPECT_EQ(timer.currentCount(), c.expected);
    }
}

TEST(Timers, CatchUpGoesInTimeOrderAcrossTimers) {
    rt::Runtime runtime;
    rt::Timer ten(10), fifteen(15);
    Fires f;
    ten.addEventListener(rt::TimerEvent::TIMER, f.note("10", ten));
    fifteen.addEventListener(rt::TimerEvent::TIMER, f.note("15", fifteen));
    ten.start();
    fifteen.start();
    // Both timers are due at 30 ms, the third fire of one and the second of the other. The tie
    // goes to the one started first. Running each timer's backlog in one go would log "10 3"
    // before "15 1".
    runtime.step();  // up to 33.3 ms: 10, 15, 20, 30 (ten then fifteen: started first)
    EXPECT_EQ(f.log, (std::vector<std::string>{"10 1", "15 1", "10 2", "10 3", "15 2"}));
}

TEST(Timers, RepeatCountCompleteAndReset) {
    rt::Runtime runtime;
    rt::Timer timer(10, 3);
    Fires f;
    timer.addEventListener(rt::TimerEvent::TIMER, f.note("t", timer));
    timer.addEventListener(rt::TimerEvent::TIMER_COMPLETE, f.note("t", timer));
    timer.start();
    // The three fires fall at 10, 20 and 30 ms, all inside the first frame, with the completion
    // event after the last. The two further frames show that a finished timer stays silent.
    runtime.step(3);
    EXPECT_EQ(f.log, (std::vector<std::string>{"t 1", "t 2", "t 3", "t done"}));
    EXPECT_FALSE(timer.running());
    EXPECT_EQ(timer.currentCount(), 3);

    // Sets the count back to 0 so that the next start has all three repeats again. That start
    // happens at 100 ms, so the fires come at 110, 120 and 130 ms, within the one frame that ends
    // at 133.3.
    timer.reset();
    EXPECT_EQ(timer.currentCount(), 0);
    f.log.clear();
    timer.start();
    runtime.step();
    EXPECT_EQ(f.log, (std::vector<std::string>{"t 1", "t 2", "t 3", "t done"}));
}

TEST(Timers, StopAndStartCountFromTheRestart) {
    rt::Runtime runtime;
    rt::Timer timer(50);
    int fires = 0;
    timer.addEventListener(rt::TimerEvent::TIMER, Listener([&](Event&) { ++fires; }));
    timer.start();
    runtime.step();  // 33 ms
    // Stops 17 ms short of the first fire. The 33 ms already waited are dropped: had they been
    // kept, the restart at 366.7 would fire at 383.3, inside the next frame, and the check after
    // that frame would see 1. The full 50 ms lead to 416.7, which lies between the frames ending
    // at 400 and 433.3.
    timer.stop();
    runtime.step(10);
    EXPECT_EQ(fires, 0);
    timer.start();  // due at 366 + 50
    runtime.step(1);
    EXPECT_EQ(fires, 0);
    runtime.step(1);
    EXPECT_EQ(fires, 1);
    EXPECT_NEAR(rt::getTimer(), 13 * 1000.0 / 30, 1e-9);
}

TEST(Timers, AListenerThatStopsStartsOrDestroysTimersIsSafe) {
    rt::Runtime runtime;
    auto victim = std::make_unique<rt::Timer>(5);
    rt::Timer other(5);
    // With a delay of 4 ms and a single repeat it fires once, ahead of the two 5 ms timers. The
    // victim is therefore destroyed in the middle of the catch-up, while its own first fire is
    // still pending in that frame.
    rt::Timer killer(4, 1);
    int victimFires = 0, otherFires = 0;
    victim->addEventListener(rt::TimerEvent::TIMER, Listener([&](Event&) { ++victimFires; }));
    other.addEventListener(rt::TimerEvent::TIMER, Listener([&](Event&) {
                               // Only the first fire restarts the timer, so that the next frame
                               // can show the normal rhythm again. Without the restart the first
                               // frame would hold six fires, at 5 to 30 ms.
                               if (++otherFires == 1) {
                                   other.stop();  // stops itself, then starts again from now
                                   other.start();
                               }
                           }));
    killer.addEventListener(rt::TimerEvent::TIMER, Listener([&](Event&) { victim.reset(); }));
    killer.start();
    victim->start();
    other.start();
    runtime.step();
    EXPECT_EQ(victim, nullptr);
    EXPECT_EQ(victimFires, 0);  // destroyed at 4 ms, before its first fire at 5
    // other: fires at 5, restarts at 33.3 (the frame's time) so is next due at 38.3.
    EXPECT_EQ(otherFires, 1);
    runtime.step();
    EXPECT_EQ(otherFires, 1 + 6);  // 38.3 .. 63.3
}

TEST(Timers, ATimerDestroyedByItsOwnListenerStopsSafely) {
    rt::Runtime runtime;
    // Two repeats are allowed and both would fall within the frame, at 5 and 10 ms. A count of 1
    // thus shows that destruction ended the timer, not that it ran out of time or repeats.
    auto timer = std::make_unique<rt::Timer>(5, 2);
    int fires = 0;
    timer->addEventListener(rt::TimerEvent::TIMER, Listener([&](Event&) {
                                ++fires;
                                // Destroys the timer while it is still dispatching to this very
                                // listener, so it is the last thing the listener does. The code
                                // that sent the event must not touch the timer after the call
                                // returns.
                                timer.reset();
                            }));
    timer->start();
    runtime.step();
    EXPECT_EQ(fires, 1);
}

TEST(Timers, ADelayThatIsNegativeOrNotFiniteIsRefused) {
    EXPECT_THROW(rt::Timer(-1), rt::Error);
    EXPECT_THROW(rt::Timer(std::nan("")), rt::Error);
    rt::Timer t(10);
    // A refused change must leave the timer as it was, so the delay is checked before it is stored
    // and still reads 10 afterwards.
    EXPECT_THROW(t.setDelay(INFINITY), rt::Error);
    EXPECT_EQ(t.delay(), 10);
}

// Input --------------------------------------------------------------------------------------------

std::shared_ptr<rt::Sprite> button(const std::string& name, double x, double y, double w, double h) {
    auto s = std::make_shared<rt::Sprite>();
    s->setName(name);
    s->setX(x);
    s->setY(y);
    s->graphics().beginFill(0x336699);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
}

// Writes one line per event heard: "click ok" at the target itself, "click ok at panel" when it
// bubbled to another object. An object without a name is written as "stage", so everything else
// that is watched needs a name. The listener captures this object's address, so a log must not be
// copied or moved once it is watching.
struct PointerLog {
    std::vector<std::string> lines;
    Listener handle{[this](Event& e) {
        // The casts are unchecked, so watch() may only be used for events whose target and current
        // target are both display objects.
        auto* target = static_cast<rt::DisplayObject*>(e.target());
        auto* current = static_cast<rt::DisplayObject*>(e.currentTarget());
        std::string line = e.type() + " " + (target->name().empty() ? "stage" : target->name());
        if (current != target) line += " at " + (current->name().empty() ? "stage" : current->name());
        lines.push_back(line);
    }};
    void watch(rt::DisplayObject& o, std::initializer_list<const char*> types) {
        for (const char* t : types) o.addEventListener(t, handle);
    }
};

TEST(Input, AClickGoesToTheTopmostObjectAndBubbles) {
    rt::Runtime runtime;
    auto panel = button("panel", 100, 100, 200, 100);
    auto ok = button("ok", 10, 10, 50, 20);
    panel->addChild(ok);
    runtime.stage().addChild(panel);
    PointerLog log;
    // Only the button is watched for the press and the release. Those bubble as well but leave no
    // lines for the panel or the stage, which listen for clicks alone.
    log.watch(*ok, {rt::MouseEvent::MOUSE_DOWN, rt::MouseEvent::MOUSE_UP, rt::MouseEvent::CLICK});
    log.watch(*panel, {rt::MouseEvent::CLICK});
    log.watch(runtime.stage(), {rt::MouseEvent::CLICK});

    // The button covers 110 to 160 by 110 to 130 on the stage, so this point lies on it and on the
    // panel beneath. The child wins because it is drawn on top.
    runtime.click(120, 115);
    runtime.step();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"mouseDown ok", "mouseUp ok", "click ok",
                                                   "click ok at panel", "click ok at stage"}));
    log.lines.clear();
    runtime.click(250, 150);  // on the panel only
    runtime.click(600, 400);  // on nothing: the stage
    runtime.step();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"click panel", "click panel at stage", "click stage"}));
}

TEST(Input, LocalCoordinatesAreInTheCurrentTargetsSpace) {
    rt::Runtime runtime;
    auto panel = button("panel", 100, 100, 200, 100);
    auto ok = button("ok", 10, 10, 50, 20);
    panel->addChild(ok);
    runtime.stage().addChild(panel);
    std::vector<std::pair<double, double>> seen;
    // The same listener sits on both objects and reads the coordinates while the event bubbles, so
    // they must be worked out anew for each current target. From 125, 117 on the stage the button
    // at 110, 110 sees 15, 7 and the panel at 100, 100 sees 25, 17.
    Listener note([&](Event& e) {
        auto& m = rt::eventAs<rt::MouseEvent>(e);
        seen.emplace_back(m.localX, m.localY);
    });
    ok->addEventListener(rt::MouseEvent::MOUSE_DOWN, note);
    panel->addEventListener(rt::MouseEvent::MOUSE_DOWN, note);
    runtime.pointerDown(125, 117);
    runtime.step();
    EXPECT_EQ(seen, (std::vector<std::pair<double, double>>{{15, 7}, {25, 17}}));
}

TEST(Input, ClickOnlyWhenReleasedOnThePressedObject) {
    rt::Runtime runtime;
    auto a = button("a", 0, 0, 50, 50), b = button("b", 100, 0, 50, 50);
    runtime.stage().addChild(a);
    runtime.stage().addChild(b);
    PointerLog log;
    // Clicks bubble, so listening on the stage catches one sent to either button or to the stage
    // itself. The empty log rules out all three.
    log.watch(runtime.stage(), {rt::MouseEvent::CLICK});
    runtime.pointerDown(10, 10);
    runtime.pointerUp(110, 10);
    runtime.step();
    EXPECT_TRUE(log.lines.empty());
}

TEST(Input, MouseEnabledAndMouseChildrenChooseTheTarget) {
    struct Case {
        bool overlay, overlayEnabled, overlayChildren, panelChildren, knobEnabled;
        std::string expected;
    };
    // The click at 15, 15 lies on the knob, the panel and the overlay at once, so the flags alone
    // decide. The shape inside the overlay is never a target itself: a hit on it counts for the
    // overlay, whether or not the overlay lets its children take part, and for nobody when the
    // overlay is disabled.
    const Case cases[] = {
        {false, true, true, true, true, "click knob"},    // the innermost interactive object
        {false, true, true, false, true, "click panel"},  // the panel keeps its children's clicks
        {false, true, true, true, false, "click panel"},  // a disabled child gives its clicks up
        {true, true, true, true, true, "click overlay"},  // an overlay's shape makes it the target
        {true, true, false, true, true, "click overlay"},
        {true, false, true, true, true, "click knob"},  // a disabled overlay lets clicks through
        {true, false, false, true, true, "click knob"},
    };
    for (const auto& c : cases) {
        rt::Runtime runtime;
        auto panel = button("panel", 0, 0, 100, 100);
        auto knob = button("knob", 10, 10, 20, 20);
        panel->addChild(knob);
        panel->setMouseChildren(c.panelChildren);
        auto overlay = std::make_shared<rt::Sprite>();  // covers the knob with a shape child
        overlay->setName("overlay");
        auto cover = std::make_shared<rt::Shape>();
        cover->graphics().beginFill(0);
        cover->graphics().drawRect(0, 0, 100, 100);
        overlay->addChild(cover);
        overlay->setMouseEnabled(c.overlayEnabled);
        overlay->setMouseChildren(c.overlayChildren);
        knob->setMouseEnabled(c.knobEnabled);
        runtime.stage().addChild(panel);
        if (c.overlay) runtime.stage().addChild(overlay);
        PointerLog log;
        log.watch(runtime.stage(), {rt::MouseEvent::CLICK});
        runtime.click(15, 15);
        runtime.step();
        // Stops the test here if nothing was heard, because front() on an empty vector is
        // undefined behaviour.
        ASSERT_FALSE(log.lines.empty());
        // The stage logs a bubbled click as "click knob at stage", so the part from " at " on is
        // cut off. If the stage were the target there would be no such part, and substr would keep
        // the whole line.
        EXPECT_EQ(log.lines.front().substr(0, log.lines.front().find(" at ")), c.expected)
            << c.overlay << c.overlayEnabled << c.overlayChildren << c.panelChildren << c.knobEnabled;
    }
}

TEST(Input, InvisibleObjectsMasksAndClipRectanglesAreNotHit) {
    rt::Runtime runtime;
    auto hidden = button("hidden", 0, 0, 50, 50);
    hidden->setVisible(false);
    auto clipped = button("clipped", 100, 0, 50, 50);
    clipped->setScrollRect(rt::Rectangle{0, 0, 10, 10});
    auto masked = button("masked", 200, 0, 50, 50);
    auto mask = button("mask", 200, 0, 10, 10);
    // The mask is itself on the stage and has a fill under 205, 5, yet the expected target there
    // is the masked object. At 220, 20 the masked button is drawn but lies outside the 10 by 10
    // mask, so it is not hit.
    runtime.stage().addChild(mask);
    masked->setMask(mask);
    runtime.stage().addChild(hidden);
    runtime.stage().addChild(clipped);
    runtime.stage().addChild(masked);
    struct Case {
        double x, y;
        const char* expected;
    };
    // An empty name stands for no named object under the point. At 120, 20 the point is inside the
    // 50 by 50 button but outside its 10 by 10 scroll rectangle.
    for (const Case c : {Case{10, 10, ""}, Case{105, 5, "clipped"}, Case{120, 20, ""}, Case{205, 5, "masked"},
                         Case{220, 20, ""}}) {
        auto t = runtime.hitTarget(c.x, c.y);
        EXPECT_EQ(t ? t->name() : "", c.expected) << c.x << "," << c.y;
    }
}

TEST(Input, RollOverAndRollOutFollowThePointer) {
    rt::Runtime runtime;
    auto panel = button("panel", 0, 0, 100, 100);
    auto knob = button("knob", 10, 10, 20, 20);
    panel->addChild(knob);
    runtime.stage().addChild(panel);
    PointerLog log;
    for (auto* o :
         {static_cast<rt::DisplayObject*>(panel.get()), static_cast<rt::DisplayObject*>(knob.get())})
        log.watch(*o, {rt::MouseEvent::ROLL_OVER, rt::MouseEvent::ROLL_OUT});
    // All four moves are queued for one frame and each must be played on its own: keeping only the
    // last would lose every roll-over. Going from the panel onto its child does not roll out of
    // the panel, and the knob's events do not bubble, or the panel would log them too.
    runtime.pointerMove(50, 50);
    runtime.pointerMove(15, 15);
    runtime.pointerMove(60, 60);
    runtime.pointerMove(300, 300);
    runtime.step();
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"rollOver panel", "rollOver knob", "rollOut knob", "rollOut panel"}));
}

TEST(Input, ObjectsThatMoveUnderAStillPointerAreRolledOverAndOut) {
    rt::Runtime runtime;
    auto b = button("b", 0, 0, 100, 100);
    PointerLog log;
    log.watch(*b, {rt::MouseEvent::ROLL_OVER, rt::MouseEvent::ROLL_OUT});
    runtime.stage().addChild(b);
    // The button covers the stage origin, so a pointer wrongly taken to start at 0, 0 would roll
    // over it here.
    runtime.step(2);
    EXPECT_TRUE(log.lines.empty()) << "before any pointer input the pointer is over nothing";

    runtime.pointerMove(300, 50);
    runtime.step();
    b->setX(250);  // slides under the pointer
    // The frame repeats the hit test without new pointer input. Three frames yield one line
    // because only a change of what lies under the pointer is reported.
    runtime.step(3);
    EXPECT_EQ(log.lines, std::vector<std::string>{"rollOver b"});
    // The test still owns the button, so it can hear the roll-out after it has left the display
    // list.
    runtime.stage().removeChild(b.get());
    runtime.step();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"rollOver b", "rollOut b"}));
}

// The object the frame found under the pointer, which the window's cursor follows without a second test.
TEST(Input, ThePointerTargetIsWhatTheFrameFoundUnderThePointer) {
    rt::Runtime runtime;
    auto b = button("b", 0, 0, 100, 100);
    auto knob = button("knob", 10, 10, 20, 20);
    b->addChild(knob);
    runtime.stage().addChild(b);
    EXPECT_EQ(runtime.pointerTarget(), nullptr);
    runtime.pointerMove(15, 15);
    runtime.step();
    EXPECT_EQ(runtime.pointerTarget(), knob);
    // Moves the knob along with its parent. Only the bare stage is then under 15, 15, and this is
    // reported as null, not as the stage.
    b->setX(200);  // slides away from the still pointer
    runtime.step();
    EXPECT_EQ(runtime.pointerTarget(), nullptr);
    b->setX(0);
    runtime.step();
    EXPECT_EQ(runtime.pointerTarget(), knob);
    runtime.pointerMove(50, 50);
    runtime.step();
    EXPECT_EQ(runtime.pointerTarget(), b);
}

TEST(Input, KeysGoToTheFocusOrTheStageAfterTheApplicationHook) {
    rt::Runtime runtime;
    auto field = button("field", 0, 0, 10, 10);
    runtime.stage().addChild(field);
    std::vector<std::string> log;
    // The hook runs once for the key press and not for the release. Preventing the default only
    // marks the event: it still reaches the field and bubbles to the stage, and both see the mark.
    runtime.setApplicationKeyHook([&](rt::KeyboardEvent& e) {
        log.push_back("hook " + std::to_string(e.keyCode));
        e.preventDefault();
    });
    Listener note([&](Event& e) {
        auto& k = rt::eventAs<rt::KeyboardEvent>(e);
        log.push_back(e.type() + " " + std::to_string(k.keyCode) +
                      (k.isDefaultPrevented() ? " prevented" : "") + (k.ctrlKey ? " ctrl" : ""));
    });
    runtime.stage().addEventListener(rt::KeyboardEvent::KEY_DOWN, note);
    runtime.stage().addEventListener(rt::KeyboardEvent::KEY_UP, note);
    field->addEventListener(rt::KeyboardEvent::KEY_DOWN, note);
    runtime.keyDown(32, true);
    runtime.keyUp(32);
    // Set after the keys were queued but before the step, so the target is the focus at the time
    // of delivery. That is why the field hears the press and the stage logs it a second time.
    runtime.stage().setFocus(field);
    runtime.step();
    EXPECT_EQ(log, (std::vector<std::string>{"hook 32", "keyDown 32 prevented ctrl",
                                             "keyDown 32 prevented ctrl", "keyUp 32"}));
}

TEST(Input, ASecondQuickClickIsADoubleClickWhenTheObjectAllowsIt) {
    for (bool enabled : {false, true}) {
        rt::Runtime runtime;
        auto b = button("b", 0, 0, 50, 50);
        b->setDoubleClickEnabled(enabled);
        runtime.stage().addChild(b);
        PointerLog log;
        log.watch(*b, {rt::MouseEvent::CLICK, rt::MouseEvent::DOUBLE_CLICK});
        runtime.click(10, 10);
        // Falls in the same frame as the first click, so no time passes between them. With double
        // clicks enabled it is reported as doubleClick in place of a second click, not in addition
        // to it.
        runtime.click(10, 10);
        runtime.step();
        runtime.step(30);  // a second later: a plain click again
        runtime.click(10, 10);
        runtime.step();
        if (enabled)
            EXPECT_EQ(log.lines, (std::vector<std::string>{"click b", "doubleClick b", "click b"}));
        else
            EXPECT_EQ(log.lines, (std::vector<std::string>{"click b", "click b", "click b"}));
    }
}

TEST(Input, TheWheelGoesToTheObjectUnderThePointerWithItsSteps) {
    rt::Runtime runtime;
    auto b = button("b", 0, 0, 50, 50);
    runtime.stage().addChild(b);
    int delta = 0;
    b->addEventListener(rt::MouseEvent::MOUSE_WHEEL,
                        Listener([&](Event& e) { delta = rt::eventAs<rt::MouseEvent>(e).delta; }));
    // No pointer move came before this, so the wheel's own position has to set the pointer. Both
    // the choice of target and the stage's pointer afterwards depend on it.
    runtime.wheel(10, 10, -3);
    runtime.step();
    EXPECT_EQ(delta, -3);
    EXPECT_EQ(runtime.stage().pointer(), (rt::Point{10, 10}));
}

TEST(Input, TheWheelScrollsATextFieldUnderThePointerByItsLines) {
    rt::Runtime runtime;
    auto panel = button("panel", 0, 0, 200, 200);
    auto field = std::make_shared<rt::TextField>();
    field->setMultiline(true);
    // Room for exactly three lines, with the gutter above and below. Scroll positions count from
    // 1, so ten lines give a last position of 10 - 3 + 1 = 8.
    field->setBoxSize(100, 3 * field->layout().lineHeight + 2 * rt::TextLayout::kGutter);
    field->setText("1\n2\n3\n4\n5\n6\n7\n8\n9\n10");
    ASSERT_EQ(field->maxScrollV(), 8);
    panel->addChild(field);
    runtime.stage().addChild(panel);
    int heard = 0;  // the event still reaches the listeners on the way
    panel->addEventListener(rt::MouseEvent::MOUSE_WHEEL, Listener([&](Event&) { ++heard; }));

    struct Case {
        double x;
        int delta;
        bool wheelEnabled;
        int scrollV;
    };
    // The rows build on each other, since the field keeps its position from one to the next: 1 to
    // 4, back to 3, held at 8, unchanged twice, then held at 1. A positive delta scrolls up,
    // towards lower numbers.
    const Case cases[] = {
        {10, -3, true, 4},   // down three lines
        {10, 1, true, 3},    // up one
        {10, -30, true, 8},  // no further than the last line that fills the box
        {150, 5, true, 8},   // beside the field: the panel hears it, the field stays
        {10, 5, false, 8},   // a field that ignores the wheel
        {10, 30, true, 1},
    };
    for (const auto& c : cases) {
        field->setMouseWheelEnabled(c.wheelEnabled);
        runtime.wheel(c.x, 10, c.delta);
        runtime.step();
        EXPECT_EQ(field->scrollV(), c.scrollV) << c.x << " " << c.delta;
    }
    EXPECT_EQ(heard, static_cast<int>(std::size(cases)));
}

TEST(Input, ModifiersHeldWhenTheProgramLosesTheFocusCountAsReleased) {
    rt::Runtime runtime;
    std::vector<bool> ctrl;
    runtime.stage().addEventListener(rt::MouseEvent::CLICK, Listener([&](Event& e) {
                                         ctrl.push_back(rt::eventAs<rt::MouseEvent>(e).ctrlKey);
                                     }));
    // The key is never released by a keyUp, so only the deactivation can clear the modifier.
    // Everything waits for one step and must be handled in order: clearing too early would take
    // ctrl from the first click as well.
    runtime.keyDown(17);
    runtime.click(5, 5);
    runtime.deactivate();  // the release happens in another window
    runtime.activate();
    runtime.click(5, 5);
    runtime.step();
    EXPECT_EQ(ctrl, (std::vector<bool>{true, false}));
}

TEST(Input, MovingTheFocusSendsFocusOutThenFocusInAndBothBubble) {
    rt::Runtime runtime;
    auto a = button("a", 0, 0, 10, 10), b = button("b", 20, 0, 10, 10), c = button("c", 40, 0, 10, 10);
    for (const auto& o : {a, b, c}) runtime.stage().addChild(o);
    PointerLog log;  // names the target and the object hearing it
    log.watch(runtime.stage(), {rt::FocusEvent::FOCUS_IN, rt::FocusEvent::FOCUS_OUT});

    // Focus events are sent from inside setFocus, which is why this test never steps the runtime.
    runtime.stage().setFocus(a);
    runtime.stage().setFocus(a);  // unchanged: nothing
    runtime.stage().setFocus(b);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"focusIn a at stage", "focusOut a at stage", "focusIn b at stage"}));

    // A focus-out listener that sends the focus on wins: the object it was meant for hears neither
    // focus-in nor focus-out. (c's focus-in runs inside b's focus-out, before that bubbles up.)
    log.lines.clear();
    b->addEventListener(rt::FocusEvent::FOCUS_OUT, Listener([&](Event&) { runtime.stage().setFocus(c); }));
    // The focus is on b at this point, so this call triggers the listener above and returns with
    // the focus on c, not on a.
    runtime.stage().setFocus(a);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"focusIn c at stage", "focusOut b at stage"}));
    EXPECT_EQ(runtime.stage().focus(), c);

    log.lines.clear();
    runtime.stage().setFocus(nullptr);
    EXPECT_EQ(log.lines, std::vector<std::string>{"focusOut c at stage"});
}

TEST(Input, ADraggedSpriteFollowsThePointerInsideItsBounds) {
    rt::Runtime runtime;
    auto s = button("s", 100, 100, 10, 10);
    runtime.stage().addChild(s);
    runtime.pointerMove(105, 105);
    runtime.step();
    // The pointer is at 105, 105 and the sprite at 100, 100, and with false the drag keeps this
    // offset of 5. Moving to 125, 115 therefore puts the sprite at 120, 110. The rectangle limits
    // the sprite's position, not its outline: at x = 200 its right edge reaches 210.
    s->startDrag(false, rt::Rectangle{0, 0, 200, 150});
    runtime.pointerMove(125, 115);
    runtime.step();
    EXPECT_EQ(s->x(), 120);
    EXPECT_EQ(s->y(), 110);
    runtime.pointerMove(500, 500);
    runtime.step();
    EXPECT_EQ(s->x(), 200);
    EXPECT_EQ(s->y(), 150);
    s->stopDrag();
    runtime.pointerMove(10, 10);
    runtime.step();
    EXPECT_EQ(s->x(), 200);
}

}  // namespace
