/*
 * Samples the current level's curves into path tables and answers which gates and levels the rail
 * file holds. `updateMapData` has `BezierData` rebuild the rails first, then runs every segment
 * through one reused `Bezier2` and appends the points to the rail's own table. The id queries read
 * the document afresh on each call and leave the loaded rails alone, so they need only `Config`,
 * not a loaded level.
 */
#include "game/model/MapData.hpp"

#include <string>

#include "game/main/Config.hpp"
#include "game/model/LevelDataError.hpp"
#include "game/model/LevelIds.hpp"

namespace game {
namespace {

constexpr std::string_view kFile = "rail file";

// Returns the root, not a gate. The check promises callers at least one "gate" child, so the first
// and last gate are never null nodes.
pugi::xml_node gates() {
    pugi::xml_node root = Config::XMLRailData.document_element();
    if (!root.child("gate")) throw LevelDataError("the rail file has no \"gate\" element");
    return root;
}

pugi::xml_node currentGate() {
    for (pugi::xml_node gate : gates().children("gate")) {
        // The first gate with the id decides: if it has no level, the search ends in an error even
        // when a later gate repeats the id.
        if (idOf(gate, "gate-id", kFile) == Config::CurrGateId) {
            if (!gate.child("level")) {
                throw LevelDataError("rail file, gate " + std::to_string(Config::CurrGateId) +
                                     ": no \"level\" element");
            }
            return gate;
        }
    }
    throw LevelDataError("配置文件找不到,currGateId= ", Config::CurrGateId);
}

}  // namespace

MapData& MapData::instance() {
    static MapData data;
    return data;
}

void MapData::updateMapData() {
    RailList& rails = BezierData::getInstace(Config::CurrGateId, Config::CurrLevelId).currLevelRails();
    for (int r = 0; r < rails.length(); ++r) {
        RailMap& rail = *rails[r];
        // Samples are appended, so the table must start empty; it does, because the load above has
        // just built each rail anew.
        PathTable& table = rail.table();
        for (unsigned i = 0; i < rail.numPoints(); ++i) {
            const unsigned n = bezier_.init(rail.beginPoints()[i], rail.controlPoints()[i],
                                            rail.endPoints()[i], kStepLength);
            // Starts at 1 because point 0 is the segment's begin, which repeats the previous end
            // where segments join. Segments of 10 and 5 steps give 15 entries.
            for (unsigned k = 1; k <= n; ++k) table.push_back(*bezier_.getAnchorPoint(static_cast<int>(k)));
        }
        // A rail without any points also ends here, with 0 samples, since the loop above never ran
        // for it.
        if (table.size() < 2) {
            throw LevelDataError("rail file, gate " + std::to_string(Config::CurrGateId) + " level " +
                                 std::to_string(Config::CurrLevelId) + " rail " + std::to_string(r) +
                                 ": the rail is " + std::to_string(table.size()) +
                                 " samples long; it needs at least 2");
        }
    }
}

int MapData::firstGateId() {
    return wholeIdOf(gates().child("gate"), "gate-id", kFile);
}

int MapData::lastGateId() {
    pugi::xml_node last;
    // File order decides, not the size of the id: gates written as 3, 1, 2 give 2.
    for (pugi::xml_node gate : gates().children("gate")) last = gate;
    return wholeIdOf(last, "gate-id", kFile);
}

int MapData::firstLevelIdInCurrGate() {
    return wholeIdOf(currentGate().child("level"), "id", kFile);
}

int MapData::lastLevelIdInCurrGate() {
    pugi::xml_node last;
    for (pugi::xml_node level : currentGate().children("level")) last = level;
    return wholeIdOf(last, "id", kFile);
}

}  // namespace game
