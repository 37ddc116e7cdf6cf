#pragma once

#include <memory>

#include "framework/toolutil/ArrayList.hpp"
#include "framework/utils/math/mVector.hpp"
#include "game/model/Car.hpp"

namespace game {

class Ball;

/// One gap of this frame between two consecutive groups of a rail: the front ball of the group behind
/// (`prevGroupLast`), the rear ball of the group ahead (`nextGroupFirst`) and the chord from `v1` to
/// `v2` across the room between their facing surfaces. Balls are held weakly: a record never keeps a
/// ball alive, and one whose ball is gone matches nothing.
class GroupBetweenItem {
  public:
    GroupBetweenItem(const std::shared_ptr<Ball>& prevGroupLast, const std::shared_ptr<Ball>& nextGroupFirst,
                     framework::mVector v1, framework::mVector v2)
        : _prevGroupLast(prevGroupLast), _nextGroupFirst(nextGroupFirst), _v1(v1), _v2(v2) {}

    [[nodiscard]] std::shared_ptr<Ball> prevGroupLast() const { return _prevGroupLast.lock(); }
    void prevGroupLast(const std::shared_ptr<Ball>& ball) { _prevGroupLast = ball; }
    [[nodiscard]] std::shared_ptr<Ball> nextGroupFirst() const { return _nextGroupFirst.lock(); }
    void nextGroupFirst(const std::shared_ptr<Ball>& ball) { _nextGroupFirst = ball; }
    [[nodiscard]] const framework::mVector& v1() const { return _v1; }
    void v1(const framework::mVector& v) { _v1 = v; }
    [[nodiscard]] const framework::mVector& v2() const { return _v2; }
    void v2(const framework::mVector& v) { _v2 = v; }

    /// Whether both boundary balls are the very same (living) balls as the other record's.
    [[nodiscard]] bool equals(const GroupBetweenItem& other) const;

  private:
    std::weak_ptr<Ball> _prevGroupLast;
    std::weak_ptr<Ball> _nextGroupFirst;
    framework::mVector _v1;
    framework::mVector _v2;
};

/// A flying shot heading into a gap, with the gap record of the frame in which it was seen.
class GapItem {
  public:
    GapItem(const std::shared_ptr<Ball>& shootBall, std::shared_ptr<GroupBetweenItem> groupBetweenItem)
        : _shootBall(shootBall), _groupBetweenItem(std::move(groupBetweenItem)) {}

    [[nodiscard]] std::shared_ptr<Ball> shootBall() const { return _shootBall.lock(); }
    void shootBall(const std::shared_ptr<Ball>& ball) { _shootBall = ball; }
    [[nodiscard]] bool state() const { return _state; }
    void state(bool passed) { _state = passed; }
    [[nodiscard]] const std::shared_ptr<GroupBetweenItem>& groupBetweenItem() const {
        return _groupBetweenItem;
    }
    void groupBetweenItem(std::shared_ptr<GroupBetweenItem> item) { _groupBetweenItem = std::move(item); }

    /// The same shot and equal gap records.
    [[nodiscard]] bool equals(const GapItem& other) const;

  private:
    std::weak_ptr<Ball> _shootBall;
    bool _state = false;  // the shot has passed
    std::shared_ptr<GroupBetweenItem> _groupBetweenItem;
};

/// A shot that has passed through a gap: the two boundary balls and copies of their rail cursors taken
/// at that moment, which is what the bonus is measured on however the gap changes afterwards.
class SuccessItem {
  public:
    /// The balls must be alive; the cursors are copied now.
    SuccessItem(const std::shared_ptr<Ball>& shootBall, const std::shared_ptr<Ball>& nextGroupFirst,
                const std::shared_ptr<Ball>& prevGroupLast);

    [[nodiscard]] std::shared_ptr<Ball> prevGroupLastBall() const { return _prevGroupLastBall.lock(); }
    [[nodiscard]] const Car& nextGroupFirstCar() const { return _nextGroupFirstCar; }
    [[nodiscard]] const Car& prevGroupLastCar() const { return _prevGroupLastCar; }
    [[nodiscard]] std::shared_ptr<Ball> nextGroupFirstBall() const { return _nextGroupFirstBall.lock(); }
    [[nodiscard]] std::shared_ptr<Ball> shootBall() const { return _shootBall.lock(); }

    /// Whether `ball` is the shot or either boundary ball.
    [[nodiscard]] bool contains(const Ball* ball) const;
    /// Whether either boundary ball is in the list.
    [[nodiscard]] bool containsBound(const framework::ArrayList<std::shared_ptr<Ball>>& balls) const;
    /// Whether the shot or a boundary ball no longer exists.
    [[nodiscard]] bool lost() const;

  private:
    std::weak_ptr<Ball> _prevGroupLastBall;
    Car _nextGroupFirstCar;
    Car _prevGroupLastCar;
    std::weak_ptr<Ball> _nextGroupFirstBall;
    std::weak_ptr<Ball> _shootBall;
};

}  // namespace game
