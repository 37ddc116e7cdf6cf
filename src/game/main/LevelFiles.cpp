/*
 * Turns the two embedded XML files into the documents in Config that the level code reads, and
 * lists the level ids a parsed file contains. loadLevelFiles has to run before those documents are
 * used; a malformed file stops it with an exception.
 */
#include "game/main/LevelFiles.hpp"

#include <string>

#include "assets/EmbeddedData.hpp"
#include "game/main/Config.hpp"
#include "game/model/LevelDataError.hpp"
#include "game/model/LevelIds.hpp"

namespace game {

std::span<const unsigned char> Game_Xmldata::bytes() const {
    return assets::data::Game_Xmldata_xml();
}

std::span<const unsigned char> Game_XmlStrategyData::bytes() const {
    return assets::data::Game_XmlStrategyData_xml();
}

void parseLevelFile(pugi::xml_document& document, std::span<const unsigned char> bytes,
                    std::string_view name) {
    constexpr unsigned char bom[] = {0xEF, 0xBB, 0xBF};
    std::size_t skipped = 0;
    if (bytes.size() >= 3 && bytes[0] == bom[0] && bytes[1] == bom[1] && bytes[2] == bom[2]) {
        skipped = 3;
        bytes = bytes.subspan(skipped);
    }
    // pugixml parses a copy of the buffer, so the document does not depend on the bytes
    // afterwards. Loading also discards whatever the document held before.
    pugi::xml_parse_result result =
        document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        // The offset counts from the start of the original text: an error at byte 10 after a
        // dropped mark is reported as byte 13.
        throw LevelDataError(std::string(name) + ": not well-formed XML at byte " +
                             std::to_string(result.offset + static_cast<std::ptrdiff_t>(skipped)) + ": " +
                             result.description());
    }
}

void loadLevelFiles() {
    parseLevelFile(Config::XMLRailData, Game_Xmldata().bytes(), "rail file");
    parseLevelFile(Config::XMLStrategy, Game_XmlStrategyData().bytes(), "level parameter file");
}

// A gate id written twice contributes its levels at both places, and repeated pairs are kept.
std::vector<std::pair<int, int>> levelIdsOf(const pugi::xml_document& file, const char* levelAttribute) {
    std::vector<std::pair<int, int>> ids;
    for (pugi::xml_node gate : file.document_element().children("gate")) {
        const int gateId = wholeIdOf(gate, "gate-id", "level file");
        for (pugi::xml_node level : gate.children("level")) {
            ids.emplace_back(gateId, wholeIdOf(level, levelAttribute, "level file"));
        }
    }
    return ids;
}

}  // namespace game
