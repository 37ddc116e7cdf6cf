/*
 * A light handle on shared samples, looked up in the asset library or passed in, which `play`
 * hands to the program's single mixer.
 */
#include "runtime/sound/Sound.hpp"

#include "runtime/registry/Registry.hpp"
#include "runtime/sound/Mixer.hpp"
#include "runtime/sound/PcmSound.hpp"
#include "runtime/sound/SoundChannel.hpp"

namespace rt {

Sound::Sound(const std::string& linkage)
    : samples_(AssetLibrary::instance().sound(linkage)), linkage_(linkage) {}

Sound::Sound(std::shared_ptr<const PcmSound> samples, std::string linkage)
    : samples_(std::move(samples)), linkage_(std::move(linkage)) {}

double Sound::length() const {
    // The second constructor accepts a null pointer, and such a sound has length 0.
    return samples_ ? samples_->lengthMs() : 0;
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, double volume) const {
    return Mixer::instance().play(samples_, startMs, loops, volume);
}

}  // namespace rt
