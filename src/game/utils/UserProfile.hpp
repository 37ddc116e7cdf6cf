#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

/// The saved progress record, stored under the class alias "utils.UserProfile": the highest unlocked
/// gate and level and the best time of every level.
struct UserProfile {
    static constexpr const char* ALIAS = "utils.UserProfile";
    static constexpr int GATES = 8;           ///< gates with best-time cells (1 to 8)
    static constexpr int LEVELS = 3;          ///< levels per gate with cells (1 to 3)
    static constexpr double NO_TIME = 10000;  ///< a cell no finished level has beaten yet

    std::uint32_t currGateId = 1;   ///< highest unlocked gate
    std::uint32_t currLevelId = 1;  ///< highest unlocked level within `currGateId`
    /// Best whole seconds by gate, then level, both from 1: 9 rows of 4 cells; row 0 and cell 0 of each
    /// row stand for no gate and no level and are stored as null.
    std::vector<std::vector<double>> yourBestTimeArray = freshTimes();

    /// The cell of a gate and level, or null outside the table (gates 1-8, levels 1-3).
    [[nodiscard]] double* bestTimeCell(int gate, int level);

    [[nodiscard]] static std::vector<std::vector<double>> freshTimes();
};

/// The stored form. Reading raises only for a record that is not an object. Numbers written as texts
/// ("3") read as numbers; a gate or level that is missing or not a number reads as 1, any best-time cell
/// that is not a number of seconds (missing, negative, not finite) as `NO_TIME`. Gate and level are kept
/// within 1 and 2^32 - 1; `Data` clamps them to the levels that exist and keeps a repaired record's
/// stored value aside.
void to_json(nlohmann::json& json, const UserProfile& profile);
void from_json(const nlohmann::json& json, UserProfile& profile);

}  // namespace game
