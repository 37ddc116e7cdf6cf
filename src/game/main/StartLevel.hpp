#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace game {

/// A level to start straight away instead of the main menu (a development entry point: the program's
/// `--level GATE-LEVEL` option). Unset, the game starts as usual.
struct StartLevel {
    int gate = 0;
    int level = 0;

    /// The level asked for at start-up, if any.
    [[nodiscard]] static std::optional<StartLevel>& requested();

    /// Reads "GATE-LEVEL" with two whole numbers from 1 to 99, as in "1-3"; anything else gives none.
    [[nodiscard]] static std::optional<StartLevel> parse(std::string_view text);

    /// The levels that can be started: those of the embedded level files, in file order.
    [[nodiscard]] static std::vector<StartLevel> available();

    bool operator==(const StartLevel&) const = default;
};

}  // namespace game
