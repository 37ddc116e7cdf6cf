/*
 * Pins down how Trace turns its arguments into a line, which lines HideConsole keeps out of the
 * log, and when a line is also handed to a console. The console is looked up by class name in the
 * registry and is asked only while TcShow is set; a lookup that fails clears that flag. Each test
 * reads the outcome from the captured log and from the calls that its own console recorded.
 */
#include "framework/Trace.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/utils/debug/TcShow.hpp"
#include "framework/utils/math/mVector.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/registry/Registry.hpp"

namespace framework {
namespace {

using Lines = std::vector<std::string>;

class TraceTest : public ::testing::Test {
  protected:
    // The two flags and the registry are shared by the whole process, so a leftover setting would
    // change later tests. The console's callback also points into this fixture and must be
    // unregistered before the fixture is destroyed.
    void TearDown() override {
        HideConsole = false;
        TcShow = false;
        rt::ClassRegistry::instance().unregisterClass(std::string(TC_CLASS_NAME));
    }

    // A stand-in console that records what it was shown.
    void installConsole() {
        rt::ClassRegistry::ClassInfo info;
        info.statics =
            TCStatics{[this](const std::string& channel, const std::vector<std::string>& arguments) {
                shown.push_back({channel, arguments});
            }};
        // The name is spelled out here, so the echo test also fails if Trace looks for its console
        // under another one.
        rt::ClassRegistry::instance().registerClass("mirvo.quenby.utils.debug.TC", std::move(info));
    }

    struct Shown {
        std::string channel;
        std::vector<std::string> arguments;
        // Lets whole lists of recorded calls be compared with EXPECT_EQ.
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> shown;
    rt::LogCapture log;
};

struct LineCase {
    const char* name;
    // Either a plain bool, where true hides every line, or a list of channels to hide.
    HideConsoleSetting hide;
    std::function<void()> call;
    Lines expected;
};

TEST_F(TraceTest, ChannelsFilterAndLineForm) {
    const std::vector<std::string> mlc = {"|MLC|"};
    // A first argument of the form "||NAME||" is the channel. It is printed with single bars and
    // the text follows without a blank, while the other arguments are joined by blanks. Lists of
    // hidden channels use the single-bar form, "|MLC|".
    const std::vector<LineCase> cases = {
        {"channel then text without a blank",
         false,
         [] { Trace("||MFW||", "No...isAvailable"); },
         {"|MFW|No...isAvailable"}},
        {"numbers in the shared text form",
         false,
         [] { Trace("||MFW||", "currentFrame:", 3); },
         {"|MFW|currentFrame: 3"}},
        {"untagged", false, [] { Trace("script2"); }, {"script2"}},
        {"no arguments give an empty line", false, [] { Trace(); }, {""}},
        {"a number first is the first word", false, [] { Trace(1.5, "||MFW||"); }, {"1.5 ||MFW||"}},
        {"two bars alone are taken out", false, [] { Trace("||", "x"); }, {"x"}},
        {"three bars name the channel |", false, [] { Trace(std::string("|||"), "x"); }, {"|x"}},
        {"single bars do not name a channel", mlc, [] { Trace("|MLC|", "x"); }, {"|MLC| x"}},
        {"a listed channel is hidden", mlc, [] { Trace("||MLC||", "x"); }, {}},
        {"other channels pass the list", mlc, [] { Trace("||MFW||", "x"); }, {"|MFW|x"}},
        {"untagged lines pass the list", mlc, [] { Trace("x", "y"); }, {"x y"}},
        {"true hides everything", true, [] { Trace("x"); }, {}},
        {"an empty entry hides untagged lines", std::vector<std::string>{""}, [] { Trace("x"); }, {}},
        {"values of many kinds",
         false,
         [] {
             // Negative zero loses its sign, a double keeps all the digits it needs, a vector is
             // joined by commas without blanks, and mVector rounds to three places, 1.23456 to
             // 1.235.
             Trace(true, nullptr, -0.0, 0.1 + 0.2, std::vector<int>{1, 2}, mVector(1.23456, -2));
         },
         {"true null 0 0.30000000000000004 1,2 [1.235, -2]"}},
        {"null and live pointers",
         false,
         [] { Trace(std::shared_ptr<mVector>(), std::make_shared<mVector>(1, 2)); },
         {"null [1, 2]"}},
    };
    for (const auto& c : cases) {
        // Without this the lines of earlier cases would be compared as well.
        log.clear();
        HideConsole = c.hide;
        c.call();
        EXPECT_EQ(log.lines(), c.expected) << c.name;
    }
}

TEST_F(TraceTest, LinesKeepTheirOrderWithRawLines) {
    rt::logRaw("raw one");
    Trace("||MFW||", "traced");
    rt::logRaw("raw two");
    EXPECT_EQ(log.lines(), (Lines{"raw one", "|MFW|traced", "raw two"}));
}

TEST_F(TraceTest, EchoesEveryLineToTheConsoleWhileItIsUp) {
    installConsole();
    // The console is registered but TcShow is still false, so the line goes to the log alone.
    Trace("before the console");
    EXPECT_TRUE(shown.empty());

    TcShow = true;
    HideConsole = std::vector<std::string>{"|MLC|"};
    // Hiding a channel affects the log only: the console still gets the line, with the channel in
    // its single-bar form and the number turned into text.
    Trace("||MLC||", "hidden", 2);
    Trace("plain");
    EXPECT_EQ(log.lines(), (Lines{"before the console", "plain"}));
    // An untagged line reaches the console with an empty channel.
    EXPECT_EQ(shown, (std::vector<Shown>{{"|MLC|", {"hidden", "2"}}, {"", {"plain"}}}));
    EXPECT_TRUE(TcShow);
}

TEST_F(TraceTest, AMissingConsoleClearsTheFlag) {
    TcShow = true;
    // The line itself is still logged; what is given up is the echo, until TcShow is set again.
    Trace("x");
    EXPECT_FALSE(TcShow);
    EXPECT_EQ(log.lines(), (Lines{"x"}));

    // A class of that name that carries no console entry is no console either.
    rt::ClassRegistry::instance().registerClass(std::string(TC_CLASS_NAME), {});
    TcShow = true;
    Trace("y");
    EXPECT_FALSE(TcShow);
}

}  // namespace
}  // namespace framework
