#pragma once

// Measurements of finished sounds, shared by the sound dump tool and the sound tests: peak, RMS, a
// loudness in the manner of broadcast meters (K-weighted mean square over 400 ms windows) and detectors
// of clicks: steps between samples and short bursts of high frequencies. Not part of the game.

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

/// Steps from one sample to the next that stand `ratio` times above every step on both sides of them
/// (from 3 samples to 10 ms away): a waveform that breaks, not a sound that begins (an onset's next steps
/// are as large as its first) nor the edges of a sharp wave (every period has the same). Steps under
/// `floorOfPeak` of the sound's peak are too small to hear and are passed over.
inline std::vector<Click> clicksIn(const std::vector<float>& s, double ratio = 2.5,
                                   double floorOfPeak = 0.02) {
    std::vector<Click> out;
    const std::size_t n = s.size();
    if (n < 4) return out;
    const double floor = floorOfPeak * peakOf(s);
    constexpr std::size_t kNear = 3, kWindow = 441, kChunk = 1 << 18;
    // Step j of the chunk is the step into sample (from + j - pad); the padding reads as no step.
    const std::size_t pad = kWindow + kNear;
    std::vector<float> step, prefix, suffix;
    for (std::size_t chunk = 0; chunk < n; chunk += kChunk) {
        const std::size_t length = std::min(kChunk, n - chunk) + 2 * pad;
        step.assign(length, 0.0f);
        for (std::size_t j = 0; j < length; ++j) {
            const std::size_t at = chunk + j;  // sample index + pad
            if (at < pad + 1 || at >= n + pad) continue;
            step[j] = std::abs(s[at - pad] - s[at - pad - 1]);
        }
        // Maxima over windows of kWindow steps, from running maxima within blocks of that size.
        prefix.resize(length);
        suffix.resize(length);
        for (std::size_t j = 0; j < length; ++j)
            prefix[j] = j % kWindow == 0 ? step[j] : std::max(prefix[j - 1], step[j]);
        for (std::size_t j = length; j-- > 0;)
            suffix[j] =
                (j + 1) % kWindow == 0 || j + 1 == length ? step[j] : std::max(suffix[j + 1], step[j]);
        auto windowMax = [&](std::size_t first) {  // steps first .. first + kWindow - 1
            const std::size_t last = std::min(first + kWindow - 1, length - 1);
            return std::max(suffix[first], prefix[last]);
        };
        for (std::size_t j = pad; j < length - pad; ++j) {
            if (step[j] < floor) continue;
            const double around = std::max(windowMax(j - pad), windowMax(j + kNear));
            if (step[j] > ratio * around) {
                const std::size_t at = chunk + j - pad;
                if (!out.empty() && at < out.back().at + kWindow) continue;  // one report a click
                out.push_back({at, around > 0 ? step[j] / around : 1e9, dB(step[j] / peakOf(s))});
            }
        }
    }
    return out;
}

struct Burst {
    std::size_t at = 0;      ///< the first sample of the burst's millisecond
    double overBefore = 0;   ///< dB over the 20 ms before it
    double overAfter = 0;    ///< dB over the 10 ms after it
    double dBOfLoudest = 0;  ///< against the sound's loudest millisecond
};

/// Bursts of high frequencies (above `highHz`) a millisecond long that stand `overBeforeDb` over the
/// 20 ms before them and `overAfterDb` over the 10 ms after them: a layer that starts with a step, whose
/// samples may each move no more than those around them. A sound or layer that fades in builds up over
/// its first milliseconds instead, so its first one does not stand over those that follow. Milliseconds
/// (a quarter of one apart) more than `floorDb` under the loudest one are passed over; one report a burst.
inline std::vector<Burst> burstsIn(const std::vector<float>& s, double overBeforeDb = 20,
                                   double overAfterDb = 6, double highHz = 4000, double floorDb = -40) {
    std::vector<Burst> out;
    const std::size_t n = s.size();
    constexpr std::size_t kMs = 44, kHop = 11, kBefore = 882, kAfter = 441;
    if (n < kMs) return out;
    // A second-order high-pass (Butterworth), and the running sum of its squares.
    const double w = 2 * std::numbers::pi * highHz / kRate;
    const double alpha = std::sin(w) / std::numbers::sqrt2;
    const double a0 = 1 + alpha;
    Biquad highPass{(1 + std::cos(w)) / 2 / a0, -(1 + std::cos(w)) / a0, (1 + std::cos(w)) / 2 / a0,
                    -2 * std::cos(w) / a0, (1 - alpha) / a0};
    std::vector<double> prefix(n + 1, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        const double h = highPass.run(s[i]);
        prefix[i + 1] = prefix[i] + h * h;
    }
    auto meanSquare = [&](std::size_t from, std::size_t to) {  // samples [from, to), clipped to the sound
        to = std::min(to, n);
        return to > from ? (prefix[to] - prefix[from]) / static_cast<double>(to - from) : 0.0;
    };
    double loudest = 0;
    for (std::size_t at = 0; at + kMs <= n; at += kHop) loudest = std::max(loudest, meanSquare(at, at + kMs));
    if (loudest <= 0) return out;
    auto dBOf = [](double ratio) { return ratio > 0 ? 10 * std::log10(ratio) : -200.0; };
    for (std::size_t at = 0; at + kMs <= n; at += kHop) {
        const double here = meanSquare(at, at + kMs);
        if (here <= 0 || dBOf(here / loudest) < floorDb) continue;
        const double before = meanSquare(at > kBefore ? at - kBefore : 0, at);
        const double after = meanSquare(at + kMs, at + kMs + kAfter);
        const double overBefore = before > 0 ? dBOf(here / before) : 200;
        const double overAfter = after > 0 ? dBOf(here / after) : 200;
        if (overBefore < overBeforeDb || overAfter < overAfterDb) continue;
        if (!out.empty() && at < out.back().at + kAfter) continue;
        out.push_back({at, overBefore, overAfter, dBOf(here / loudest)});
    }
    return out;
}

}  // namespace soundcheck
