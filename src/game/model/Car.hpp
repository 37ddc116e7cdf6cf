#pragma once

#include <memory>

#include "framework/utils/math/mVector.hpp"
#include "game/model/PathTable.hpp"

namespace game {

class RailMap;

/// A cursor on one rail's path table: a rail position clamped to the table, with the point and heading
/// of the nearest entry. Every ball, probe and marker on a rail moves one. The cursor shares the table
/// with its rail and keeps it when the rail is destroyed.
class Car {
  public:
    /// Moves the cursor: `distance` becomes `d` clamped to 0 .. table length - 1 (a fraction stays;
    /// NaN counts as 0) and x, y and `angle` come from the entry at `distance` rounded to the nearest
    /// whole number, an exact half up. Raises "addCar需要先调用" when no table is attached yet.
    void setDistance(double d);

    [[nodiscard]] double angle() const { return angle_; }  ///< heading at the cursor, degrees
    /// A new vector of the cursor's point.
    [[nodiscard]] framework::mVector pos() const { return {x, y}; }
    /// A new cursor on the same table with the same distance, point and heading.
    [[nodiscard]] Car clone() const { return *this; }
    /// The table this cursor runs on; none until a rail attaches it.
    [[nodiscard]] const std::shared_ptr<const PathTable>& table() const { return table_; }

    double distance = 0;  ///< rail position in samples
    double x = 0;
    double y = 0;

  private:
    friend class RailMap;
    std::shared_ptr<const PathTable> table_;
    double angle_ = 0;
};

}  // namespace game
