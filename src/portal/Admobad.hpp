#pragma once

#include "runtime/events/Event.hpp"

namespace portal {

/// The banner ad at the bottom centre of the screen. Once the extension reports a failed ad load the
/// banner is left as the extension has it for the rest of the run.
class Admobad {
  public:
    Admobad() = delete;

    /// 0 at start; 1 once an ad failed to load, for good.
    static inline int admoberr = 0;

    /// Starts the extension and shows the banner; the first thing start-up does, so it needs nothing
    /// else of the program. Never throws: an extension that cannot start leaves the game without a
    /// banner and one line in the log.
    static void admobshow();
    /// Writes `admoberr` and `visible` as two raw lines, then shows or hides the banner unless an ad
    /// failed to load.
    static void setVisibility(bool visible);
    /// Heard on the extension's failed-to-receive-ad event.
    static void onFailedReceiveAd(rt::Event& event);
};

}  // namespace portal
