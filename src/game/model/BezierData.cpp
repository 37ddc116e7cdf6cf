/*
 * Searches the parsed rail document gate by gate and level by level, and turns the rails of the
 * first match into `RailMap` objects in one shared list. Each load works on the same static
 * object, so a reference to the list kept from an earlier load shows the new rails afterwards. The
 * path tables stay empty here; `MapData` loads first and samples second.
 */
#include "game/model/BezierData.hpp"

#include <string>

#include "game/main/Config.hpp"
#include "game/model/LevelDataError.hpp"
#include "game/model/LevelIds.hpp"

namespace game {

namespace {
constexpr std::string_view kFile = "rail file";
}

BezierData& BezierData::single() {
    static BezierData data;
    return data;
}

BezierData& BezierData::getInstace(int gateId, int levelId) {
    BezierData& data = single();
    data.load(gateId, levelId);
    return data;
}

void BezierData::load(int gateId, int levelId) {
    gateId_ = gateId;
    levelId_ = levelId;
    // `destroy` empties a rail even when another owner still holds its pointer; removal alone
    // would leave that owner with the old curves.
    while (!rails_.empty()) {
        rails_[rails_.length() - 1]->destroy();
        (void)rails_.removeByIndex(rails_.length() - 1);
    }
    // The old rails are gone and the new ids recorded by now, so an error further down leaves the
    // list empty or only partly filled.
    pugi::xml_node root = Config::XMLRailData.document_element();
    if (!root.child("gate")) throw LevelDataError("the rail file has no \"gate\" element");
    for (pugi::xml_node gate : root.children("gate")) {
        // The id is parsed before it is compared, so an unreadable id raises an error even in a
        // gate that is not the wanted one, provided it comes before the match.
        if (idOf(gate, "gate-id", kFile) != gateId) continue;
        for (pugi::xml_node level : gate.children("level")) {
            if (idOf(level, "id", kFile) != levelId) continue;
            const std::string where =
                "rail file, gate " + std::to_string(gateId) + " level " + std::to_string(levelId);
            pugi::xml_node rails = level.child("rails");
            if (!rails) throw LevelDataError(where + ": no \"rails\" element");
            for (pugi::xml_node rail : rails.children("rail")) {
                rails_.push(
                    std::make_shared<RailMap>(rail, where + " rail " + std::to_string(rails_.length())));
            }
            // A level needs a rail to play on; the level controller starts with rail 0's intro.
            if (rails_.empty()) throw LevelDataError(where + ": no \"rail\" element");
            return;
        }
    }
    throw LevelDataError("检查配置文件");
}

}  // namespace game
