/*
 * Moves the ball chain of one rail through a frame and handles its matches and level end. Groups
 * are listed rear to front, and ball 0 of a group is its rear ball, so neighbours in a list are
 * neighbours on the rail. Each frame feeds, drives, takes in shots, merges, moves and rolls back,
 * in that order, then hands over to the optional collaborators. A Check_Clear event can come in
 * the middle of these steps; it ends in clearBall, which may add or drop groups, so several loops
 * walk copies or look up indices again.
 */
#include "game/control/ingamelogic/RailManage.hpp"

#include <algorithm>

#include "framework/toolutil/EventManager.hpp"
#include "framework/toolutil/SoundsManager.hpp"
#include "framework/utils/Attach.hpp"
#include "game/control/ScoreManage.hpp"
#include "game/control/interfaces/ISavedProgress.hpp"
#include "game/evt/BombAndDecreaseEvent.hpp"
#include "game/evt/GroupBallEvent.hpp"
#include "game/evt/LabelEvent.hpp"
#include "game/main/Config.hpp"
#include "game/model/BallFactory.hpp"
#include "game/model/SpeedMotor.hpp"
#include "game/utils/AchiState.hpp"
#include "game/view/level/ShooterDevice.hpp"
#include "game/view/movieffect/CharMovie.hpp"
#include "game/view/movieffect/Playfield.hpp"
#include "portal/corvelSystemTool/Award_HighScore.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/sound/Sound.hpp"

namespace game {
namespace {

double spacing() {
    return 2 * Config::Ball_Radius;
}

void play(const char* name, int loops = 0) {
    framework::toolutil::SoundsManager::instance().playSound(name, 1, loops);
}

// An empty group is asked for index -1, so combineGroup and runAttract test the result for null,
// while clearBall calls this only for a group that still has balls.
BallPtr frontBall(const Group& group) {
    return group.getBall(group.groupLength() - 1);
}

/// Whether the saved progress stands at level 3 of gate 1, 3, 5 or 7.
bool savedAtThirdLevelOfOddGate() {
    const ISavedProgress* record = ISavedProgress::current();
    if (!record) return false;
    const unsigned gate = record->currGateId();
    return record->currLevelId() == 3 && (gate == 1 || gate == 3 || gate == 5 || gate == 7);
}

void submitAward(const char* id) {
    rt::logRaw(std::string("Award_HighScore.submitAchievement(\"") + id + "\")");
    portal::Award_HighScore::instance().submitAchievement(id);
}

}  // namespace

RailManage::RailManage(std::shared_ptr<rt::DisplayObjectContainer> view, std::shared_ptr<RailMap> railMap,
                       unsigned railId)
    : _railId(railId), _railMap(std::move(railMap)), _mc(view) {
    // The list is shared with the shooter, not copied: later shots show up here by themselves, and
    // a shot removed in hitTest is gone for the shooter too. The first shooter child found is
    // used.
    if (view) {
        for (const auto& child : view->children()) {
            if (auto shooter = std::dynamic_pointer_cast<ShooterDevice>(child)) {
                _shootBallArr = shooter->ballShootedList();
                break;
            }
        }
    }
    if (!_shootBallArr) _shootBallArr = std::make_shared<BallList>();
}

RailManage::~RailManage() = default;

std::shared_ptr<RailManage> RailManage::create(std::shared_ptr<rt::DisplayObjectContainer> view,
                                               std::shared_ptr<RailMap> railMap, unsigned railId) {
    // initData cannot be called from the constructor, because weak_from_this gives a usable
    // pointer only once a shared_ptr owns the object.
    auto manager = std::make_shared<RailManage>(std::move(view), std::move(railMap), railId);
    manager->initData();
    return manager;
}

void RailManage::initData() {
    // The factories receive a manager still being set up: the tunnel factory sees an empty group
    // list, the other two already find the first group.
    if (makeTunnelBall) _tunnelBall = makeTunnelBall(*this);
    _groups->push(std::make_shared<Group>(0, _railMap, _railId));
    if (makeGapThrough) _gapThrough = makeGapThrough(*this);
    if (makePropManage) _propManage = makePropManage(*this);
    // The listener is stored in this object, so a strong pointer in its capture would keep the
    // manager alive for ever.
    std::weak_ptr<RailManage> weak = weak_from_this();
    checkClearListener_ = rt::Listener([weak](rt::Event& e) {
        if (auto self = weak.lock()) self->checkClear(e);
    });
    if (auto view = _mc.lock())
        framework::EventManager::addEventListener(view.get(), GroupBallEvent::Check_Clear,
                                                  checkClearListener_, true);
}

double RailManage::lastEntry() const {
    // The cast comes before the subtraction, so an empty map gives -1 instead of a wrapped
    // unsigned number; 500 samples give 499.
    return _railMap ? static_cast<double>(_railMap->mapDataArr().size()) - 1 : 0;
}

void RailManage::run() {
    if (destroyed_) return;
    // An empty chain alone does not stop the frame: while balls are left to feed, checklastBall
    // starts a new group.
    if (_groups->empty() && _numInitFirstBall >= Config::Ball_TotalNum) return;
    // Keeps the manager alive to the end of the frame, even if an event handler drops the last
    // outside owner.
    auto self = shared_from_this();
    checklastBall();
    runLastGroup();
    hitTest();
    combineGroup();
    runGroup();
    runAttract();
    if (_gapThrough) _gapThrough->run(*_shootBallArr);
    if (_tunnelBall) _tunnelBall->run();
    if (_propManage) _propManage->run(*_shootBallArr);
}

void RailManage::checklastBall() {
    if (_numInitFirstBall >= Config::Ball_TotalNum) return;
    const double R = Config::Ball_Radius;
    if (_groups->empty()) {
        _groups->insert(std::make_shared<Group>(0, _railMap, _railId), 0);
    } else {
        // A new rear group starts once the last ball is more than 4R along: with R = 10, at 41 but
        // not at 40. An empty rear group has no ball 0, so a second empty one is never put behind
        // it.
        const BallPtr rearBall = (*_groups)[0]->getBall(0);
        if (rearBall && rearBall->pos() - 4 * R > 0)
            _groups->insert(std::make_shared<Group>(0, _railMap, _railId), 0);
    }
    const GroupPtr rear = (*_groups)[0];
    if (rear->groupLength() == 0) {
        feedBall(rear);
        return;
    }
    // In the rush one ball is fed each frame, wherever the rear ball stands. Afterwards the rear
    // ball must first have moved D from the start, 20 for R = 10.
    if (_numInitFirstBall < Config::Ball_RushRollNum) {
        feedBall(rear);
        return;
    }
    if (rear->getBall(0)->pos() - spacing() >= 0) feedBall(rear);
}

void RailManage::feedBall(const GroupPtr& rear) {
    ++_numInitFirstBall;
    BallPtr ball = BallFactory::instance().getBall(_mc.lock(), _railId);
    _railMap->addCar(ball->car);
    rear->push(ball);
}

void RailManage::runLastGroup() {
    if (_groups->empty()) return;
    // The count already includes this frame's ball. With a rush number of 30, the frame that feeds
    // ball 30 is the first one driven at normal speed.
    if (_numInitFirstBall < Config::Ball_RushRollNum) {
        if (_rushSoundPending) {
            _rushSoundPending = false;
            play("sound_hushin");
            if (savedAtThirdLevelOfOddGate()) play("sound_hushin");
        }
        (*_groups)[0]->go(Config::RushSpeed);
        // Unlike the pending flag above, which belongs to one rail, this flag is static, so the
        // sound starts once however many rails are rushing.
        if (!_soundFlag1) {
            _soundFlag1 = true;
            play("sound_ballfast_sound");
        }
    } else if (!_needSpeed) {
        (*_groups)[0]->go(SpeedMotor::instance().configMoveSpeed());
        if (!_soundFlag2) {
            _soundFlag2 = true;
            play("sound_ballslow_sound", rt::Sound::kLoopForever);
        }
    } else {
        (*_groups)[_groups->length() - 1]->go(SpeedMotor::instance().configMoveSpeed());
    }
}

void RailManage::hitTest() {
    // Tests the last listed shot first and, for each shot, the front group first. At most one shot
    // is taken in per frame; a second one touching the chain waits for the next call.
    const std::vector<BallPtr> flying = _shootBallArr->items();
    for (auto it = flying.rbegin(); it != flying.rend(); ++it) {
        const BallPtr& ball = *it;
        if (ball->destroyed()) continue;
        for (int g = _groups->length() - 1; g >= 0; --g) {
            const GroupPtr group = (*_groups)[g];
            if (!group->hitTest(ball)) continue;
            play("sound_shootin");
            _shootBallArr->removeByItem(ball);
            // The rearmost group never gets this force, as it has no neighbour behind to measure
            // against. With R = 10 the distance must be above 50.
            if (g > 0 && group->checkGroupDistance(*(*_groups)[g - 1]) > 5 * Config::Ball_Radius)
                group->go(Config::HitForce);
            return;
        }
    }
}

void RailManage::combineGroup() {
    // Empty groups go first, so that the pass below compares only neighbours that hold balls.
    const std::vector<GroupPtr> all = _groups->items();
    for (const GroupPtr& group : all)
        if (group->groupLength() == 0) _groups->removeByItem(group);
    int i = 0;
    while (i + 1 < _groups->length()) {
        const GroupPtr rear = (*_groups)[i];
        const GroupPtr front = (*_groups)[i + 1];
        const BallPtr rearFront = frontBall(*rear);
        const BallPtr frontRear = front->getBall(0);
        // After a merge the index stays, so the grown group is tested against the next one and a
        // single pass can join several. With R = 10, balls at 100 and 120 merge, at 100 and 121
        // they do not.
        if (!rearFront || !frontRear || frontRear->pos() - rearFront->pos() > spacing()) {
            ++i;
            continue;
        }
        _groups->removeByItem(front);
        const BallPtr junction = rear->combineGroup(*front);
        // Only a part that was rolling back brings force and a match check at the junction; other
        // groups merge silently. The check may change the list, which is why the loop reads its
        // length anew each turn.
        if (front->isAttractGroup) {
            play("sound_partbackhit");
            rear->go(Config::AttractForce);
            if (junction) junction->dispacther(rear, _railId);
        }
    }
}

void RailManage::runGroup() {
    // Parts split off by a clear during this pass first move on the next frame.
    const std::vector<GroupPtr> snapshot = _groups->items();
    // Goes front to back, so the group behind has not yet moved when it is checked against this
    // one. A group's run may trigger a clear, so membership is tested before it and the index is
    // looked up after it.
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        const GroupPtr& group = *it;
        if (!_groups->contains(group)) continue;
        group->run();
        const int index = _groups->indexOf(group);
        if (index <= 0) continue;
        const GroupPtr behind = (*_groups)[index - 1];
        if (behind->groupLength() > 0 && group->groupLength() > 0) behind->checkInsertBallCross(*group);
    }
}

void RailManage::runAttract() {
    for (int i = 0; i + 1 < _groups->length(); ++i) {
        const BallPtr rearFront = frontBall(*(*_groups)[i]);
        const BallPtr frontRear = (*_groups)[i + 1]->getBall(0);
        if (rearFront && frontRear && rearFront->color == frontRear->color)
            _attractGroups.add((*_groups)[i + 1]);
    }
    const std::vector<GroupPtr> listed = _attractGroups.items();
    // A listed part goes on rolling back until it has merged, vanished or become rearmost; its
    // colour is not compared again, even if the ball behind the hole changes.
    for (const GroupPtr& group : listed) {
        const int index = _groups->indexOf(group);
        if (index > 0) {
            group->go(Config::AttractSpeed);
            group->isAttractGroup = true;
            continue;
        }
        // Merged or cleared away; or the group behind it was cleared, so the part is now the rearmost
        // with nothing to roll back to: it stops rolling back and is driven on like any rear group.
        _attractGroups.removeByItem(group);
        if (index == 0) group->isAttractGroup = false;
    }
}

void RailManage::checkClear(rt::Event& event) {
    auto* check = dynamic_cast<GroupBallEvent*>(&event);
    // The view may carry several rails, so the id picks out the manager that owns the group.
    if (!check || check->railId() != _railId || destroyed_) return;
    const GroupPtr group = check->group();
    const BallPtr ball = check->ball();
    if (!group || !ball) return;
    auto self = shared_from_this();
    const int i = group->getIndex(ball);
    // Collects the ball first, then matches ahead, then matches behind, so the run is not in rail
    // order. With matches at 3 to 6 and the ball at 5 it holds 5, 6, 4, 3, and clearBall gets
    // start 3 and count 4.
    BallList run;
    run.push(ball);
    int top = i;
    for (int k = i + 1; k < group->groupLength() && group->getBall(k)->color == ball->color; ++k) {
        run.push(group->getBall(k));
        top = k;
    }
    int bottom = i;
    for (int k = i - 1; k >= 0 && group->getBall(k)->color == ball->color; --k) {
        run.push(group->getBall(k));
        bottom = k;
    }
    if (run.length() >= 3) {
        // Gap and combo scoring come before clearBall, while the balls still stand in the chain at
        // their positions.
        if (_gapThrough) _gapThrough->checkThroughGap(ball, run);
        ScoreManage::instance().plusCombo(ball, _mc.lock());
        clearBall(bottom, top - bottom + 1, group);
        AchiState& achievements = AchiState::instance();
        if (!achievements.achi1) {
            submitAward("award1");
            achievements.achi1 = true;
        }
        if (run.length() >= 10 && !achievements.achi3) {
            submitAward("award3");
            achievements.achi3 = true;
        }
    }
    // Reset whether or not the run was long enough to clear.
    ball->shootId = 0;
}

void RailManage::clearBall(int start, int count, const GroupPtr& target) {
    // A copy: the caller may hand us an element of the group list, which this clear changes.
    const GroupPtr group = target;
    if (!group || start < 0 || count <= 0 || start >= group->groupLength()) return;
    auto self = shared_from_this();
    // A count reaching past the front is cut down: start 4, count 10 in a group of 6 clears 2
    // balls.
    count = std::min(count, group->groupLength() - start);
    GroupPtr part;
    // The part ahead is split off before any removal, while the indices still fit. In a group of
    // 10 with start 3 and count 4, balls 7 to 9 become the part, 3 to 6 are cleared and 0 to 2
    // stay. The part is inserted right after its group to keep rail order.
    if (start + count < group->groupLength()) {
        part = group->cutGroup(group->getBall(start + count)->pos(), start + count);
        const int at = _groups->indexOf(group);
        _groups->insert(part, at < 0 ? _groups->length() : at + 1);
    }
    BallList removed;
    for (int k = 0; k < count; ++k) {
        // The index stays at start because each removal moves the next ball down into it. Balls go
        // rear to front, so the foremost one not at 0 leaves its position as the start of the
        // bonus run.
        const BallPtr ball = group->getBall(start);
        if (!ball) break;
        if (ball->pos() != 0) _railWinOverPos = ball->pos();
        group->removeBallByIndex(start, removed);
    }
    if (group->groupLength() == 0) {
        _groups->removeByItem(group);
        // The cleared group was itself rolling back, so the part left ahead of it is given the
        // attract force in its place.
        if (group->isAttractGroup && part) part->go(Config::AttractForce);
    } else if (part && part->groupLength() > 0 && frontBall(*group)->color == part->getBall(0)->color) {
        play("sound_partback");
        _attractGroups.add(part);
    }
    // Clears of one or two balls, possible when clearBall is called directly, send no event to the
    // props.
    if (removed.length() >= 3 && _propManage) {
        BombAndDecreaseEvent event(BombAndDecreaseEvent::BombAndDecreaseEventName, removed);
        _propManage->dispatchEvent(event);
    }
    for (int g = 0; g < _groups->length(); ++g) (*_groups)[g]->groupId(static_cast<unsigned>(g + 1));
}

void RailManage::railFailOverRun() {
    const double last = lastEntry();
    const std::vector<GroupPtr> snapshot = _groups->items();
    for (auto g = snapshot.rbegin(); g != snapshot.rend(); ++g) {
        const std::vector<BallPtr> balls = (*g)->balls().items();
        for (auto b = balls.rbegin(); b != balls.rend(); ++b) {
            // Positions are clamped, so only balls at the last sample pass. This return ends the
            // whole call, not just this group: everything further back is still on its way.
            if ((*b)->pos() < last) return;
            (*g)->destroyBall(*b);
        }
    }
}

void RailManage::propClear() {
    if (!_propManage) return;
    // The member is emptied before destroy runs, so a clear or a second propClear during the
    // teardown finds no prop manager.
    auto props = std::move(_propManage);
    props->destroy();
}

void RailManage::railWinOverRun() {
    if (_completeFlag || !_railMap) return;
    auto view = _mc.lock();
    if (!view) return;
    const double L = lastEntry() + 1;
    bool last = false;
    if (!_railWinOverPos) {
        // Nothing beyond the start was ever cleared on this rail: one clip at its end closes the run.
        _railWinOverPos = L - 1;
        last = true;
    } else {
        *_railWinOverPos += spacing();
        // This clip is the last when another step of D would reach the end. With 500 samples, R =
        // 10 and a last clear at 450, the clips stand at 470 and 490.
        last = *_railWinOverPos > L || *_railWinOverPos + spacing() >= L;
    }
    // A temporary car, used only to turn the rail position into screen coordinates and to ask
    // whether it lies in a tunnel.
    Car car;
    _railMap->addCar(car);
    car.setDistance(*_railWinOverPos);

    std::shared_ptr<rt::DisplayObjectContainer> layer = view;
    if (auto ui = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(view->getChildByName("UI_ingame")))
        layer = ui;
    auto clip = framework::Attach::getClip("PlusScore");
    playfield::placeInside(*clip, car.x, car.y);
    CharMovie::play(layer, clip);
    if (_railMap->isInner(car)) {
        if (auto tunnel = layer->getChildByName("tunnel")) {
            const int index = layer->getChildIndex(tunnel.get());
            // Puts the clip under the tunnel overlay: with the tunnel at index 5 it goes to 4, and
            // with the tunnel at 0 the max keeps it at 0.
            layer->setChildIndex(clip.get(), std::max(0, index - 1));
        }
    }
    ScoreManage::instance().plusRailWin();
    if (_winSoundPending) {
        _winSoundPending = false;
        play("sound_distanceaward_sound");
    }
    if (last) {
        // Set as soon as the last clip is placed, so further calls add nothing, while the view
        // hears of the end only when that clip completes.
        _completeFlag = true;
        std::weak_ptr<rt::DisplayObjectContainer> weakView = view;
        rt::Listener onComplete([weakView](rt::Event&) {
            if (auto v = weakView.lock()) {
                LabelEvent over(LabelEvent::RAIL_WIN_MOVIE_OVER);
                v->dispatchEvent(over);
            }
        });
        clip->addEventListener(rt::Event::COMPLETE, onComplete);
    }
}

void RailManage::arriveScoreBar() {
    // Raising the count to the total makes checklastBall return at once and lets run go idle when
    // the chain is empty. From then on the count no longer tells how many balls were really fed.
    _numInitFirstBall = Config::Ball_TotalNum;
}

void RailManage::getBallColorInGroup(int groupIndex, framework::ArrayList<std::string>& colours) const {
    const auto group = _groups->getItem(groupIndex);
    if (!group) return;
    for (const BallPtr& ball : group->balls()) colours.add(ball->color);
}

void RailManage::destroy() {
    if (destroyed_) return;
    // Set before anything is taken down, so that a frame or a match check arriving during the
    // teardown returns at once.
    destroyed_ = true;
    // Both flags are static, so this resets them for every rail.
    _soundFlag1 = false;
    _soundFlag2 = false;
    if (auto view = _mc.lock())
        framework::EventManager::removeEventListener(view.get(), std::string(GroupBallEvent::Check_Clear),
                                                     checkClearListener_);
    const std::vector<GroupPtr> groups = _groups->items();
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) (*it)->destroy();
    _groups->clear();
    // A part rolling back can stand in both lists, in which case its destroy is called a second
    // time here.
    for (const GroupPtr& group : _attractGroups) group->destroy();
    _attractGroups.clear();
    if (_tunnelBall) _tunnelBall->destroy();
    if (_gapThrough) _gapThrough->destroy();
    _tunnelBall.reset();
    _gapThrough.reset();
    propClear();
}

}  // namespace game
