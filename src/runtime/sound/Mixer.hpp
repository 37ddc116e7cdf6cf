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

/// Our own mixer: up to `kMaxVoices` voices of mono 44100 Hz sounds, each with its volume, summed into
/// the output and clipped to [-1, 1].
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
        std::shared_ptr<const PcmSound> sound;
        std::size_t startSample = 0;
        std::size_t cursor = 0;
        std::int64_t passesLeft = 1;
        bool endless = false;
        float gain = 1;
    };
    struct Finished {
        std::uint64_t id = 0;
        std::shared_ptr<const PcmSound> sound;  // released on the game thread, not the audio thread
    };

    void sync();
    [[nodiscard]] double positionMs(std::uint64_t id);
    void setVolume(std::uint64_t id, double volume);
    /// Ends one voice, cancelling a completion not yet sent; answers its position in ms.
    double stop(std::uint64_t id);

    mutable std::mutex mutex_;  // guards voices_ and finished_
    std::vector<Voice> voices_;
    std::vector<Finished> finished_;
    std::map<std::uint64_t, std::shared_ptr<SoundChannel>> channels_;  // game thread: playing channels
    std::uint64_t nextId_ = 1;
    std::unique_ptr<AudioOutput> output_;
};

}  // namespace rt
