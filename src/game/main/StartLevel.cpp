/*
 * Turns a "GATE-LEVEL" text into a pair of ids and lists the pairs that both embedded level files
 * describe. Parsing checks only the form, so a pair it returns may still be absent from the list.
 * The requested level is one static optional handed out by reference, so callers read and set the
 * same object.
 */
#include "game/main/StartLevel.hpp"

#include <algorithm>
#include <charconv>

#include "game/main/LevelFiles.hpp"

namespace game {
namespace {

std::optional<int> idOf(std::string_view text) {
    if (text.empty() || text.size() > 2) return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing characters: "3x" reads 3 but stops early. A sign passes
    // from_chars, so "-2" is stopped by the lower bound.
    if (error != std::errc{} || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

}  // namespace

std::optional<StartLevel>& StartLevel::requested() {
    static std::optional<StartLevel> level;
    return level;
}

std::optional<StartLevel> StartLevel::parse(std::string_view text) {
    const auto dash = text.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    // The split is at the first dash, so "1-3-4" leaves "3-4", which is too long for an id.
    auto gate = idOf(text.substr(0, dash));
    auto level = idOf(text.substr(dash + 1));
    if (!gate || !level) return std::nullopt;
    return StartLevel{*gate, *level};
}

std::vector<StartLevel> StartLevel::available() {
    pugi::xml_document rails, parameters;
    parseLevelFile(rails, Game_Xmldata().bytes(), "rail file");
    parseLevelFile(parameters, Game_XmlStrategyData().bytes(), "level parameter file");
    const auto withParameters = levelIdsOf(parameters, "level-id");
    std::vector<StartLevel> levels;
    // A level needs both its rails and its parameters.
    for (const auto& id : levelIdsOf(rails, "id"))
        if (std::find(withParameters.begin(), withParameters.end(), id) != withParameters.end())
            levels.push_back({id.first, id.second});
    return levels;
}

}  // namespace game
