#pragma once

// Measurements of finished sounds, shared by the sound dump tool and the sound tests: peak, RMS, a
// loudness in the manner of broadcast meters (K-weighted mean square over 400 ms windows) and a detector
// of clicks. Not part of the game.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace soundcheck {

inline constexpr double kRate = 44100;

inline double dB(double linear) {
    return linear > 0 ? 20 * std::log10(linear) : -200;
}

inline double peakOf(const std::vector<float>& s) {
    double peak = 0;
    for (float x : s) peak = std::max(peak, static_cast<double>(std::abs(x)));
    return peak;
}

inline double rmsOf(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    if (to <= from) return 0;
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

/// A biquad in direct form I.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

/// The K weighting of loudness meters at 44100 Hz: a high shelf of +4 dB above about 1.7 kHz (the head)
/// and a high-pass at 38 Hz.
inline std::vector<double> kWeighted(const std::vector<float>& s) {
    const double shelfK = std::tan(std::numbers::pi * 1681.974450955533 / kRate);
    const double shelfQ = 0.7071752369554196;
    const double vh = std::pow(10.0, 3.999843853973347 / 20);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + shelfK / shelfQ + shelfK * shelfK;
    Biquad shelf{(vh + vb * shelfK / shelfQ + shelfK * shelfK) / a0, 2 * (shelfK * shelfK - vh) / a0,
                 (vh - vb * shelfK / shelfQ + shelfK * shelfK) / a0, 2 * (shelfK * shelfK - 1) / a0,
                 (1 - shelfK / shelfQ + shelfK * shelfK) / a0};
    const double hpK = std::tan(std::numbers::pi * 38.13547087602444 / kRate);
    const double hpQ = 0.5003270373238773;
    const double h0 = 1 + hpK / hpQ + hpK * hpK;
    Biquad highPass{1, -2, 1, 2 * (hpK * hpK - 1) / h0, (1 - hpK / hpQ + hpK * hpK) / h0};
    std::vector<double> out(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) out[i] = highPass.run(shelf.run(s[i]));
    return out;
}

struct Loudness {
    double integrated = -200;    ///< gated mean over 400 ms windows (75 % overlap), in LUFS
    double maxMomentary = -200;  ///< the loudest 400 ms window (10 ms apart), in LUFS
};

/// Loudness of a sound played once from silence into silence: the sound is padded with 400 ms of silence
/// on each side, so a sound shorter than a window is heard over one window, as the ear integrates it.
/// Integrated: windows below -70 LUFS and then below 10 LU under the mean are left out.
inline Loudness loudnessOf(const std::vector<float>& s) {
    const std::size_t window = 17640;  // 400 ms
    std::vector<float> padded(window, 0.0f);
    padded.insert(padded.end(), s.begin(), s.end());
    padded.resize(padded.size() + window, 0.0f);
    const std::vector<double> k = kWeighted(padded);
    std::vector<double> prefix(k.size() + 1, 0.0);
    for (std::size_t i = 0; i < k.size(); ++i) prefix[i + 1] = prefix[i] + k[i] * k[i];
    auto meanSquare = [&](std::size_t at) { return (prefix[at + window] - prefix[at]) / window; };
    auto lufs = [](double ms) { return ms > 0 ? -0.691 + 10 * std::log10(ms) : -200; };
    Loudness out;
    for (std::size_t at = 0; at + window <= k.size(); at += 441)
        out.maxMomentary = std::max(out.maxMomentary, lufs(meanSquare(at)));
    std::vector<double> blocks;
    for (std::size_t at = 0; at + window <= k.size(); at += window / 4)
        if (lufs(meanSquare(at)) > -70) blocks.push_back(meanSquare(at));
    if (blocks.empty()) return out;
    double mean = 0;
    for (double b : blocks) mean += b;
    mean /= static_cast<double>(blocks.size());
    double gated = 0;
    std::size_t kept = 0;
    for (double b : blocks)
        if (lufs(b) > lufs(mean) - 10) {
            gated += b;
            ++kept;
        }
    out.integrated = lufs(gated / static_cast<double>(kept));
    return out;
}

struct Click {
    std::size_t at = 0;   ///< the sample that jumps
    double ratio = 0;     ///< its step over the largest step around it
    double dBOfPeak = 0;  ///< the step's size against the sound's peak
};

/// Steps from one sample to the next that stand far above every step on both sides of them (about 1 to
/// 10 ms away): a waveform that breaks, not a sound that begins (an onset's later steps are as large as
/// its first) nor the edges of a sharp wave (each period has the same). Steps under `floorOfPeak` of the
/// peak are too small to hear and are passed over.
inline std::vector<Click> clicksIn(const std::vector<float>& s, double ratio = 3.0,
                                   double floorOfPeak = 0.02) {
    std::vector<Click> out;
    if (s.size() < 4) return out;
    const double peak = peakOf(s);
    constexpr std::size_t kBlock = 32, kReach = 13;
    std::vector<double> step(s.size(), 0.0);
    for (std::size_t i = 1; i < s.size(); ++i) step[i] = std::abs(static_cast<double>(s[i]) - s[i - 1]);
    const std::size_t blocks = (s.size() + kBlock - 1) / kBlock;
    std::vector<double> blockMax(blocks, 0.0);
    for (std::size_t i = 0; i < s.size(); ++i) blockMax[i / kBlock] = std::max(blockMax[i / kBlock], step[i]);
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (step[i] < floorOfPeak * peak) continue;
        const std::size_t b = i / kBlock;
        double around = 0;
        for (std::size_t k = 2; k < 2 + kReach; ++k) {
            if (b >= k) around = std::max(around, blockMax[b - k]);
            if (b + k < blocks) around = std::max(around, blockMax[b + k]);
        }
        if (step[i] > ratio * around) {
            out.push_back({i, around > 0 ? step[i] / around : 1e9, dB(step[i] / peak)});
            i += 2 * kBlock;  // one report a click
        }
    }
    return out;
}

}  // namespace soundcheck
