#pragma once

#include <string_view>

#include <pugixml.hpp>

namespace game {

/// The id attribute ("gate-id", "id", "level-id") of a gate or level element as a number, so that "01"
/// is gate 1. Raises a `LevelDataError` naming `file` when it is missing or not a number.
[[nodiscard]] double idOf(const pugi::xml_node& node, const char* attribute, std::string_view file);

/// The id as the integer the queries hand out: cut to its whole part, within the range of `int`.
[[nodiscard]] int wholeIdOf(const pugi::xml_node& node, const char* attribute, std::string_view file);

}  // namespace game
