/*
 * Writes a profile as a flat JSON object and reads it back strictly, raising on a wrong type
 * instead of converting it.
 */
#include "framework/data/UserProfile.hpp"

namespace framework::data {

void to_json(nlohmann::json& json, const UserProfile& profile) {
    json = nlohmann::json::object();
    json["levelUnlocked"] = profile.levelUnlocked;
    json["musicEnable"] = profile.musicEnable;
    json["gameDifficult"] = profile.gameDifficult;
    json["soundEnable"] = profile.soundEnable;
    // A missing name is written as null, not left out, because from_json fetches the key with
    // at(), which raises when it is absent.
    json["userName"] = profile.userName ? nlohmann::json(*profile.userName) : nlohmann::json(nullptr);
    json["quality"] = profile.quality;
}

void from_json(const nlohmann::json& json, UserProfile& profile) {
    const auto& name = json.at("userName");
    if (!name.is_null() && !name.is_string())
        throw nlohmann::json::type_error::create(302, "userName", &json);
    auto exact = [&json](const char* key, auto& field, auto isType) {
        const auto& value = json.at(key);
        // Tested before get_to, which would turn 2.7 into 2 or true into 1 for an int field.
        if (!(value.*isType)()) throw nlohmann::json::type_error::create(302, key, &json);
        value.get_to(field);
    };
    // Fields are overwritten one by one, so a raise part way leaves the profile partly filled.
    exact("levelUnlocked", profile.levelUnlocked, &nlohmann::json::is_number_integer);
    exact("musicEnable", profile.musicEnable, &nlohmann::json::is_boolean);
    exact("gameDifficult", profile.gameDifficult, &nlohmann::json::is_number_integer);
    exact("soundEnable", profile.soundEnable, &nlohmann::json::is_boolean);
    exact("quality", profile.quality, &nlohmann::json::is_string);
    profile.userName = name.is_null() ? std::nullopt : std::optional<std::string>(name.get<std::string>());
}

}  // namespace framework::data
