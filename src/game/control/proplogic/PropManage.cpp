/*
 * Decides when a rail gets a prop and passes frames and clears on to the three prop managers. A
 * timer tick rolls the dice: slow-down and bomb are only armed there and act in the next run(),
 * while a fruit is placed at once. Clears arrive separately, through the event dispatcher.
 * Teardown cuts the timer and listeners off before the managers go.
 */
#include "game/control/proplogic/PropManage.hpp"

#include <algorithm>

#include "framework/toolutil/SoundsManager.hpp"
#include "game/control/TimerManage.hpp"
#include "game/control/gaplogic/GapThrough.hpp"
#include "game/control/ingamelogic/RailManage.hpp"
#include "game/control/proplogic/PropMark.hpp"
#include "game/evt/BombAndDecreaseEvent.hpp"
#include "game/main/Config.hpp"
#include "runtime/events/Event.hpp"
#include "runtime/tween/Tween.hpp"

namespace game {
namespace {

template <typename Manager>
rt::Listener forward(const std::shared_ptr<Manager>& manager, void (Manager::*handle)(rt::Event&)) {
    return rt::bindListener(manager, handle);
}

}  // namespace

// Members are initialised in the order the header declares them, not in the order of this list.
// That order matters: the rail map is measured before it is moved into _railMap, and _groups is
// moved only after two managers have taken their copies.
PropManage::PropManage(const std::shared_ptr<RailManage>& railManage,
                       std::shared_ptr<framework::ArrayList<GroupPtr>> groups,
                       std::shared_ptr<RailMap> railMap,
                       const std::shared_ptr<rt::DisplayObjectContainer>& mc)
    : _decreaseManage(std::make_shared<DecreaseManage>(railManage, groups, mc)),
      _timer(std::make_unique<rt::Timer>(Config::PropTime, 0)),
      _bombManage(std::make_shared<BombManage>(railManage, groups, mc)),
      _fruitManage(std::make_shared<FruitManage>(mc)),
      _totalDistance(railMap ? static_cast<unsigned>(railMap->mapDataArr().size()) : 0),
      _railMap(std::move(railMap)),
      _mc(mc),
      _railManage(railManage),
      _groups(std::move(groups)),
      self_(std::make_shared<PropManage*>(this)) {
    // The bomb acts before the slow-down on the same clear.
    bombHandle_ = forward(_bombManage, &BombManage::bombHandle);
    decreaseHandle_ = forward(_decreaseManage, &DecreaseManage::decreaseHandle);
    _eventDispatcher.addEventListener(BombAndDecreaseEvent::BombAndDecreaseEventName, bombHandle_, false, 1);
    _eventDispatcher.addEventListener(BombAndDecreaseEvent::BombAndDecreaseEventName, decreaseHandle_, false,
                                      0);

    // The listener reaches this object through a weak pointer to self_, so a tick that comes after
    // destroy() finds nothing and does nothing.
    tick_ = rt::Listener([self = std::weak_ptr<PropManage*>(self_)](rt::Event&) {
        if (auto manager = self.lock()) (*manager)->tick();
    });
    _timer->addEventListener(rt::TimerEvent::TIMER, tick_);
    _timer->start();
}

PropManage::~PropManage() {
    destroy();
}

// The rail manager must already be owned by a shared_ptr, or shared_from_this() throws.
std::shared_ptr<IPropManage> PropManage::create(RailManage& railManage) {
    return std::make_shared<PropManage>(railManage.shared_from_this(), railManage.groups(),
                                        railManage.railMap(), railManage.view());
}

std::optional<double> PropManage::chanceFactor(double pos, double length, double t) {
    if (pos <= length / 10 || t <= 3) return std::nullopt;
    pos = std::min(pos, 0.9 * length);
    t = std::min(t, 60.0);
    // For a rail of 1000 samples, pos 200 and t 10 give 100 * (0.004 + 0.02) = 2.4; pos 950 and t
    // 100 are capped at 900 and 60 and give about 0.42.
    return 100 * (0.8 / pos + 0.2 / t);
}

void PropManage::tick() {
    // The timer is not stopped by a pause: its ticks are what notice the end of the pause and
    // resume the tweens.
    if (Config::pauseState) {
        rt::Tween::pauseAll();
        return;
    }
    rt::Tween::resumeAll();
    if (!_groups || _groups->empty()) return;
    const GroupPtr& front = (*_groups)[_groups->length() - 1];
    if (!front || front->groupLength() == 0) return;
    const double pos = front->getBall(front->groupLength() - 1)->pos();
    const auto p = chanceFactor(pos, _totalDistance, TimerManage::instance().timeCount());
    if (!p) return;
    const double u1 = PropRandom::draw();
    const double u2 = PropRandom::draw();
    // The factor is not itself the probability. Up to 1 the chance is p / 2, so 0.42 gives 21
    // percent; above 1 it is 1 - 1 / (2p), so 2.4 gives about 79 percent.
    if (!(u1 < u2 * *p)) return;

    // Three draws in ten go to the slow-down, three to the bomb and four to the fruit. A prop
    // still closed at this gate is not drawn again: 0.2 at gate 4 ends the tick with nothing.
    const double r = PropRandom::draw();
    auto& sounds = framework::toolutil::SoundsManager::instance();
    if (r <= 0.3) {
        if (Config::CurrGateId < 5) return;
        _decreaseManage->bootState(true);
        sounds.playSound("sound_ballblink_sound", 1);
    } else if (r >= 0.7) {
        if (Config::CurrGateId < 3) return;
        _bombManage->bootState(true);
        sounds.playSound("sound_ballblink_sound", 1);
    } else {
        if (!_fruitManage) return;
        auto rail = _railManage.lock();
        if (rail && rail->numInitFirstBall() >= Config::Ball_TotalNum) {
            // The feed has ended: no more fruit on this rail in this level.
            auto fruit = std::move(_fruitManage);
            fruit->destroy();
        } else {
            _fruitManage->boot();
        }
    }
}

void PropManage::run(const framework::ArrayList<BallPtr>& flyingBalls) {
    if (_decreaseManage) _decreaseManage->run();
    if (_bombManage) _bombManage->run();
    if (!_fruitManage) return;
    // A hit takes the shot off the shooter's list, which is the one the rail manager hands in.
    auto rail = _railManage.lock();
    // The parameter is const but a hit must remove the shot, so the address is compared and the
    // rail's own mutable list is used. With a different list the fruit test is skipped.
    if (rail && rail->shootBallArr() && rail->shootBallArr().get() == &flyingBalls) {
        _fruitManage->run(*rail->shootBallArr());
    }
}

void PropManage::destroy() {
    if (!self_) return;
    // Doubles as the "already destroyed" flag, so the destructor may follow an explicit call.
    self_.reset();
    if (_timer) {
        // The timer goes first because tick() uses the slow-down and bomb managers without a null
        // test.
        _timer->removeEventListener(rt::TimerEvent::TIMER, tick_);
        _timer->stop();
    }
    _eventDispatcher.removeEventListener(BombAndDecreaseEvent::BombAndDecreaseEventName, bombHandle_);
    _eventDispatcher.removeEventListener(BombAndDecreaseEvent::BombAndDecreaseEventName, decreaseHandle_);
    if (auto bomb = std::move(_bombManage)) bomb->destroy();
    if (auto decrease = std::move(_decreaseManage)) decrease->destroy();
    if (auto fruit = std::move(_fruitManage)) fruit->destroy();
    _groups.reset();
    _railMap.reset();
    _mc.reset();
    _railManage.reset();
}

void installGapShotsAndProps() {
    RailManage::makeGapThrough = &GapThrough::create;
    RailManage::makePropManage = &PropManage::create;
}

}  // namespace game
