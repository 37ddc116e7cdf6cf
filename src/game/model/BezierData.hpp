#pragma once

#include <memory>

#include "framework/toolutil/ArrayList.hpp"
#include "game/model/RailMap.hpp"

namespace game {

/// The rails of one level, in rail-id order.
using RailList = framework::ArrayList<std::shared_ptr<RailMap>>;

/// Builds the rails of a gate and level from the rail file (`XMLRailData` of `Config`). Used by
/// `MapData` only. Its rail list is one object for the whole run, emptied and refilled by each load.
class BezierData {
  public:
    /// Records the ids, destroys the rails of the previous load (last to first), builds one `RailMap`
    /// per "rail" of the first "rails" element of the first matching level and returns the singleton.
    /// Gates match by "gate-id" and levels by "id", compared as numbers; a gate id written twice is
    /// searched in both places. No such level raises "检查配置文件"; a level without "rails" or
    /// without a "rail" in it, or a file without gates, raises a `LevelDataError` saying so.
    static BezierData& getInstace(int gateId, int levelId);

    [[nodiscard]] RailList& currLevelRails() { return rails_; }
    [[nodiscard]] int gateId() const { return gateId_; }
    [[nodiscard]] int levelId() const { return levelId_; }

  private:
    friend class MapData;
    BezierData() = default;
    [[nodiscard]] static BezierData& single();
    void load(int gateId, int levelId);

    int gateId_ = 0;
    int levelId_ = 0;
    RailList rails_;
};

}  // namespace game
