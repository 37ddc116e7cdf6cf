#pragma once

#include <vector>

namespace rt {

/// A sound asset: mono samples in [-1, 1] at 44100 Hz.
struct PcmSound {
    static constexpr int kSampleRate = 44100;
    std::vector<float> samples;
    [[nodiscard]] double lengthMs() const { return samples.size() * 1000.0 / kSampleRate; }
};

}  // namespace rt
