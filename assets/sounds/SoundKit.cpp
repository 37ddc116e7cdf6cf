/*
 * Builds the sample-level tools behind the game's sounds: an envelope and a filter stepped once a
 * sample, and functions that rework a whole Signal in place. EnvelopeRun and Svf carry state from
 * call to call, so each note or stream needs its own, and Svf needs set() before process(). Of the
 * buffer functions, foldLoop() alone changes the length.
 */
#include "assets/sounds/SoundKit.hpp"

#include <algorithm>
#include <array>

namespace assets::sound {

namespace detail {
const float* sineTable() {
    // One entry more than kSineSize, so that sine() can read table[i + 1] at the last step, i =
    // 4095, without wrapping.
    static const std::array<float, kSineSize + 1> table = [] {
        std::array<float, kSineSize + 1> t{};
        for (std::size_t i = 0; i <= kSineSize; ++i)
            t[i] = static_cast<float>(std::sin(kTwoPi * i / kSineSize));
        return t;
    }();
    return table.data();
}
}  // namespace detail

EnvelopeRun::EnvelopeRun(const Envelope& e, double hold)
    : e_(e),
      attackSamples_(std::max<std::size_t>(1, synth::samplesIn(e.attack))),
      holdSamples_(synth::samplesIn(hold)),
      fallFactor_(std::exp(-1.0 / (e.decay * kRate))),
      releaseFactor_(std::exp(-1.0 / (e.release * kRate))) {}

double EnvelopeRun::next() {
    // An attack longer than the hold still runs to its end; the release then falls from the last
    // attack level, (n - 1) / n for n attack samples.
    if (i_ < holdSamples_ || i_ < attackSamples_) {
        if (i_ < attackSamples_) {
            level_ = static_cast<double>(i_) / static_cast<double>(attackSamples_);
        } else {
            level_ = e_.sustain + (1.0 - e_.sustain) * fall_;
            fall_ *= fallFactor_;
        }
    } else {
        level_ *= releaseFactor_;
    }
    ++i_;
    return level_;
}

void Svf::set(double cutoffHz, double q) {
    // The upper limit keeps the tangent's argument at 0.45 pi, short of pi / 2 where it would blow
    // up.
    const double fc = std::clamp(cutoffHz, 10.0, kRate * 0.45);
    const double g = std::tan(std::numbers::pi * fc / kRate);
    k_ = 1.0 / std::max(q, 0.05);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

// ic1_ and ic2_ are the filter's memory; set() leaves them alone, so the cutoff can move between
// samples without a restart.
Svf::Out Svf::process(double in) {
    const double v3 = in - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {v2, v1, in - k_ * v1 - v2};
}

namespace {
/// A delay line with its write position; the combs and all-passes of the room are made of these.
struct Line {
    explicit Line(std::size_t size) : data(size, 0.0f) {}
    std::vector<float> data;
    std::size_t pos = 0;
    float& here() { return data[pos]; }
    void step() {
        if (++pos == data.size()) pos = 0;
    }
};
}  // namespace

// The buffer keeps its length, so the tail rings only as far as the caller left silence after the
// dry sound.
void reverb(Signal& buffer, double wet, double roomSize, double damping) {
    constexpr std::array<std::size_t, 6> combSizes = {1116, 1277, 1356, 1491, 1557, 1617};
    constexpr std::array<std::size_t, 3> allPassSizes = {556, 341, 225};
    std::vector<Line> combs, allPasses;
    for (auto s : combSizes) combs.emplace_back(s);
    for (auto s : allPassSizes) allPasses.emplace_back(s);
    std::array<float, combSizes.size()> stores{};
    const auto feedback = static_cast<float>(roomSize);
    const auto damp = static_cast<float>(damping);
    const bool wetOnly = wet < 0;
    const auto wetGain = static_cast<float>(std::abs(wet) * 0.16);
    for (float& sample : buffer) {
        const float in = sample * 0.5f;
        float out = 0;
        for (std::size_t c = 0; c < combs.size(); ++c) {
            float& cell = combs[c].here();
            const float delayed = cell;
            // A one-pole low-pass inside the feedback loop, so high frequencies die sooner;
            // roomSize has to stay below 1 for the combs to decay.
            stores[c] = delayed * (1.0f - damp) + stores[c] * damp;
            cell = in + stores[c] * feedback;
            combs[c].step();
            out += delayed;
        }
        for (auto& a : allPasses) {
            float& cell = a.here();
            const float buffered = cell;
            cell = out + buffered * 0.5f;
            a.step();
            out = buffered - out;
        }
        sample = (wetOnly ? 0.0f : sample) + out * wetGain;
    }
}

void foldLoop(Signal& buffer, std::size_t length) {
    if (length == 0 || buffer.size() <= length) {
        buffer.resize(length);
        return;
    }
    // The modulo lets a tail longer than the loop wrap repeatedly: with length 100, sample 250 is
    // added to sample 50.
    for (std::size_t i = length; i < buffer.size(); ++i) buffer[i % length] += buffer[i];
    buffer.resize(length);
}

void startNearZero(Signal& loop, std::size_t around, std::size_t reach) {
    const std::size_t n = loop.size();
    if (n < 2) return;
    reach = std::min(reach, n / 2);
    std::size_t best = around % n;
    // The starting point sets the mark to beat, so with no quieter crossing in reach the loop
    // begins at `around`.
    float quietest = std::abs(loop[best]) + std::abs(loop[(best + n - 1) % n]);
    for (std::size_t d = 0; d <= reach; ++d) {
        // Adding n first keeps the unsigned subtraction from wrapping: n = 1000, around = 3, d = 5
        // gives 8 and 998.
        for (const std::size_t i : {(around + d) % n, (around + n - d % n) % n}) {
            const float before = loop[(i + n - 1) % n];
            if ((before < 0) == (loop[i] < 0)) continue;  // not a crossing
            const float size = std::abs(before) + std::abs(loop[i]);
            if (size < quietest) {
                quietest = size;
                best = i;
            }
        }
    }
    std::rotate(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(best), loop.end());
}

void softClip(Signal& buffer, double knee) {
    const auto k = static_cast<float>(knee);
    const float room = 1.0f - k;
    for (float& s : buffer) {
        const float a = std::abs(s);
        if (a <= k) continue;
        // The curve leaves the knee with slope 1 and levels off at 1: with knee 0.8, a sample of
        // 1.0 becomes about 0.952.
        const float shaped = k + room * std::tanh((a - k) / room);
        s = s < 0 ? -shaped : shaped;
    }
}

}  // namespace assets::sound
