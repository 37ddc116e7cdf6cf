#include "game/model/Ball.hpp"

#include <gtest/gtest.h>

#include "game/evt/RailColorBallsEvent.hpp"
#include "game/model/BallFactory.hpp"
#include "game/support/ChainWorld.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/tween/Timeline.hpp"

namespace game {
namespace {

class BallTest : public chaintest::ChainWorld {};

TEST_F(BallTest, ColourListsFromBallClass) {
    struct Case {
        const char* ballClass;
        std::vector<std::string> colours;
    };
    const Case cases[] = {{"0,1,2,3", {"Green", "Blue", "Yellow", "Red"}},
                          {"2,2,5", {"White", "Blue"}},
                          {"6", {"Orange"}},
                          {"4,0,4", {"Purple", "Red"}}};
    for (const Case& c : cases) {
        Config::BallClass = c.ballClass;
        BallFactory::instance().updateColors();
        EXPECT_EQ(BallFactory::instance().ballNames().items(), c.colours) << c.ballClass;
        EXPECT_EQ(BallFactory::instance().shootBallColors().items(), c.colours) << c.ballClass;
    }
    struct Bad {
        const char* ballClass;
        const char* message;
    };
    const Bad bad[] = {{"0,7,2", "ballName=null,colorIndex=1,Ball_Names=Blue,,Red"},
                       {"", "ballName=null,colorIndex=0,Ball_Names="},
                       {"1, 2", "ballName=null,colorIndex=0,Ball_Names=,Yellow"},
                       {"-1", "ballName=null,colorIndex=0,Ball_Names="}};
    for (const Bad& b : bad) {
        Config::BallClass = b.ballClass;
        try {
            BallFactory::instance().updateColors();
            ADD_FAILURE() << "accepted " << b.ballClass;
        } catch (const rt::Error& e) {
            EXPECT_STREQ(e.what(), b.message);
        }
    }
}

// The gameplay stream seeded; run lengths read back from the colours a rail is fed.
TEST_F(BallTest, RunsOfOneColourPerRail) {
    auto runsOf = [](unsigned rail, int balls) {
        std::vector<std::pair<std::string, int>> runs;
        for (int i = 0; i < balls; ++i) {
            const std::string colour = BallFactory::instance().getBall(nullptr, rail)->color;
            if (runs.empty() || runs.back().first != colour)
                runs.emplace_back(colour, 1);
            else
                ++runs.back().second;
        }
        return runs;
    };
    // Seen in the colours, runs of one colour join only when a new run draws the colour of the last;
    // with four colours that is one run in sixteen, so the mean length tells the run lengths drawn.
    auto meanRun = [&](unsigned rail) {
        const auto runs = runsOf(rail, 4000);
        return 4000.0 / static_cast<double>(runs.size());
    };
    Config::MaxSeriesCount = 0;
    EXPECT_NEAR(meanRun(0), 16.0 / 15.0, 0.05);
    Config::MaxSeriesCount = 5;
    // Lengths 1 (2 in 6), 2, 3, 4, 5: a mean of 16/6 a run, joined one time in sixteen.
    EXPECT_NEAR(meanRun(5), 16.0 / 6.0 * 16.0 / 15.0, 0.1);

    // With one colour the redraw changes nothing and every ball has it.
    Config::BallClass = "5";
    Config::MaxSeriesCount = 5;
    BallFactory::instance().updateColors();
    const auto single = runsOf(1, 30);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].first, "White");

    // Runs are at most MaxSeriesCount long (two runs of one colour only join when both draws hit it).
    Config::BallClass = "0,1,2,3,4,5,6";
    BallFactory::instance().updateColors();
    int longest = 0;
    for (const auto& run : runsOf(2, 2000)) longest = std::max(longest, run.second);
    EXPECT_GE(longest, 5);
    EXPECT_LE(longest, 10);

    // Each rail keeps its own run: fed in turns, every rail still shows runs of the full mean length,
    // and a rail's ball matches the other rail's ball beside it no more often than chance (one in
    // seven). One run shared by the rails would split each run between them.
    Config::MaxSeriesCount = 5;
    std::vector<std::string> rail0, rail3;
    for (int i = 0; i < 4000; ++i) {
        rail0.push_back(BallFactory::instance().getBall(nullptr, 0)->color);
        rail3.push_back(BallFactory::instance().getBall(nullptr, 3)->color);
    }
    auto meanOf = [](const std::vector<std::string>& colours) {
        int runs = 1;
        for (std::size_t i = 1; i < colours.size(); ++i) runs += colours[i] != colours[i - 1];
        return static_cast<double>(colours.size()) / runs;
    };
    EXPECT_NEAR(meanOf(rail0), 16.0 / 6.0 * 49.0 / 48.0, 0.15);
    EXPECT_NEAR(meanOf(rail3), 16.0 / 6.0 * 49.0 / 48.0, 0.15);
    int alike = 0;
    for (std::size_t i = 0; i < rail0.size(); ++i) alike += rail0[i] == rail3[i];
    EXPECT_NEAR(alike / 4000.0, 1.0 / 7.0, 0.03);
}

TEST_F(BallTest, ThePoolNarrowsToTheRailColoursAndComesBack) {
    BallFactory& factory = BallFactory::instance();
    factory.initEvent();
    RailColorBallsEvent none(RailColorBallsEvent::CheckRailColorBalls, {});
    factory.dispatcher().dispatchEvent(none);
    EXPECT_EQ(factory.shootBallColors().length(), 4);
    RailColorBallsEvent two(RailColorBallsEvent::CheckRailColorBalls, {"Red", "Blue"});
    factory.dispatcher().dispatchEvent(two);
    EXPECT_EQ(factory.shootBallColors().items(), (std::vector<std::string>{"Red", "Blue"}));
    for (int i = 0; i < 20; ++i) {
        const std::string c = factory.getShootBall(nullptr)->color;
        EXPECT_TRUE(c == "Red" || c == "Blue") << c;
    }
    factory.updateColors();
    EXPECT_EQ(factory.shootBallColors().length(), 4);
    factory.destroy();
    factory.dispatcher().dispatchEvent(two);
    EXPECT_EQ(factory.shootBallColors().length(), 4);
}

TEST_F(BallTest, ABallGoesBeneathTheBannersNeighbourOrOnTop) {
    auto screen = std::make_shared<rt::Sprite>();
    auto background = std::make_shared<rt::Sprite>();
    auto shooter = std::make_shared<rt::Sprite>();
    auto banner = std::make_shared<rt::Sprite>();
    banner->setName("menuBanner");
    screen->addChild(background);
    screen->addChild(shooter);
    screen->addChild(banner);
    auto first = std::make_shared<Ball>(screen, "Red");
    auto second = std::make_shared<Ball>(screen, "Blue");
    // background, first, second, shooter, banner
    EXPECT_EQ(screen->getChildIndex(first->ballMc.get()), 1);
    EXPECT_EQ(screen->getChildIndex(second->ballMc.get()), 2);
    EXPECT_EQ(screen->getChildIndex(shooter.get()), 3);
    auto plain = std::make_shared<rt::Sprite>();
    plain->addChild(std::make_shared<rt::Sprite>());
    auto onTop = std::make_shared<Ball>(plain, "Green");
    EXPECT_EQ(plain->getChildIndex(onTop->ballMc.get()), 1);
    onTop->addedByPmc(screen);
    EXPECT_EQ(screen->getChildIndex(onTop->ballMc.get()), 3);
    EXPECT_EQ(plain->numChildren(), 1);
}

TEST_F(BallTest, EventsBubbleAndDestroyIsOnce) {
    auto rail = chaintest::straightRail(100);
    auto ball = ballOn("Red", *rail);
    ball->setPos(40);
    EXPECT_DOUBLE_EQ(ball->x(), 40);
    EXPECT_DOUBLE_EQ(ball->pos(), 40);
    ball->dispacther(nullptr, 2);
    ball->dispatchGameOver(2);
    EXPECT_EQ(events, (std::vector<std::string>{"Check_Clear", "LevelInFail_Event"}));
    int through = 0;
    rt::Listener count([&](rt::Event&) { ++through; });
    view->addEventListener(ThroughEvent::ThroughName, count);
    ball->angle = 1.5;
    ball->destroy();
    ball->destroy();
    EXPECT_EQ(through, 1);
    EXPECT_EQ(ball->angle, 0);
    EXPECT_EQ(ball->ballMc->parent(), nullptr);
    ball->explode();  // a destroyed ball stays as it is
    EXPECT_EQ(ball->ballMc->numChildren(), 0);
}

TEST_F(BallTest, AnExplosionPlaysThenDestroysAndIsHarmlessAfterATearDown) {
    auto ball = std::make_shared<Ball>(view, "Yellow");
    ball->explode();
    EXPECT_FALSE(ball->srcBall->visible());
    ASSERT_NE(ball->ballMc->getChildAt(1), nullptr);
    int frames = 0;
    while (!ball->destroyed() && frames < 10) {
        step();
        ++frames;
    }
    EXPECT_TRUE(ball->destroyed());
    EXPECT_EQ(frames, 3);  // a four-frame clip ends as it reaches its last frame
    // Torn down mid-way (the level ends): the explosion's end reaches nothing.
    auto other = std::make_shared<Ball>(view, "Blue");
    other->explode();
    step();
    other->destroy();
    other.reset();
    step(5);
}

TEST_F(BallTest, PropMarks) {
    auto ball = std::make_shared<Ball>(view, "Red");
    rt::LogCapture log;
    ball->setState(Ball::Common_State);
    EXPECT_EQ(ball->state(), Ball::Common_State);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"===> Common_State"}));
    ball->setState(Ball::Bomb_State);
    EXPECT_EQ(ball->state(), "Bomb_State");
    ball->srcBall->gotoAndStop(30);
    auto mark = rt::Timeline::create();
    mark->to(ball->srcBall, 1, {.frame = 41});
    ball->toCommon(mark);
    EXPECT_FALSE(mark->isActive());
    step(15);
    EXPECT_EQ(ball->state(), "Bomb_State");
    EXPECT_LT(ball->srcBall->currentFrame(), 30);
    step(20);
    EXPECT_EQ(ball->state(), "Common_State");
    EXPECT_EQ(ball->srcBall->currentFrame(), 1);
    // A slow-down mark at frame 12 goes back 20 frames: held at frame 1, never below.
    ball->setState(Ball::Decrease_State);
    ball->srcBall->gotoAndStop(12);
    ball->toCommon();
    step(31);
    EXPECT_EQ(ball->srcBall->currentFrame(), 1);
    EXPECT_EQ(ball->state(), "Common_State");
}

}  // namespace
}  // namespace game
