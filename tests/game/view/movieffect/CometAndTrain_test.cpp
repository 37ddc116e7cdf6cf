/*
 * Checks two chains of blinks that run along a rail: a comet, whose speed builds up and decays,
 * and a warning train, which keeps one fixed speed. Tests push blinks into a group, set it going
 * with go, advance it a frame at a time with run, and then read back positions, clips and sounds.
 * The rails are straight with samples one unit apart, so a position on the rail is also an x
 * coordinate. The flag for the comet's sound, the sound player and the ball radius are shared by
 * all groups, so they are set again around tests.
 */
#include <gtest/gtest.h>

#include "framework/toolutil/SoundsManager.hpp"
#include "game/view/movieffect/BlinkGroup.hpp"
#include "game/view/movieffect/DecreaseAreaGroup.hpp"
#include "game/view/movieffect/EffectFixture.hpp"

namespace {

using effecttest::LevelScreenFixture;
using effecttest::straightRail;

class CometRow : public ::testing::Test, public LevelScreenFixture {
  protected:
    // Each test starts with no comet having sounded yet and an empty sound player.
    void SetUp() override {
        game::BlinkGroup::_soundFlag = false;
        framework::toolutil::SoundsManager::destroyInstance();
    }
    void TearDown() override {
        // The flag and the player are static and outlive the fixture, so a test that starts the
        // sound would otherwise leave both to the next suite.
        game::BlinkGroup::_soundFlag = false;
        framework::toolutil::SoundsManager::destroyInstance();
    }

    // Pushes a new blink the way the rail manager does: on the level screen, on the rail, at 0.
    std::shared_ptr<game::Blink> pushBlink(game::BlinkGroup& comet, const game::RailMap& rail, int index) {
        auto blink = std::make_shared<game::Blink>(screen, index);
        rail.addCar(blink->car());
        blink->setPos(0);
        comet.push(blink);
        return blink;
    }
};

TEST_F(CometRow, BlinksGrowFromInvisibleTailToLargeHead) {
    auto rail = straightRail(2000);
    game::BlinkGroup comet(screen, rail);
    std::vector<std::shared_ptr<game::Blink>> blinks;
    for (int i = 0; i < 12; ++i) blinks.push_back(pushBlink(comet, *rail, i));
    // The expected sizes follow 0.15 per index: 0 * 0.15 = 0, 6 * 0.15 = 0.9 and 11 * 0.15 = 1.65.
    // The index given at construction therefore decides the size.
    EXPECT_DOUBLE_EQ(blinks[0]->blinkMc()->scaleX(), 0);
    EXPECT_NEAR(blinks[6]->blinkMc()->scaleX(), 0.9, 1e-12);
    EXPECT_NEAR(blinks[11]->blinkMc()->scaleY(), 1.65, 1e-12);
    // Each push moved the row back by D = 28.
    EXPECT_DOUBLE_EQ(comet.currPos(), -12 * 28.0);
    // Both positions must shift together, because their difference is the speed; moving only one
    // would turn a push into motion.
    EXPECT_DOUBLE_EQ(comet.prevPos(), -12 * 28.0);
}

TEST_F(CometRow, PushedEveryFrameItGathersSpeedWithFrictionAndKeepsItsSpacing) {
    auto rail = straightRail(6000);
    game::BlinkGroup comet(screen, rail);
    for (int i = 0; i < 12; ++i) pushBlink(comet, *rail, i);
    // From -336 the comet gains about 3807 in 150 frames and ends near 3471. The row spans another
    // 11 * 28 = 308, so it stays well short of the end at 5999.
    const double start = comet.currPos();
    // Velocity after n pushes of 3 with 0.9 kept each frame: 2.7, 2.7 + 2.43, ...
    double expected = start, velocity = 0;
    for (int frame = 0; frame < 150; ++frame) {
        comet.go(3);
        comet.run();
        // The push is added before friction is applied, so the first frame already moves 2.7 and
        // not 3.
        velocity = (velocity + 3) * 0.9;
        expected += velocity;
        ASSERT_NEAR(comet.currPos(), expected, 1e-9) << "frame " << frame;
    }
    // The speed settles where v = (v + 3) * 0.9, which is 27. After 150 frames the remainder is 27
    // * 0.9^150, about 4e-6, inside the tolerance.
    EXPECT_NEAR(comet.currPos() - comet.prevPos(), 27, 1e-4);
    const auto& blinks = comet.blinks();
    for (int i = 1; i < 12; ++i) EXPECT_NEAR(blinks[i]->distance() - blinks[i - 1]->distance(), 28, 1e-9);
    EXPECT_DOUBLE_EQ(blinks[3]->blinkMc()->x(), blinks[3]->car().x);
}

TEST_F(CometRow, CircleSoundStartsWithTheFirstCometOnly) {
    auto& sounds = framework::toolutil::SoundsManager::instance();
    auto rail = straightRail(500);
    auto circles = [&] {
        int n = 0;
        for (const auto& record : sounds.soundArr()) n += record->label == "sound_circle_sound";
        return n;
    };
    game::BlinkGroup first(screen, rail), second(screen, rail);
    first.go(3);
    EXPECT_EQ(circles(), 1);
    // Neither a repeated go nor the go of another group may add a record, since the flag belongs
    // to the class and not to one comet.
    first.go(3);
    second.go(3);
    EXPECT_TRUE(game::BlinkGroup::_soundFlag);
    EXPECT_EQ(circles(), 1);
    sounds.stopAllSound();
}

TEST_F(CometRow, RunsOffAtTheRailsEndEvenWithARadiusBelowOneSample) {
    struct Case {
        double radius;
        double tail;  // blink 0's position
        bool ranOff;
    };
    // With radius 14 the limit is 1000 - 14 = 986. With radius 0.5 the same sum gives 999.5,
    // beyond the last sample 999, so the limit has to stop at 999 or the comet could never run
    // off.
    for (Case c : {Case{14, 985, false}, Case{14, 986, true}, Case{14, 999, true}, Case{0.5, 998, false},
                   Case{0.5, 999, true}, Case{0, 999, true}}) {
        SCOPED_TRACE(testing::Message() << "R " << c.radius << " tail " << c.tail);
        // Set before the group is built; the fixture's constructor puts 14 back for the next test
        // that uses it.
        game::Config::Ball_Radius = c.radius;
        auto rail = straightRail(1000);
        game::BlinkGroup comet(screen, rail);
        auto blink = pushBlink(comet, *rail, 0);
        blink->setPos(c.tail);
        EXPECT_EQ(comet.ranOff(), c.ranOff);
    }
}

TEST_F(CometRow, BlinksInATunnelDrawDirectlyBeneathTheOverlayAndOnTopElsewhere) {
    auto rail = straightRail(2000, {{"400", "600"}});
    game::BlinkGroup comet(screen, rail);
    auto blink = pushBlink(comet, *rail, 5);
    // The one clip goes in, out, in again and out, so it must change depth both ways. 400 and 600
    // show that both ends belong to the tunnel, and 601 is the first sample outside.
    for (double at : {100.0, 500.0, 700.0, 400.0, 600.0, 601.0}) {
        SCOPED_TRACE(at);
        blink->setPos(at);
        game::RailLayer(screen).place(blink->blinkMc(), blink->car(), *rail);
        ASSERT_EQ(blink->blinkMc()->parent(), ingame.get());
        const bool inside = at >= 400 && at <= 600;
        if (inside)
            EXPECT_EQ(depthOf(*blink->blinkMc()) + 1, depthOf(*tunnel));
        else
            EXPECT_EQ(depthOf(*blink->blinkMc()), ingame->numChildren() - 1);
    }
}

TEST_F(CometRow, PauseHaltsAndTheNextPlacingPlaysAgain) {
    auto rail = straightRail(2000);
    game::BlinkGroup comet(screen, rail);
    auto blink = pushBlink(comet, *rail, 3);
    comet.pauseHandle();
    EXPECT_FALSE(blink->blinkMc()->isPlaying());
    // There is no separate resume call: run places the blinks, and that starts their clips again.
    comet.run();
    EXPECT_TRUE(blink->blinkMc()->isPlaying());
}

TEST_F(CometRow, DestroyTakesEveryClipAway) {
    auto rail = straightRail(2000);
    game::BlinkGroup comet(screen, rail);
    std::vector<std::weak_ptr<rt::MovieClip>> clips;
    // Only a weak pointer is kept, and the returned blink is released at once, so a clip expires
    // only if destroy drops it from both the group and the display list.
    for (int i = 0; i < 4; ++i) clips.push_back(pushBlink(comet, *rail, i)->blinkMc());
    comet.run();
    comet.destroy();
    EXPECT_TRUE(comet.blinks().empty());
    for (const auto& clip : clips) EXPECT_TRUE(clip.expired());
}

class WarningTrain : public ::testing::Test, public LevelScreenFixture {};

TEST_F(WarningTrain, GrowsForwardAtTenSamplesAFrameAndDropsBlinksAtTheEnd) {
    auto rail = straightRail(300);
    game::DecreaseAreaGroup train(screen, rail);
    train.initPos(150);
    // Called once, unlike the comet's push each frame: the position below grows by exactly 10 a
    // frame, with no friction.
    train.go(10);
    std::vector<std::size_t> sizes;
    for (int frame = 0; frame < 16; ++frame) {
        if (frame < 8) {
            auto blink = std::make_shared<game::DecreaseAreaBlink>(screen);
            rail->addCar(blink->car());
            train.push(blink);
        }
        train.run();
        EXPECT_DOUBLE_EQ(train.currPos(), 150 + 10.0 * (frame + 1));
        sizes.push_back(std::size_t(train.blinks().length()));
        // In frame 4 the position is 200, so entry 4 belongs at 200 + 4 * 28 = 312 and is held at
        // 299, the last sample.
        for (int i = 0; i < train.blinks().length(); ++i) {
            // Placed i diameters ahead, the last entry holding those past the end.
            EXPECT_DOUBLE_EQ(train.blinks()[i]->pos(), std::min(299.0, train.currPos() + 28.0 * i));
        }
    }
    // One blink more a frame until the head, held at L - 1 for a frame, drops: L = 300, R = 14, from 150.
    EXPECT_EQ(std::vector<std::size_t>(sizes.begin(), sizes.begin() + 7),
              (std::vector<std::size_t>{1, 2, 3, 4, 5, 5, 4}));
    for (std::size_t n : sizes) EXPECT_LE(n, 8u);
    // Sixteen frames bring the position to 150 + 160 = 310, past the last sample, so even the
    // rearmost blink has run out of rail.
    EXPECT_TRUE(train.checkMovieOver());
}

TEST_F(WarningTrain, RemoveTakesTheClipsOut) {
    auto rail = straightRail(1000);
    game::DecreaseAreaGroup train(screen, rail);
    // These references keep the blinks alive after remove, so that their clips can still be asked
    // for a parent.
    std::vector<std::shared_ptr<game::DecreaseAreaBlink>> blinks;
    for (int i = 0; i < 3; ++i) {
        blinks.push_back(std::make_shared<game::DecreaseAreaBlink>(screen));
        rail->addCar(blinks.back()->car());
        train.push(blinks.back());
    }
    train.run();
    train.remove();
    EXPECT_TRUE(train.checkMovieOver());
    for (const auto& blink : blinks) EXPECT_EQ(blink->blink()->parent(), nullptr);
}

}  // namespace
