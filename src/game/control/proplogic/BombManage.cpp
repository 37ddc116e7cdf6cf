#include "game/control/proplogic/BombManage.hpp"

#include <vector>

#include "framework/toolutil/SoundsManager.hpp"
#include "framework/utils/Attach.hpp"
#include "game/control/ingamelogic/RailManage.hpp"
#include "game/evt/BombAndDecreaseEvent.hpp"
#include "game/main/Config.hpp"
#include "game/view/movieffect/CharMovie.hpp"
#include "runtime/tween/Tween.hpp"

namespace game {

BombManage::BombManage(std::weak_ptr<RailManage> railManage,
                       std::shared_ptr<framework::ArrayList<GroupPtr>> groups,
                       std::weak_ptr<rt::DisplayObjectContainer> mc)
    : _mc(std::move(mc)), _railManage(std::move(railManage)), _groups(std::move(groups)) {}

void BombManage::destroy() {
    rt::Tween::killAll(true);
    if (_tweenSequence) {
        auto mark = std::move(mark_);
        auto sequence = std::move(_tweenSequence);
        if (mark) mark->finish();
        sequence->clear();
        sequence->kill();
    }
    _groups.reset();
}

void BombManage::run() {
    if (!_bootState) return;
    _bootState = false;
    if (!_groups) return;
    if (BallPtr ball = pickMarkBall(*_groups)) mark(ball);
}

void BombManage::mark(const BallPtr& ball) {
    auto next = PropMark::start(ball, 21, 41, Config::BombLiveTime, Ball::Bomb_State);
    // One bomb a rail: the earlier one's ball starts back to normal now.
    if (_tweenSequence) {
        auto earlier = std::move(mark_);
        auto sequence = std::move(_tweenSequence);
        if (earlier) earlier->finish();
        sequence->clear();
        sequence->kill();
    }
    mark_ = next;
    _tweenSequence = next->sequence();
}

void BombManage::bombHandle(rt::Event& event) {
    auto* clear = dynamic_cast<BombAndDecreaseEvent*>(&event);
    auto rail = _railManage.lock();
    if (!clear || !rail || !_groups) return;
    BallPtr bomb;
    for (const BallPtr& ball : clear->explodeBalls()) {
        if (ball && ball->state() == Ball::Bomb_State) {
            bomb = ball;
            break;
        }
    }
    if (!bomb) return;

    const framework::mVector at = bomb->getXY();
    const double reach = 3 * 2 * Config::Ball_Radius;
    // From the front group and its front ball down, so that the parts a removal splits off (inserted
    // ahead of the current group) and the groups it empties do not disturb the walk. A removal can set
    // off another clear inside this one, so every index is checked against the lists as they are now.
    const auto groups = _groups;
    for (int g = groups->length() - 1; g >= 0; --g) {
        if (g >= groups->length()) continue;
        const GroupPtr group = (*groups)[g];
        for (int b = group->groupLength() - 1; b >= 0; --b) {
            if (b >= group->groupLength() || groups->indexOf(group) < 0) continue;
            const BallPtr ball = group->getBall(b);
            if (ball && ball->getXY().distance(at) < reach) rail->clearBall(b, 1, group);
        }
    }

    if (auto mc = _mc.lock()) {
        auto blast = framework::Attach::getClip("Bomb");
        const rt::Point there = bomb->ballMc->parent()
                                    ? mc->globalToLocal(bomb->ballMc->parent()->localToGlobal({at.x, at.y}))
                                    : rt::Point{at.x, at.y};
        blast->setX(there.x);
        blast->setY(there.y);
        CharMovie::play(mc, blast);
    }
    framework::toolutil::SoundsManager::instance().playSound("sound_bomb_sound", 1);
}

}  // namespace game
