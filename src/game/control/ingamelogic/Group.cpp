/*
 * Moves a run of balls along a rail as one body: the difference between two stored positions is
 * its velocity, and each ball's place follows from its index. A hit in `hitTest` only queues an
 * insertion; `run` steps the queue, lands finished shots and then places the balls. A landing
 * raises the clear check at once, so `cutGroup` and `removeBallByIndex` can change the lists while
 * `run` is still looping. Merging and cutting carry pending insertions along with the balls they
 * aim at.
 */
#include "game/control/ingamelogic/Group.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/toolutil/SoundsManager.hpp"
#include "game/control/ScoreManage.hpp"
#include "game/main/Config.hpp"
#include "runtime/base/Errors.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/base/Random.hpp"
#include "runtime/base/TextForm.hpp"

namespace game {
namespace {

double spacing() {
    return 2 * Config::Ball_Radius;
}

// Squared: the hit test only compares distances.
double squaredDistance(double ax, double ay, double bx, double by) {
    return (ax - bx) * (ax - bx) + (ay - by) * (ay - by);
}

}  // namespace

Group::Group(double position, std::shared_ptr<RailMap> rail, unsigned railId)
    : _currPos(position), _prevPos(position), rail_(std::move(rail)), railId_(railId) {}

double Group::lastEntry() const {
    if (!rail_) return 0;
    return static_cast<double>(rail_->mapDataArr().size()) - 1;
}

void Group::push(const BallPtr& ball) {
    balls_.insert(ball, 0);
    _currPos -= spacing();
    _prevPos -= spacing();
    place(false);
}

// Changes the previous position, not the current one, so the impulse shows up in the next `run`
// and is scaled by friction with the rest of the velocity. Were FRICTION 0.5, a steady `go(2)`
// each frame would settle at 2 units a frame: (2 + 2) * 0.5.
void Group::go(double impulse) {
    _prevPos -= impulse;
}

void Group::run() {
    auto self = shared_from_this();  // a clear raised by a landing may drop this group from its rail
    const double displacement = (_currPos - _prevPos) * Config::FRICTION;
    _prevPos = _currPos;
    _currPos += displacement;

    // A landing's clear may cut this group or remove insertions; walk a copy and skip what left.
    const std::vector<InsertBallPtr> pending = insertBalls_.items();
    for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
        const InsertBallPtr& insert = *it;
        if (!insertBalls_.contains(insert)) continue;
        if (!insert->targetBall || insert->targetBall->destroyed() || !balls_.contains(insert->targetBall)) {
            insertBalls_.removeByItem(insert);
            if (insert->ball) insert->ball->destroy();
            continue;
        }
        if (rail_) insert->run(*rail_);
        if (insert->insertStep == 0) land(insert);
    }
    // Placement comes after the landings, so a landed shot counts by its index and no longer by
    // its push. The seven pushes of 2R/7 add up to the 2R that the new index gives, so the balls
    // ahead do not jump.
    place(true);
}

void Group::land(const InsertBallPtr& insert) {
    const BallPtr shot = insert->ball;
    const int index = balls_.indexOf(insert->targetBall);
    insertBalls_.removeByItem(insert);
    if (!shot || index < 0) {
        if (shot) shot->destroy();
        return;
    }
    if (rail_) rail_->addCar(shot->car);
    int at = index;
    if (insert->isLastBall) {
        at = index + 1;
    } else if (index == 0) {
        // The shot becomes ball 0, so the origin moves back one slot and the old rear ball, now
        // ball 1, keeps its place; moving both positions alike leaves the velocity as it was.
        rt::logRaw("temp.pos = 0");
        rt::logRaw("_currPos = " + rt::textOf(_currPos));
        _currPos -= spacing();
        _prevPos -= spacing();
        rt::logRaw("_currPos = " + rt::textOf(_currPos));
    }
    balls_.insert(shot, at);
    shot->id = static_cast<unsigned>(at);
    shot->setPos(_currPos + at * spacing());
    // Sent last: the clear check looks the shot up in `balls_` and reads ball positions, and it
    // may cut this group before returning.
    shot->dispacther(shared_from_this(), railId_);
}

void Group::place(bool report) {
    // Shots sliding in before a ball push it and every ball ahead of it forward.
    struct Push {
        int from;
        double value;
    };
    std::vector<Push> pushes;
    for (const InsertBallPtr& insert : insertBalls_) {
        if (insert->isLastBall || !insert->targetBall) continue;
        const int k = balls_.indexOf(insert->targetBall);
        // A target at index 0 gets no push: that shot extends the group backwards, and `land`
        // moves the origin instead. Pushes add up, so with targets 2 and 5 ball 6 receives both
        // values and ball 3 only the first.
        if (k > 0) pushes.push_back({k, insert->insertValue});
    }
    const double last = lastEntry();
    const std::vector<BallPtr> snapshot = balls_.items();
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        const BallPtr& ball = snapshot[i];
        ball->id = static_cast<unsigned>(i);
        double position = _currPos + static_cast<double>(i) * spacing();
        for (const Push& p : pushes)
            if (p.from <= static_cast<int>(i)) position += p.value;
        if (!ball->car.table()) continue;
        ball->setPos(position);
        if (report && ball->car.distance >= last) ball->dispatchGameOver(railId_);
    }
}

bool Group::hitTest(const BallPtr& flyingBall) {
    if (!flyingBall || !rail_) return false;
    const double R = Config::Ball_Radius;
    const double px = flyingBall->x();
    const double py = flyingBall->y();
    const int n = balls_.length();
    for (int i = 0; i < n; ++i) {
        const BallPtr& ball = balls_[i];
        // In range means centres closer than 2.5R, since 2.5 squared is 6.25. The negated test
        // also passes over a NaN distance.
        if (!(squaredDistance(ball->car.x, ball->car.y, px, py) < 6.25 * R * R)) continue;
        Car behind = ball->car.clone();
        behind.setDistance(ball->car.distance - R);
        Car ahead = ball->car.clone();
        ahead.setDistance(ball->car.distance + R);
        const bool goesBehind =
            squaredDistance(behind.x, behind.y, px, py) <= squaredDistance(ahead.x, ahead.y, px, py);
        InsertBallPtr insert;
        // The shot goes to whichever side's probe point, R behind or ahead along the rail, is
        // nearer; a tie goes behind. Ahead of ball i is recorded as behind ball i + 1, so only the
        // front ball yields an end insertion.
        if (goesBehind || i + 1 < n) {
            const BallPtr& candidate = goesBehind ? ball : balls_[i + 1];
            if (rail_->isInner(candidate->car)) continue;
            insert = std::make_shared<InsertBall>(groupId_, candidate, flyingBall, false);
        } else {
            if (rail_->isInner(ball->car)) continue;
            insert = std::make_shared<InsertBall>(groupId_, ball, flyingBall, true);
        }
        insertBalls_.push(insert);
        return true;
    }
    return false;
}

double Group::checkGroupDistance(const Group& rearGroup) const {
    if (balls_.empty() || rearGroup.balls_.empty()) return 5 * Config::Ball_Radius;
    return balls_[0]->pos() - rearGroup.balls_[rearGroup.balls_.length() - 1]->pos();
}

void Group::checkInsertBallCross(Group& frontGroup) {
    if (balls_.empty() || frontGroup.balls_.empty()) return;
    const double frontRear = frontGroup.balls_[0]->pos();
    const double gap = frontRear - balls_[balls_.length() - 1]->pos();
    // An end shot needs 2R from the ball behind it and 2R from the one ahead, so a wider gap has
    // room. Below that, a tenth of the missing distance is added for each such shot: with d = R
    // the front group gets R/10.
    if (gap > 4 * Config::Ball_Radius) return;
    const std::vector<InsertBallPtr> pending = insertBalls_.items();
    for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
        if (!(*it)->isLastBall) continue;
        const auto aim = (*it)->targetPos();
        if (!aim) break;
        const double d = frontRear - aim->distance;
        frontGroup.go((spacing() - d) / 10);
    }
}

BallPtr Group::combineGroup(Group& frontGroup) {
    BallPtr first = frontGroup.getBall(0);
    for (const BallPtr& ball : frontGroup.balls_) balls_.push(ball);
    for (const InsertBallPtr& insert : frontGroup.insertBalls_) insertBalls_.push(insert);
    frontGroup.balls_.clear();
    frontGroup.insertBalls_.clear();
    // Only the new front ball can keep an end insertion; one aimed at the old front now takes that
    // ball's index when it lands, which puts it behind that ball.
    const BallPtr front = balls_.empty() ? nullptr : balls_[balls_.length() - 1];
    for (const InsertBallPtr& insert : insertBalls_)
        if (insert->targetBall != front) insert->isLastBall = false;
    for (int i = 0; i < balls_.length(); ++i) balls_[i]->id = static_cast<unsigned>(i);
    return first;
}

std::shared_ptr<Group> Group::cutGroup(double position, int index) {
    auto part = std::make_shared<Group>(position, rail_, railId_);
    if (index < 0) index = 0;
    if (index < balls_.length()) {
        const std::vector<BallPtr>& all = balls_.items();
        std::vector<BallPtr> kept(all.begin(), all.begin() + index);
        part->balls_ = framework::ArrayList<BallPtr>(std::vector<BallPtr>(all.begin() + index, all.end()));
        balls_ = framework::ArrayList<BallPtr>(std::move(kept));
    }
    const std::vector<InsertBallPtr> pending = insertBalls_.items();
    for (const InsertBallPtr& insert : pending) {
        if (part->balls_.contains(insert->targetBall)) {
            part->insertBalls_.push(insert);
            insertBalls_.removeByItem(insert);
        }
    }
    return part;
}

// The origin is not adjusted, so balls ahead of `index` would slip back by 2R at the next
// placement; `RailManage::clearBall` cuts them off first. Pending shots also enter `removedList`,
// so three balls with one shot aimed at them count as four.
void Group::removeBallByIndex(int index, framework::ArrayList<BallPtr>& removedList) {
    if (index < 0 || index >= balls_.length()) return;
    const BallPtr ball = balls_[index];
    balls_.removeByIndex(index);
    removedList.push(ball);
    IScoreManage& score = ScoreManage::instance();
    score.plusCommon();
    const std::vector<InsertBallPtr> pending = insertBalls_.items();
    for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
        const InsertBallPtr& insert = *it;
        if (insert->targetBall != ball) continue;
        insertBalls_.removeByItem(insert);
        if (!insert->ball) continue;
        removedList.push(insert->ball);
        score.plusCommon();
        insert->ball->explode();
    }
    ball->explode();
    // Which of the two pops plays is cosmetic: it must not shift the colours of the balls to come.
    const bool first = rt::random(rt::RandomStream::Cosmetic) < 0.5;
    framework::toolutil::SoundsManager::instance().playSound(first ? "sound_ballclear1" : "sound_ballclear2",
                                                             1);
}

void Group::destroyBall(const BallPtr& ball) {
    if (balls_.removeByItem(ball)) ball->destroy();
}

int Group::getIndex(const BallPtr& ball) const {
    const int index = balls_.indexOf(ball);
    if (index < 0) throw rt::Error("该组中不存在这个球");
    return index;
}

void Group::groupId(unsigned id) {
    groupId_ = id;
    for (const InsertBallPtr& insert : insertBalls_) insert->targetGroupId = id;
}

// A second call finds both lists empty and changes nothing, which `RailManage::destroy` needs for
// a group it holds in two lists.
void Group::destroy() {
    const std::vector<BallPtr> balls = balls_.items();
    for (auto it = balls.rbegin(); it != balls.rend(); ++it) (*it)->destroy();
    balls_.clear();
    const std::vector<InsertBallPtr> pending = insertBalls_.items();
    for (const InsertBallPtr& insert : pending) insert->destroy();
    insertBalls_.clear();
    rail_.reset();
}

}  // namespace game
