#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/toolutil/ArrayList.hpp"
#include "game/control/ingamelogic/Group.hpp"
#include "game/control/interfaces/IGapThrough.hpp"
#include "game/control/interfaces/IPropManage.hpp"
#include "game/control/interfaces/ITunnelBall.hpp"
#include "game/model/Ball.hpp"
#include "game/model/RailMap.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/events/Listener.hpp"

namespace game {

/// The chain of balls on one rail of the level. Each play frame (`run`) it feeds new balls in at the
/// rail's start, drives the chain, takes flying shots into it, merges parts that touch, moves every
/// part, rolls split parts back towards a matching colour, and gives the frame to the rail's gap-shot
/// detector, tunnel layering and props. Between those steps it answers the match check that a landed
/// shot or a merge raises: a run of three or more of one colour is cleared, the chain splits at the
/// hole and a split whose two sides match rolls back. At the level's end it takes the balls off the
/// rail's end (failure) or plays the rail's bonus run (win).
///
/// Positions are rail samples, clamped to the rail; D = 2R is the spacing of touching balls. Events are
/// sent and heard on the view (the level screen): "Check_Clear" from the balls, "RAIL_WIN_MOVIE_OVER"
/// when the bonus run's last clip ends.
class RailManage : public std::enable_shared_from_this<RailManage> {
  public:
    using GroupList = framework::ArrayList<GroupPtr>;
    using BallList = framework::ArrayList<BallPtr>;

    /// Builds the rail's collaborators from the rail manager once it is set up. Each is optional; the
    /// level installs the ones it has (a rail without them skips their frame steps).
    static inline std::function<std::shared_ptr<ITunnelBall>(RailManage&)> makeTunnelBall;
    static inline std::function<std::shared_ptr<IGapThrough>(RailManage&)> makeGapThrough;
    static inline std::function<std::shared_ptr<IPropManage>(RailManage&)> makePropManage;

    /// The rail-drive sound was started in this level (one flag for all rails).
    static inline bool _soundFlag1 = false;
    /// The slow-rolling loop was started; the pause screen clears it so that the loop starts again.
    static inline bool _soundFlag2 = false;

    /// Made with std::make_shared, then `init` (which needs the shared owner) does the set-up. The
    /// flying-ball list is the one of the view's `ShooterDevice` child, or an empty one of its own when
    /// the view has no shooter.
    RailManage(std::shared_ptr<rt::DisplayObjectContainer> view, std::shared_ptr<RailMap> railMap,
               unsigned railId);
    ~RailManage();
    /// `std::make_shared` and the set-up in one.
    static std::shared_ptr<RailManage> create(std::shared_ptr<rt::DisplayObjectContainer> view,
                                              std::shared_ptr<RailMap> railMap, unsigned railId);
    /// The set-up: one empty group at position 0, the collaborators, the "Check_Clear" listener.
    void initData();

    /// One play frame.
    void run();
    /// Clears balls `start` to `start + count - 1` of `group` with all that a clear does.
    void clearBall(int start, int count, const GroupPtr& group);
    /// Removes the balls standing at the rail's end, front first, stopping at the first that does not.
    void railFailOverRun();
    /// Destroys the prop manager and forgets it.
    void propClear();
    /// Places the bonus run's next clip.
    void railWinOverRun();
    /// Ends feeding.
    void arriveScoreBar();
    /// True while the score bar glows: the front group is driven instead of the rear one.
    void neesSpeed(bool value) { _needSpeed = value; }
    /// Appends to `colours`, rear ball first, each colour of group `groupIndex` it does not hold yet.
    void getBallColorInGroup(int groupIndex, framework::ArrayList<std::string>& colours) const;
    /// The number of groups.
    [[nodiscard]] int groupLength() const { return _groups->length(); }
    /// Balls fed so far.
    [[nodiscard]] int numInitFirstBall() const { return _numInitFirstBall; }
    /// Tears the rail down.
    void destroy();

    [[nodiscard]] unsigned railId() const { return _railId; }
    [[nodiscard]] const std::shared_ptr<RailMap>& railMap() const { return _railMap; }
    [[nodiscard]] std::shared_ptr<rt::DisplayObjectContainer> view() const { return _mc.lock(); }
    /// The chain, rear group first; the same list object for the rail's whole life.
    [[nodiscard]] const std::shared_ptr<GroupList>& groups() const { return _groups; }
    [[nodiscard]] const std::shared_ptr<BallList>& shootBallArr() const { return _shootBallArr; }
    [[nodiscard]] const std::shared_ptr<IPropManage>& propManage() const { return _propManage; }
    /// Where the bonus run stands; none until a ball beyond the start was cleared.
    [[nodiscard]] std::optional<double> railWinOverPos() const { return _railWinOverPos; }
    [[nodiscard]] bool completeFlag() const { return _completeFlag; }

  private:
    void checklastBall();
    void feedBall(const GroupPtr& rear);
    void runLastGroup();
    void hitTest();
    void combineGroup();
    void runGroup();
    void runAttract();
    void checkClear(rt::Event& event);
    [[nodiscard]] double lastEntry() const;

    unsigned _railId;
    std::shared_ptr<RailMap> _railMap;
    std::weak_ptr<rt::DisplayObjectContainer> _mc;  // the level screen owns, through its controller, us
    std::shared_ptr<GroupList> _groups = std::make_shared<GroupList>();
    GroupList _attractGroups;
    std::shared_ptr<BallList> _shootBallArr;
    int _numInitFirstBall = 0;
    bool _needSpeed = false;
    std::optional<double> _railWinOverPos;
    bool _completeFlag = false;
    bool _rushSoundPending = true;
    bool _winSoundPending = true;
    std::shared_ptr<ITunnelBall> _tunnelBall;
    std::shared_ptr<IGapThrough> _gapThrough;
    std::shared_ptr<IPropManage> _propManage;
    rt::Listener checkClearListener_;
    bool destroyed_ = false;
};

using RailManagePtr = std::shared_ptr<RailManage>;

}  // namespace game
