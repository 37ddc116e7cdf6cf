/*
 * Checks which output the shared Mixer uses while an SdlBackend exists, after it is gone, and when
 * SDL finds no audio driver.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "runtime/backend/SdlBackend.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/sound/Mixer.hpp"
#include "runtime/sound/SdlAudioOutput.hpp"
#include "runtime/sound/SilentOutput.hpp"
#include "runtime/time/Runtime.hpp"

namespace {

// SDL's dummy drivers: a window and an audio device that exist without a display or a sound card.
class SdlBackendAudioTest : public ::testing::Test {
  protected:
    // Runs before a test body builds its window; the final 1 replaces a value already in the
    // environment.
    SdlBackendAudioTest() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
    rt::Runtime runtime;
};

TEST_F(SdlBackendAudioTest, TheWindowPlaysThroughTheAudioDeviceWhileItIsOpen) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        // The inner braces end the window's life, so the mixer can be checked again afterwards.
        rt::SdlBackend window(runtime);
        EXPECT_NE(dynamic_cast<rt::SdlAudioOutput*>(rt::Mixer::instance().output()), nullptr);
    }
    EXPECT_NE(dynamic_cast<rt::SilentOutput*>(rt::Mixer::instance().output()), nullptr)
        << "the device is closed with the window";
}

TEST_F(SdlBackendAudioTest, WithoutADeviceOneLineIsLoggedAndSoundStaysSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    rt::LogCapture log;
    rt::SdlBackend window(runtime);
    EXPECT_NE(dynamic_cast<rt::SilentOutput*>(rt::Mixer::instance().output()), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    // rfind with position 0 can match just at the start, so this tests the prefix and leaves the
    // rest of the message free.
    EXPECT_EQ(log.lines()[0].rfind("audio: no audio device", 0), 0u) << log.lines()[0];
}

}  // namespace
