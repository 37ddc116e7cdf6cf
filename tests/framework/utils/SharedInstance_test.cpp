/*
 * Checks that the timers, moves and sound player reached through static calls belong to the
 * current rt::Runtime and end with it. The same set of activities is started in one runtime,
 * looked for in a second, and then started again there. The alarm counter and the moved sprite
 * outlive the first runtime, so anything still running from it would show in them.
 */
#include "framework/utils/SharedInstance.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "framework/toolutil/SoundsManager.hpp"
#include "framework/utils/FrameTimer.hpp"
#include "framework/utils/ZaziviEnterFrame.hpp"
#include "framework/utils/animationEffect/MoveEffect.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/sound/PcmSound.hpp"
#include "runtime/time/Runtime.hpp"

namespace framework {
namespace {

using GamePlayer = toolutil::SoundsManager;

// Everything of the frame kit and the sound player that one run sets going.
struct RunState {
    GamePlayer* player = nullptr;
    unsigned timerId = 0, moveId = 0;
    int alarms = 0;
};

void startEverything(RunState& state, const std::shared_ptr<rt::Sprite>& moved) {
    state.player = &GamePlayer::instance();
    state.player->fadeInMusic("track");
    // The callback keeps a reference to state, which therefore has to outlive every alarm.
    state.timerId = FrameTimer::push(FrameTimer::make(2, 100), [&state] { ++state.alarms; });
    state.moveId = MoveEffect::push(moved, mVector(0, 0), mVector(1000, 0), 0, 100);
}

TEST(SharedServices, EachRunHasItsOwnFrameKitAndPlayersAndEndsThem) {
    auto pcm = std::make_shared<rt::PcmSound>();
    pcm->samples.assign(rt::PcmSound::kSampleRate, 0.0f);
    // The track is registered before either runtime exists and serves both runs.
    rt::AssetLibrary::instance().addSound("track", pcm);
    auto moved = std::make_shared<rt::Sprite>();

    RunState first;
    {
        // The inner scope ends the first run: its runtime is destroyed at the closing brace,
        // before the next one is made.
        rt::Runtime runtime;
        startEverything(first, moved);
        runtime.step(9);
        EXPECT_EQ(first.alarms, 4);  // ticks 3, 5, 7 and 9
        EXPECT_GT(moved->x(), 0);
        EXPECT_TRUE(ZaziviEnterFrame::instance().hooked());
        EXPECT_EQ(GamePlayer::instance().recordedTrack(), "track");
    }
    // The sprite stays where the interrupted move left it, which gives a fixed value to compare
    // with later.
    const double movedX = moved->x();

    rt::Runtime runtime;
    // A new run starts with none of it: no timer, no move, an idle clock and a player with no track.
    EXPECT_EQ(FrameTimer::liveCount(), 0u);
    EXPECT_FALSE(FrameTimer::handlerHooked());
    EXPECT_TRUE(MoveEffect::manager().effects().empty());
    EXPECT_FALSE(ZaziviEnterFrame::instance().hooked());
    EXPECT_FALSE(GamePlayer::instance().recordedTrack().has_value());
    // Thirty frames would bring many more alarms and a long stretch of the 100-frame move if
    // either were still running.
    runtime.step(30);
    EXPECT_EQ(first.alarms, 4) << "the first run's timer is gone";
    EXPECT_EQ(moved->x(), movedX) << "the first run's move is gone";

    // Ids count afresh.
    RunState second;
    startEverything(second, moved);
    // Timer ids start at 1 and move ids at 0.
    EXPECT_EQ(second.timerId, 1u);
    EXPECT_EQ(second.moveId, 0u);
    runtime.step(3);
    // With a period of 2 the first alarm comes on tick 2 + 1 = 3.
    EXPECT_EQ(second.alarms, 1);
    rt::AssetLibrary::instance().clear();
}

}  // namespace
}  // namespace framework
