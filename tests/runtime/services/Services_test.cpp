/*
 * Checks the services that link the program to its surroundings: web addresses, script calls, exit
 * requests, ads, scores and awards, along with a frame rate meter and a dump of the display tree.
 * Several of them keep settings and records in static or shared objects, so the tests reset these
 * to keep one from seeing what another left. Address opening is tested at two levels: a launcher
 * that only records its arguments shows what is let through, and a real child process, found
 * through a temporary PATH, shows how the address arrives. Where messages matter, a LogCapture
 * collects them during the test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/base/Errors.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/display/Shape.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/events/Event.hpp"
#include "runtime/services/AdExtension.hpp"
#include "runtime/services/DisplayListViewer.hpp"
#include "runtime/services/FakePublisherServices.hpp"
#include "runtime/services/FpsMeter.hpp"
#include "runtime/services/Navigator.hpp"
#include "runtime/services/PublisherServices.hpp"
#include "runtime/services/RuntimeInfo.hpp"
#include "runtime/services/ScriptBridge.hpp"
#include "runtime/services/System.hpp"
#include "runtime/time/Runtime.hpp"

namespace {

namespace fs = std::filesystem;
using rt::Navigator;

class NavigatorTest : public ::testing::Test {
  protected:
    NavigatorTest() {
        Navigator::clearRequests();
        // Stands in for starting a process: it keeps the argument list and returns a value, which
        // the navigator takes as a successful launch. An empty optional is the other possible
        // answer.
        Navigator::setLauncher([this](const std::vector<std::string>& argv) -> std::optional<int> {
            launches.push_back(argv);
            return 4242;
        });
    }
    ~NavigatorTest() override {
        // The launcher holds a pointer to this fixture, so it must be taken out before the fixture
        // is gone. A null launcher brings back the real one, which the spawn tests below use.
        Navigator::setLauncher(nullptr);
        Navigator::clearRequests();
    }
    std::vector<std::vector<std::string>> launches;
};

TEST_F(NavigatorTest, OnlyHttpAndHttpsAddressesAreOpened) {
    struct Case {
        std::string url;
        bool opened;
    };
    // The refused addresses cover other schemes, a missing host, a leading blank, something that
    // looks like an option, and control characters. The last one gives its length, 21, because a
    // plain C string would end at the zero byte after 19 characters and leave an acceptable
    // address.
    const Case cases[] = {
        {"http://www.example.com/", true},
        {"https://example.com/game/page.html?utm_medium=brandedgames_external&utm_content=logo", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"http://example.com/?tag=a b&c", true},  // a blank in a tag goes into the address unchanged
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com/", false},
        {"mailto:someone@example.com", false},
        {"", false},
        {"http://", false},
        {"https:///only/a/path", false},
        {"http:/example.com", false},
        {" http://example.com", false},
        {"--help", false},
        {"http://example.com/\nsecond line", false},
        {std::string("http://example.com/\0x", 21), false},
    };
    for (const auto& c : cases) {
        // Launches and log start afresh for each case, so the counts below belong to one address.
        launches.clear();
        rt::LogCapture log;
        const auto result = Navigator::navigateToURL(c.url, Navigator::BLANK);
        if (c.opened) {
            EXPECT_EQ(result, Navigator::Result::Opened) << c.url;
            ASSERT_EQ(launches.size(), 1u) << c.url;
            EXPECT_EQ(launches[0], (std::vector<std::string>{"xdg-open", c.url}))
                << "the address is one argument";
            EXPECT_TRUE(log.lines().empty());
        } else {
            EXPECT_EQ(result, Navigator::Result::Refused) << c.url;
            EXPECT_TRUE(launches.empty()) << c.url;
            ASSERT_EQ(log.lines().size(), 1u) << c.url;
            // The single log line must not repeat the refused address. An empty one is left out
            // because find() would report it at position 0 of whatever the line says.
            if (!c.url.empty()) {
                EXPECT_EQ(log.lines()[0].find(c.url), std::string::npos);
            }
        }
    }
    // Refused addresses are recorded as well as opened ones, so there is one request for each
    // case.
    ASSERT_EQ(Navigator::requests().size(), std::size(cases));
    EXPECT_EQ(Navigator::requests()[0].window, "_blank");
}

TEST_F(NavigatorTest, TheSameTopWindowAlsoGoesToTheBrowser) {
    EXPECT_EQ(Navigator::navigateToURL("https://example.com/", Navigator::TOP), Navigator::Result::Opened);
    ASSERT_EQ(Navigator::requests().size(), 1u);
    EXPECT_EQ(Navigator::requests()[0].window, "_top");
}

/// Points PATH at a folder of our own for the life of the object.
class FakePath {
  public:
    // The folder replaces PATH instead of being added to it, so an xdg-open installed on the
    // machine cannot be found. mkdtemp writes the final name into its argument, which therefore
    // has to be a writable array.
    FakePath() {
        char pattern[] = "/tmp/vf-nav-XXXXXX";
        dir = mkdtemp(pattern);
        const char* old = std::getenv("PATH");
        // Copied at once, since setenv below may invalidate the pointer that getenv returned.
        saved = old ? old : "";
        setenv("PATH", dir.c_str(), 1);
    }
    ~FakePath() {
        setenv("PATH", saved.c_str(), 1);
        fs::remove_all(dir);
    }
    fs::path dir;
    std::string saved;
};

TEST(NavigatorSpawnTest, XdgOpenGetsTheAddressAsOneArgumentAndNoShellReadsIt) {
    Navigator::setLauncher(nullptr);
    FakePath path;
    const fs::path args = path.dir / "args";
    {
        // The inner block closes the stream before the script is run: its text has to be on disk,
        // and Linux will not execute a file that is still open for writing.
        std::ofstream script(path.dir / "xdg-open");
        // The script writes the number of its arguments and then each argument on its own line. It
        // names the shell by full path and printf is built into the usual shells, so the replaced
        // PATH does not get in its way.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << args.string() << "'\n";
    }
    fs::permissions(path.dir / "xdg-open", fs::perms::owner_all);

    // Each touch is wrapped in a different piece of shell syntax: $( ), a semicolon and
    // backquotes. If a shell read the address, one of p1, p2 or p3 would appear; the stray quotes
    // would also upset its parsing.
    const std::string url = "http://example.com/?a=$(touch " + (path.dir / "p1").string() + ");touch " +
                            (path.dir / "p2").string() + "&b=`touch " + (path.dir / "p3").string() + "` 'q\"";
    EXPECT_EQ(Navigator::navigateToURL(url), Navigator::Result::Opened);
    // Waits for the script to finish, so that args is complete when it is read.
    Navigator::reapChildren(true);

    std::ifstream in(args);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"1", url}));
    EXPECT_FALSE(fs::exists(path.dir / "p1"));
    EXPECT_FALSE(fs::exists(path.dir / "p2"));
    EXPECT_FALSE(fs::exists(path.dir / "p3"));
    Navigator::clearRequests();
}

TEST(NavigatorSpawnTest, AMissingBrowserOpenerIsReportedNotThrown) {
    Navigator::setLauncher(nullptr);
    FakePath path;  // an empty PATH folder: no xdg-open
    rt::LogCapture log;
    // The failure comes back as a result with one log line; an exception here would fail the test.
    EXPECT_EQ(Navigator::navigateToURL("https://example.com/"), Navigator::Result::Failed);
    EXPECT_EQ(log.lines().size(), 1u);
    Navigator::clearRequests();
}

TEST(ScriptBridgeTest, AlwaysFailsOnTheDesktop) {
    rt::ScriptBridge::clearCalls();
    EXPECT_FALSE(rt::ScriptBridge::available());
    EXPECT_THROW(rt::ScriptBridge::call("location.reload"), rt::Error);
    EXPECT_THROW(rt::ScriptBridge::call("window.location.href.toString"), rt::Error);
    // A call is recorded even though it throws, so the list shows what the program tried to reach.
    EXPECT_EQ(rt::ScriptBridge::calls(),
              (std::vector<std::string>{"location.reload", "window.location.href.toString"}));
}

TEST(RuntimeInfoTest, DesktopVersionAndDomain) {
    EXPECT_EQ(rt::RuntimeInfo::version(), "LNX 11,2,202,0");
    EXPECT_EQ(rt::RuntimeInfo::domain(), "localhost");
    rt::RuntimeInfo::setVersion("LNX 8,0,0,0");
    rt::RuntimeInfo::setDomain("games.example.com");
    EXPECT_EQ(rt::RuntimeInfo::version(), "LNX 8,0,0,0");
    EXPECT_EQ(rt::RuntimeInfo::domain(), "games.example.com");
    // The settings are static; without the reset the changed version and domain would stay for
    // later tests.
    rt::RuntimeInfo::reset();
    EXPECT_EQ(rt::RuntimeInfo::version(), "LNX 11,2,202,0");
}

TEST(SystemTest, ExitReachesTheRuntimeAndCollectionDoesNothing) {
    rt::System::resetRecords();
    rt::System::exit(3);  // no Runtime yet: recorded, no error
    {
        rt::Runtime runtime;
        rt::System::exit(0);
        // The code 0 alone could not show that an exit was asked for, hence the separate flag.
        EXPECT_TRUE(runtime.exitRequested());
        EXPECT_EQ(runtime.exitCode(), 0);
    }
    rt::System::gc();
    rt::System::gc();
    // The list keeps the request made before the Runtime existed along with the one made during
    // its life, in order.
    EXPECT_EQ(rt::System::exitRequests(), (std::vector<int>{3, 0}));
    EXPECT_EQ(rt::System::gcRequests(), 2);
}

TEST(AdExtensionTest, NeverThrowsNeverLogsTheIdentifierAndRecordsTheCalls) {
    auto& ads = rt::AdExtension::instance();
    // The instance is shared by the whole program, so it is reset both before and after the test.
    ads.reset();
    const std::string id = "a1b2c3d4e5f6a7b";
    rt::LogCapture log;
    // Before any Runtime exists, as at the very start of the program.
    ASSERT_FALSE(rt::Runtime::exists());
    EXPECT_NO_THROW(ads.setVisibility(false));
    EXPECT_NO_THROW(ads.init(id));
    EXPECT_NO_THROW(ads.showBanner(rt::AdExtension::Horizontal::Center, rt::AdExtension::Vertical::Bottom));
    int failures = 0;
    rt::Listener onFail([&](rt::Event& e) {
        ++failures;
        EXPECT_NE(dynamic_cast<rt::ErrorEvent*>(&e), nullptr);
    });
    ads.addEventListener(rt::AdExtension::FAILED_TO_RECEIVE_AD, onFail);
    ads.reportFailedLoad();
    ads.setVisibility(true);
    // Removal takes the same Listener object that was added, so onFail has to be kept in a
    // variable.
    ads.removeEventListener(rt::AdExtension::FAILED_TO_RECEIVE_AD, onFail);

    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(ads.initialized());
    EXPECT_TRUE(ads.publisherIdWellFormed());
    EXPECT_TRUE(ads.bannerShown());
    EXPECT_EQ(ads.bannerVertical(), rt::AdExtension::Vertical::Bottom);
    EXPECT_TRUE(ads.bannerVisible());
    // Only calls made by the program are listed, not the reported failure. init appears without
    // its argument, which keeps the identifier out of the record.
    EXPECT_EQ(ads.calls(), (std::vector<std::string>{"setVisibility false", "init",
                                                     "showBanner center bottom", "setVisibility true"}));
    for (const auto& line : log.lines()) EXPECT_EQ(line.find(id), std::string::npos) << line;
    for (const auto& call : ads.calls()) EXPECT_EQ(call.find(id), std::string::npos) << call;

    // A second init judges the new identifier afresh; this one contains letters that are not
    // hexadecimal digits, and a dash.
    ads.init("NOT-HEX");
    EXPECT_FALSE(ads.publisherIdWellFormed());
    ads.reset();
}

TEST(PublisherServicesTest, UnavailableOnTheDesktopAndFakedInTests) {
    EXPECT_FALSE(rt::PublisherServices::score().isAvailable());
    EXPECT_FALSE(rt::PublisherServices::awards().isAvailable());
    // The address is kept to show that the very same desktop object is back once the fake is gone.
    auto* desktopScore = &rt::PublisherServices::score();
    {
        // The fake takes over both services for as long as it lives and starts out unavailable, so
        // a test has to switch on what it needs.
        rt::FakePublisherServices fake;
        EXPECT_FALSE(rt::PublisherServices::awards().isAvailable());
        fake.awards().setAvailable(true);
        fake.score().setAvailable(true);
        EXPECT_TRUE(rt::PublisherServices::awards().isAvailable());
        EXPECT_TRUE(rt::PublisherServices::score().isAvailable());
        rt::PublisherServices::awards().submitAward("award1");
        rt::PublisherServices::score().submitScore(12345);
        EXPECT_EQ(fake.awards().submitted(), (std::vector<std::string>{"award1"}));
        EXPECT_EQ(fake.score().submitted(), (std::vector<std::int64_t>{12345}));
    }
    EXPECT_EQ(&rt::PublisherServices::score(), desktopScore);
    EXPECT_FALSE(rt::PublisherServices::awards().isAvailable());
}

TEST(FpsMeterTest, ShowsTheRateOfTheClock) {
    rt::Runtime runtime;
    auto meter = std::make_shared<rt::FpsMeter>();
    runtime.stage().addChild(meter);
    runtime.step(45);
    EXPECT_NEAR(meter->fps(), 30, 1e-9);
    EXPECT_EQ(meter->shown(), 30);
    EXPECT_FALSE(meter->graphics().empty());
    EXPECT_FALSE(meter->mouseEnabled());
    // A slower clock: 20 frames a second.
    for (int i = 0; i < 40; ++i) runtime.frame(50);
    // Forty frames of 50 ms are two seconds, long enough for the earlier, faster frames to drop
    // out of the measurement; otherwise the result would lie between 20 and 30.
    EXPECT_NEAR(meter->fps(), 20, 1e-9);
    EXPECT_EQ(meter->shown(), 20);
}

TEST(DisplayListViewerTest, DescribesAndLogsTheTree) {
    rt::Runtime runtime;
    auto game = std::make_shared<rt::Sprite>();
    game->setName("GameMc");
    auto ball = std::make_shared<rt::Shape>();
    ball->setName("ball");
    ball->setX(10.5);
    ball->setY(-3);
    ball->setAlpha(0.5);
    ball->setVisible(false);
    auto clip = std::make_shared<rt::MovieClip>();
    game->addChild(ball);
    game->addChild(clip);

    // Each level is indented by two blanks. Full alpha, visibility and a missing name are left
    // out, so the clip's line has no quotes and only the shape shows alpha and hidden.
    const std::string text = rt::DisplayListViewer::describe(*game);
    EXPECT_EQ(text,
              "Sprite \"GameMc\" x=0 y=0 children=2\n"
              "  Shape \"ball\" x=10.5 y=-3 alpha=0.5 hidden\n"
              "  MovieClip x=0 y=0 frame=1/1\n");

    rt::DisplayListViewer inspector;
    inspector.start(game);
    rt::LogCapture log;
    inspector.logTree();
    EXPECT_EQ(log.lines().size(), 3u);
    // The viewer must not keep the tree alive. The sprite was never put on a stage, so these
    // pointers are its last owners, and logTree() then finds nothing to describe.
    game.reset();
    ball.reset();
    clip.reset();
    log.clear();
    inspector.logTree();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(inspector.watching());
}

}  // namespace
