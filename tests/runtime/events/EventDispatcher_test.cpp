/*
 * Checks the path an event takes through a small display tree, and what happens when listeners are
 * added, removed or destroyed while a dispatch is running. A test registers listeners, dispatches
 * an event and compares what they recorded, often as lines in a shared log, so that order is
 * checked as well as calls. The event passes the capture listeners from the root down, then the
 * target's own, and climbs back up if it bubbles. A listener is identified by its handle, which is
 * why tests that remove or repeat one keep it in a variable. The last part covers listeners
 * written for one kind of event, which raise a TypeError when given another.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/base/Errors.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/events/EventDispatcher.hpp"
#include "runtime/events/Keys.hpp"
#include "runtime/time/Runtime.hpp"

namespace {

using rt::Event;
using rt::Listener;

struct Log {
    std::vector<std::string> lines;
    // The listener captures this, so the log must stay in place for as long as the listener can be
    // called. Every call makes a new handle, even for the same text; keep the result if it has to
    // be removed later.
    Listener note(std::string text) {
        return Listener([this, text](Event&) { lines.push_back(text); });
    }
};

// root > mid > leaf, off the stage.
struct Tree {
    std::shared_ptr<rt::Sprite> root = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> mid = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> leaf = std::make_shared<rt::Sprite>();
    // These links are the path of an event sent from leaf: ancestors are found through them, and
    // root is the top.
    Tree() {
        root->addChild(mid);
        mid->addChild(leaf);
    }
};

TEST(EventDispatch, PhasesAndPrioritiesRunInOrder) {
    struct Case {
        bool bubbles;
        std::vector<std::string> expected;
    };
    // Order comes from the phase first, then the priority, then the order of registration: "leaf
    // p5" is registered after "leaf p0 first" but runs before it. Without bubbling the capture
    // calls remain, and just the two bubble calls drop out.
    const Case cases[] = {
        {true,
         {"root capture", "mid capture", "leaf p5", "leaf p0 first", "leaf p0 second", "mid bubble",
          "root bubble"}},
        {false, {"root capture", "mid capture", "leaf p5", "leaf p0 first", "leaf p0 second"}},
    };
    for (const auto& c : cases) {
        Tree t;
        Log log;
        t.root->addEventListener("ping", log.note("root bubble"));
        t.root->addEventListener("ping", log.note("root capture"), true);
        t.mid->addEventListener("ping", log.note("mid bubble"));
        t.mid->addEventListener("ping", log.note("mid capture"), true);
        t.leaf->addEventListener("ping", log.note("leaf p0 first"));
        t.leaf->addEventListener("ping", log.note("leaf capture (never at target)"), true);
        t.leaf->addEventListener("ping", log.note("leaf p5"), false, 5);
        t.leaf->addEventListener("ping", log.note("leaf p0 second"));
        Event e("ping", c.bubbles);
        t.leaf->dispatchEvent(e);
        EXPECT_EQ(log.lines, c.expected) << "bubbles=" << c.bubbles;
    }
}

TEST(EventDispatch, TargetCurrentTargetAndPhaseAsSeenByListeners) {
    Tree t;
    std::vector<std::tuple<rt::EventDispatcher*, rt::EventDispatcher*, rt::EventPhase>> seen;
    // One handle serves three objects. Per call it records the target, which stays leaf, and the
    // current target, which follows the object whose listeners are running.
    Listener record([&](Event& e) { seen.emplace_back(e.target(), e.currentTarget(), e.eventPhase()); });
    t.root->addEventListener("ping", record, true);
    t.leaf->addEventListener("ping", record);
    t.mid->addEventListener("ping", record);
    Event e("ping", true);
    t.leaf->dispatchEvent(e);
    using P = rt::EventPhase;
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_tuple(t.leaf.get(), t.root.get(), P::Capturing));
    EXPECT_EQ(seen[1], std::make_tuple(t.leaf.get(), t.leaf.get(), P::AtTarget));
    EXPECT_EQ(seen[2], std::make_tuple(t.leaf.get(), t.mid.get(), P::Bubbling));
    // The phase is reset once the dispatch is over, so it describes an event only while listeners
    // run.
    EXPECT_EQ(e.eventPhase(), P::None);
}

TEST(EventDispatch, ARepeatedRegistrationChangesNothingAndKeepsTheFirstPriority) {
    rt::EventDispatcher d;
    Log log;
    Listener twice = log.note("twice");
    // A registration is identified by type, handle and phase; the priority is not part of it.
    // Adding the same three again is therefore no second entry and no way to change the priority:
    // with 10 accepted, "twice" would run before "middle".
    d.addEventListener("ping", twice, false, 1);
    d.addEventListener("ping", log.note("middle"), false, 5);
    d.addEventListener("ping", twice, false, 10);  // ignored: priority stays 1
    d.addEventListener("ping", twice, true);       // another phase: another registration, but never at target
    Event e("ping");
    d.dispatchEvent(e);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"middle", "twice"}));

    // Without a phase argument this removes the registration outside capture and leaves the
    // capture one in place.
    d.removeEventListener("ping", twice);
    EXPECT_TRUE(d.hasEventListener("ping"));  // the capture registration and "middle" remain
    log.lines.clear();
    d.dispatchEvent(e);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"middle"}));
}

TEST(EventDispatch, TwoHandlesOfEqualLambdasAreTwoListeners) {
    rt::EventDispatcher d;
    int calls = 0;
    // Each call wraps the same lambda in a new handle. Were listeners compared by their function,
    // the second add would be ignored and calls would be 1.
    auto make = [&] { return Listener([&](Event&) { ++calls; }); };
    d.addEventListener("ping", make());
    d.addEventListener("ping", make());
    Event e("ping");
    d.dispatchEvent(e);
    EXPECT_EQ(calls, 2);
}

TEST(EventDispatch, StopPropagationFinishesTheCurrentObjectStopImmediatePropagationDoesNot) {
    struct Case {
        bool immediate;
        std::vector<std::string> expected;
    };
    // The event starts at leaf and bubbles to mid. Either way root is not reached; the two calls
    // differ in whether the remaining listeners of mid still run.
    const Case cases[] = {
        {false, {"mid stops", "mid second"}},
        {true, {"mid stops"}},
    };
    for (const auto& c : cases) {
        Tree t;
        Log log;
        t.mid->addEventListener("ping", Listener([&](Event& e) {
                                    log.lines.push_back("mid stops");
                                    c.immediate ? e.stopImmediatePropagation() : e.stopPropagation();
                                }));
        t.mid->addEventListener("ping", log.note("mid second"));
        t.root->addEventListener("ping", log.note("root"));
        Event e("ping", true);
        t.leaf->dispatchEvent(e);
        EXPECT_EQ(log.lines, c.expected) << "immediate=" << c.immediate;
    }
}

TEST(EventDispatch, StopPropagationInCaptureKeepsTheEventFromTheTarget) {
    Tree t;
    Log log;
    // This runs in the capture phase, before the target's turn, so stopping here leaves even the
    // target's own listener uncalled.
    t.root->addEventListener("ping", Listener([](Event& e) { e.stopPropagation(); }), true);
    t.leaf->addEventListener("ping", log.note("leaf"));
    Event e("ping", true);
    t.leaf->dispatchEvent(e);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(e.propagationStopped());
}

TEST(EventDispatch, PreventDefaultWorksOnlyOnCancelableEventsAndDoesNotStopPropagation) {
    for (bool cancelable : {false, true}) {
        Tree t;
        Log log;
        t.leaf->addEventListener("ping", Listener([](Event& e) { e.preventDefault(); }));
        t.root->addEventListener("ping", log.note("root"));
        Event e("ping", true, cancelable);
        // dispatchEvent returns false exactly when the default was prevented, which takes a
        // cancelable event. Root is logged in both rounds because preventing the default does not
        // end the bubbling.
        EXPECT_EQ(t.leaf->dispatchEvent(e), !cancelable);
        EXPECT_EQ(e.isDefaultPrevented(), cancelable);
        EXPECT_EQ(log.lines, std::vector<std::string>{"root"});
    }
}

TEST(EventDispatch, AKeyCodeRewrittenByOneListenerIsSeenByTheNext) {
    rt::Runtime runtime;
    std::vector<unsigned> seen;
    // Priority 10 puts this listener before the next one, and both get the same event object by
    // reference. The 80 sent below is recorded here, replaced by 32, and read as 32 by the second
    // listener.
    runtime.stage().addEventListener(rt::KeyboardEvent::KEY_DOWN, Listener([&](Event& e) {
                                         auto& k = rt::eventAs<rt::KeyboardEvent>(e);
                                         seen.push_back(k.keyCode);
                                         k.keyCode = 32;
                                     }),
                                     false, 10);
    runtime.stage().addEventListener(rt::KeyboardEvent::KEY_DOWN, Listener([&](Event& e) {
                                         seen.push_back(rt::eventAs<rt::KeyboardEvent>(e).keyCode);
                                     }));
    runtime.keyDown(80);
    runtime.step();
    EXPECT_EQ(seen, (std::vector<unsigned>{80, 32}));
}

TEST(EventDispatch, RemovedDuringDispatchIsNotCalledAddedIsCalledOnlyNextTime) {
    rt::EventDispatcher d;
    Log log;
    Listener late = log.note("late");
    Listener added = log.note("added");
    // Declared before it is assigned because the lambda captures it by reference: it needs its own
    // handle to remove itself.
    Listener self;
    self = Listener([&](Event&) {
        log.lines.push_back("self");
        d.removeEventListener("ping", self);
    });
    d.addEventListener("ping", self, false, 3);
    d.addEventListener("ping", Listener([&](Event&) {
                           log.lines.push_back("editor");
                           // At priority 1, "late" has not had its turn when it is removed, so the
                           // running dispatch must skip it. "added" gets priority 100 but was not
                           // registered when the dispatch began, so it has to wait for the next
                           // one.
                           d.removeEventListener("ping", late);
                           d.addEventListener("ping", added, false, 100);
                       }),
                       false, 2);
    d.addEventListener("ping", late, false, 1);
    Event e("ping");
    d.dispatchEvent(e);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"self", "editor"}));
    log.lines.clear();
    d.dispatchEvent(e);
    // In the second round "self" and "late" are gone and "added" comes first at 100. The editor
    // runs again, but removing an absent listener and repeating a registration change nothing.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"added", "editor"}));
}

TEST(EventDispatch, AWeakRegistrationEndsWithItsOwner) {
    struct Owner {
        int calls = 0;
        // The owner holds the only lasting handle, so the handle and the object its lambda points
        // to end together.
        Listener onPing{[this](Event&) { ++calls; }};
    };
    rt::EventDispatcher d;
    auto owner = std::make_unique<Owner>();
    // The last argument makes the registration weak: the dispatcher does not keep the handle
    // alive.
    d.addEventListener("ping", owner->onPing, false, 0, true);
    EXPECT_TRUE(d.hasEventListener("ping"));
    Event e("ping");
    d.dispatchEvent(e);
    EXPECT_EQ(owner->calls, 1);

    // Destroying the owner destroys the handle, and the registration ends without a call to
    // removeEventListener.
    owner.reset();
    EXPECT_FALSE(d.hasEventListener("ping"));
    EXPECT_FALSE(d.willTrigger("ping"));
    d.dispatchEvent(e);  // nothing to call, nothing freed to touch
}

TEST(EventDispatch, AStrongRegistrationKeepsItsHandleAlive) {
    rt::EventDispatcher d;
    int calls = 0;
    // The handle is a temporary that is gone after this statement. By default the registration is
    // strong, and that alone keeps the function available for the dispatch below.
    d.addEventListener("ping", Listener([&](Event&) { ++calls; }));
    Event e("ping");
    d.dispatchEvent(e);
    EXPECT_EQ(calls, 1);
}

TEST(EventDispatch, ATargetWhoseLastReferenceIsDroppedByAListenerLivesToTheEndOfTheDispatch) {
    Tree t;
    std::shared_ptr<rt::Sprite> held = t.leaf;
    // Taking leaf out of the tree and clearing t.leaf makes held its last reference, so the first
    // listener really drops the last outside owner.
    t.mid->removeChild(t.leaf.get());
    t.leaf.reset();
    int after = 0;
    held->addEventListener("ping", Listener([&](Event&) { held.reset(); }));
    held->addEventListener("ping", Listener([&](Event& e) {
                               ++after;
                               EXPECT_NE(e.currentTarget(), nullptr);
                           }));
    Event e("ping");
    // The call goes through a raw pointer because held is empty by the time the dispatch returns.
    // The dispatch itself has to keep the sprite alive, or the second listener would run on a
    // destroyed target.
    rt::Sprite* raw = held.get();
    raw->dispatchEvent(e);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(held, nullptr);
}

TEST(EventDispatch, APlainDispatcherDestroyedByItsListenerStopsSafely) {
    auto d = std::make_unique<rt::EventDispatcher>();
    int later = 0;
    // A unique_ptr owns this dispatcher, so unlike the sprite above it cannot be kept alive by a
    // shared reference. It is destroyed inside its own dispatchEvent, which must notice this and
    // return without calling the next listener.
    d->addEventListener("ping", Listener([&](Event&) { d.reset(); }), false, 1);
    d->addEventListener("ping", Listener([&](Event&) { ++later; }));
    Event e("ping");
    rt::EventDispatcher* raw = d.get();
    raw->dispatchEvent(e);
    EXPECT_EQ(d, nullptr);
    EXPECT_EQ(later, 0);
}

TEST(EventDispatch, WillTriggerLooksUpTheTreeHasEventListenerDoesNot) {
    Tree t;
    // A capture listener on an ancestor counts for willTrigger, since an event sent from leaf
    // would pass it on the way down.
    t.root->addEventListener("ping", Listener([](Event&) {}), true);
    EXPECT_FALSE(t.leaf->hasEventListener("ping"));
    EXPECT_TRUE(t.leaf->willTrigger("ping"));
    EXPECT_TRUE(t.root->hasEventListener("ping"));
    EXPECT_FALSE(t.leaf->willTrigger("pong"));
}

TEST(EventDispatch, AComposedDispatcherNamesItsDesignatedTarget) {
    rt::EventDispatcher owner;
    // Events sent through inner name owner as both target and current target, although the
    // listener is registered on inner and owner has none. An object can thus hold a dispatcher as
    // a member and still appear as the source.
    rt::EventDispatcher inner(&owner);
    rt::EventDispatcher* target = nullptr;
    rt::EventDispatcher* current = nullptr;
    inner.addEventListener("alarm", Listener([&](Event& e) {
                               target = e.target();
                               current = e.currentTarget();
                           }));
    Event e("alarm");
    inner.dispatchEvent(e);
    EXPECT_EQ(target, &owner);
    EXPECT_EQ(current, &owner);
}

TEST(EventDispatch, AnEventSentAgainFromItsListenerLeavesTheOuterDispatchIntact) {
    Tree t;
    Log log;
    bool resent = false;
    t.leaf->addEventListener("ping", Listener([&](Event& e) {
                                 log.lines.push_back("leaf");
                                 if (!resent) {
                                     resent = true;
                                     // The same event object starts a second dispatch, with root
                                     // as its target, while the first is still at leaf. When it
                                     // returns, the first goes on to bubble with leaf as the
                                     // target again, so root is called twice: once as the target
                                     // and once for the bubble.
                                     t.root->dispatchEvent(e);
                                 }
                             }));
    t.root->addEventListener(
        "ping", Listener([&](Event& e) {
            log.lines.push_back(e.target() == t.root.get() ? "root as target" : "root bubble");
        }));
    Event e("ping", true);
    t.leaf->dispatchEvent(e);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"leaf", "root as target", "root bubble"}));
}

namespace typed {

using rt::KeyboardEvent;
using rt::MouseEvent;

TEST(TypedListeners, ReceiveTheirKindAndRaiseOnAnEventOfAnotherKindWithTheSameType) {
    auto target = std::make_shared<rt::Sprite>();
    double seenX = -1;
    target->addEventListener(MouseEvent::CLICK,
                             rt::listen<MouseEvent>([&](MouseEvent& e) { seenX = e.stageX; }));
    MouseEvent click(MouseEvent::CLICK);
    click.stageX = 12;
    target->dispatchEvent(click);
    EXPECT_EQ(seenX, 12);

    // A plain event sent with the mouse type: an unchecked cast would read a payload it has not got.
    Event plain(MouseEvent::CLICK);
    // Caught by hand rather than with EXPECT_THROW because the message is checked too: it must
    // name the event's type and the class the listener wanted.
    try {
        target->dispatchEvent(plain);
        ADD_FAILURE() << "a plain event reached a mouse listener";
    } catch (const rt::TypeError& e) {
        EXPECT_NE(std::string(e.what()).find("\"click\""), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("rt::MouseEvent"), std::string::npos) << e.what();
    }
    // Still the value from the first click: the kind is checked before the callback is entered.
    EXPECT_EQ(seenX, 12);

    KeyboardEvent key(KeyboardEvent::KEY_DOWN);
    EXPECT_THROW((void)rt::eventAs<MouseEvent>(key), rt::TypeError);
    // Asking for the base class or the exact class succeeds and returns the very same object, not
    // a copy.
    EXPECT_EQ(&rt::eventAs<Event>(key), &key);
    EXPECT_EQ(&rt::eventAs<KeyboardEvent>(key), &key);
}

// A dispatcher that listens to another object through one of its methods, bound from its constructor.
class Counter : public rt::Sprite {
  public:
    explicit Counter(rt::EventDispatcher& source) {
        // No shared_ptr owns the object while its constructor runs, so the binding cannot hold
        // one. The source keeps the registration, but that does not keep the counter alive; each
        // call has to find out whether the counter still exists.
        source.addEventListener(KeyboardEvent::KEY_DOWN, rt::bindListener(this, &Counter::onKey));
    }
    void onKey(KeyboardEvent& e) { keys.push_back(e.keyCode); }
    std::vector<unsigned> keys;
};

TEST(TypedListeners, AMethodBoundInAConstructorRunsWhileItsObjectLivesAndNeverAfter) {
    rt::Sprite source;
    std::vector<unsigned> seen;
    {
        auto counter = std::make_shared<Counter>(source);
        KeyboardEvent key(KeyboardEvent::KEY_DOWN);
        key.keyCode = rt::Key::P;
        source.dispatchEvent(key);
        // Copied out because the counter, and keys with it, is destroyed at the end of this block.
        seen = counter->keys;
    }
    EXPECT_EQ(seen, std::vector<unsigned>{rt::Key::P});
    // The counter is gone; its registration on the longer-lived source stays but does nothing.
    KeyboardEvent again(KeyboardEvent::KEY_DOWN);
    source.dispatchEvent(again);  // under the sanitizers: no use of the destroyed counter

    // A method bound to a shared pointer checks the kind as well.
    auto counter = std::make_shared<Counter>(source);
    // Called directly below, without a dispatcher. The event has the right type string but is a
    // plain Event, so the check must go by its class.
    Listener bound = rt::bindListener(counter, &Counter::onKey);
    Event plain(KeyboardEvent::KEY_DOWN);
    EXPECT_THROW(bound(plain), rt::TypeError);
}

}  // namespace typed
}  // namespace
