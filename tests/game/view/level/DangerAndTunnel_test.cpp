/*
 * Covers two things decided by where balls stand on a rail: the danger zone before its end, with
 * the pit pulse and blink train that go with it, and the layering of balls beneath a tunnel
 * overlay. Each test makes a rail with a known number of samples, lays groups at chosen positions,
 * calls the effect or layering object directly and reads back clips, parents or pixels. The danger
 * tests reach the pit clip through LevelInGame's static fields, so it has to be set there before
 * checkDownArea runs.
 */
#include "game/view/level/RailFixture.hpp"
#include "game/view/level/TunnelBall.hpp"
#include "game/view/movieffect/RailEffects.hpp"

namespace {

using leveltest::RailFixture;

class DangerZone : public RailFixture {
  protected:
    void SetUp() override {
        RailFixture::SetUp();
        rt::ClipDefinition pulse;
        pulse.frames.resize(6);
        hole = std::make_shared<rt::MovieClip>(std::make_shared<const rt::ClipDefinition>(std::move(pulse)));
        // Parked at frame 1, so any playing seen later was started by the effects under test.
        hole->gotoAndStop(1);
        game::LevelInGame::hole = hole;
        // Static fields outlive a test; clearing this one keeps a clip set earlier from leaking
        // in.
        game::LevelInGame::hole2.reset();
    }
    std::shared_ptr<rt::MovieClip> hole;
};

// A rail of 1000 samples ends at 999; 20 diameters of 28 make the zone 560 long, so a front ball at 439
// stands exactly on the boundary, outside it.
TEST_F(DangerZone, TheFrontBallMustStandStrictlyInsideTheZone) {
    struct Case {
        double front;
        bool danger;
    };
    // The zone starts at 999 - 560 = 439. The 439.5 case shows that fractions count: cut down to a
    // whole sample it would be 439 and outside.
    for (Case c : {Case{300, false}, Case{438, false}, Case{439, false}, Case{439.5, true}, Case{440, true},
                   Case{998, true}, Case{999, true}}) {
        SCOPED_TRACE(c.front);
        auto rail = addRail(1000);
        game::RailEffects effects(rail);
        // The balls touch, one diameter apart. For 439.5 the other two stand at 383.5 and 411.5,
        // outside the zone, so the front ball alone decides.
        layGroup(rail, {c.front - 56, c.front - 28, c.front});
        EXPECT_EQ(effects.checkDownArea(), c.danger);
        rail->destroy();
        rails.clear();
    }
}

TEST_F(DangerZone, OnlyTheFrontmostGroupsFrontBallCounts) {
    auto rail = addRail(1000);
    game::RailEffects effects(rail);
    EXPECT_FALSE(effects.checkDownArea()) << "no group";
    layGroup(rail, {500, 528});  // inside the zone, but behind the front group
    // The front group is the one laid last, not the one farthest along. Its front ball at 128 is
    // short of 439, so the ball at 528 raises no danger.
    layGroup(rail, {100, 128});
    EXPECT_FALSE(effects.checkDownArea());
}

TEST_F(DangerZone, EachRailStartsThePitPulseFromItsFirstFrameOncePerLevel) {
    auto first = addRail(1000);
    auto second = addRail(1000);
    game::RailEffects firstEffects(first), secondEffects(second);
    layGroup(first, {900});
    layGroup(second, {900});
    ASSERT_TRUE(firstEffects.checkDownArea());
    EXPECT_TRUE(hole->isPlaying());
    EXPECT_EQ(hole->currentFrame(), 1);
    // Moves the pulse off its first frame and stops it, so that a restart by either rail would
    // show in both the playing flag and the frame number.
    hole->gotoAndStop(4);
    EXPECT_TRUE(firstEffects.checkDownArea());
    EXPECT_FALSE(hole->isPlaying()) << "the first rail does not start it again";
    EXPECT_EQ(hole->currentFrame(), 4);
    EXPECT_TRUE(secondEffects.checkDownArea());
    EXPECT_TRUE(hole->isPlaying()) << "the second rail starts it once too";
    EXPECT_EQ(hole->currentFrame(), 1);
}

TEST_F(DangerZone, ATrainStartsAtTheFrontBallAndARailWithoutBallsGetsNone) {
    auto empty = addRail(1000);
    auto full = addRail(1000);
    game::RailEffects emptyEffects(empty), fullEffects(full);
    layGroup(full, {600, 628});
    emptyEffects.initDecreaseArea();
    fullEffects.initDecreaseArea();
    // Both rails get the same calls in the same order, so only the missing balls can explain the
    // empty train.
    for (int frame = 0; frame < 3; ++frame) {
        for (auto* effects : {&emptyEffects, &fullEffects}) {
            effects->goDecreaseArea();
            effects->playDecreaseArea();
        }
    }
    EXPECT_TRUE(emptyEffects.decreaseAreaGroup()->blinks().empty());
    ASSERT_EQ(fullEffects.decreaseAreaGroup()->blinks().length(), 3);
    // Blink 0 stands on the front ball's place moved on by three frames at 10 samples.
    EXPECT_DOUBLE_EQ(fullEffects.decreaseAreaGroup()->blinks()[0]->pos(), 628 + 30);
    EXPECT_FALSE(fullEffects.checkMovieOver());
    fullEffects.removeDecreaseArea();
    EXPECT_TRUE(fullEffects.checkMovieOver());
}

class Tunnels : public RailFixture {};

TEST_F(Tunnels, BallsInsideAStretchDrawBeneathTheOverlayAndAboveItOnceOut) {
    auto rail = addRail(1000, {{"100", "200"}});
    game::TunnelBall layering(view, rail->groups(), rail->railMap());
    EXPECT_FALSE(tunnel->mouseEnabled());
    // The positions bracket the stretch: 99 and 201 lie just outside, 100 and 200 on its ends.
    // Both ends count as inside.
    auto group = layGroup(rail, {50, 99, 100, 150, 200, 201});
    layering.run();
    auto parentOf = [&](int i) { return group->getBall(i)->ballMc->parent(); };
    EXPECT_EQ(parentOf(0), view.get());
    EXPECT_EQ(parentOf(1), view.get());
    for (int i : {2, 3, 4}) {
        ASSERT_EQ(parentOf(i), ingame.get()) << i;
        // Within one container a lower child index draws first, so this puts the ball beneath the
        // overlay.
        EXPECT_LT(ingame->getChildIndex(group->getBall(i)->ballMc.get()),
                  ingame->getChildIndex(tunnel.get()));
    }
    EXPECT_EQ(parentOf(5), view.get());
    // The overlay covers the ball inside: the picture there is the overlay's grey, not the ball.
    const std::uint32_t inside = backend.pixel(150, 100) & 0xffffff;
    EXPECT_EQ(inside, 0x808080u);
    EXPECT_NE(backend.pixel(50, 100) & 0xffffff, 0x00ff00u) << "a ball outside shows";

    // Out of the stretch again: on top of the layer, above the overlay, still beneath the level's balls.
    group->getBall(3)->setPos(260);
    layering.run();
    EXPECT_EQ(parentOf(3), ingame.get());
    EXPECT_GT(ingame->getChildIndex(group->getBall(3)->ballMc.get()), ingame->getChildIndex(tunnel.get()));
    EXPECT_NE(backend.pixel(260, 100) & 0xffffff, 0x808080u);
}

TEST_F(Tunnels, ARailWithoutStretchesLeavesEveryBallOnTheLevelScreen) {
    auto rail = addRail(1000);
    game::TunnelBall layering(view, rail->groups(), rail->railMap());
    // These positions would all be inside the 100 to 200 stretch of the test above; without a
    // stretch no ball changes parent.
    auto group = layGroup(rail, {120, 150, 180});
    layering.run();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(group->getBall(i)->ballMc->parent(), view.get());
}

}  // namespace
