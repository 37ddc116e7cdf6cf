/*
 * Opens an SDL playback device and lets it draw its sound from the mixer. `open` starts SDL's
 * audio subsystem, builds the object, opens the device with `pull` as callback and unpauses it
 * last; from then on `pull` turns each buffer request into one `Mixer::render` call. The mixer is
 * held by reference, so it must outlive this object.
 */
#include "runtime/sound/SdlAudioOutput.hpp"

#include <SDL.h>

#include "runtime/base/Log.hpp"
#include "runtime/sound/Mixer.hpp"
#include "runtime/sound/PcmSound.hpp"

namespace rt {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open(Mixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logRaw(std::string("audio: no audio device (") + SDL_GetError() + "); sound stays silent");
        return nullptr;
    }
    // The callback needs the object's address before the device exists; it is paused until then.
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput(mixer, 0, 2));
    SDL_AudioSpec want{};
    want.freq = PcmSound::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioOutput::pull;
    want.userdata = output.get();
    SDL_AudioSpec have{};
    // The final 0 allows no deviation from `want`: SDL converts for the hardware, so `pull` can
    // count on float samples.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        logRaw(std::string("audio: no audio device (") + SDL_GetError() + "); sound stays silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Both fields are filled in while the device is still paused, because `pull` divides by
    // `channels_`.
    output->device_ = device;
    output->channels_ = have.channels;
    SDL_PauseAudioDevice(device, 0);
    return output;
}

SdlAudioOutput::SdlAudioOutput(Mixer& mixer, std::uint32_t device, int channels)
    : mixer_(mixer), device_(device), channels_(channels) {}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for a running callback to return
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioOutput::pull(void* self, std::uint8_t* stream, int bytes) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    // For example, 8192 bytes of stereo floats are 8192 / (4 * 2) = 1024 frames.
    const auto frames =
        static_cast<std::size_t>(bytes) / (sizeof(float) * static_cast<std::size_t>(output->channels_));
    output->mixer_.render(reinterpret_cast<float*>(stream), frames, output->channels_);
}

}  // namespace rt
