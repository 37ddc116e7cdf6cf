/*
 * Mixes the playing voices into one limited mono signal and tells their channels when they end.
 * play builds a voice and add queues it and hands back its channel; the output pulls samples
 * through render, which moves ended voices from voices_ to finished_. On the game thread pump
 * brings the output up to date and then delivers the completions. mutex_ guards voices_ and
 * finished_, which a device's thread may also reach through render, while channels_ is used
 * outside the lock and render leaves it alone.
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
#include "runtime/sound/SoundData.hpp"

namespace rt {
namespace {

// Negative, infinite and NaN volumes become silence, so that no bad value reaches the shared mix.
// Volumes above 1 pass through and are left to the limiter.
float gainOf(double volume) {
    return std::isfinite(volume) && volume > 0 ? static_cast<float>(volume) : 0.0f;
}

double msOf(std::size_t sample) {
    return static_cast<double>(sample) * 1000.0 / PcmSound::kSampleRate;
}

/// The length of a finished voice's sound, in ms.
double endOf(const std::shared_ptr<const PcmSound>& sound) {
    return sound ? msOf(sound->size()) : 0;
}

}  // namespace

Mixer& Mixer::instance() {
    static Mixer* mixer = [] {
        // Never destroyed: an audio thread may still be pulling while static objects go away.
        auto* m = new Mixer();
        m->setOutput(std::make_unique<SilentOutput>());
        setPumpWork(PumpStage::Sound, {[m] { m->pump(); },
                                       [m] {
                                           // The voices go first, so their final positions are
                                           // still those of the old clock.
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

// A null output is allowed: sync then does nothing and no samples are pulled.
void Mixer::setOutput(std::unique_ptr<AudioOutput> output) {
    output_ = std::move(output);
    if (output_) output_->restartClock();
}

// When no device opens, the output in place stays as it was.
bool Mixer::openDevice() {
    auto device = SdlAudioOutput::open(*this);
    if (!device) return false;
    setOutput(std::move(device));
    return true;
}

// Call it before taking mutex_: a sink that renders here goes through render, which takes the same
// lock.
void Mixer::sync() {
    if (output_) output_->sync(*this);
}

// A loop count of 0 or less still plays once. The caller must set either sound or pending before
// the voice is added.
Mixer::Voice Mixer::voiceFor(double startMs, int loops, double volume) {
    Voice voice;
    voice.startMs = startMs;
    voice.endless = loops >= kLoopForever;
    voice.passesLeft = std::max(1, loops);
    voice.gain = gainOf(volume);
    return voice;
}

std::shared_ptr<SoundChannel> Mixer::play(std::shared_ptr<const PcmSound> sound, double startMs, int loops,
                                          double volume) {
    if (!sound) return nullptr;
    Voice voice = voiceFor(startMs, loops, volume);
    voice.sound = std::move(sound);
    return add(std::move(voice), volume);
}

std::shared_ptr<SoundChannel> Mixer::play(std::shared_ptr<const SoundData> data, double startMs, int loops,
                                          double volume, IfNotReady ifNotReady) {
    if (!data) return nullptr;
    if (data->ready()) return play(data->samples(), startMs, loops, volume);
    if (ifNotReady == IfNotReady::Drop) return nullptr;
    // The voice holds its place, and counts towards kMaxVoices, while its samples are being made;
    // mixVoice picks them up.
    Voice voice = voiceFor(startMs, loops, volume);
    voice.pending = std::move(data);
    return add(std::move(voice), volume);
}

double Mixer::positionOf(const Voice& voice) {
    if (voice.sound) return msOf(voice.cursor);
    return std::isfinite(voice.startMs) && voice.startMs > 0 ? voice.startMs : 0;  // waits at its start
}

// Needs voice.sound. A start of 500 ms becomes half of kSampleRate samples; one past the end is
// cut to the size, which leaves an empty pass. Starting inside the sound fades in, since the wave
// may be far from zero there and would click.
void Mixer::place(Voice& voice) {
    const double startSample = std::isfinite(voice.startMs) && voice.startMs > 0
                                   ? voice.startMs * PcmSound::kSampleRate / 1000.0
                                   : 0;
    voice.startSample = std::min(voice.sound->size(), static_cast<std::size_t>(std::llround(startSample)));
    voice.cursor = voice.startSample;
    if (voice.startSample > 0) voice.fadeIn = kEdgeFrames;
}

std::shared_ptr<SoundChannel> Mixer::add(Voice voice, double volume) {
    if (this == &instance()) attachFramePump();
    // Renders up to the present without the new voice, so that it starts now and not in samples
    // already due.
    sync();
    voice.id = nextId_++;
    if (voice.sound) place(voice);
    {
        std::lock_guard lock(mutex_);
        // Voices fading out after a stop do not count, so a stopped sound makes room at once.
        if (soundingVoices() >= kMaxVoices) return nullptr;
        if (voice.sound && voice.startSample == 0) {
            const std::size_t size = voice.sound->size();
            for (const auto& other : voices_) {
                // Only a voice on its last pass is about to end, and one that still waits has not
                // begun.
                if (other.sound != voice.sound || other.stopping || other.endless || other.passesLeft != 1 ||
                    other.wait > 0)
                    continue;
                const std::size_t remaining = size - std::min(size, other.cursor);
                // A repeat started just before the same sound ends waits for that end, so the two
                // join without overlap. The window is a 500th of the length: of 50000 samples, 100
                // left gives a wait of 100, while 101 left starts at once.
                if (remaining > 0 && remaining * 500 <= size) voice.wait = remaining;
            }
        }
        voices_.push_back(std::move(voice));
    }
    // The voice has been moved away, so its id is taken back from the counter. channels_ shares
    // ownership, which keeps the channel alive for its completion event even if the caller drops
    // it.
    auto channel = std::make_shared<SoundChannel>(*this, nextId_ - 1, volume);
    channels_[channel->voice_] = channel;
    return channel;
}

namespace {

/// Adds `run` samples from `from`, each times `step` (the size of one step of the stored samples) and the
/// voice's gain, into `to`, through the fades of the voice's edges when `edges` is set.
template <typename Sample, typename Voice>
void mixRun(Voice& voice, const Sample* from, float* to, std::size_t run, float step, bool edges) {
    if (edges) {
        // One step more than the fade has samples: with N edge frames the gain rises from 1/(N+1)
        // to N/(N+1) and falls the same way, so no fade sample is wasted on silence or full gain.
        constexpr float kSteps = Mixer::kEdgeFrames + 1;
        for (std::size_t i = 0; i < run; ++i) {
            float gain = voice.gain;
            if (voice.fadeIn > 0) gain *= 1.0f - static_cast<float>(voice.fadeIn--) / kSteps;
            if (voice.stopping) gain *= static_cast<float>(voice.fadeOut--) / kSteps;
            to[i] += static_cast<float>(from[i]) * step * gain;
        }
    } else {
        for (std::size_t i = 0; i < run; ++i) to[i] += static_cast<float>(from[i]) * step * voice.gain;
    }
}

}  // namespace

// Adds one voice to the buffer and advances it. Setting passesLeft to 0 is how it tells render
// that the voice is over. Runs with mutex_ held by render.
void Mixer::mixVoice(Voice& voice, float* mix, std::size_t frames) {
    if (!voice.sound) {
        if (!voice.pending->ready()) return;  // silent at its start until its samples are made
        voice.sound = voice.pending->samples();
        if (!voice.sound) {
            voice.passesLeft = 0;  // nothing was made
            return;
        }
        place(voice);
    }
    // A wait may end inside the buffer: with 100 samples to wait and 512 frames, the sound starts
    // at sample 100.
    std::size_t frame = std::min(voice.wait, frames);
    voice.wait -= frame;
    // stop reads this to tell whether there is anything audible to fade.
    if (frame < frames) voice.sounded = true;
    const PcmSound& sound = *voice.sound;
    const bool wide = sound.is16Bit();
    const std::size_t size = sound.size();
    while (frame < frames && voice.passesLeft > 0) {
        if (voice.cursor >= size) {
            // A pass with nothing in it (started at or past the end) ends at once, loops or not.
            if (voice.startSample >= size || (!voice.endless && --voice.passesLeft == 0)) {
                voice.passesLeft = 0;
                break;
            }
            // Later passes begin at the start offset again, not at the beginning of the sound.
            voice.cursor = voice.startSample;
        }
        // Each run ends with the buffer or the sound, whichever is nearer, so a loop goes on
        // within the same buffer without a gap.
        std::size_t run = std::min(frames - frame, size - voice.cursor);
        // mixRun counts fadeOut down once per sample, so a longer run would take it below zero.
        if (voice.stopping) run = std::min(run, voice.fadeOut);
        const bool edges = voice.stopping || voice.fadeIn > 0;
        float* to = mix + frame;
        if (wide)
            mixRun(voice, sound.samples16.data() + voice.cursor, to, run, PcmSound::k16BitStep, edges);
        else
            mixRun(voice, sound.samples.data() + voice.cursor, to, run, 1.0f, edges);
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

void Mixer::limit(float* mix, std::size_t frames) {
    // Per-sample smoothing factors for time constants of 0.2 ms (down) and 200 ms (back up).
    static const float attack = 1.0f - std::exp(-1.0f / (0.0002f * PcmSound::kSampleRate));
    static const float release = 1.0f - std::exp(-1.0f / (0.2f * PcmSound::kSampleRate));
    for (std::size_t i = 0; i < frames; ++i) {
        float v = mix[i] * kMasterLevel;
        const float size = std::abs(v);
        const float target = size > kLimit ? kLimit / size : 1.0f;
        // Moves part of the way to the target for each sample, quickly when the level must drop
        // and slowly when it may rise. limiterGain_ carries over between calls, so buffer borders
        // are not heard.
        limiterGain_ += (target - limiterGain_) * (target < limiterGain_ ? attack : release);
        v *= limiterGain_;
        // What the follower lets through on its way down is rounded off under the ceiling.
        const float a = std::abs(v);
        constexpr float room = kCeiling - kKnee;
        // Below kKnee the sample is unchanged; above it tanh stays within 1, so the size does not
        // exceed kCeiling. The curve leaves the knee with slope 1, which avoids a corner in the
        // wave.
        if (a > kKnee) v = std::copysign(kKnee + room * std::tanh((a - kKnee) / room), v);
        mix[i] = v;
    }
}

std::size_t Mixer::soundingVoices() const {
    return static_cast<std::size_t>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.stopping; }));
}

// Overwrites out, which must hold frames times channels samples, with the same mono signal on each
// channel.
void Mixer::render(float* out, std::size_t frames, int channels) {
    const auto width = static_cast<std::size_t>(std::max(1, channels));
    std::lock_guard lock(mutex_);
    mix_.assign(frames, 0.0f);
    for (auto& voice : voices_) mixVoice(voice, mix_.data(), frames);
    limit(mix_.data(), frames);
    for (std::size_t i = 0; i < frames; ++i)
        for (std::size_t c = 0; c < width; ++c) out[i * width + c] = mix_[i];
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->passesLeft == 0) {
            // The sound moves along because its length is needed for the channel's final position.
            // It also means the last reference is not dropped here, under the lock.
            finished_.push_back(
                Finished{it->id, std::move(it->sound), std::move(it->pending), !it->stopping});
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
        // Takes the list and lets go of the lock, because listeners called below may play or stop
        // sounds, which lock it again.
        done.swap(finished_);
    }
    for (auto& f : done) {
        if (!f.reported) continue;  // a stopped voice that has faded out
        auto it = channels_.find(f.id);
        // An earlier listener in this batch may have stopped this channel; it then gets no
        // completion event.
        if (it == channels_.end()) continue;
        auto channel = it->second;
        // Removed before the event goes out; the local pointer keeps the channel alive meanwhile.
        channels_.erase(it);
        channel->ended(endOf(f.sound));
        Event event(Event::SOUND_COMPLETE);
        channel->dispatchEvent(event);
    }
}

double Mixer::positionMs(std::uint64_t id) {
    sync();
    std::lock_guard lock(mutex_);
    for (const auto& voice : voices_) {
        if (voice.id == id && !voice.stopping) return positionOf(voice);
    }
    for (const auto& f : finished_) {
        // Ended but not yet delivered: the position is the sound's full length. An unknown id
        // gives 0.
        if (f.id == id && f.reported) return endOf(f.sound);
    }
    return 0;
}

void Mixer::setVolume(std::uint64_t id, double volume) {
    sync();
    std::lock_guard lock(mutex_);
    for (auto& voice : voices_) {
        // A voice that is fading out keeps its gain, so the fade stays even.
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
                position = positionOf(*it);
                // A voice that is not heard yet, still waits or has no gain can go at once without
                // a click.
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
        // The voice may have ended by itself with its completion still undelivered; taking the
        // entry out cancels the event.
        for (auto it = finished_.begin(); it != finished_.end(); ++it) {
            if (it->id == id && it->reported) {
                position = endOf(it->sound);
                release = std::move(it->sound);
                finished_.erase(it);
                break;
            }
        }
    }
    channels_.erase(id);
    return position;
}

// Drops all voices at once, without fades or completion events, and gives each remaining channel
// its last position.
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
        if (!voice.stopping) positions[voice.id] = positionOf(voice);
    for (const auto& f : finished) positions[f.id] = endOf(f.sound);
    // Emptied before the channels are told, so the loop runs over a list that no call back into
    // the mixer can change.
    auto channels = std::move(channels_);
    channels_.clear();
    for (auto& [id, channel] : channels) channel->ended(positions[id]);
}

std::size_t Mixer::activeVoices() const {
    std::lock_guard lock(mutex_);
    return soundingVoices();
}

}  // namespace rt
