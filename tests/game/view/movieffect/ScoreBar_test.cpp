/*
 * Checks a score bar whose clip runs backwards, from its last frame when empty to frame 1 when
 * full. The tests set the total in the shared Score, call run() to let the bar notice it, and step
 * the backend to play the tween. Once the bar is full, further run() calls drive the glow on the
 * balls and finally restore the speed held by the shared SpeedMotor.
 */
#include "game/view/movieffect/ScoreBar.hpp"
#include "game/control/Score.hpp"
#include "game/model/SpeedMotor.hpp"
#include "game/view/level/RailFixture.hpp"

namespace {

TEST(ScoreBarFrame, AimsAtTheFrameOfTheShareFilledHeldWithinTheClip) {
    struct Case {
        unsigned points, max;
        int frames, target;
    };
    // The filled share of the frames is rounded, halves up, then taken from the frame count and
    // held at 1 or more. 505 points give 50.5, so 51, and frame 49; 995 give 99.5, so 100, and 0
    // is raised to 1. On 7 frames, 500 points give 3.5, so 4, and frame 3. A maximum of 0 counts
    // as full.
    for (Case c : {Case{0, 1000, 100, 100}, Case{500, 1000, 100, 50}, Case{505, 1000, 100, 49},
                   Case{995, 1000, 100, 1}, Case{999, 1000, 100, 1}, Case{1000, 1000, 100, 1},
                   Case{4000, 1000, 100, 1}, Case{500, 1000, 7, 3}, Case{1, 1000, 7, 7},
                   Case{250, 1000, 2, 1}, Case{249, 1000, 2, 2}, Case{10, 0, 100, 1}}) {
        SCOPED_TRACE(testing::Message() << c.points << " of " << c.max << " on " << c.frames);
        EXPECT_EQ(game::ScoreBar::targetFrame(c.points, c.max, c.frames), c.target);
    }
}

class ScoreBarRun : public leveltest::RailFixture {
  protected:
    void SetUp() override {
        RailFixture::SetUp();
        rt::ClipDefinition frames;
        frames.frames.resize(100);
        bar = std::make_shared<rt::MovieClip>(std::make_shared<const rt::ClipDefinition>(std::move(frames)));
        view->addChild(bar);
        game::Config::MaxScoreBarVal = 1000;
        // This differs from the 0.24 set below, so the tests can tell which of the two speeds is
        // in force.
        game::Config::ScoreBarFullSpeed = -1;
        game::SpeedMotor::instance().open();
        game::SpeedMotor::instance().setSpeed(0.24);
        // Set before a bar is built, so that these points do not count towards it: a later total
        // of 1200 leaves 500 of 1000, which is frame 50.
        game::Score::instance().scoreVal(700);  // points of earlier levels
    }
    std::shared_ptr<rt::MovieClip> bar;
};

TEST_F(ScoreBarRun, FillsWithTheLevelsPointsAndTurnsFullOnTheFollowingFrame) {
    auto rail = addRail(1000);
    game::ScoreBar scoreBar(bar, game::ScoreBar::RailManagers{rail});
    EXPECT_EQ(bar->currentFrame(), 100);
    game::Score::instance().scoreVal(700 + 500);
    scoreBar.run();
    backend.step(12);  // the 0.3 s tween
    EXPECT_EQ(bar->currentFrame(), 50);
    game::Score::instance().scoreVal(700 + 1000);
    scoreBar.run();
    EXPECT_FALSE(scoreBar.arrive()) << "fullness is judged on the points recorded a frame before";
    backend.step(12);
    EXPECT_EQ(bar->currentFrame(), 1);
    scoreBar.run();
    EXPECT_TRUE(scoreBar.arrive());
    EXPECT_TRUE(scoreBar.intoDecrease());
    EXPECT_EQ(rail->numInitFirstBall(), game::Config::Ball_TotalNum) << "feeding ended";
    EXPECT_DOUBLE_EQ(game::SpeedMotor::instance().configMoveSpeed(), -1);
}

// Once full, every ball on the rails pulses for one second: bright on counts 4-7, 12-15, 20-23, 28-30;
// then the brightening is undone and the drive speed given back.
TEST_F(ScoreBarRun, TheGlowPulsesEveryBallForOneSecondThenGivesTheSpeedBack) {
    auto rail = addRail(1000);
    auto group = layGroup(rail, {300, 328, 356});
    game::ScoreBar scoreBar(bar, game::ScoreBar::RailManagers{rail});
    game::Score::instance().scoreVal(700 + 1200);
    scoreBar.run();
    // The first run records the points and this one finds the bar full. The glow's counts start
    // with the run after it.
    scoreBar.run();
    ASSERT_TRUE(scoreBar.arrive());
    auto offset = [&](int ball) { return group->getBall(ball)->ballMc->colorTransform().redOffset; };
    for (int count = 1; count <= 30; ++count) {
        scoreBar.run();
        // Integer division cuts the counts into blocks of four, of which the odd ones are bright:
        // 7 / 4 = 1 is bright, 8 / 4 = 2 is dark.
        const bool bright = (count / 4) % 2 == 1;
        for (int ball = 0; ball < 3; ++ball) {
            ASSERT_EQ(offset(ball), bright ? 50 : 0) << "count " << count << " ball " << ball;
            ASSERT_EQ(group->getBall(ball)->ballMc->colorTransform().greenOffset, bright ? 50 : 0);
        }
        EXPECT_TRUE(scoreBar.intoDecrease());
    }
    // Count 30 falls in a bright block, so this run has a real brightening to undo before the
    // offsets can read 0.
    scoreBar.run();
    EXPECT_FALSE(scoreBar.intoDecrease());
    for (int ball = 0; ball < 3; ++ball) EXPECT_EQ(offset(ball), 0);
    EXPECT_DOUBLE_EQ(game::SpeedMotor::instance().configMoveSpeed(), 0.24);
}

TEST_F(ScoreBarRun, AGlowOnABallTornDownMeanwhileDoesNothing) {
    auto rail = addRail(1000);
    auto group = layGroup(rail, {300, 328});
    game::ScoreBar scoreBar(bar, game::ScoreBar::RailManagers{rail});
    game::Score::instance().scoreVal(700 + 1000);
    scoreBar.run();
    scoreBar.run();
    group->destroy();
    // Forty runs outlast the thirty counts and the closing run, so the glow has to reach its end
    // even though its balls are gone.
    for (int count = 0; count < 40; ++count) scoreBar.run();
    EXPECT_FALSE(scoreBar.intoDecrease());
}

}  // namespace
