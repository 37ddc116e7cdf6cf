#pragma once

#include <memory>
#include <string>

namespace rt {

struct PcmSound;
class SoundChannel;

/// A library sound, made from its linkage name. Copies share the samples.
class Sound {
  public:
    /// "Until stopped", as a loop count.
    static constexpr int kLoopForever = 2147483647;

    /// Raises ArgumentError when the asset library has no sound of that name.
    explicit Sound(const std::string& linkage);
    explicit Sound(std::shared_ptr<const PcmSound> samples, std::string linkage = {});

    [[nodiscard]] const std::string& linkage() const { return linkage_; }
    /// Milliseconds.
    [[nodiscard]] double length() const;
    /// Starts playing at `startMs` with a loop count (0 and 1 play one pass, kLoopForever until stopped)
    /// at `volume`; gives the channel, or null when no voice is free.
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0, double volume = 1) const;

    [[nodiscard]] const std::shared_ptr<const PcmSound>& samples() const { return samples_; }

  private:
    std::shared_ptr<const PcmSound> samples_;
    std::string linkage_;
};

}  // namespace rt
