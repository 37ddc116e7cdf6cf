/*
 * Checks the on-screen debug console: where traced lines go, how tab bodies scroll, how the strips
 * share the width, and how the console slides shut and open. InitTC builds it on a container on
 * the stage; from then on framework::Trace adds each line to the tab of its channel and to the tab
 * of all lines. Slides take several frames, so those tests step the runtime before looking.
 * Console state is static and is reset after each test.
 */
#include "framework/utils/debug/TC.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/Trace.hpp"
#include "framework/utils/Tools.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/time/Runtime.hpp"
#include "support/FrameKitReset.hpp"

using framework::debug::TC;
using framework::debug::TC_Tab;
using framework::utils::Tools;

namespace {

// The key code of D, the same number as the capital letter in ASCII.
constexpr unsigned kD = 68;

class TCTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fixed time gives each line the prefix 09:05:03:007, so whole texts can be compared.
        Tools::setClock([] { return Tools::TimeOfDay{9, 5, 3, 7}; });
        runtime.stage().addChild(game);
    }
    void TearDown() override {
        // The fixed clock and the list of hidden channels are global too and would change the
        // output of later tests.
        Tools::setClock(nullptr);
        framework::HideConsole = false;
        vftest::resetFrameKit();
    }

    // The tab has to exist already: apart from the two made with the console, a channel gets its
    // tab with its first line.
    static std::string textOf(const std::string& tab) { return TC::tab(tab)->text()->text(); }

    rt::Runtime runtime;
    std::shared_ptr<rt::Sprite> game = std::make_shared<rt::Sprite>();
};

TEST_F(TCTest, BuildsOnlyOnAContainerOnTheStage) {
    auto offStage = std::make_shared<rt::Sprite>();
    TC::InitTC(offStage);
    // A container off the stage is refused without an error; nothing is built and the same call
    // can be made again with another one.
    EXPECT_FALSE(TC::built());
    EXPECT_FALSE(framework::TcShow);

    TC::InitTC(game);
    ASSERT_TRUE(TC::built());
    EXPECT_TRUE(framework::TcShow);
    EXPECT_EQ(TC::width(), 466);
    EXPECT_EQ(TC::height(), 340);
    EXPECT_EQ(TC::tabNames(), (std::vector<std::string>{"*", "&NT&"}));
    EXPECT_TRUE(TC::tab("&NT&")->visible());
    EXPECT_FALSE(TC::tab("*")->visible());
    EXPECT_EQ(TC::consoleRoot()->alpha(), 0.5);
    EXPECT_EQ(TC::consoleRoot()->parent(), game.get());
    EXPECT_TRUE(TC::isOpen());
    EXPECT_EQ(TC::closeControl()->x(), 466 - 19);
}

TEST_F(TCTest, LinesGoToTheirChannelsTabAndToTheAllTab) {
    TC::SHOW("", {"dropped"});  // before the console exists
    TC::InitTC(game);
    // Lines sent before the console exists are lost, not kept for later.
    EXPECT_EQ(textOf("*"), "");

    framework::Trace("hello");
    EXPECT_EQ(textOf("&NT&"), "09:05:03:007: hello\n");
    EXPECT_EQ(textOf("*"), "09:05:03:007: hello\n");

    // A first argument between double bars names the channel and is left out of the line. Its tab
    // has single bars, is made on first use, and the remaining arguments are joined with spaces.
    framework::Trace("||MFW||", "currentFrame:", 3);
    EXPECT_EQ(TC::tabNames(), (std::vector<std::string>{"*", "&NT&", "|MFW|"}));
    EXPECT_EQ(textOf("|MFW|"), "09:05:03:007: currentFrame: 3\n");
    EXPECT_EQ(textOf("*"), "09:05:03:007: hello\n09:05:03:007: currentFrame: 3\n");
    // Three strips of 80 take 240 of the 466 available, so they keep their full width.
    EXPECT_EQ(TC::tab("|MFW|")->title()->x(), 2 * 80.0) << "tab number 2 of strips 80 wide";
    EXPECT_EQ(TC::tab("|MFW|")->body()->graphics().fills().at(0).color, 0xFFFFCCu);
}

TEST_F(TCTest, ABodyFollowsNewLinesWhileItsSelectionEndsAtTheEnd) {
    TC::InitTC(game);
    const auto body = TC::tab("&NT&")->text();
    auto log = [](int from, int to) {
        for (int i = from; i < to; ++i) framework::Trace("line", i);
    };
    log(0, 40);
    // Without enough lines to scroll, the checks below would hold whatever the body did.
    ASSERT_GT(body->maxScrollV(), 10) << "more lines than the body shows";
    EXPECT_EQ(body->scrollV(), body->maxScrollV()) << "a new body's caret is at the end";

    // Scrolling with the wheel leaves the caret at the end: the next line brings the body back down.
    runtime.wheel(50, 100, 5);
    runtime.step();
    // This confirms that the wheel really moved the view away from the end before the next line
    // arrives.
    ASSERT_EQ(body->scrollV(), body->maxScrollV() - 5);
    log(40, 41);
    EXPECT_EQ(body->scrollV(), body->maxScrollV());

    // A click in the body puts the caret inside the text: the body stays on the line it shows.
    runtime.wheel(50, 100, 5);
    runtime.click(50, 100);
    runtime.step();
    const int reading = body->scrollV();
    // The click has to land inside the text, or the body would go on following.
    ASSERT_LT(body->selectionEndIndex(), body->length());
    log(41, 42);
    EXPECT_EQ(body->scrollV(), reading);

    struct Case {
        int begin, end;  // the selection, -1 for the end of the text
        bool follows;
    };
    // The end of the selection alone decides. From 3 to the end of the text the body follows
    // although the selection starts inside; from 0 to 12 it stays.
    const Case cases[] = {{5, 5, false}, {0, 12, false}, {3, -1, true}, {-1, -1, true}};
    for (const auto& c : cases) {
        // The text grows with every case, so its length is read afresh.
        const int n = body->length();
        body->setSelection(c.begin < 0 ? n : c.begin, c.end < 0 ? n : c.end);
        body->setScrollV(3);
        const int before = body->maxScrollV();
        log(0, 3);
        EXPECT_GT(body->maxScrollV(), before);
        EXPECT_EQ(body->scrollV(), c.follows ? body->maxScrollV() : 3) << c.begin << " " << c.end;
    }
}

TEST_F(TCTest, AHiddenChannelIsStillEchoedToTheConsole) {
    TC::InitTC(game);
    // A channel listed here, in its single-bar form, is kept out of the log, while its line still
    // reaches the tab.
    framework::HideConsole = std::vector<std::string>{"|MLC|"};
    rt::LogCapture log;
    framework::Trace("||MLC||", "quiet");
    EXPECT_TRUE(log.lines().empty());
    ASSERT_NE(TC::tab("|MLC|"), nullptr);
    EXPECT_EQ(textOf("|MLC|"), "09:05:03:007: quiet\n");
}

TEST_F(TCTest, StripsNarrowWhenTabsNoLongerFitAndTabTitlesSelectTheirBody) {
    TC::InitTC(game);
    for (const char* channel : {"||a||", "||b||", "||c||", "||d||"}) framework::Trace(channel, "x");
    ASSERT_EQ(TC::tabNames().size(), 6u);
    // Two tabs exist from the start and four are added. Six strips of 80 would need 480, more than
    // 466, so each becomes 466 / 6, about 77.7.
    const double w = 466.0 / 6;
    for (std::size_t i = 0; i < 6; ++i) {
        const auto& strip = TC::tab(TC::tabNames()[i])->title();
        EXPECT_DOUBLE_EQ(strip->x(), w * static_cast<double>(i));
        EXPECT_DOUBLE_EQ(strip->graphics().bounds().width, w);
    }
    TC::onTabTitle("|c|");
    // Exactly one body may show at a time, so selecting one tab has to hide the others.
    for (const auto& name : TC::tabNames()) EXPECT_EQ(TC::tab(name)->visible(), name == "|c|") << name;
}

TEST_F(TCTest, CtrlOrShiftDSlidesTheConsoleShutAndOpen) {
    TC::InitTC(game);
    const auto panel = TC::panel();
    const auto bar = TC::smallBar();

    // Either of the two modifier flags will do: one shuts the console here and the other opens it
    // below.
    runtime.keyDown(kD, true, false);
    runtime.step(1);
    EXPECT_TRUE(TC::sliding());
    EXPECT_FALSE(panel->visible()) << "the panel hides at once";
    // The small bar takes the place of the panel during the slide.
    EXPECT_EQ(bar->parent(), TC::consoleRoot().get());

    runtime.keyDown(kD, false, true);  // ignored while the slide runs
    // Had the second key press counted, the slide would have turned round and the console would
    // not be shut now.
    runtime.step(4);
    EXPECT_FALSE(TC::sliding());
    EXPECT_EQ(panel->parent(), nullptr);
    EXPECT_EQ(bar->y(), -20) << "the bar rests above the top edge, out of view";
    EXPECT_FALSE(TC::isOpen());

    runtime.keyDown(kD, false, false);  // D alone does nothing
    runtime.step(1);
    EXPECT_FALSE(TC::sliding());

    runtime.keyDown(kD, false, true);
    runtime.step(3);
    EXPECT_TRUE(TC::sliding());
    // Halfway through, the bar is still coming down from -20; the panel takes over only once the
    // slide has ended.
    EXPECT_LT(bar->y(), 0);
    runtime.step(3);
    EXPECT_TRUE(TC::isOpen());
    // Bar and panel swap places: when the console rests open, the bar is off the display list.
    EXPECT_EQ(bar->parent(), nullptr);
    EXPECT_EQ(panel->parent(), TC::consoleRoot().get());
}

TEST_F(TCTest, TheCloseControlAndADoubleClickOnTheBarToggleTheConsole) {
    TC::InitTC(game);
    runtime.click(466 - 10, 10);  // the close control's cross
    // Six frames are enough for a whole slide.
    runtime.step(6);
    EXPECT_FALSE(TC::isOpen());
    // A shut console leaves the bar at -20, where no click could hit it.
    TC::smallBar()->setY(0);  // where a player could reach it
    // No frame passes between the two clicks, so they count as one double-click.
    runtime.click(20, 10);
    runtime.click(20, 10);
    runtime.step(6);
    EXPECT_TRUE(TC::isOpen()) << "a double-click on the small bar opens the console again";
}

TEST_F(TCTest, AConsoleBuiltClosedSlidesShutAtOnce) {
    // The last argument asks for a closed console. It gets there by the usual slide, so it is not
    // shut until the frames below have run.
    TC::InitTC(game, 300, 200, false);
    EXPECT_TRUE(TC::sliding());
    runtime.step(6);
    EXPECT_FALSE(TC::isOpen());
    // The bar is 150 wide, half the 300 of the console.
    EXPECT_EQ(TC::smallBar()->graphics().bounds().width, 150);
}

TEST_F(TCTest, TheConsoleStaysAboveScreensAddedLater) {
    TC::InitTC(game);
    game->addChild(std::make_shared<rt::Sprite>());
    // The new sprite is added on top, and the console moves back above it on the next frame, not
    // at once.
    runtime.step(1);
    EXPECT_EQ(game->getChildIndex(TC::consoleRoot().get()), game->numChildren() - 1);
}

TEST_F(TCTest, TabColoursRepeatTheSixColourTable) {
    EXPECT_EQ(TC_Tab::colorOf(0), 0xDDE1FFu);
    EXPECT_EQ(TC_Tab::colorOf(5), 0x6666CCu);
    // 59 is 9 * 6 + 5, so it has the colour of 5; 60 is 10 * 6 and begins again at the first.
    EXPECT_EQ(TC_Tab::colorOf(59), 0x6666CCu);
    EXPECT_EQ(TC_Tab::colorOf(60), 0xDDE1FFu) << "past the table the colours start over";
}

TEST(ToolsTime, TimeOfDayIsZeroPadded) {
    EXPECT_EQ(Tools::formatTimeOfDay({9, 5, 3, 7}), "09:05:03:007");
    EXPECT_EQ(Tools::formatTimeOfDay({23, 59, 59, 999}), "23:59:59:999");
    // The current time changes from run to run, so only the form is checked: three pairs of
    // digits, three digits and three colons make 12 characters.
    const std::string now = Tools::getNowTimeAndMileSecond_1();
    ASSERT_EQ(now.size(), 12u);
    EXPECT_EQ(now[2], ':');
    EXPECT_EQ(now[8], ':');
}

}  // namespace
