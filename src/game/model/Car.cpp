#include "game/model/Car.hpp"

#include <cmath>

#include "runtime/base/Errors.hpp"

namespace game {

void Car::setDistance(double d) {
    if (!table_) throw rt::Error("addCar需要先调用");
    // An empty table only comes from a rail that was never sampled; it has no position to show.
    if (table_->empty()) throw rt::Error("addCar: the rail's path table is empty");
    if (std::isnan(d)) d = 0;
    const double last = static_cast<double>(table_->size() - 1);
    if (d <= 0) d = 0;
    if (d >= last) d = last;
    distance = d;
    const PathEntry& entry = (*table_)[static_cast<std::size_t>(std::floor(d + 0.5))];
    x = entry.x;
    y = entry.y;
    angle_ = entry.angle;
}

}  // namespace game
