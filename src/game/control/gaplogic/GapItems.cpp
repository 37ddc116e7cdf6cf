/*
 * Builds and compares the records that gap detection passes along, from a gap to a shot heading
 * for it to a shot that went through. Balls are compared by identity, after locking the weak
 * pointers, so the null of a ball that is gone must be kept from matching another null.
 */
#include "game/control/gaplogic/GapItems.hpp"

#include <algorithm>

#include "game/model/Ball.hpp"

namespace game {
namespace {

template <typename T>
bool same(const std::weak_ptr<T>& a, const std::weak_ptr<T>& b) {
    auto x = a.lock();
    // Two expired pointers both lock to null; without the test of `x`, records whose balls are
    // gone would count as equal.
    return x && x == b.lock();
}

}  // namespace

bool GroupBetweenItem::equals(const GroupBetweenItem& other) const {
    return same(_prevGroupLast, other._prevGroupLast) && same(_nextGroupFirst, other._nextGroupFirst);
}

bool GapItem::equals(const GapItem& other) const {
    if (!same(_shootBall, other._shootBall)) return false;
    // If either side has no gap record, the two are equal only when both have none.
    if (!_groupBetweenItem || !other._groupBetweenItem) return _groupBetweenItem == other._groupBetweenItem;
    return _groupBetweenItem->equals(*other._groupBetweenItem);
}

// Both boundary balls are dereferenced to copy their cursors, so neither may be null; the shot is
// just stored.
SuccessItem::SuccessItem(const std::shared_ptr<Ball>& shootBall, const std::shared_ptr<Ball>& nextGroupFirst,
                         const std::shared_ptr<Ball>& prevGroupLast)
    : _prevGroupLastBall(prevGroupLast),
      _nextGroupFirstCar(nextGroupFirst->car.clone()),
      _prevGroupLastCar(prevGroupLast->car.clone()),
      _nextGroupFirstBall(nextGroupFirst),
      _shootBall(shootBall) {}

bool SuccessItem::contains(const Ball* ball) const {
    // A null argument would otherwise match any expired pointer.
    if (!ball) return false;
    return _shootBall.lock().get() == ball || _prevGroupLastBall.lock().get() == ball ||
           _nextGroupFirstBall.lock().get() == ball;
}

bool SuccessItem::containsBound(const framework::ArrayList<std::shared_ptr<Ball>>& balls) const {
    const auto prev = _prevGroupLastBall.lock();
    const auto next = _nextGroupFirstBall.lock();
    return std::any_of(balls.begin(), balls.end(),
                       [&](const std::shared_ptr<Ball>& b) { return b && (b == prev || b == next); });
}

bool SuccessItem::lost() const {
    return _shootBall.expired() || _prevGroupLastBall.expired() || _nextGroupFirstBall.expired();
}

}  // namespace game
