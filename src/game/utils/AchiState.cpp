/*
 * Holds the flags in one heap object built on demand, so a reset is a plain deletion and the next
 * `instance` call starts from the default values.
 */
#include "game/utils/AchiState.hpp"

#include "runtime/base/Errors.hpp"

namespace game {

namespace {
std::unique_ptr<AchiState>& slot() {
    static std::unique_ptr<AchiState> state;
    return state;
}
}  // namespace

AchiState::AchiState(const Token* token) {
    if (token == nullptr) throw rt::Error("单例不可实例化!");
}

AchiState& AchiState::instance() {
    auto& state = slot();
    if (!state) {
        const Token token;
        state = std::make_unique<AchiState>(&token);
    }
    return *state;
}

void AchiState::reset() {
    // References taken from `instance` earlier dangle after this.
    slot().reset();
}

}  // namespace game
