#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "runtime/sound/AudioOutput.hpp"

namespace rt {

struct PcmSound;
class SoundChannel;
class SoundData;

/// Our own mixer: up to `kMaxVoices` voices of mono 44100 Hz sounds, each with its volume, summed, set
/// to the master level and kept under full scale by a gentle limiter (a peak follower that turns the mix
/// down over a fraction of a millisecond and back up over a fifth of a second, and a soft knee after it
/// for what gets past), so loud moments are turned down instead of clipped.
///
/// Clean edges: a voice stopped while it sounds fades out over a few milliseconds instead of breaking off,
/// and one started in the middle of its sound fades in as quickly. A sound started from its beginning while
/// a voice of the same sound is in the last fifth of a percent of its final pass follows on from that
/// voice's last sample, so a track that its player restarts just before its end (or a little after the
/// restart was due) plays on without a gap or a slip of the beat.
///
/// A sound asked for while its samples are still being made: an effect is dropped (it would only be late),
/// music takes a voice that waits, silent and at its start position, and starts from there once the
/// samples are ready (the next block the mixer renders after that).
///
/// Threads: `render` may run on the audio device's thread; everything else runs on the game thread. A
/// voice that plays out during `render` is only queued there; its completion is sent on the game thread
/// by `deliverCompletions`, which the frame pump calls at step 5 of every frame. So listeners never run
/// on the audio thread and never in the middle of a frame's other work.
class Mixer {
  public:
    static constexpr std::size_t kMaxVoices = 32;
    /// A loop count meaning "until stopped".
    static constexpr int kLoopForever = 2147483647;
    /// The mix is scaled by this before the limiter: room for an effect over the music.
    static constexpr float kMasterLevel = 0.8f;
    /// The level the limiter holds the mix's peaks to; what gets past it is bent over from `kKnee` on,
    /// never reaching `kCeiling`.
    static constexpr float kLimit = 0.85f;
    static constexpr float kKnee = 0.9f;
    static constexpr float kCeiling = 0.98f;
    /// The fade of a voice that is stopped, or started part-way into its sound.
    static constexpr std::size_t kEdgeFrames = 132;  // 3 ms

    /// The program's mixer; headless it feeds a SilentOutput, which keeps time with the runtime's clock.
    static Mixer& instance();

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// Starts `sound` at `startMs` for max(1, loops) passes (kLoopForever: endless), each pass from
    /// `startMs` to the end. Null when every voice is taken or there is no sound.
    std::shared_ptr<SoundChannel> play(std::shared_ptr<const PcmSound> sound, double startMs, int loops,
                                       double volume);
    /// What `play` does with a sound whose samples are not made yet.
    enum class IfNotReady {
        Drop,  ///< no channel (an effect, which would only sound late)
        Wait,  ///< a channel whose voice starts once they are made (music)
    };
    /// `play` for samples that may still be in the making.
    std::shared_ptr<SoundChannel> play(std::shared_ptr<const SoundData> data, double startMs, int loops,
                                       double volume, IfNotReady ifNotReady);

    /// Mixes the next `frames` frames into `out`, `channels` interleaved samples a frame (the mono mix
    /// is copied to each), and advances every voice. Any thread.
    void render(float* out, std::size_t frames, int channels);

    /// Game thread: catches the output up, then sends the completion of each voice that has played out.
    void pump();
    void deliverCompletions();

    /// Replaces the output (null: none; voices then stand still until one is set).
    void setOutput(std::unique_ptr<AudioOutput> output);
    [[nodiscard]] AudioOutput* output() const { return output_.get(); }
    /// Opens the audio device through SDL and feeds it; keeps the current output and answers false when
    /// no device can be opened.
    bool openDevice();

    /// Ends every voice at once, without completions.
    void stopAll();
    [[nodiscard]] std::size_t activeVoices() const;

  private:
    friend class SoundChannel;
    struct Voice {
        std::uint64_t id = 0;
        std::shared_ptr<const PcmSound> sound;     ///< null while it waits for `pending`
        std::shared_ptr<const SoundData> pending;  ///< the samples it waits for
        double startMs = 0;
        std::size_t startSample = 0;
        std::size_t cursor = 0;
        std::int64_t passesLeft = 1;
        bool endless = false;
        float gain = 1;
        std::size_t wait = 0;     ///< frames of silence before it starts (following on from another voice)
        std::size_t fadeIn = 0;   ///< frames of its fade-in still to play
        std::size_t fadeOut = 0;  ///< stopped: frames of its fade-out still to play
        bool stopping = false;    ///< stopped: fading out, then gone without a completion
        bool sounded = false;     ///< has been mixed at least once
    };
    struct Finished {
        std::uint64_t id = 0;
        std::shared_ptr<const PcmSound> sound;  // released on the game thread, not the audio thread
        std::shared_ptr<const SoundData> pending;
        bool reported = true;  // false: it was stopped, and sends no completion
    };

    [[nodiscard]] static Voice voiceFor(double startMs, int loops,
                                        double volume);  ///< a voice not yet given its samples
    std::shared_ptr<SoundChannel> add(Voice voice, double volume);
    /// Sets the voice's start and fade-in from its sound and `startMs`.
    static void place(Voice& voice);
    /// Milliseconds into the voice's sound.
    [[nodiscard]] static double positionOf(const Voice& voice);
    void sync();
    [[nodiscard]] double positionMs(std::uint64_t id);
    void setVolume(std::uint64_t id, double volume);
    /// Ends one voice, cancelling a completion not yet sent; answers its position in ms.
    double stop(std::uint64_t id);

    /// Adds the voice's next `frames` frames into `mix` (mono).
    static void mixVoice(Voice& voice, float* mix, std::size_t frames);
    /// The master level and the limiter over the mono mix.
    void limit(float* mix, std::size_t frames);
    [[nodiscard]] std::size_t soundingVoices() const;  // under the lock; fading voices not counted

    mutable std::mutex mutex_;  // guards voices_, finished_, mix_ and limiterGain_
    std::vector<float> mix_;
    float limiterGain_ = 1;
    std::vector<Voice> voices_;
    std::vector<Finished> finished_;
    std::map<std::uint64_t, std::shared_ptr<SoundChannel>> channels_;  // game thread: playing channels
    std::uint64_t nextId_ = 1;
    std::unique_ptr<AudioOutput> output_;
};

}  // namespace rt
