/*
 * Renders as many mono frames as the runtime's clock has made due since the base was taken, in
 * chunks of at most 4096.
 */
#include "runtime/sound/SilentOutput.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/sound/Mixer.hpp"
#include "runtime/sound/PcmSound.hpp"
#include "runtime/time/Runtime.hpp"

namespace rt {

std::int64_t SilentOutput::clockFrames() {
    if (!Runtime::exists()) return 0;
    return std::llround(Runtime::current().now() * PcmSound::kSampleRate / 1000.0);
}

void SilentOutput::restartClock() {
    base_ = clockFrames();
    rendered_ = 0;
    started_ = true;
}

void SilentOutput::sync(Mixer& mixer) {
    if (!started_) restartClock();
    constexpr std::int64_t kChunk = 4096;
    // Counting from the base keeps rounding errors from adding up: with base 0, 441 frames are due
    // by 10 ms and 662 (661.5 rounded) by 15 ms, so the second call renders 221.
    std::int64_t due = clockFrames() - base_ - rendered_;
    while (due > 0) {
        const std::int64_t n = std::min(due, kChunk);
        scratch_.resize(static_cast<std::size_t>(n));
        mixer.render(scratch_.data(), static_cast<std::size_t>(n), 1);
        rendered_ += n;
        due -= n;
    }
}

}  // namespace rt
