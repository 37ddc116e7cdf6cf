#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/utils/QuenbyUtilsInternal.hpp"
#include "runtime/display/Bitmap.hpp"

namespace framework::utils {

/// The utility library's helpers: the debug console's time stamp and a bitmap
/// cut-out.
class Tools {
  public:
    struct TimeOfDay {
        int hours = 0, minutes = 0, seconds = 0, milliseconds = 0;
    };
    using Clock = std::function<TimeOfDay()>;

    /// The local time of day as "HH:MM:SS:mmm" (hours 00 to 23).
    [[nodiscard]] static std::string getNowTimeAndMileSecond_1();
    [[nodiscard]] static std::string formatTimeOfDay(const TimeOfDay& t);
    /// Replaces where the time of day comes from (tests); an empty function
    /// restores the local clock.
    static void setClock(Clock clock);

    /// A new transparent bitmap of `width` by `height` holding `source` shifted
    /// by (-x, -y), clipped to (0, 0, clipWidth, clipHeight).
    [[nodiscard]] static std::shared_ptr<rt::BitmapData> cutBmp(const rt::DisplayObject& source, int width,
                                                                int height, double x, double y, int clipWidth,
                                                                int clipHeight);

  private:
    static constexpr std::string_view VERSION = quenby_utils_internal::VERSION;
};

}  // namespace framework::utils
