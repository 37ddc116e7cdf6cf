#pragma once

#include <memory>
#include <string>

namespace rt {

struct PcmSound;
class SoundChannel;
class SoundData;

/// A library sound, made from its linkage name. Copies share the samples. A sound synthesised in code
/// may still be in the making when it is made: it is then not `ready` yet, its length is 0, and what
/// `play` and `playWhenReady` do with it differs.
class Sound {
  public:
    /// "Until stopped", as a loop count.
    static constexpr int kLoopForever = 2147483647;

    /// Raises ArgumentError when the asset library has no sound of that name. Does not wait for a sound
    /// that is being made.
    explicit Sound(const std::string& linkage);
    explicit Sound(std::shared_ptr<const PcmSound> samples, std::string linkage = {});
    explicit Sound(std::shared_ptr<const SoundData> data, std::string linkage = {});

    [[nodiscard]] const std::string& linkage() const { return linkage_; }
    /// Milliseconds; 0 until the samples are made.
    [[nodiscard]] double length() const;
    /// Whether its samples are made.
    [[nodiscard]] bool ready() const;
    /// Waits until its samples are made (tools, and tests that need the sound itself).
    void waitUntilReady() const;
    /// Starts playing at `startMs` with a loop count (0 and 1 play one pass, kLoopForever until stopped)
    /// at `volume`; gives the channel, or null when no voice is free. An effect: null too, when the
    /// samples are not made yet (it would only sound late).
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0, double volume = 1) const;
    /// `play` for music: when the samples are not made yet, the channel is given all the same; it stays
    /// silent at `startMs` and plays from there once they are made.
    std::shared_ptr<SoundChannel> playWhenReady(double startMs = 0, int loops = 0, double volume = 1) const;

    /// The samples, or null while they are being made.
    [[nodiscard]] std::shared_ptr<const PcmSound> samples() const;
    [[nodiscard]] const std::shared_ptr<const SoundData>& data() const { return data_; }

  private:
    std::shared_ptr<const SoundData> data_;
    std::string linkage_;
};

}  // namespace rt
