#pragma once

#include "game/model/BezierData.hpp"
#include "game/view/railmap/Bezier2.hpp"

namespace game {

/// The current level's rails, sampled, and the gate and level queries over the rail file.
class MapData {
  public:
    [[nodiscard]] static MapData& instance();

    /// Loads the rails of `CurrGateId` and `CurrLevelId` of `Config` and fills each rail's path table
    /// with samples one unit of arc apart (the first begin point of a rail is not in its table; the
    /// last end point is its last entry). A rail whose table would hold fewer than 2 entries raises a
    /// `LevelDataError`.
    void updateMapData();

    /// The current level's rails; the same list object across loads.
    [[nodiscard]] RailList& currLevelRails() { return BezierData::single().currLevelRails(); }

    /// "gate-id" of the first and of the last gate element.
    [[nodiscard]] static int firstGateId();
    [[nodiscard]] static int lastGateId();
    /// "id" of the first and of the last level of the first gate whose "gate-id" equals `CurrGateId`.
    /// Without such a gate: a `LevelDataError` "配置文件找不到,currGateId= " whose `errorID` is the gate.
    [[nodiscard]] static int firstLevelIdInCurrGate();
    [[nodiscard]] static int lastLevelIdInCurrGate();

    static constexpr double kStepLength = 1;  ///< playfield units between samples

  private:
    MapData() = default;
    Bezier2 bezier_;
};

}  // namespace game
