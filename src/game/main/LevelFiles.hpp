#pragma once

#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

namespace game {

/// The embedded rail file.
class Game_Xmldata {
  public:
    [[nodiscard]] std::span<const unsigned char> bytes() const;
};

/// The embedded level parameter file.
class Game_XmlStrategyData {
  public:
    [[nodiscard]] std::span<const unsigned char> bytes() const;
};

/// Parses UTF-8 XML text (a byte-order mark at its start is dropped; comments are ignored) into
/// `document`. Raises a `LevelDataError` naming `name` and the offset when the text is not well-formed.
void parseLevelFile(pugi::xml_document& document, std::span<const unsigned char> bytes,
                    std::string_view name);

/// Parses both embedded level files into `XMLRailData` and `XMLStrategy` of `Config`.
void loadLevelFiles();

/// The (gate, level) ids of every level of a parsed level file, in file order. The rail file names
/// its level attribute "id", the parameter file "level-id".
[[nodiscard]] std::vector<std::pair<int, int>> levelIdsOf(const pugi::xml_document& file,
                                                          const char* levelAttribute);

}  // namespace game
