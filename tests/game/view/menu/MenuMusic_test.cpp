// The start-up music is synthesised on a worker: the main menu comes up and runs without waiting for it.

#include <gtest/gtest.h>

#include <memory>

#include "game/support/MenuWorld.hpp"
#include "runtime/sound/SoundData.hpp"

namespace {

class MenuMusicTest : public menutest::MenuWorld {};

TEST_F(MenuMusicTest, TheMainMenuRunsWhileItsMusicIsMadeAndTheMusicThenStartsFromItsBeginning) {
    auto music = std::make_shared<rt::SoundData>();  // made when the test says so
    endRun();
    rt::AssetLibrary::instance().addSoundData("sound_tevrin_menu", [music] { return music; });
    newRun();
    ASSERT_TRUE(only<game::MainMenu>());
    backend.step(10);
    const auto& sounds = framework::toolutil::SoundsManager::instance();
    ASSERT_TRUE(sounds.musicChannel()) << "the track is current while it is made";
    EXPECT_EQ(sounds.recordedTrack(), "sound_tevrin_menu");
    EXPECT_DOUBLE_EQ(sounds.musicChannel()->position(), 0) << "nothing of it played before it was made";

    auto samples = std::make_shared<rt::PcmSound>();
    samples->samples.assign(2 * rt::PcmSound::kSampleRate, 0.0f);
    music->fulfil(samples);
    const double madeAt = runtime.now();
    backend.step(15);
    const double played = sounds.musicChannel()->position();
    const double since = runtime.now() - madeAt;
    EXPECT_GE(played, since - 1) << "from its beginning, from the frame it was made on";
    EXPECT_LE(played, since + 1000.0 / 30 + 1);
}

}  // namespace
