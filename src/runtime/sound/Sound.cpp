/*
 * Each sound holds one shared SoundData, whatever it was made from, and playing hands that to the
 * program's mixer.
 */
#include "runtime/sound/Sound.hpp"

#include "runtime/registry/Registry.hpp"
#include "runtime/sound/Mixer.hpp"
#include "runtime/sound/PcmSound.hpp"
#include "runtime/sound/SoundChannel.hpp"
#include "runtime/sound/SoundData.hpp"

namespace rt {

Sound::Sound(const std::string& linkage)
    : data_(AssetLibrary::instance().soundData(linkage)), linkage_(linkage) {}

// Wrapped in SoundData that is fulfilled at once, so this sound is ready from the start.
Sound::Sound(std::shared_ptr<const PcmSound> samples, std::string linkage)
    : data_(std::make_shared<const SoundData>(std::move(samples))), linkage_(std::move(linkage)) {}

Sound::Sound(std::shared_ptr<const SoundData> data, std::string linkage)
    : data_(std::move(data)), linkage_(std::move(linkage)) {}

std::shared_ptr<const PcmSound> Sound::samples() const {
    return data_ ? data_->samples() : nullptr;
}

double Sound::length() const {
    // Fetched once for both the check and the length; 22050 samples give 500 ms.
    const auto pcm = samples();
    return pcm ? pcm->lengthMs() : 0;
}

bool Sound::ready() const {
    // Without data there is nothing to wait for, so this answers true although `samples` gives
    // null.
    return !data_ || data_->ready();
}

void Sound::waitUntilReady() const {
    if (data_) data_->wait();
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, double volume) const {
    return Mixer::instance().play(data_, startMs, loops, volume, Mixer::IfNotReady::Drop);
}

std::shared_ptr<SoundChannel> Sound::playWhenReady(double startMs, int loops, double volume) const {
    // Passes the SoundData, not `samples()`, which would be null while they are being made.
    return Mixer::instance().play(data_, startMs, loops, volume, Mixer::IfNotReady::Wait);
}

}  // namespace rt
