#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "game/model/Car.hpp"
#include "game/model/PathTable.hpp"
#include "runtime/display/Geometry.hpp"

namespace rt {
class Sprite;
}

namespace game {

/// One rail of the current level: its quadratic segments (begin, control and end point i make segment
/// i), its tunnel stretches and its path table. Rails are numbered from 0 in file order; that number is
/// the rail id of the chain simulation.
class RailMap {
  public:
    /// A stretch of rail positions, begin to end inclusive, kept as written and read as numbers at
    /// each test.
    struct Tunnel {
        std::string begin;
        std::string end;
    };

    /// Builds the rail from a "rail" element: the first "begin-points", "control-points" and
    /// "end-points" children and the "tunel-postion" attribute. Lists of different lengths log their
    /// counts and raise "配置文件中,begin-points、control-points、end-points长度不一致!"; a missing list
    /// or a point that is not two numbers raises a `LevelDataError` that starts with `where`. The path
    /// table starts empty; `MapData` fills it.
    explicit RailMap(const pugi::xml_node& rail, std::string_view where = "rail");

    /// A rail given straight by its path table (tests and tools that need no file).
    RailMap(PathTable table, std::vector<Tunnel> tunnels);

    [[nodiscard]] unsigned numPoints() const { return static_cast<unsigned>(beginPoints_.size()); }
    [[nodiscard]] const std::vector<rt::Point>& beginPoints() const { return beginPoints_; }
    [[nodiscard]] const std::vector<rt::Point>& controlPoints() const { return controlPoints_; }
    [[nodiscard]] const std::vector<rt::Point>& endPoints() const { return endPoints_; }
    [[nodiscard]] const std::vector<Tunnel>& tunnelPosition() const { return tunnelPosition_; }
    /// The path table; empty once the rail is destroyed.
    [[nodiscard]] const PathTable& mapDataArr() const;
    /// The table as the rail shares it with its cursors; none once the rail is destroyed.
    [[nodiscard]] std::shared_ptr<const PathTable> sharedTable() const { return table_; }

    /// Attaches this rail's path table to the cursor.
    void addCar(Car& car) const { car.table_ = table_; }
    /// Whether the cursor's distance lies in a tunnel stretch. A stretch without a bar, or with a part
    /// that is not a number, never matches.
    [[nodiscard]] bool isInner(const Car& car) const;
    /// Draws the rail's curves, 1 unit wide in 0xFFFF00, into the sprite's drawing.
    void paint(rt::Sprite& container) const;
    /// Drops the table, the point lists and the tunnel stretches; attached cursors keep the table.
    void destroy();

  private:
    friend class MapData;
    [[nodiscard]] PathTable& table() { return *table_; }

    std::vector<rt::Point> beginPoints_;
    std::vector<rt::Point> controlPoints_;
    std::vector<rt::Point> endPoints_;
    std::vector<Tunnel> tunnelPosition_;
    std::shared_ptr<PathTable> table_ = std::make_shared<PathTable>();
};

}  // namespace game
