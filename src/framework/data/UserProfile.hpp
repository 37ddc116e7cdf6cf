#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/data/GameDifficult.hpp"

namespace framework::data {

/// The framework's stored player settings, kept under the class alias "mirvo.data.UserProfile".
struct UserProfile {
    static constexpr const char* ALIAS = "mirvo.data.UserProfile";

    int levelUnlocked = 0;
    bool musicEnable = true;
    int gameDifficult = GameDifficult::NORMAL;
    bool soundEnable = true;
    std::optional<std::string> userName;
    std::string quality = "low";
};

/// The stored form; reading raises for a record whose fields are missing or of another type.
void to_json(nlohmann::json& json, const UserProfile& profile);
void from_json(const nlohmann::json& json, UserProfile& profile);

}  // namespace framework::data
