#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rt {

/// A sound asset: mono samples in [-1, 1] at 44100 Hz, held as floats or, for music and other long
/// sounds, as 16-bit samples at half the memory (the mixer converts them as it mixes). One of the two is
/// filled; `samples16` is read when `samples` is empty.
struct PcmSound {
    static constexpr int kSampleRate = 44100;
    /// A 16-bit sample of value v stands for v * k16BitStep.
    static constexpr float k16BitScale = 32767.0f;
    static constexpr float k16BitStep = 1.0f / k16BitScale;

    std::vector<float> samples;
    std::vector<std::int16_t> samples16;

    /// The nearest 16-bit sample to `value` (clamped to [-1, 1]).
    [[nodiscard]] static std::int16_t to16Bit(float value) {
        return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * k16BitScale));
    }
    /// Keeps `floats` as 16-bit samples.
    [[nodiscard]] static PcmSound in16Bit(const std::vector<float>& floats) {
        PcmSound sound;
        sound.samples16.resize(floats.size());
        std::transform(floats.begin(), floats.end(), sound.samples16.begin(), to16Bit);
        return sound;
    }

    [[nodiscard]] bool is16Bit() const { return samples.empty() && !samples16.empty(); }
    [[nodiscard]] std::size_t size() const { return is16Bit() ? samples16.size() : samples.size(); }
    [[nodiscard]] float at(std::size_t i) const {
        return is16Bit() ? static_cast<float>(samples16[i]) * k16BitStep : samples[i];
    }
    /// Every sample as a float, whichever way they are held.
    [[nodiscard]] std::vector<float> floats() const {
        if (!is16Bit()) return samples;
        std::vector<float> out(samples16.size());
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = at(i);
        return out;
    }
    /// The memory the samples take.
    [[nodiscard]] std::size_t bytes() const {
        return samples.size() * sizeof(float) + samples16.size() * sizeof(std::int16_t);
    }
    [[nodiscard]] double lengthMs() const { return static_cast<double>(size()) * 1000.0 / kSampleRate; }
};

}  // namespace rt
