#pragma once

namespace rt {

class Mixer;

/// Where a mixer's samples go: the audio device, or a silent sink that keeps time with the runtime's clock.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    /// Game thread, before the mixer reads or changes voices: a sink that pulls samples on the game thread
    /// renders up to the present here. A device that pulls on its own thread does nothing.
    virtual void sync(Mixer& mixer) = 0;
    /// The clock started again (a new Runtime): count from its present time.
    virtual void restartClock() = 0;
};

}  // namespace rt
