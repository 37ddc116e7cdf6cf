#pragma once

#include <memory>

namespace game {

/// Run-time flags, never stored: whether saving is still allowed and which of the five awards went
/// out in this run. Each award sender submits only while its flag is false and then sets it.
class AchiState {
    class Token {
        Token() = default;
        friend class AchiState;
    };

  public:
    /// The one object, made on first use.
    [[nodiscard]] static AchiState& instance();
    /// A new run: every flag back to its start value (tests).
    static void reset();

    explicit AchiState(const Token*);

    bool saveCookie = true;  ///< false once a flush of the progress store failed, for the rest of the run
    bool achi1 = false;      ///< "award1" submitted: first clear of three or more balls
    bool achi2 = false;      ///< "award2" submitted: first fruit hit
    bool achi3 = false;      ///< "award3" submitted: first clear of ten or more balls at once
    bool achi4 = false;      ///< "award4" submitted: second gap shot of the run
    bool achi5 = false;      ///< "award5" submitted: the win of gate 12, level 4
};

}  // namespace game
