#pragma once

#include <cstdint>
#include <vector>

#include "runtime/sound/AudioOutput.hpp"

namespace rt {

/// The headless sink: renders the mix and throws it away, as many samples as the runtime's clock has
/// advanced (44.1 a millisecond), so channel positions and completions follow the virtual clock exactly.
class SilentOutput : public AudioOutput {
  public:
    void sync(Mixer& mixer) override;
    void restartClock() override;

    /// Frames rendered since the clock started.
    [[nodiscard]] std::int64_t framesRendered() const { return rendered_; }

  private:
    [[nodiscard]] static std::int64_t clockFrames();

    std::int64_t base_ = 0;
    std::int64_t rendered_ = 0;
    bool started_ = false;
    std::vector<float> scratch_;
};

}  // namespace rt
