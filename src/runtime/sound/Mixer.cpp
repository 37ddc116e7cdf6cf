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
    voice.startSample = std::min(sound->samples.size(), static_cast<std::size_t>(std::llround(startSample)));
    voice.cursor = voice.startSample;
    voice.endless = loops >= kLoopForever;
    voice.passesLeft = std::max(1, loops);
    voice.gain = gainOf(volume);
    voice.sound = std::move(sound);
    {
        std::lock_guard lock(mutex_);
        if (voices_.size() >= kMaxVoices) return nullptr;
        voices_.push_back(std::move(voice));
    }
    auto channel = std::make_shared<SoundChannel>(*this, nextId_ - 1, volume);
    channels_[channel->voice_] = channel;
    return channel;
}

void Mixer::render(float* out, std::size_t frames, int channels) {
    const auto width = static_cast<std::size_t>(std::max(1, channels));
    std::fill(out, out + frames * width, 0.0f);
    std::lock_guard lock(mutex_);
    for (auto& voice : voices_) {
        const auto& samples = voice.sound->samples;
        const std::size_t size = samples.size();
        std::size_t frame = 0;
        while (frame < frames && voice.passesLeft > 0) {
            if (voice.cursor >= size) {
                // A pass with nothing in it (started at or past the end) ends at once, loops or not.
                if (voice.startSample >= size || (!voice.endless && --voice.passesLeft == 0)) {
                    voice.passesLeft = 0;
                    break;
                }
                voice.cursor = voice.startSample;
            }
            const std::size_t run = std::min(frames - frame, size - voice.cursor);
            for (std::size_t i = 0; i < run; ++i) {
                const float s = samples[voice.cursor + i] * voice.gain;
                float* at = out + (frame + i) * width;
                for (std::size_t c = 0; c < width; ++c) at[c] += s;
            }
            voice.cursor += run;
            frame += run;
        }
        // A pass that reached the end exactly as the buffer filled ends now, not one buffer later.
        if (voice.passesLeft > 0 && voice.cursor >= size && !voice.endless && voice.passesLeft == 1) {
            voice.passesLeft = 0;
        }
    }
    for (std::size_t i = 0; i < frames * width; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->passesLeft == 0) {
            finished_.push_back(Finished{it->id, std::move(it->sound)});
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

void Mixer::pump() {
    sync();
    deliverCompletions();
}

void Mixer::deliverCompletions() {
    std::vector<Finished> done;
    {
        std::lock_guard lock(mutex_);
        done.swap(finished_);
    }
    for (auto& f : done) {
        auto it = channels_.find(f.id);
        if (it == channels_.end()) continue;
        auto channel = it->second;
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
        if (voice.id == id) return msOf(voice.cursor);
    }
    for (const auto& f : finished_) {
        if (f.id == id) return msOf(f.sound->samples.size());
    }
    return 0;
}

void Mixer::setVolume(std::uint64_t id, double volume) {
    sync();
    std::lock_guard lock(mutex_);
    for (auto& voice : voices_) {
        if (voice.id == id) voice.gain = gainOf(volume);
    }
}

double Mixer::stop(std::uint64_t id) {
    sync();
    double position = 0;
    std::shared_ptr<const PcmSound> release;  // dropped after the lock
    {
        std::lock_guard lock(mutex_);
        for (auto it = voices_.begin(); it != voices_.end(); ++it) {
            if (it->id == id) {
                position = msOf(it->cursor);
                release = std::move(it->sound);
                voices_.erase(it);
                break;
            }
        }
        for (auto it = finished_.begin(); it != finished_.end(); ++it) {
            if (it->id == id) {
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

void Mixer::stopAll() {
    std::vector<Voice> voices;
    std::vector<Finished> finished;
    {
        std::lock_guard lock(mutex_);
        voices.swap(voices_);
        finished.swap(finished_);
    }
    std::map<std::uint64_t, double> positions;
    for (const auto& voice : voices) positions[voice.id] = msOf(voice.cursor);
    for (const auto& f : finished) positions[f.id] = msOf(f.sound->samples.size());
    auto channels = std::move(channels_);
    channels_.clear();
    for (auto& [id, channel] : channels) channel->ended(positions[id]);
}

std::size_t Mixer::activeVoices() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

}  // namespace rt
