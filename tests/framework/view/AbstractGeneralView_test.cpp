/*
 * Steps screens through frames on the runtime's stage and compares the ordered journal of hook
 * calls with the expected one. Writing a target finishes a screen; when it next hears a frame, the
 * base destroys it, normally along with the other screens in its container from the top down, and
 * then calls `nextUIScene` so the following screen can be added. The fixture owns the runtime, one
 * container and the journal: `screen` creates screens and `frame` gives the entries of a single
 * step. The pause flags in `Global` outlive a test and hold back or narrow the sweep, so they are
 * put back after each one.
 */
#include "framework/view/AbstractGeneralView.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/toolutil/EventManager.hpp"
#include "framework/view/Global.hpp"
#include "runtime/base/Errors.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/events/Event.hpp"
#include "runtime/time/Runtime.hpp"

namespace framework {
namespace {

using Journal = std::vector<std::string>;
using ContainerPtr = std::shared_ptr<rt::DisplayObjectContainer>;

// A screen that writes what the base makes it do into a journal.
class JournalScreen : public AbstractGeneralView {
  public:
    JournalScreen(Token token, std::string name, Journal& journal)
        : AbstractGeneralView(token), journal_(journal) {
        // The name has to be set in the constructor, because `construct` runs before `screen`
        // returns and already writes it into the journal.
        setName(std::move(name));
    }

    // Only records the target and so marks the screen finished. Nothing is destroyed in this call;
    // the switch happens when the screen next hears a frame.
    void choose(LinkTarget target) { linkBtnChangeUI(std::move(target)); }
    void chooseKey(int keyCode) { linkBtnChangeUI(keyCode); }
    void deleteOnlyMe() { _justDeleteMe = true; }
    [[nodiscard]] const LinkTarget& target() const { return linkBtnChangeUI(); }

    std::function<void(const ContainerPtr&)> onNext;  ///< what the next scene does
    // Called after the journal entry of each run, so a test can act in the middle of a frame.
    std::function<void()> onRun;
    bool freezeOnce = false;  ///< the first destroy only removes the listeners and leaves the screen in place

  protected:
    void run() override {
        journal_.push_back(name() + ".run");
        if (onRun) onRun();
    }
    void destroy() override {
        journal_.push_back(name() + ".destroy");
        if (freezeOnce) {
            // Cleared before returning, so the next destroy takes the full path through the base.
            freezeOnce = false;
            // Without listeners the screen hears no more frames, yet it stays a child of its
            // container because the base tear-down is skipped.
            EventManager::removeEventListener(shared_from_this());
            return;
        }
        AbstractGeneralView::destroy();
    }
    void nextUIScene(const ContainerPtr& container) override {
        journal_.push_back(name() + ".next");
        // Calling an empty `std::function` throws, and many tests leave the hook unset because
        // they only look at the journal.
        if (onNext) onNext(container);
    }
    void construct() override { journal_.push_back(name() + ".construct"); }

  private:
    Journal& journal_;
};

// A screen that overrides none of the hooks.
class BareScreen : public AbstractGeneralView {
  public:
    // The class name appears in the text of the error that the base's `run` raises, so the last
    // test depends on it.
    explicit BareScreen(Token token) : AbstractGeneralView(token) { setClassName("BareScreen"); }
    void callRun() { run(); }
    void callNext() { nextUIScene(nullptr); }
};

class ScreenFlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        container = std::make_shared<rt::MovieClip>();
        container->setName("GameMc");
        // The container must be on the stage before screens are added: a screen that leaves the
        // stage loses its listeners.
        runtime.stage().addChild(container);
    }
    void TearDown() override {
        // These are static and would leak into the next test; a pause flag left on would keep its
        // screens from running.
        Global::preScn = 0;
        Global::pause2howtoplay = false;
        Global::howtoplay2pause = false;
    }

    // Two orders matter in these tests. Screens hear a frame in the order they were created, even
    // with `add` false, while the sweep follows their order in the container, topmost first.
    std::shared_ptr<JournalScreen> screen(const std::string& name, bool add = true) {
        auto s = AbstractGeneralView::create<JournalScreen>(name, journal);
        if (add) container->addChild(s);
        return s;
    }

    // Runs one frame and gives what happened in it.
    Journal frame() {
        // Drops entries written between frames, such as those of `construct`, so the result covers
        // this step alone.
        journal.clear();
        runtime.step();
        return journal;
    }

    rt::Runtime runtime;
    ContainerPtr container;
    Journal journal;
};

TEST_F(ScreenFlowTest, RunsEachFrameUntilFinishedThenSweepsTopFirstAndHandsOver) {
    auto lower = screen("lower");
    auto upper = screen("upper");
    // Weak pointers watch the lifetime without extending it.
    std::weak_ptr<JournalScreen> lowerWatch = lower, upperWatch = upper;
    EXPECT_EQ(journal, (Journal{"lower.construct", "upper.construct"}));
    EXPECT_EQ(frame(), (Journal{"lower.run", "upper.run"}));

    upper->onNext = [this](const ContainerPtr& c) {
        EXPECT_EQ(c, container);
        EXPECT_EQ(c->numChildren(), 0) << "the old screens go before the next one comes";
        screen("menu");
    };
    upper->choose(1.0);
    // The test gives up its own references before the step; otherwise the expiry checks below
    // could not succeed.
    lower.reset();
    upper.reset();
    // `lower` was created first, so it still runs before `upper` hears the frame and starts the
    // sweep. `menu` is built during that frame but first runs in the following one.
    EXPECT_EQ(frame(),
              (Journal{"lower.run", "upper.destroy", "lower.destroy", "upper.next", "menu.construct"}));
    EXPECT_TRUE(lowerWatch.expired());
    EXPECT_TRUE(upperWatch.expired()) << "a finished screen outlived its own step";
    ASSERT_EQ(container->numChildren(), 1);
    EXPECT_EQ(frame(), (Journal{"menu.run"}));
}

TEST_F(ScreenFlowTest, AScreenSweptByAnotherInTheSameFrameDoesNotRunAfterwards) {
    // The upper screen hears the frame first, since it registered first.
    auto upper = screen("upper", false);
    auto lower = screen("lower");
    container->addChild(upper);
    // A null target is still a target: it finishes the screen just as a number or a button does.
    upper->choose(nullptr);
    // `lower` was due to hear this frame after `upper`, but it is destroyed before its turn, so no
    // "lower.run" may appear.
    EXPECT_EQ(frame(), (Journal{"upper.destroy", "lower.destroy", "upper.next"}));
    EXPECT_EQ(frame(), Journal{});
}

TEST_F(ScreenFlowTest, JustDeleteMeDestroysOnlyTheFinishingScreen) {
    auto level = screen("level");
    auto overlay = screen("overlay");
    overlay->deleteOnlyMe();
    overlay->choose(2.0);
    // Destroying only itself narrows the sweep, not the hand-over: `nextUIScene` is still called,
    // and `level` remains in the container.
    EXPECT_EQ(frame(), (Journal{"level.run", "overlay.destroy", "overlay.next"}));
    EXPECT_EQ(container->numChildren(), 1);
    EXPECT_EQ(frame(), (Journal{"level.run"}));
}

TEST_F(ScreenFlowTest, HowToPlayToPauseMakesAFinishingScreenDestroyOnlyItself) {
    auto level = screen("level");
    auto overlay = screen("overlay");
    // The global flag has the same effect as `deleteOnlyMe`, without the screen being told.
    Global::howtoplay2pause = true;
    overlay->choose(3.0);
    EXPECT_EQ(frame(), (Journal{"level.run", "overlay.destroy", "overlay.next"}));
    EXPECT_EQ(frame(), (Journal{"level.run"}));
}

TEST_F(ScreenFlowTest, NothingRunsOrSwitchesWhilePauseToHowToPlayIsSet) {
    auto pause = screen("pause");
    auto button = std::make_shared<rt::MovieClip>();
    // The button needs a drawn area, since the click at (10, 10) must hit something.
    button->graphics().beginFill(0xff0000);
    button->graphics().drawRect(0, 0, 50, 50);
    pause->addChild(button);
    rt::Listener press([&](rt::Event&) { journal.push_back("press"); });
    EventManager::addEventListener(button, rt::MouseEvent::CLICK, press, true);

    Global::pause2howtoplay = true;
    pause->choose(button);
    // The target is already written, but the flag holds back both the run and the switch.
    EXPECT_EQ(frame(), Journal{});
    runtime.click(10, 10);
    // The click reaches its listener during the step, not inside `click`: an entry written earlier
    // would have been wiped by `frame`.
    EXPECT_EQ(frame(), (Journal{"press"}));
    EXPECT_EQ(frame(), Journal{});
    EXPECT_EQ(container->numChildren(), 1);

    Global::pause2howtoplay = false;
    // The held target was not lost: clearing the flag lets the switch happen in the very next
    // frame.
    EXPECT_EQ(frame(), (Journal{"pause.destroy", "pause.next"}));
    // The target is held past the tear-down of the control it names.
    EXPECT_EQ(std::get<std::shared_ptr<rt::DisplayObject>>(pause->target()), button);
}

TEST_F(ScreenFlowTest, ATargetWrittenDuringRunIsActedOnAtTheNextFrame) {
    auto only = screen("only");
    only->onRun = [&] { only->choose(nullptr); };
    // The base looks at the target before it calls `run`, so one written during `run` waits a
    // frame.
    EXPECT_EQ(frame(), (Journal{"only.run"}));
    EXPECT_TRUE(only->finished());
    EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(only->target()));
    EXPECT_EQ(frame(), (Journal{"only.destroy", "only.next"}));
    only->onRun = nullptr;
}

TEST_F(ScreenFlowTest, AKeyCodeIsATarget) {
    constexpr int KeyDown_F11 = 100000007;
    auto level = screen("level");
    level->chooseKey(KeyDown_F11);
    EXPECT_TRUE(level->finished());
    // The integer key code is kept as a double, which represents a number of this size exactly.
    EXPECT_EQ(level->target(), LinkTarget{100000007.0});
    EXPECT_EQ(frame(), (Journal{"level.destroy", "level.next"}));
}

TEST_F(ScreenFlowTest, DestroyReleasesTheListenersAndTheSubtreeAndDetaches) {
    auto menu = screen("menu");
    auto button = std::make_shared<rt::MovieClip>();
    menu->addChild(button);
    // Gives the graphics some content, so that finding them empty afterwards proves they were
    // cleared.
    menu->graphics().drawRect(0, 0, 10, 10);
    rt::Listener idle([](rt::Event&) {});
    // One listener sits on the screen and one on its child, so the tear-down must walk the subtree
    // to release both.
    EventManager::addEventListener(menu, rt::MouseEvent::CLICK, idle, false);
    EventManager::addEventListener(button, rt::MouseEvent::CLICK, idle, true);

    menu->choose(button);
    EXPECT_EQ(frame(), (Journal{"menu.destroy", "menu.next"}));
    EXPECT_EQ(menu->parent(), nullptr);
    EXPECT_EQ(menu->numChildren(), 0);
    EXPECT_TRUE(menu->graphics().empty());
    // Null means that the manager keeps no record at all for the object, rather than an empty one.
    EXPECT_EQ(EventManager::getEvents(menu), nullptr);
    EXPECT_EQ(EventManager::getEvents(button), nullptr);
    EXPECT_FALSE(menu->hasEventListener(rt::Event::ENTER_FRAME));
    EXPECT_FALSE(menu->hasEventListener(rt::MouseEvent::CLICK));
    EXPECT_FALSE(button->hasEventListener(rt::MouseEvent::CLICK));
}

TEST_F(ScreenFlowTest, AScreenThatKeepsItselfInPlaceIsDestroyedForGoodByTheNextSweep) {
    auto level = screen("level");
    level->freezeOnce = true;
    std::weak_ptr<JournalScreen> levelWatch = level;
    // Leaves the container as the owner of the level, so the last check can show that the second
    // sweep freed it.
    level.reset();
    auto won = screen("won");
    won->onNext = [this](const ContainerPtr&) { screen("map"); };
    won->choose(1.0);
    won.reset();
    // The sweep reaches `level` too, but its first destroy only removes listeners. It therefore
    // remains at index 0, and `map` is added above it.
    EXPECT_EQ(frame(), (Journal{"level.run", "won.destroy", "level.destroy", "won.next", "map.construct"}));
    ASSERT_EQ(container->numChildren(), 2) << "the frozen level stays under the next screen";
    EXPECT_EQ(frame(), (Journal{"map.run"}));

    auto map = std::static_pointer_cast<JournalScreen>(container->getChildAt(1));
    map->choose(2.0);
    map.reset();
    // `freezeOnce` is now false, so the same sweep call detaches the level for good.
    EXPECT_EQ(frame(), (Journal{"map.destroy", "level.destroy", "map.next"}));
    EXPECT_EQ(container->numChildren(), 0);
    EXPECT_TRUE(levelWatch.expired());
}

TEST_F(ScreenFlowTest, TheSweepSparesChildrenThatAreNotScreens) {
    auto below = std::make_shared<rt::MovieClip>();
    container->addChild(below);
    auto menu = screen("menu");
    auto console = std::make_shared<rt::MovieClip>();
    container->addChild(console);
    menu->choose(1.0);
    EXPECT_EQ(frame(), (Journal{"menu.destroy", "menu.next"}));
    ASSERT_EQ(container->numChildren(), 2);
    // The children that are not screens also keep their relative order, one from below the menu
    // and one from above it.
    EXPECT_EQ(container->getChildAt(0), below);
    EXPECT_EQ(container->getChildAt(1), console);
}

TEST_F(ScreenFlowTest, AScreenStopsWhenItLeavesTheStage) {
    auto menu = screen("menu");
    // Only the container is removed, and the screen inside it must still notice that it has left
    // the stage.
    runtime.stage().removeChild(container.get());
    EXPECT_EQ(frame(), Journal{});
    EXPECT_EQ(EventManager::getEvents(menu), nullptr);
}

TEST_F(ScreenFlowTest, AFinishedScreenWithoutAContainerWaitsForOne) {
    auto loose = screen("loose", false);
    loose->choose(1.0);
    // There is no container to sweep or to hand to `nextUIScene`, so the target stays pending, and
    // being finished also keeps the screen from running.
    EXPECT_EQ(frame(), Journal{});
    container->addChild(loose);
    EXPECT_EQ(frame(), (Journal{"loose.destroy", "loose.next"}));
}

TEST_F(ScreenFlowTest, TheBaseRefusesToBeBuiltAndItsHooksMustBeOverridden) {
    try {
        (void)AbstractGeneralView::create<AbstractGeneralView>();
        // Reached only when nothing was thrown; without it a missing exception would pass
        // unnoticed.
        ADD_FAILURE() << "the base was built";
    } catch (const rt::Error& e) {
        EXPECT_STREQ(e.what(), "该类是抽象类，不可实例化");
    }
    auto bare = AbstractGeneralView::create<BareScreen>();
    try {
        bare->callRun();
        ADD_FAILURE() << "run did not raise";
    } catch (const rt::Error& e) {
        // The default `run` names the concrete class, which tells a maintainer which subclass
        // lacks the override.
        EXPECT_STREQ(e.what(), "[object BareScreen]");
    }
    try {
        bare->callNext();
        ADD_FAILURE() << "nextUIScene did not raise";
    } catch (const rt::Error& e) {
        EXPECT_STREQ(e.what(), "由子类实现");
    }
}

}  // namespace
}  // namespace framework
