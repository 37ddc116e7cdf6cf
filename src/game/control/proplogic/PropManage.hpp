#pragma once

#include <memory>
#include <string>

#include "framework/toolutil/ArrayList.hpp"
#include "game/control/ingamelogic/Group.hpp"
#include "game/control/interfaces/IPropManage.hpp"
#include "game/control/proplogic/BombManage.hpp"
#include "game/control/proplogic/DecreaseManage.hpp"
#include "game/control/proplogic/FruitManage.hpp"
#include "game/model/RailMap.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/events/EventDispatcher.hpp"
#include "runtime/time/Timer.hpp"

namespace game {

class RailManage;

/// The props of one rail: slow-down, bomb and fruit. A timer ticking every `PropTime` ms decides at
/// random whether a prop comes and which, more often early in the level and while the chain's head is
/// near the rail's start; it also pauses every tween while the game is paused and resumes them after.
/// The rail manager sends its clears of three or more through this object's dispatcher, where the bomb
/// hears them first and the slow-down second.
class PropManage final : public IPropManage {
  public:
    /// Builds the three managers and the dispatcher with their two clear listeners, and starts the timer.
    PropManage(const std::shared_ptr<RailManage>& railManage,
               std::shared_ptr<framework::ArrayList<GroupPtr>> groups, std::shared_ptr<RailMap> railMap,
               const std::shared_ptr<rt::DisplayObjectContainer>& mc);
    ~PropManage() override;

    /// The props of a rail manager's rail, on its view.
    [[nodiscard]] static std::shared_ptr<IPropManage> create(RailManage& railManage);

    bool dispatchEvent(rt::Event& event) override { return _eventDispatcher.dispatchEvent(event); }
    [[nodiscard]] bool hasEventListener(const std::string& type) const override {
        return _eventDispatcher.hasEventListener(type);
    }
    void removeEventListener(const std::string& type, const rt::Listener& listener,
                             bool useCapture = false) override {
        _eventDispatcher.removeEventListener(type, listener, useCapture);
    }
    void addEventListener(const std::string& type, const rt::Listener& listener, bool useCapture = false,
                          int priority = 0, bool useWeakReference = false) override {
        _eventDispatcher.addEventListener(type, listener, useCapture, priority, useWeakReference);
    }
    [[nodiscard]] bool willTrigger(const std::string& type) const override {
        return _eventDispatcher.willTrigger(type);
    }

    /// Detaches and stops the timer, removes the clear listeners and destroys the three managers.
    void destroy() override;
    /// The slow-down's, the bomb's and (while this rail has fruit) the fruit's frame.
    void run(const framework::ArrayList<BallPtr>& flyingBalls) override;

    /// One tick of the prop timer (public so that a test can tick it without waiting).
    void tick();

    [[nodiscard]] const std::shared_ptr<DecreaseManage>& decreaseManage() const { return _decreaseManage; }
    [[nodiscard]] const std::shared_ptr<BombManage>& bombManage() const { return _bombManage; }
    /// None once this rail's fruit is switched off.
    [[nodiscard]] const std::shared_ptr<FruitManage>& fruitManage() const { return _fruitManage; }
    [[nodiscard]] const rt::Timer* timer() const { return _timer.get(); }

    /// The chance factor p of a tick with the chain's head at `pos` of a rail of `length` samples, `t`
    /// seconds into the level; none when no prop may come (head within the first tenth, or t of 3 or less).
    [[nodiscard]] static std::optional<double> chanceFactor(double pos, double length, double t);

  private:
    std::shared_ptr<DecreaseManage> _decreaseManage;
    std::unique_ptr<rt::Timer> _timer;
    std::shared_ptr<BombManage> _bombManage;
    std::shared_ptr<FruitManage> _fruitManage;
    unsigned _totalDistance = 0;
    rt::EventDispatcher _eventDispatcher;
    std::shared_ptr<RailMap> _railMap;
    std::weak_ptr<rt::DisplayObjectContainer> _mc;
    std::weak_ptr<RailManage> _railManage;
    std::shared_ptr<framework::ArrayList<GroupPtr>> _groups;
    rt::Listener tick_;
    rt::Listener bombHandle_;
    rt::Listener decreaseHandle_;
    std::shared_ptr<PropManage*> self_;  // what the listeners reach this manager through while it lives
};

/// Lets every rail manager made from now on build its gap-shot detector and its props.
void installGapShotsAndProps();

}  // namespace game
