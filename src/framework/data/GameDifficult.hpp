#pragma once

namespace framework::data {

/// The difficulty levels a framework profile can hold.
struct GameDifficult {
    static constexpr int EASY = 1;
    static constexpr int NORMAL = 2;
    static constexpr int HARD = 3;
};

}  // namespace framework::data
