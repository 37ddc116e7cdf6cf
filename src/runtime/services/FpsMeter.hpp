#pragma once

#include <deque>

#include "runtime/display/Sprite.hpp"
#include "runtime/events/Listener.hpp"

namespace rt {

/// A small frame-rate overlay for debug builds: the frames per second over the last second, as digits
/// drawn in vector segments (it needs no font), over a strip of the latest frame times. It measures on
/// the runtime's clock, so headless it shows the virtual rate. Redrawn every ten frames.
class FpsMeter : public Sprite {
  public:
    static constexpr double kWidth = 48;
    static constexpr double kHeight = 20;

    FpsMeter();
    ~FpsMeter() override;

    /// Frames per second over the frames of the last second; 0 until two frames were seen.
    [[nodiscard]] double fps() const { return fps_; }
    /// The number the digits show (rounded).
    [[nodiscard]] int shown() const { return shown_; }

  private:
    void onFrame(Event& event);
    void redraw();

    Listener frameListener_;
    std::deque<double> times_;  // clock times of the latest frames, oldest first
    double fps_ = 0;
    int shown_ = 0;
    int sinceRedraw_ = 0;
};

}  // namespace rt
