/*
 * Formats the time of day and cuts a rectangle out of a display object. The time comes from a
 * replaceable clock in a function-local static, or from the system clock while none is set. The
 * cut-out is drawn into a scratch bitmap of the clipped size, so the result stays transparent
 * outside the clip.
 */
#include "framework/utils/Tools.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace framework::utils {

namespace {
Tools::TimeOfDay localTimeOfDay() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Time zones are offset by whole seconds, so the remainder since the epoch is also the local
    // millisecond.
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms)};
}

Tools::Clock& clockSlot() {
    static Tools::Clock clock;
    return clock;
}
}  // namespace

std::string Tools::formatTimeOfDay(const TimeOfDay& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d:%03d", t.hours, t.minutes, t.seconds, t.milliseconds);
    return text;
}

std::string Tools::getNowTimeAndMileSecond_1() {
    const Clock& clock = clockSlot();
    return formatTimeOfDay(clock ? clock() : localTimeOfDay());
}

void Tools::setClock(Clock clock) {
    clockSlot() = std::move(clock);
}

std::shared_ptr<rt::BitmapData> Tools::cutBmp(const rt::DisplayObject& source, int width, int height,
                                              double x, double y, int clipWidth, int clipHeight) {
    auto result = std::make_shared<rt::BitmapData>(width, height, true, 0x00000000);
    const int w = std::min(width, clipWidth);
    const int h = std::min(height, clipHeight);
    if (w <= 0 || h <= 0) return result;
    rt::BitmapData clipped(w, h, true, 0x00000000);
    rt::Matrix shift;
    shift.tx = -x;
    shift.ty = -y;
    clipped.draw(source, shift);
    // The bitmaps differ in row length: with w 40 and width 100, row 2 goes from offset 80 to
    // offset 200.
    for (int row = 0; row < h; ++row)
        std::copy_n(clipped.pixels() + row * w, w, result->pixels() + row * width);
    result->touch();
    return result;
}

}  // namespace framework::utils
