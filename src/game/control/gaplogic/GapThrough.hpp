#pragma once

#include <memory>
#include <optional>

#include "framework/toolutil/ArrayList.hpp"
#include "framework/utils/math/mVector.hpp"
#include "game/control/gaplogic/GapItems.hpp"
#include "game/control/ingamelogic/Group.hpp"
#include "game/control/interfaces/IGapThrough.hpp"
#include "game/model/RailMap.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/events/Listener.hpp"

namespace game {

class RailManage;

/// The gap-shot detector of one rail. Each frame it finds the gaps between the rail's groups (room for
/// more than one ball), follows the flying shots that head into one and through it, and remembers the
/// shots that have passed; when a run of three or more is then cleared around such a shot, away from
/// the two balls that bounded the gap, it pays the gap bonus.
class GapThrough final : public IGapThrough {
  public:
    /// Keeps the rail's group list (shared with its rail manager), the rail and the level screen, on which
    /// it hears every ball's destruction ("ThroughName1") until the screen leaves the stage.
    GapThrough(std::shared_ptr<framework::ArrayList<GroupPtr>> groups, std::shared_ptr<RailMap> railMap,
               const std::shared_ptr<rt::DisplayObjectContainer>& mc);
    ~GapThrough() override;
    GapThrough(const GapThrough&) = delete;
    GapThrough& operator=(const GapThrough&) = delete;

    /// A run of three or more was found around `ball`: pays the bonus when the ball's newest pass
    /// qualifies (neither boundary ball is in the run).
    void checkThroughGap(const BallPtr& ball, const framework::ArrayList<BallPtr>& run) override;
    /// Stops listening and drops every reference.
    void destroy() override;
    /// One frame, after the rail's groups have moved: gaps, stale passes, passing, heading.
    void run(const framework::ArrayList<BallPtr>& flying) override;

    /// The detector of a rail manager's rail, on its view.
    [[nodiscard]] static std::shared_ptr<IGapThrough> create(RailManage& railManage);

    [[nodiscard]] const framework::ArrayList<std::shared_ptr<GroupBetweenItem>>& groupBetweenItems() const {
        return _groupBetweenItems;
    }
    [[nodiscard]] const framework::ArrayList<std::shared_ptr<GapItem>>& gapItems() const { return _gapItems; }
    [[nodiscard]] const framework::ArrayList<std::shared_ptr<SuccessItem>>& successItems() const {
        return _successItems;
    }

  private:
    void findGaps();
    void dropStalePasses();
    void checkPasses();
    void checkHeadings(const framework::ArrayList<BallPtr>& flying);
    void record(const std::shared_ptr<Ball>& shot, const std::shared_ptr<GroupBetweenItem>& gap);
    void onBallDestroyed(rt::Event& event);
    [[nodiscard]] bool isGapOfThisFrame(const GroupBetweenItem* gap) const;

    framework::ArrayList<std::shared_ptr<SuccessItem>> _successItems;
    std::shared_ptr<RailMap> _railMap;
    framework::ArrayList<std::shared_ptr<GapItem>> _gapItems;
    framework::ArrayList<std::shared_ptr<GroupBetweenItem>> _groupBetweenItems;
    std::shared_ptr<framework::ArrayList<GroupPtr>> _groups;
    std::weak_ptr<rt::DisplayObjectContainer> _mc;
    rt::Listener destroyed_;
    std::shared_ptr<GapThrough*> self_;  // what the listener reaches this detector through while it lives
};

/// The flight geometry of a shot at B = `position` flying at `angle` radians: its direction of flight
/// B - S, S being the point of its flight line at the shooter's x. When that is not a usable direction
/// (the shot is level with the shooter, or the numbers are not finite) the direction of its angle
/// serves; none when that is not finite either.
[[nodiscard]] std::optional<framework::mVector> flightDirection(const framework::mVector& position,
                                                                double angle, double shooterX);

}  // namespace game
