#pragma once

#include <cstdint>
#include <memory>

#include "runtime/sound/AudioOutput.hpp"

namespace rt {

/// The audio device, opened through SDL (float samples, stereo, 44100 Hz). SDL pulls from the mixer on
/// its own thread; the mixer's lock is all the two threads share.
class SdlAudioOutput : public AudioOutput {
  public:
    /// Null when SDL has no audio device to give (the mixer then stays on its current output).
    static std::unique_ptr<SdlAudioOutput> open(Mixer& mixer);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void sync(Mixer&) override {}
    void restartClock() override {}

  private:
    SdlAudioOutput(Mixer& mixer, std::uint32_t device, int channels);
    static void pull(void* self, std::uint8_t* stream, int bytes);

    Mixer& mixer_;
    std::uint32_t device_ = 0;
    int channels_ = 2;
};

}  // namespace rt
