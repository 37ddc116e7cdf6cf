/*
 * Forwards to the mixer by voice id while `mixer_` is set; `ended` clears that pointer, and the
 * position then comes from the saved value.
 */
#include "runtime/sound/SoundChannel.hpp"

#include "runtime/sound/Mixer.hpp"

namespace rt {

SoundChannel::SoundChannel(Mixer& mixer, std::uint64_t voice, double volume)
    : mixer_(&mixer), voice_(voice), volume_(volume) {}

SoundChannel::~SoundChannel() = default;

double SoundChannel::position() const {
    return mixer_ ? mixer_->positionMs(voice_) : finalPositionMs_;
}

void SoundChannel::setVolume(double volume) {
    volume_ = volume;
    if (mixer_) mixer_->setVolume(voice_, volume);
}

void SoundChannel::stop() {
    if (!mixer_) return;
    Mixer* mixer = mixer_;
    // The mixer gives the position as it ends the voice; a second `stop` returns early and keeps
    // it.
    const double position = mixer->stop(voice_);
    ended(position);
}

void SoundChannel::ended(double positionMs) {
    finalPositionMs_ = positionMs;
    mixer_ = nullptr;
}

}  // namespace rt
