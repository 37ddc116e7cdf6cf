#pragma once

namespace framework {

/// The flags that tie the how-to-play screen to the main menu, the pause overlay and the screens'
/// per-frame step. They live for the whole run and are never stored.
class Global {
  public:
    Global() = delete;

    /// Where how-to-play's back button leads: 1 the level map (opened from the main menu), 2 back to the
    /// pause overlay.
    static inline int preScn = 0;
    /// While set, no screen runs or switches (how-to-play is open over the pause overlay).
    static inline bool pause2howtoplay = false;
    /// While set, a finishing screen destroys only itself.
    static inline bool howtoplay2pause = false;
};

}  // namespace framework
