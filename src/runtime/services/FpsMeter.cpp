/*
 * Measures the frame rate and draws it as digits over a strip of frame times. Each ENTER_FRAME
 * event appends the clock time to times_, drops times that have left the one-second window and
 * works out fps_ anew. Every tenth event redraw rebuilds the whole picture from fps_ and times_,
 * so the digits can lag behind fps() by up to nine frames.
 */
#include "runtime/services/FpsMeter.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/events/Event.hpp"
#include "runtime/time/Runtime.hpp"

namespace rt {
namespace {

// Segments a to g of a seven-segment digit, as the usual bit pattern (bit 0 = a).
constexpr unsigned char kSegments[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};

// Adds only rectangles, so the caller must have a fill open. The digit indexes kSegments directly
// and must be 0 to 9.
void drawDigit(Graphics& g, int digit, double x, double y, double w, double h) {
    const unsigned bits = kSegments[digit];
    const double t = 1.5;  // stroke
    const double half = h / 2;
    auto bar = [&](double bx, double by, double bw, double bh) { g.drawRect(x + bx, y + by, bw, bh); };
    if (bits & 0x01) bar(0, 0, w, t);             // a
    if (bits & 0x02) bar(w - t, 0, t, half);      // b
    if (bits & 0x04) bar(w - t, half, t, half);   // c
    if (bits & 0x08) bar(0, h - t, w, t);         // d
    if (bits & 0x10) bar(0, half, t, half);       // e
    if (bits & 0x20) bar(0, 0, t, half);          // f
    if (bits & 0x40) bar(0, half - t / 2, w, t);  // g
}

}  // namespace

FpsMeter::FpsMeter() : frameListener_([this](Event& e) { onFrame(e); }) {
    setClassName("FpsMeter");
    setMouseEnabled(false);
    setMouseChildren(false);
    addEventListener(Event::ENTER_FRAME, frameListener_);
    redraw();
}

FpsMeter::~FpsMeter() = default;

void FpsMeter::onFrame(Event&) {
    const double now = Runtime::exists() ? Runtime::current().now() : 0;
    times_.push_back(now);
    while (times_.size() > 2 && times_.back() - times_.front() > 1000.0) times_.pop_front();
    const double span = times_.back() - times_.front();
    // Counts intervals, not times: 31 times spanning 1000 ms give 30 fps. A clock that stands
    // still gives 0 instead of a division by zero.
    fps_ = times_.size() >= 2 && span > 0 ? (static_cast<double>(times_.size()) - 1) * 1000.0 / span : 0;
    if (++sinceRedraw_ >= 10) {
        sinceRedraw_ = 0;
        redraw();
    }
}

void FpsMeter::redraw() {
    // At most three digits: they start at x = 3, 11 and 19 and end at 25, left of the strip at 28.
    shown_ = std::clamp(static_cast<int>(std::lround(fps_)), 0, 999);
    auto& g = graphics();
    g.clear();
    g.beginFill(0x000000, 0.6);
    g.drawRect(0, 0, kWidth, kHeight);
    g.endFill();

    const std::string digits = std::to_string(shown_);
    g.beginFill(shown_ >= 25 ? 0x33ff66 : 0xffcc33);
    double x = 3;
    for (char c : digits) {
        drawDigit(g, c - '0', x, 4, 6, 12);
        x += 8;
    }
    g.endFill();

    // One bar for each recent frame time, 1 px per 4 ms; the line marks a frame's share at 30 fps.
    g.beginFill(0x66aaff);
    constexpr double kStripLeft = 28;
    double bx = kWidth - 2;
    // Runs from the newest interval at the right edge to older ones. The test sees i before the
    // decrement, so i - 1 stays a valid index.
    for (std::size_t i = times_.size(); i-- > 1 && bx > kStripLeft;) {
        const double ms = times_[i] - times_[i - 1];
        // Frames of 56 ms or more reach the full 14 px.
        const double h = std::min(ms / 4.0, kHeight - 6);
        g.drawRect(bx - 1, kHeight - 3 - h, 1, h);
        bx -= 1.5;
    }
    g.endFill();
    g.lineStyle(1, 0xff4444, 0.8);
    g.moveTo(kStripLeft, kHeight - 3 - Runtime::kFrameMs / 4.0);
    g.lineTo(kWidth - 2, kHeight - 3 - Runtime::kFrameMs / 4.0);
}

}  // namespace rt
