/*
 * Exercises a static registry that lists listener entries per target, beside the registrations
 * held by each target's own dispatcher. The tests add, remove and tear down through the registry,
 * then compare its lists with what a dispatched event really calls, since the two can differ.
 * Entries flagged auto-remove go when a display object leaves the stage, through a hook on the
 * removal event; plain ones stay until removed, torn down or the target dies. The registry
 * outlives each test, so a test must leave it empty.
 */
#include "framework/toolutil/EventManager.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/backend/Headless.hpp"
#include "runtime/display/Bitmap.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/display/Shape.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/events/Event.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/time/Runtime.hpp"

namespace framework {
namespace {

constexpr const char* kPing = "ping";

// A headless stage and a counting listener.
class EventManagerTest : public ::testing::Test {
  protected:
    std::shared_ptr<rt::MovieClip> clipOnStage(const std::string& name = "") {
        auto clip = std::make_shared<rt::MovieClip>();
        clip->setName(name);
        runtime.stage().addChild(clip);
        return clip;
    }

    // Each call builds a listener with an identity of its own, so several counters can add to one
    // total and still be removed separately. The integer is captured by reference and must outlive
    // the last dispatch.
    rt::Listener counter(int& calls) {
        return rt::Listener([&calls](rt::Event&) { ++calls; });
    }

    static void ping(rt::EventDispatcher& target) {
        rt::Event event(kPing);
        target.dispatchEvent(event);
    }

    // getEvents answers a null pointer, not an empty list, when a target has no entries; that
    // counts as 0 here. Tests that go on to read the list's front assert this count first.
    static std::size_t entries(const EventManager::Target& target) {
        const auto* list = EventManager::getEvents(target);
        return list ? list->size() : 0;
    }

    // Runs after the test body's locals are gone but while the runtime and its stage still exist.
    // A clip left on the stage with entries therefore still counts as a target and fails the test
    // that forgot it, not a later one.
    void TearDown() override { EXPECT_EQ(EventManager::targetCount(), 0u) << "a test left entries behind"; }

    rt::Runtime runtime;
};

// An entry is told apart by target, type, listener, flag and priority, while the target's
// dispatcher knows one registration per type and listener. Adding the same listener with flag
// false and then true thus gives 2 entries but a single call per event.
TEST_F(EventManagerTest, EqualEntriesRegisterOnceAndOthersShareTheRegistration) {
    struct Case {
        const char* name;
        bool flag2;
        int priority2;
        std::size_t expectedEntries;
    };
    const std::vector<Case> cases = {
        {"the same five values twice", false, 0, 1},
        {"another flag", true, 0, 2},
        {"another priority", false, 5, 2},
    };
    for (const auto& c : cases) {
        auto clip = clipOnStage();
        int calls = 0;
        rt::Listener listener = counter(calls);
        EventManager::addEventListener(clip, kPing, listener, false, 0);
        EventManager::addEventListener(clip, kPing, listener, c.flag2, c.priority2);
        EXPECT_EQ(entries(clip), c.expectedEntries) << c.name;
        ping(*clip);
        EXPECT_EQ(calls, 1) << c.name;
        EventManager::destory(clip);
    }
}

// Both entries rest on one dispatcher registration, so removing the flagged one silences the
// listener. The other stays listed although its listener no longer runs: a list entry is no proof
// that an event will reach the listener.
TEST_F(EventManagerTest, RemovingOneOfTwoEntriesEndsTheSharedRegistration) {
    auto clip = clipOnStage();
    int calls = 0;
    rt::Listener listener = counter(calls);
    EventManager::addEventListener(clip, kPing, listener, false);
    EventManager::addEventListener(clip, kPing, listener, true);
    EventManager::removeEventListener(clip, kPing, listener, true);

    ping(*clip);
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(entries(clip), 1u);
    EXPECT_FALSE(EventManager::getEvents(clip)->front().autoRemove());
    EventManager::removeEventListener(clip);
}

// Arguments after the target narrow a removal, and those left out or empty match anything. The
// list shrinks in steps: 3 entries after a removal whose flag does not fit, 2 after one that fits
// the automatic entry, none after naming the target alone.
TEST_F(EventManagerTest, RemovalPatterns) {
    auto clip = clipOnStage();
    int calls = 0;
    rt::Listener plain = counter(calls);
    rt::Listener automatic = counter(calls);
    rt::Listener other = counter(calls);
    EventManager::addEventListener(clip, kPing, plain, false);
    EventManager::addEventListener(clip, kPing, automatic, true);
    EventManager::addEventListener(clip, "pong", other, true);
    EXPECT_TRUE(clip->hasEventListener(rt::Event::REMOVED_FROM_STAGE));

    // Only-auto-remove spares the plain entry even when type and listener match.
    EventManager::removeEventListener(clip, kPing, plain, true);
    EXPECT_EQ(entries(clip), 3u);
    EventManager::removeEventListener(clip, kPing, {}, true);
    ASSERT_EQ(entries(clip), 2u);
    ping(*clip);
    EXPECT_EQ(calls, 1);

    EventManager::removeEventListener(clip);
    EXPECT_EQ(EventManager::getEvents(clip), nullptr);
    EXPECT_FALSE(clip->hasEventListener(kPing));
    EXPECT_FALSE(clip->hasEventListener("pong"));
    EXPECT_FALSE(clip->hasEventListener(rt::Event::REMOVED_FROM_STAGE));
}

// The priority given to the registry reaches the dispatcher: 3 runs before -1 although the low
// listener was added first, and the two with 3 keep the order in which they were added.
TEST_F(EventManagerTest, ListenersRunByPriorityThenRegistration) {
    auto clip = clipOnStage();
    std::vector<std::string> order;
    rt::Listener low([&](rt::Event&) { order.push_back("low"); });
    rt::Listener first([&](rt::Event&) { order.push_back("first"); });
    rt::Listener second([&](rt::Event&) { order.push_back("second"); });
    EventManager::addEventListener(clip, kPing, low, true, -1);
    EventManager::addEventListener(clip, kPing, first, true, 3);
    EventManager::addEventListener(clip, kPing, second, true, 3);
    ping(*clip);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "low"}));
    EventManager::destory(clip);
}

// Only the holder is taken off the stage, yet the two clips below it lose their entries, because
// each of them leaves the stage too.
TEST_F(EventManagerTest, LeavingTheStageDropsAutoRemoveEntriesOfTheWholeSubtree) {
    auto holder = clipOnStage();
    auto child = std::make_shared<rt::MovieClip>();
    auto grandchild = std::make_shared<rt::MovieClip>();
    holder->addChild(child);
    child->addChild(grandchild);
    int calls = 0;
    rt::Listener onChild = counter(calls);
    rt::Listener onGrandchild = counter(calls);
    rt::Listener keep = counter(calls);
    EventManager::addEventListener(child, kPing, onChild, true);
    EventManager::addEventListener(grandchild, kPing, onGrandchild, true);
    EventManager::addEventListener(holder, kPing, keep, false);

    runtime.stage().removeChild(holder.get());

    EXPECT_EQ(EventManager::getEvents(child), nullptr);
    EXPECT_EQ(EventManager::getEvents(grandchild), nullptr);
    EXPECT_FALSE(grandchild->hasEventListener(kPing));
    EXPECT_FALSE(grandchild->hasEventListener(rt::Event::REMOVED_FROM_STAGE));
    // A plain entry stays registered and listed.
    EXPECT_EQ(entries(holder), 1u);
    ping(*holder);
    EXPECT_EQ(calls, 1);

    // Back on the stage, a new registration makes a new list and a new hook.
    runtime.stage().addChild(holder);
    EventManager::addEventListener(grandchild, kPing, onGrandchild, true);
    EXPECT_TRUE(grandchild->hasEventListener(rt::Event::REMOVED_FROM_STAGE));
    runtime.stage().removeChild(holder.get());
    EXPECT_EQ(EventManager::getEvents(grandchild), nullptr);

    EventManager::removeEventListener(holder);
}

// The hook belongs to the list, not to one entry: it goes when the list becomes empty and stays
// while a plain entry remains. Each round goes from 2 entries to 1 off the stage, then back to 2.
TEST_F(EventManagerTest, TheHookStaysWhilePlainEntriesKeepTheListSoLaterAutoEntriesDropToo) {
    auto clip = clipOnStage();
    int calls = 0;
    rt::Listener plain = counter(calls);
    rt::Listener automatic = counter(calls);
    EventManager::addEventListener(clip, kPing, plain, false);
    EventManager::addEventListener(clip, kPing, automatic, true);
    for (int round = 0; round < 2; ++round) {
        runtime.stage().removeChild(clip.get());
        ASSERT_EQ(entries(clip), 1u) << "round " << round;
        EXPECT_FALSE(EventManager::getEvents(clip)->front().autoRemove()) << "round " << round;
        EXPECT_TRUE(clip->hasEventListener(rt::Event::REMOVED_FROM_STAGE)) << "round " << round;
        runtime.stage().addChild(clip);
        EventManager::addEventListener(clip, kPing, automatic, true);
    }
    calls = 0;
    ping(*clip);
    EXPECT_EQ(calls, 2);
    EventManager::destory(clip);
}

// Being detached from a parent that is itself off the stage is no departure from the stage, so
// even an auto-remove entry survives it.
TEST_F(EventManagerTest, AClipNeverOnTheStageKeepsItsListenersWhenDetached) {
    auto parent = std::make_shared<rt::MovieClip>();
    auto clip = std::make_shared<rt::MovieClip>();
    parent->addChild(clip);
    int calls = 0;
    rt::Listener listener = counter(calls);
    EventManager::addEventListener(clip, kPing, listener, true);
    parent->removeChild(clip.get());
    EXPECT_EQ(entries(clip), 1u);
    ping(*clip);
    EXPECT_EQ(calls, 1);
    EventManager::destory(clip);
}

// Expected order by hand: top has children a and b, so b goes first; then a is entered, whose a2
// and a1 go before a itself; top comes last. That gives b, a2, a1, a, top.
TEST_F(EventManagerTest, DestoryTearsChildrenDownLastFirstAndDetachesTheContainerLast) {
    // top holds a (with a1, a2) and b; each records when it leaves the stage, through a listener of its
    // own that the registry does not know of.
    auto top = clipOnStage("top");
    std::vector<std::string> order;
    auto make = [&](const std::shared_ptr<rt::MovieClip>& parent, const std::string& name) {
        auto clip = std::make_shared<rt::MovieClip>();
        clip->setName(name);
        parent->addChild(clip);
        return clip;
    };
    auto a = make(top, "a");
    auto a1 = make(a, "a1");
    auto a2 = make(a, "a2");
    auto b = make(top, "b");
    std::vector<rt::Listener> recorders;
    rt::Listener idle([](rt::Event&) {});
    bool topEmptyAndFree = false;
    for (const auto& clip : {top, a, a1, a2, b}) {
        // The recorder captures this raw pointer by value. The loop's list of shared pointers ends
        // with the loop, so a reference into it would dangle, and a shared pointer in the clip's
        // own listener would keep the clip alive through itself.
        rt::MovieClip* raw = clip.get();
        recorders.emplace_back([&, raw](rt::Event& e) {
            if (e.target() != raw) return;
            order.push_back(raw->name());
            if (raw == top.get()) topEmptyAndFree = raw->numChildren() == 0 && !EventManager::getEvents(top);
        });
        clip->addEventListener(rt::Event::REMOVED_FROM_STAGE, recorders.back());
        // These entries are plain, so leaving the stage would not drop them; that they are gone at
        // the end is the work of the teardown itself.
        EventManager::addEventListener(clip, kPing, idle, false);
    }
    top->graphics().drawRect(0, 0, 5, 5);

    EventManager::destory(top);

    EXPECT_EQ(order, (std::vector<std::string>{"b", "a2", "a1", "a", "top"}));
    EXPECT_TRUE(topEmptyAndFree);
    EXPECT_EQ(top->parent(), nullptr);
    EXPECT_TRUE(top->graphics().empty());
    for (const auto& clip : {top, a, a1, a2, b}) EXPECT_EQ(EventManager::getEvents(clip), nullptr);
}

// With false as second argument the teardown stops at the container: it is cleared and detached
// but keeps its 3 children, and the child clip's drawing and entry are untouched. The second half
// runs the deep form for contrast.
TEST_F(EventManagerTest, ShallowDestoryLeavesTheChildrenOnTheClearedDetachedContainer) {
    auto top = clipOnStage();
    auto child = std::make_shared<rt::MovieClip>();
    auto shape = std::make_shared<rt::Shape>();
    auto bitmap = std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(4, 4));
    top->addChild(child);
    top->addChild(shape);
    top->addChild(bitmap);
    top->graphics().drawCircle(0, 0, 3);
    child->graphics().drawCircle(0, 0, 3);
    shape->graphics().drawCircle(0, 0, 3);
    int calls = 0;
    rt::Listener listener = counter(calls);
    EventManager::addEventListener(child, kPing, listener, false);

    EventManager::destory(top, false);
    EXPECT_EQ(top->parent(), nullptr);
    EXPECT_TRUE(top->graphics().empty());
    EXPECT_EQ(top->numChildren(), 3);
    EXPECT_FALSE(child->graphics().empty());
    EXPECT_EQ(entries(child), 1u);

    // Deep: the shape keeps its drawing, the clip loses its own, the bitmap lets go of its pixels.
    top->removeChild(child.get());
    auto holder = clipOnStage();
    holder->addChild(child);
    child->addChild(shape);
    child->addChild(bitmap);
    EventManager::destory(holder);
    EXPECT_TRUE(child->graphics().empty());
    EXPECT_FALSE(shape->graphics().empty());
    EXPECT_EQ(bitmap->bitmapData(), nullptr);
    EXPECT_EQ(child->numChildren(), 0);
    EXPECT_EQ(EventManager::getEvents(child), nullptr);
}

// A plain dispatcher has no stage to leave, so the auto-remove flag is accepted but sets no hook.
// The teardown ends the registration as well as the list, so the second ping adds nothing to the 1
// call.
TEST_F(EventManagerTest, PlainDispatchers) {
    auto dispatcher = std::make_shared<rt::EventDispatcher>();
    int calls = 0;
    rt::Listener listener = counter(calls);
    EventManager::addEventListener(dispatcher, kPing, listener, true);
    EXPECT_FALSE(dispatcher->hasEventListener(rt::Event::REMOVED_FROM_STAGE));
    ping(*dispatcher);
    EventManager::destory(dispatcher);
    ping(*dispatcher);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(EventManager::getEvents(dispatcher), nullptr);

    EventManager::addEventListener(EventManager::Target{}, kPing, listener);
    EXPECT_EQ(EventManager::targetCount(), 0u);
}

// The registry must watch its targets without owning them, and let go of the listeners once a
// target is dead. Both listeners share ownership of one integer, so it can expire only after both
// are destroyed.
TEST_F(EventManagerTest, ATargetThatCeasesToExistTakesItsEntriesWithIt) {
    auto owner = std::make_shared<int>(0);
    std::weak_ptr<int> ownerWatch = owner;
    std::weak_ptr<rt::MovieClip> clipWatch;
    {
        auto clip = std::make_shared<rt::MovieClip>();
        clipWatch = clip;
        EventManager::addEventListener(clip, kPing, rt::Listener([owner](rt::Event&) { ++*owner; }), true);
        auto dispatcher = std::make_shared<rt::EventDispatcher>();
        EventManager::addEventListener(dispatcher, kPing, rt::Listener([owner](rt::Event&) { ++*owner; }));
        EXPECT_EQ(EventManager::targetCount(), 2u);
    }
    owner.reset();
    EXPECT_TRUE(clipWatch.expired()) << "the registry kept its target alive";
    EXPECT_EQ(EventManager::targetCount(), 0u);
    EXPECT_TRUE(ownerWatch.expired()) << "the registry kept a dead target's listeners";
}

// A game-like button: library art (a two-frame clip whose child "hit" takes the pointer), listeners
// registered through the registry from its own constructor, before any shared pointer to it exists.
class ArtButton : public rt::MovieClip {
  public:
    // Registers by raw pointer, since no shared pointer to the object exists inside its
    // constructor. The child is looked up by name here, so the base class must have built the
    // first frame from the library art by then.
    ArtButton() {
        stop();
        EventManager::addEventListener(this, rt::MouseEvent::CLICK,
                                       rt::bindListener(this, &ArtButton::onClick), true);
        EventManager::addEventListener(getChildByName("hit").get(), rt::MouseEvent::MOUSE_DOWN,
                                       rt::listen<rt::MouseEvent>([this](rt::MouseEvent&) { ++presses; }),
                                       true);
    }
    void onClick(rt::MouseEvent& e) {
        ++clicks;
        lastX = e.stageX;
        gotoAndStop(2);
    }
    int clicks = 0, presses = 0;
    double lastX = 0;
};

TEST_F(EventManagerTest, AClassRegisteringInItsOwnConstructorHearsItsClicksAndLosesThemOffStage) {
    rt::ClipDefinition art;
    art.frames.resize(2);
    art.frames[1].label = "down";
    auto hit = [] {
        auto s = std::make_shared<rt::Sprite>();
        s->graphics().beginFill(0x3366ff);
        s->graphics().drawRect(0, 0, 60, 30);
        return s;
    };
    art.frames[0].children.push_back({1, "hit", hit, 0, 0});
    art.frames[1].children.push_back({1, "hit", hit, 0, 0});
    rt::AssetLibrary::instance().addClip("TestArtButton", std::move(art));
    // Its destructor clears the library even when an ASSERT leaves the test early. It is declared
    // before the backend and the button, so it runs after those locals are destroyed.
    struct Forget {
        ~Forget() { rt::AssetLibrary::instance().clear(); }
    } forget;

    rt::HeadlessBackend backend(runtime);
    auto button = rt::instantiate<ArtButton>("TestArtButton");
    button->setX(100);
    button->setY(200);
    runtime.stage().addChild(button);
    ASSERT_NE(EventManager::getEvents(button), nullptr) << "the constructor's registration was dropped";
    EXPECT_EQ(EventManager::getEvents(button)->size(), 1u);

    backend.clickOn(*button->getChildByName("hit"));
    backend.step();
    EXPECT_EQ(button->clicks, 1);
    EXPECT_EQ(button->presses, 1);
    // The button stands at x 100 and its hit area is 60 wide, so a click on the middle comes in at
    // 100 + 30 = 130.
    EXPECT_DOUBLE_EQ(button->lastX, 130);
    EXPECT_EQ(button->currentFrameLabel(), "down");

    // Auto-remove entries leave with the stage, as for any other target.
    runtime.stage().removeChild(button.get());
    EXPECT_EQ(EventManager::getEvents(button), nullptr);
    EXPECT_EQ(EventManager::getEvents(button->getChildByName("hit")), nullptr);
    EXPECT_FALSE(button->hasEventListener(rt::MouseEvent::CLICK));
}

// The object's own destruction must clear its entries, as there is no shared pointer whose expiry
// could be watched. The count falls from 1 to 0 at the end of the inner block with no call to the
// registry.
TEST_F(
    EventManagerTest,
    AnObjectRegisteredOnBeforeItHadASharedPointerLeavesTheRegistryWhenDestroyedItHadASharedPointerLeavesTheRegistryWhenDestroyed) {
    int calls = 0;
    rt::Listener listener = counter(calls);
    {
        rt::Sprite local;  // never held by a shared pointer at all
        EventManager::addEventListener(&local, kPing, listener);
        ping(local);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(EventManager::targetCount(), 1u);
    }
    EXPECT_EQ(EventManager::targetCount(), 0u);
    // A new object at the same address does not inherit the entries.
    rt::Sprite next;
    EXPECT_EQ(EventManager::getEvents(&next), nullptr);
}

}  // namespace
}  // namespace framework
