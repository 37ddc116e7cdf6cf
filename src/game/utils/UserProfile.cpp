/*
 * Converts the progress record to and from JSON and guards access to its best-time table. Reading
 * goes field by field through helpers that put a new record's value in place of anything unusable,
 * so a damaged object still loads. Index 0 is left unused in both forms, which lets gate and level
 * numbers index the table directly.
 */
#include "game/utils/UserProfile.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace game {

std::vector<std::vector<double>> UserProfile::freshTimes() {
    // Nine rows are made but only rows 1 to 8 are filled, with four cells each; row 0 stays an
    // empty vector, so nothing may index into it.
    std::vector<std::vector<double>> table(GATES + 1);
    for (int gate = 1; gate <= GATES; ++gate) table[gate].assign(LEVELS + 1, NO_TIME);
    return table;
}

double* UserProfile::bestTimeCell(int gate, int level) {
    // The limits are the table's real sizes, not the constants, so a shorter table is still
    // indexed within bounds. The pointer returned lasts only until the table is reassigned or
    // resized.
    if (gate < 1 || level < 1 || gate >= static_cast<int>(yourBestTimeArray.size())) return nullptr;
    auto& row = yourBestTimeArray[static_cast<std::size_t>(gate)];
    if (level >= static_cast<int>(row.size())) return nullptr;
    return &row[static_cast<std::size_t>(level)];
}

void to_json(nlohmann::json& json, const UserProfile& profile) {
    // The braces make an array holding one null, which fills index 0. An unbeaten gate's row is
    // written as null followed by three times 10000.
    nlohmann::json table = nlohmann::json::array({nullptr});
    for (std::size_t gate = 1; gate < profile.yourBestTimeArray.size(); ++gate) {
        nlohmann::json row = nlohmann::json::array({nullptr});
        const auto& cells = profile.yourBestTimeArray[gate];
        for (std::size_t level = 1; level < cells.size(); ++level) row.push_back(cells[level]);
        table.push_back(std::move(row));
    }
    json = nlohmann::json::object();
    json["currGateId"] = profile.currGateId;
    json["currLevelId"] = profile.currLevelId;
    json["yourBestTimeArray"] = std::move(table);
}

namespace {

// A number, or a text that holds nothing but one (a hand edit or another writer may have quoted it).
std::optional<double> numberIn(const nlohmann::json& value) {
    double number = 0;
    if (value.is_number()) {
        number = value.get<double>();
    } else if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        const char* end = text.data() + text.size();
        // The whole text must be consumed: "3" is accepted, while "3 s" stops at the space and "
        // 3" fails at once.
        auto [stop, error] = std::from_chars(text.data(), end, number);
        if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    } else {
        return std::nullopt;
    }
    // The text "nan" parses as a number, and NaN would pass both range tests in `idOf` and reach
    // its cast.
    if (std::isnan(number)) return std::nullopt;
    return number;
}

// A missing or unreadable id takes the new record's 1; the caller keeps the stored value aside.
std::uint32_t idOf(const nlohmann::json& json, const char* key) {
    const auto found = json.find(key);
    const auto number = found == json.end() ? std::nullopt : numberIn(*found);
    // The range is settled before the cast, because converting a double that does not fit the
    // integer type is undefined. So 0.5 gives 1, 2.9 gives 2 and 5e9 gives 4294967295.
    if (!number || *number < 1) return 1;
    if (*number > std::numeric_limits<std::uint32_t>::max()) return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(*number);
}

// A hand-edited or damaged cell must not stop the record from loading: the level is simply unbeaten.
double secondsOf(const nlohmann::json& table, std::size_t gate, std::size_t level) {
    if (!table.is_array() || gate >= table.size()) return UserProfile::NO_TIME;
    const auto& row = table[gate];
    if (!row.is_array() || level >= row.size()) return UserProfile::NO_TIME;
    const auto seconds = numberIn(row[level]);
    return seconds && std::isfinite(*seconds) && *seconds >= 0 ? *seconds : UserProfile::NO_TIME;
}

}  // namespace

void from_json(const nlohmann::json& json, UserProfile& profile) {
    if (!json.is_object()) throw nlohmann::json::type_error::create(302, "not a record", &json);
    profile.currGateId = idOf(json, "currGateId");
    profile.currLevelId = idOf(json, "currLevelId");
    // A null value stands for a missing table; `secondsOf` sees that it is no array and answers
    // `NO_TIME` for each cell.
    static const nlohmann::json none;
    const auto table = json.find("yourBestTimeArray");
    const auto& stored = table == json.end() ? none : *table;
    profile.yourBestTimeArray = UserProfile::freshTimes();
    // Stored rows or cells beyond these bounds are dropped, which `Data` notices when it compares
    // the two forms.
    for (std::size_t gate = 1; gate <= UserProfile::GATES; ++gate)
        for (std::size_t level = 1; level <= UserProfile::LEVELS; ++level)
            profile.yourBestTimeArray[gate][level] = secondsOf(stored, gate, level);
}

}  // namespace game
