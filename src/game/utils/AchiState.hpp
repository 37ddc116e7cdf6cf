#pragma once

#include <memory>

#include "runtime/base/Errors.hpp"

namespace game {

/// Run-time flags: whether saving is still allowed and which of the five awards were already submitted
/// in this run. Nothing of it is stored; every start of the app begins with the start values.
class AchiState {
    struct Token {};

  public:
    /// Only `instance` can pass the token; anything else raises "单例不可实例化!".
    explicit AchiState(const Token* token) {
        if (token == nullptr) throw rt::Error("单例不可实例化!");
    }

    [[nodiscard]] static AchiState& instance() {
        static const Token token;
        static AchiState state(&token);
        return state;
    }

    bool saveCookie = true;  ///< saving is allowed; false for the rest of the run after a failed flush
    bool achi1 = false;      ///< "award1" submitted: the first clear of three or more
    bool achi2 = false;      ///< "award2" submitted: the first fruit hit
    bool achi3 = false;      ///< "award3" submitted: the first clear of ten or more at once
    bool achi4 = false;      ///< "award4" submitted: the second gap shot of the run
    bool achi5 = false;      ///< "award5" submitted: the last level won
};

}  // namespace game
