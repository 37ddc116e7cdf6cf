#pragma once

#include <cstdint>

#include "runtime/events/EventDispatcher.hpp"

namespace rt {

class Mixer;

/// One playing sound. Its position (ms into the sound) advances as the mixer plays it and stays at the
/// sound's end once it has played out, or where it was stopped. It sends Event::SOUND_COMPLETE once, on
/// the game thread between frames, when its last pass ends; a stopped channel sends nothing. The program
/// may send that event to the channel's listeners itself; playback is not affected by that.
class SoundChannel : public EventDispatcher {
  public:
    SoundChannel(Mixer& mixer, std::uint64_t voice, double volume);
    ~SoundChannel() override;

    /// Milliseconds into the sound; during a loop, into the current pass.
    [[nodiscard]] double position() const;
    /// Exactly the value last set.
    [[nodiscard]] double volume() const { return volume_; }
    void setVolume(double volume);
    void stop();
    [[nodiscard]] bool isPlaying() const { return mixer_ != nullptr; }

  private:
    friend class Mixer;
    void ended(double positionMs);  // the mixer lets go of the voice

    Mixer* mixer_;
    std::uint64_t voice_;
    double volume_;
    double finalPositionMs_ = 0;
};

}  // namespace rt
