/*
 * Mixes the playing sounds into one mono signal, limits it and copies it to each output channel.
 * play adds a Voice; the output pulls buffers through render, which advances the voices and moves
 * ended ones to finished_; pump later turns those into SOUND_COMPLETE events. mutex_ guards
 * voices_ and finished_, since render may run on an audio thread, while channels_ is used without
 * it and belongs to the game thread. Methods call sync before taking the mutex, because an output
 * may render inside sync.
 */
#include "runtime/sound/Mixer.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/base/FramePump.hpp"
#include "runtime/events/Event.hpp"
#include "runtime/sound/PcmSound.hpp"
#include "runtime/sound/SdlAudioOutput.hpp"
#include "runtime/sound/SilentOutput.hpp"
#include "runtime/sound/SoundChannel.hpp"

namespace rt {
namespace {

// Negative, infinite and NaN volumes become silence; values above 1 pass and amplify.
float gainOf(double volume) {
    return std::isfinite(volume) && volume > 0 ? static_cast<float>(volume) : 0.0f;
}

double msOf(std::size_t sample) {
    return static_cast<double>(sample) * 1000.0 / PcmSound::kSampleRate;
}

}  // namespace

Mixer& Mixer::instance() {
    static Mixer* mixer = [] {
        // Never destroyed: an audio thread may still be pulling while static objects go away.
        auto* m = new Mixer();
        m->setOutput(std::make_unique<SilentOutput>());
        setPumpWork(PumpStage::Sound, {[m] { m->pump(); },
                                       [m] {
                                           m->stopAll();
                                           if (m->output_) m->output_->restartClock();
                                       }});
        return m;
    }();
    return *mixer;
}

Mixer::Mixer() = default;

Mixer::~Mixer() {
    output_.reset();  // a device stops pulling before the voices go
    for (auto& [id, channel] : channels_) channel->ended(channel->position());
}

void Mixer::setOutput(std::unique_ptr<AudioOutput> output) {
    // Destroys the previous output before the new one starts counting time.
    output_ = std::move(output);
    if (output_) output_->restartClock();
}

bool Mixer::openDevice() {
    auto device = SdlAudioOutput::open(*this);
    if (!device) return false;
    setOutput(std::move(device));
    return true;
}

void Mixer::sync() {
    if (output_) output_->sync(*this);
}

std::shared_ptr<SoundChannel> Mixer::play(std::shared_ptr<const PcmSound> sound, double startMs, int loops,
                                          double volume) {
    if (!sound) return nullptr;
    if (this == &instance()) attachFramePump();
    sync();
    Voice voice;
    voice.id = nextId_++;
    const double startSample =
        std::isfinite(startMs) && startMs > 0 ? startMs * PcmSound::kSampleRate / 1000.0 : 0;
    const std::size_t size = sound->samples.size();
    // A start past the end is clamped to the size. Such a voice has nothing to play, yet still
    // ends through render and reports its completion.
    voice.startSample = std::min(size, static_cast<std::size_t>(std::llround(startSample)));
    voice.cursor = voice.startSample;
    voice.endless = loops >= kLoopForever;
    // Zero and negative loop counts play once, the same as 1.
    voice.passesLeft = std::max(1, loops);
    voice.gain = gainOf(volume);
    // Starting inside the sound would jump from silence to an arbitrary level and click, so the
    // first frames are faded in.
    if (voice.startSample > 0) voice.fadeIn = kEdgeFrames;
    voice.sound = std::move(sound);
    {
        std::lock_guard lock(mutex_);
        if (soundingVoices() >= kMaxVoices) return nullptr;
        if (voice.startSample == 0) {
            for (const auto& other : voices_) {
                if (other.sound != voice.sound || other.stopping || other.endless || other.passesLeft != 1 ||
                    other.wait > 0)
                    continue;
                const std::size_t remaining = size - std::min(size, other.cursor);
                // When the same sound is in its last 0.2 percent, the new voice waits out the
                // rest, so that a sound restarted on time follows without overlap. With 44100
                // samples, up to 88 remaining ones count: 88 * 500 is 44000, but 89 * 500 is too
                // many.
                if (remaining > 0 && remaining * 500 <= size) voice.wait = remaining;
            }
        }
        voices_.push_back(std::move(voice));
    }
    auto channel = std::make_shared<SoundChannel>(*this, nextId_ - 1, volume);
    // The map shares ownership, so the channel lives to report its completion even if the caller
    // drops it.
    channels_[channel->voice_] = channel;
    return channel;
}

// Adds one voice to the buffer and moves its cursor on; the caller holds the mutex. passesLeft at
// 0 on return tells render to remove the voice.
void Mixer::mixVoice(Voice& voice, float* mix, std::size_t frames) {
    // A wait of 30 in a buffer of 512 leaves the first 30 frames untouched.
    std::size_t frame = std::min(voice.wait, frames);
    voice.wait -= frame;
    if (frame < frames) voice.sounded = true;
    const auto& samples = voice.sound->samples;
    const std::size_t size = samples.size();
    while (frame < frames && voice.passesLeft > 0) {
        if (voice.cursor >= size) {
            // A pass with nothing in it (started at or past the end) ends at once, loops or not.
            if (voice.startSample >= size || (!voice.endless && --voice.passesLeft == 0)) {
                voice.passesLeft = 0;
                break;
            }
            // Repeats begin at the start offset, not at the beginning of the sound.
            voice.cursor = voice.startSample;
        }
        std::size_t run = std::min(frames - frame, size - voice.cursor);
        const float* from = samples.data() + voice.cursor;
        float* to = mix + frame;
        if (voice.stopping || voice.fadeIn > 0) {
            // Keeps fadeOut from counting below zero.
            if (voice.stopping) run = std::min(run, voice.fadeOut);
            // One step more than there are frames keeps the ramp clear of both 0 and 1: with three
            // frames the fade-in gains are 0.25, 0.5 and 0.75. A voice stopped during its fade-in
            // has both ramps multiplied.
            constexpr float kSteps = kEdgeFrames + 1;
            for (std::size_t i = 0; i < run; ++i) {
                float gain = voice.gain;
                if (voice.fadeIn > 0) gain *= 1.0f - static_cast<float>(voice.fadeIn--) / kSteps;
                if (voice.stopping) gain *= static_cast<float>(voice.fadeOut--) / kSteps;
                to[i] += from[i] * gain;
            }
        } else {
            for (std::size_t i = 0; i < run; ++i) to[i] += from[i] * voice.gain;
        }
        voice.cursor += run;
        frame += run;
        if (voice.stopping && voice.fadeOut == 0) {
            voice.passesLeft = 0;
            break;
        }
    }
    // A pass that reached the end exactly as the buffer filled ends now, not one buffer later.
    if (voice.passesLeft > 0 && voice.cursor >= size && !voice.endless && voice.passesLeft == 1) {
        voice.passesLeft = 0;
    }
}

// limiterGain_ carries over between calls, so the result does not depend on how the output splits
// its buffers.
void Mixer::limit(float* mix, std::size_t frames) {
    // Per-sample smoothing factors for time constants of 0.2 ms (down) and 200 ms (back up).
    static const float attack = 1.0f - std::exp(-1.0f / (0.0002f * PcmSound::kSampleRate));
    static const float release = 1.0f - std::exp(-1.0f / (0.2f * PcmSound::kSampleRate));
    for (std::size_t i = 0; i < frames; ++i) {
        float v = mix[i] * kMasterLevel;
        const float size = std::abs(v);
        // A sample at twice kLimit aims for a gain of 0.5, which the follower approaches fast; it
        // returns to 1 slowly.
        const float target = size > kLimit ? kLimit / size : 1.0f;
        limiterGain_ += (target - limiterGain_) * (target < limiterGain_ ? attack : release);
        v *= limiterGain_;
        // What the follower lets through on its way down is rounded off under the ceiling.
        const float a = std::abs(v);
        constexpr float room = kCeiling - kKnee;
        // Values above the knee are bent into the room below kCeiling. The curve has slope 1 at
        // the knee, so it joins the straight part without a corner.
        if (a > kKnee) v = std::copysign(kKnee + room * std::tanh((a - kKnee) / room), v);
        mix[i] = v;
    }
}

// The caller must hold the mutex. Fading voices are not counted, so voices_ can briefly hold more
// than kMaxVoices.
std::size_t Mixer::soundingVoices() const {
    return static_cast<std::size_t>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.stopping; }));
}

void Mixer::render(float* out, std::size_t frames, int channels) {
    const auto width = static_cast<std::size_t>(std::max(1, channels));
    std::lock_guard lock(mutex_);
    mix_.assign(frames, 0.0f);
    for (auto& voice : voices_) mixVoice(voice, mix_.data(), frames);
    limit(mix_.data(), frames);
    // Samples are interleaved: in stereo, frame 3 fills out[6] and out[7].
    for (std::size_t i = 0; i < frames; ++i)
        for (std::size_t c = 0; c < width; ++c) out[i * width + c] = mix_[i];
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->passesLeft == 0) {
            // Only queued here, as listeners must not run on the output's thread or under the
            // mutex. Moving the sound along also leaves its release to the game thread.
            finished_.push_back(Finished{it->id, std::move(it->sound), !it->stopping});
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

void Mixer::pump() {
    // Rendering up to the present first lets voices that end by now be reported in this same call.
    sync();
    deliverCompletions();
}

void Mixer::deliverCompletions() {
    std::vector<Finished> done;
    {
        std::lock_guard lock(mutex_);
        // Taking the list out frees the mutex before listeners run; they may call play or stop,
        // which lock it again.
        done.swap(finished_);
    }
    for (auto& f : done) {
        if (!f.reported) continue;  // a stopped voice that has faded out
        auto it = channels_.find(f.id);
        if (it == channels_.end()) continue;
        auto channel = it->second;
        // Removed before the event goes out, while the local pointer keeps the channel alive
        // through the dispatch.
        channels_.erase(it);
        channel->ended(msOf(f.sound->samples.size()));
        Event event(Event::SOUND_COMPLETE);
        channel->dispatchEvent(event);
    }
}

double Mixer::positionMs(std::uint64_t id) {
    sync();
    std::lock_guard lock(mutex_);
    for (const auto& voice : voices_) {
        if (voice.id == id && !voice.stopping) return msOf(voice.cursor);
    }
    // A voice that has ended but is not yet reported stands at its full length; an unknown or
    // stopped id gives 0.
    for (const auto& f : finished_) {
        if (f.id == id && f.reported) return msOf(f.sound->samples.size());
    }
    return 0;
}

void Mixer::setVolume(std::uint64_t id, double volume) {
    sync();
    std::lock_guard lock(mutex_);
    for (auto& voice : voices_) {
        if (voice.id == id && !voice.stopping) voice.gain = gainOf(volume);
    }
}

double Mixer::stop(std::uint64_t id) {
    sync();
    double position = 0;
    std::shared_ptr<const PcmSound> release;  // dropped after the lock
    {
        std::lock_guard lock(mutex_);
        for (auto it = voices_.begin(); it != voices_.end(); ++it) {
            if (it->id == id && !it->stopping) {
                position = msOf(it->cursor);
                // Only a voice already heard needs the fade. One that is still waiting, was never
                // rendered or is silent can go at once without a click.
                if (it->sounded && it->wait == 0 && it->gain > 0) {
                    // Fades out over the next few milliseconds; its channel is done with it now.
                    it->stopping = true;
                    it->fadeOut = kEdgeFrames;
                } else {
                    release = std::move(it->sound);
                    voices_.erase(it);
                }
                break;
            }
        }
        // The voice may have ended with its completion still queued; removing the entry means no
        // SOUND_COMPLETE follows a stop.
        for (auto it = finished_.begin(); it != finished_.end(); ++it) {
            if (it->id == id && it->reported) {
                position = msOf(it->sound->samples.size());
                release = std::move(it->sound);
                finished_.erase(it);
                break;
            }
        }
    }
    channels_.erase(id);
    return position;
}

// Cuts every voice without a fade and sends no completion events; each channel just learns its
// last position.
void Mixer::stopAll() {
    std::vector<Voice> voices;
    std::vector<Finished> finished;
    {
        std::lock_guard lock(mutex_);
        voices.swap(voices_);
        finished.swap(finished_);
    }
    std::map<std::uint64_t, double> positions;
    for (const auto& voice : voices)
        if (!voice.stopping) positions[voice.id] = msOf(voice.cursor);
    for (const auto& f : finished) positions[f.id] = msOf(f.sound->samples.size());
    // Moved out first, so nothing that ended does to channels_ can disturb the loop.
    auto channels = std::move(channels_);
    channels_.clear();
    for (auto& [id, channel] : channels) channel->ended(positions[id]);
}

std::size_t Mixer::activeVoices() const {
    std::lock_guard lock(mutex_);
    return soundingVoices();
}

}  // namespace rt
