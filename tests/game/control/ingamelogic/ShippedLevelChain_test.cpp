#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "assets/play/PlayArt.hpp"
#include "game/main/LevelFiles.hpp"
#include "game/main/Strategy.hpp"
#include "game/model/MapData.hpp"
#include "game/support/ChainWorld.hpp"
#include "game/view/level/ShooterDevice.hpp"
#include "runtime/backend/Headless.hpp"

namespace game {
namespace {

/// The rail managers and the shooter of a shipped level on a plain level screen with the library's art
/// (no level controller, no background: a dark field with the rails drawn as lines).
class ShippedLevelTest : public chaintest::ChainWorld {
  protected:
    void load(int gate, int level) {
        assets::registerPlayArt();
        loadLevelFiles();
        Config::CurrGateId = gate;
        Config::CurrLevelId = level;
        Strategy::instance().updateConfig();
        MapData::instance().updateMapData();
        BallFactory::instance().updateColors();
        view->graphics().beginFill(0x23301F);
        view->graphics().drawRect(0, 0, 700, 510);
        view->graphics().endFill();
        for (const auto& rail : MapData::instance().currLevelRails()) rail->paint(*view);
        shooter = std::make_shared<ShooterDevice>();
        view->addChild(shooter);
        auto banner = std::make_shared<rt::Sprite>();
        banner->setName("menuBanner");
        view->addChild(banner);
        unsigned id = 0;
        for (const auto& rail : MapData::instance().currLevelRails()) addRail(rail, id++);
    }
    void TearDown() override {
        if (shooter) shooter->destroy();
        ChainWorld::TearDown();
    }
    /// A frame as the level screen runs it: the rails after the runtime's frame, then the shooter.
    void play(int frames) {
        for (int i = 0; i < frames; ++i) {
            step();
            for (const auto& rail : rails) rail->run();
            shooter->initEvent();
            shooter->run();
        }
    }
    static std::filesystem::path shotPath(const std::string& name) {
        const char* dir = std::getenv("VF_SHOT_DIR");
        const std::filesystem::path folder = dir ? dir : std::filesystem::temp_directory_path();
        return folder / name;
    }

    int clearsHeard() const { return sounds.count("sound_ballclear1") + sounds.count("sound_ballclear2"); }

    std::shared_ptr<ShooterDevice> shooter;
};

TEST_F(ShippedLevelTest, AChainRollsInOnTheFirstLevelAndShotsLandInIt) {
    load(1, 1);
    SpeedMotor::instance().setSpeed(0.24);
    ASSERT_EQ(rails.size(), 1u);
    std::vector<int> fed;  // balls fed after each frame
    for (int frame = 0; frame < 60; ++frame) {
        play(1);
        fed.push_back(rails[0]->numInitFirstBall());
    }
    // One ball a frame until the rush is in, then none until the chain has crept a ball's width.
    ASSERT_LT(Config::Ball_RushRollNum, 50);
    std::vector<int> expected;
    for (int frame = 1; frame <= 60; ++frame) expected.push_back(std::min(frame, Config::Ball_RushRollNum));
    EXPECT_EQ(fed, expected);
    const auto& groups = *rails[0]->groups();
    ASSERT_EQ(groups.length(), 1);
    EXPECT_GE(groups[0]->groupLength(), Config::Ball_RushRollNum);
    // The balls of the chain stand 2R apart along the rail.
    for (int i = 1; i < groups[0]->groupLength(); ++i) {
        const BallPtr a = groups[0]->getBall(i - 1), b = groups[0]->getBall(i);
        if (a->pos() > 0) {
            EXPECT_NEAR(b->pos() - a->pos(), 28, 1e-9);
        }
    }
    // Aim at the chain's front ball and fire; it lands in the chain.
    const BallPtr front = groups[0]->getBall(groups[0]->groupLength() - 1);
    const int before = groups[0]->groupLength();
    runtime.pointerDown(front->x(), front->y());
    runtime.pointerUp(front->x(), front->y());
    runtime.pointerMove(front->x(), front->y());
    const int fedBefore = rails[0]->numInitFirstBall();
    play(40);
    EXPECT_EQ(shooter->shotCount(), 1u);
    EXPECT_TRUE(shooter->ballShootedList()->empty());
    int total = 0;
    for (const auto& g : groups) total += g->groupLength();
    EXPECT_EQ(sounds.count("sound_shootin"), 1);
    // The shot joined the chain: one ball more than were fed, or, when it cleared, three or more fewer.
    const int landed = before + (rails[0]->numInitFirstBall() - fedBefore) + 1;
    if (clearsHeard() == 0)
        EXPECT_EQ(total, landed);
    else
        EXPECT_LE(total, landed - 3);

    // The turret faces the pointer: its art faces its own -x axis.
    const rt::Point centre = shooter->shooterClip()->localToGlobal({0, 0});
    const rt::Point muzzle = shooter->shooterClip()->localToGlobal({-40, 0});
    const rt::Point pointer = runtime.stage().pointer();
    const double facing = std::atan2(muzzle.y - centre.y, muzzle.x - centre.x);
    const double aim = std::atan2(pointer.y - centre.y, pointer.x - centre.x);
    EXPECT_NEAR(std::remainder(facing - aim, 2 * M_PI), 0, 1e-6)
        << "rotation " << shooter->shooterClip()->rotation();
    rt::HeadlessBackend backend(runtime);
    const auto path = shotPath("vf-chain-level-1-1.png");
    ASSERT_TRUE(backend.saveScreenshot(path.string()));
    // A ball of the chain shows its colour, not the field.
    const BallPtr shown = groups[groups.length() - 1]->getBall(0);
    const std::uint32_t pixel = backend.pixel(static_cast<int>(shown->x()), static_cast<int>(shown->y()));
    EXPECT_NE(pixel & 0xFFFFFF, 0x23301Fu);
}

TEST_F(ShippedLevelTest, TheThreeRailLevelFillsEveryRail) {
    load(3, 3);
    SpeedMotor::instance().setSpeed(0.19);
    play(90);
    ASSERT_EQ(rails.size(), 3u);
    for (const auto& rail : rails) {
        EXPECT_GE(rail->numInitFirstBall(), Config::Ball_RushRollNum);
        ASSERT_GE(rail->groupLength(), 1);
    }
    runtime.pointerMove(600, 300);
    play(2);
    rt::HeadlessBackend backend(runtime);
    ASSERT_TRUE(backend.saveScreenshot(shotPath("vf-chain-level-3-3.png").string()));
}

// A long scripted game on the three-rail level: a shot every twelve frames at a ball of some chain,
// until a ball reaches a rail's end; then the run-off, as the level controller plays it. After every
// frame the chains must hold together: no ball twice, none destroyed, none also in flight, positions
// in order within each group, the shooter's list only live balls.
TEST_F(ShippedLevelTest, ALongGameKeepsTheChainsWhole) {
    load(3, 3);
    SpeedMotor::instance().setSpeed(0.19);
    bool failing = false;
    rt::Listener lost([&](rt::Event&) { failing = true; });
    view->addEventListener(LevelInFailEvent::LevelInFail_Event, lost);
    std::uint64_t pick = 12345;
    int landed = 0, frames = 0;
    for (; frames < 6000; ++frames) {
        if (frames % 12 == 0 && !failing) {
            pick = pick * 6364136223846793005ULL + 1442695040888963407ULL;
            const auto& rail = rails[(pick >> 33) % rails.size()];
            const auto& groups = *rail->groups();
            if (!groups.empty()) {
                const GroupPtr g =
                    groups[static_cast<int>((pick >> 40) % static_cast<unsigned>(groups.length()))];
                if (g->groupLength() > 0) {
                    const BallPtr target =
                        g->getBall(static_cast<int>((pick >> 20) % static_cast<unsigned>(g->groupLength())));
                    if (target->pos() > 0) {
                        runtime.pointerDown(target->x(), target->y());
                        runtime.pointerUp(target->x(), target->y());
                    }
                }
            }
        }
        step();
        for (const auto& rail : rails) {
            rail->run();
            if (failing) {
                rail->arriveScoreBar();
                rail->railFailOverRun();
            }
        }
        shooter->initEvent();
        shooter->run();

        std::set<const Ball*> seen;
        for (const auto& rail : rails) {
            for (const GroupPtr& g : *rail->groups()) {
                double last = -1;
                for (const BallPtr& b : g->balls()) {
                    ASSERT_FALSE(b->destroyed()) << "frame " << frames;
                    ASSERT_TRUE(seen.insert(b.get()).second) << "frame " << frames;
                    ASSERT_GE(b->pos(), last - 1e-9) << "frame " << frames;
                    last = b->pos();
                }
            }
        }
        for (const BallPtr& b : *shooter->ballShootedList()) {
            ASSERT_FALSE(b->destroyed());
            ASSERT_EQ(seen.count(b.get()), 0u);
        }
        landed = sounds.count("sound_shootin");
        if (frames == 900) {
            rt::HeadlessBackend backend(runtime);
            ASSERT_TRUE(backend.saveScreenshot(shotPath("vf-chain-level-3-3-play.png").string()));
        }
        bool empty = true;
        for (const auto& rail : rails) empty = empty && rail->groupLength() == 0;
        if (failing && empty) break;
    }
    EXPECT_GT(landed, 20);
    EXPECT_GT(clearsHeard(), 0);
    EXPECT_TRUE(failing) << "the chains never reached an end in " << frames << " frames";
}

}  // namespace
}  // namespace game
