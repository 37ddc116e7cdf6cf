/*
 * Detects shots that fly through a gap between two groups of one rail and pays the gap bonus for
 * them. `run` rebuilds the gaps, drops passes whose gap no longer stands, turns earlier headings
 * into passes and last records new headings. A pass then waits until `checkThroughGap` is called
 * with its shot, or until a ball of it is reported destroyed. As headings are recorded last, a
 * shot needs at least two runs to pass: one before the chord and one beyond it.
 */
#include "game/control/gaplogic/GapThrough.hpp"

#include <algorithm>
#include <cmath>

#include "framework/toolutil/EventManager.hpp"
#include "framework/toolutil/LineUtil2.hpp"
#include "game/control/ScoreManage.hpp"
#include "game/control/ingamelogic/RailManage.hpp"
#include "game/evt/ThroughEvent.hpp"
#include "game/main/Config.hpp"
#include "game/model/RailMap.hpp"

namespace game {
namespace {

using framework::LineUtil2;
using framework::mVector;

// A chord that runs straight along an axis spans a box of no width; rounding must not miss it.
constexpr double kBoxSlack = 1e-9;

double distanceOf(const Ball& ball) {
    return ball.pos();
}

mVector pointOf(const Ball& ball) {
    return {ball.x(), ball.y()};
}

bool finite(const mVector& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// For a point already on the chord's line, lying in the box spanned by the two ends means lying on
// the chord itself.
bool inBox(const mVector& p, const mVector& a, const mVector& b) {
    return p.x >= std::min(a.x, b.x) - kBoxSlack && p.x <= std::max(a.x, b.x) + kBoxSlack &&
           p.y >= std::min(a.y, b.y) - kBoxSlack && p.y <= std::max(a.y, b.y) + kBoxSlack;
}

// C, the point of the chord nearest to B.
mVector nearestOnChord(const GroupBetweenItem& gap, const mVector& b) {
    return LineUtil2::getValue(gap.v1(), gap.v2(), LineUtil2::getRateForClosestPoint(gap.v1(), gap.v2(), b));
}

}  // namespace

// Takes the line through `position` at `angle`, finds where it meets the vertical x = `shooterX`
// and returns the vector from there to the position. Position (100, 50) at 45 degrees with
// `shooterX` 60 meets it at (60, 10), which gives (40, 40). The length varies, so callers may rely
// only on the direction.
std::optional<mVector> flightDirection(const mVector& position, double angle, double shooterX) {
    const mVector s{shooterX, position.y + std::tan(angle) * (shooterX - position.x)};
    const mVector direction = position.minus(s);
    if (finite(direction) && (direction.x != 0 || direction.y != 0)) return direction;
    // A ball exactly on the shooter's vertical gives a zero vector above, so the direction comes
    // from the angle alone. An angle that is not finite leaves no direction at all.
    const mVector heading{std::cos(angle), std::sin(angle)};
    if (finite(heading)) return heading;
    return std::nullopt;
}

GapThrough::GapThrough(std::shared_ptr<framework::ArrayList<GroupPtr>> groups,
                       std::shared_ptr<RailMap> railMap,
                       const std::shared_ptr<rt::DisplayObjectContainer>& mc)
    : _railMap(std::move(railMap)),
      _groups(std::move(groups)),
      _mc(mc),
      self_(std::make_shared<GapThrough*>(this)) {
    // Holds a weak handle instead of `this`, so that the listener does nothing once `destroy` has
    // released `self_`.
    destroyed_ = rt::Listener([self = std::weak_ptr<GapThrough*>(self_)](rt::Event& event) {
        if (auto detector = self.lock()) (*detector)->onBallDestroyed(event);
    });
    framework::EventManager::addEventListener(mc, ThroughEvent::ThroughName, destroyed_, true);
}

std::shared_ptr<IGapThrough> GapThrough::create(RailManage& railManage) {
    return std::make_shared<GapThrough>(railManage.groups(), railManage.railMap(), railManage.view());
}

GapThrough::~GapThrough() {
    destroy();
}

void GapThrough::destroy() {
    if (auto mc = _mc.lock()) {
        framework::EventManager::removeEventListener(mc, std::string(ThroughEvent::ThroughName), destroyed_);
    }
    self_.reset();  // a dispatch already under way may still hold the handle; it now reaches nothing
    _mc.reset();
    _groups.reset();
    _railMap.reset();
    _successItems.clear();
    _gapItems.clear();
    _groupBetweenItems.clear();
}

void GapThrough::run(const framework::ArrayList<BallPtr>& flying) {
    // Both are null after `destroy`, which makes a late call do nothing.
    if (!_groups || !_railMap) return;
    findGaps();
    // With no gap standing, no heading or pass can still count.
    if (_groupBetweenItems.empty()) {
        _gapItems.clear();
        _successItems.clear();
        return;
    }
    dropStalePasses();
    checkPasses();
    checkHeadings(flying);
}

void GapThrough::findGaps() {
    _groupBetweenItems.clear();
    const double r = Config::Ball_Radius;
    const framework::ArrayList<GroupPtr>& groups = *_groups;
    for (int i = 0; i + 1 < groups.length(); ++i) {
        const Group& behind = *groups[i];
        const Group& ahead = *groups[i + 1];
        if (behind.groupLength() == 0 || ahead.groupLength() == 0) continue;  // no surface to measure from
        std::shared_ptr<Ball> last = behind.getBall(behind.groupLength() - 1);
        std::shared_ptr<Ball> first = ahead.getBall(0);
        if (!last || !first) continue;
        // Scratch cursors for the facing surfaces, one radius in front of the rear group and one
        // behind the group ahead. With a radius of 10 and balls at 100 and 150 they stand at 110
        // and 140: the room of 30 exceeds a ball's width of 20, so it is a gap. Balls at 140 leave
        // exactly 20, which is not.
        Car from;
        Car to;
        _railMap->addCar(from);
        _railMap->addCar(to);
        from.setDistance(distanceOf(*last) + r);
        to.setDistance(distanceOf(*first) - r);
        if (to.distance - from.distance > 2 * r) {
            _groupBetweenItems.push(std::make_shared<GroupBetweenItem>(last, first, from.pos(), to.pos()));
        }
    }
}

void GapThrough::dropStalePasses() {
    // Walked from the end so that a removal does not shift an entry still to be visited.
    for (int i = _successItems.length() - 1; i >= 0; --i) {
        const SuccessItem& item = *_successItems[i];
        const auto prev = item.prevGroupLastBall();
        const auto next = item.nextGroupFirstBall();
        const bool standing =
            prev && next &&
            std::any_of(_groupBetweenItems.begin(), _groupBetweenItems.end(),
                        [&](const std::shared_ptr<GroupBetweenItem>& gap) {
                            // Compared by boundary balls, because `findGaps` makes new records on
                            // each run and the record itself would never match.
                            return gap->prevGroupLast() == prev && gap->nextGroupFirst() == next;
                        });
        if (!standing) (void)_successItems.removeByIndex(i);
    }
}

void GapThrough::checkPasses() {
    const double r = Config::Ball_Radius;
    for (int i = _gapItems.length() - 1; i >= 0; --i) {
        const std::shared_ptr<GapItem> item = _gapItems[i];
        const std::shared_ptr<Ball> shot = item->shootBall();
        // The chord is the one stored with the heading, which may come from an earlier run than
        // the current gaps.
        const GroupBetweenItem& gap = *item->groupBetweenItem();
        const std::shared_ptr<Ball> prev = gap.prevGroupLast();
        const std::shared_ptr<Ball> next = gap.nextGroupFirst();
        if (!shot || !prev || !next) {
            (void)_gapItems.removeByIndex(i);
            continue;
        }
        const mVector b = pointOf(*shot);
        const auto direction = flightDirection(b, shot->angle, Config::ShooterX);
        // The heading is kept, so a later run can still decide it.
        if (!direction) continue;
        const mVector c = nearestOnChord(gap, b);
        const mVector towards = c.minus(b);
        // Passed means more than two radii from the chord and moving away from it. With a radius
        // of 10, a shot at (100, 80) flying along (0, -5) from a nearest point (100, 105) is 25
        // away with a dot product of -125, so it counts; at 15 away it stays a heading.
        if (towards.length() > 2 * r && direction->dot(towards) < 0) {
            item->state(true);
            // The ball ahead goes before the ball behind; both have the same type, so swapping
            // them would compile and reverse the measured gap.
            _successItems.push(std::make_shared<SuccessItem>(shot, next, prev));
            (void)_gapItems.removeByIndex(i);
        }
    }
}

void GapThrough::checkHeadings(const framework::ArrayList<BallPtr>& flying) {
    // A snapshot: nothing here sends events, but the list is the shooter's and shared by every rail.
    const std::vector<std::shared_ptr<Ball>> shots(flying.begin(), flying.end());
    for (const std::shared_ptr<Ball>& shot : shots) {
        if (!shot) continue;
        const mVector b = pointOf(*shot);
        const auto direction = flightDirection(b, shot->angle, Config::ShooterX);
        if (!direction) continue;
        // Gives a second point on the flight line, behind the shot, to cross with the chord.
        const mVector s = b.minus(*direction);
        for (const std::shared_ptr<GroupBetweenItem>& gap : _groupBetweenItems) {
            const auto crossing = LineUtil2::getPointFromLines(s, b, gap->v1(), gap->v2());
            if (!crossing || !finite(*crossing) || !inBox(*crossing, gap->v1(), gap->v2())) continue;
            // The crossing may lie behind the shot; a positive dot product means the nearest point
            // of the chord is still ahead.
            if (direction->dot(nearestOnChord(*gap, b).minus(b)) > 0) {
                record(shot, gap);
                // The first matching gap in rail order wins, so a shot adds at most one heading
                // per run.
                break;
            }
        }
    }
}

// Identity by address tells this run's records from older ones. A heading shares ownership of its
// record, so the address cannot be reused while it is being compared.
bool GapThrough::isGapOfThisFrame(const GroupBetweenItem* gap) const {
    return std::any_of(_groupBetweenItems.begin(), _groupBetweenItems.end(),
                       [gap](const std::shared_ptr<GroupBetweenItem>& g) { return g.get() == gap; });
}

void GapThrough::record(const std::shared_ptr<Ball>& shot, const std::shared_ptr<GroupBetweenItem>& gap) {
    // Headings from earlier runs go first, or a shot would pile up one per run; those recorded for
    // other shots in this run stay. When nothing is recorded the old ones remain, which lets a
    // shot just past its chord wait for `checkPasses`.
    for (int i = _gapItems.length() - 1; i >= 0; --i) {
        if (!isGapOfThisFrame(_gapItems[i]->groupBetweenItem().get())) (void)_gapItems.removeByIndex(i);
    }
    _gapItems.push(std::make_shared<GapItem>(shot, gap));
}

void GapThrough::checkThroughGap(const BallPtr& ball, const framework::ArrayList<BallPtr>& run) {
    if (!ball || !_railMap) return;
    for (int i = _successItems.length() - 1; i >= 0; --i) {
        // Holds its own reference, as the entry leaves the list below before its cursors are read
        // for the score.
        const std::shared_ptr<SuccessItem> item = _successItems[i];
        if (item->shootBall() != ball) continue;
        // Only the shot's newest pass counts; a boundary ball in the run keeps the pass for later.
        if (item->containsBound(run)) return;
        Car middle;
        _railMap->addCar(middle);
        // The words appear halfway between the copied cursors: distances 100 and 150 give 125.
        middle.setDistance((item->nextGroupFirstCar().distance + item->prevGroupLastCar().distance) / 2);
        (void)_successItems.removeByIndex(i);
        // If the container is gone no points are paid, yet the pass is used up.
        if (auto mc = _mc.lock()) {
            ScoreManage::instance().plusGap(item->nextGroupFirstCar(), item->prevGroupLastCar(), mc, middle);
        }
        return;
    }
}

void GapThrough::onBallDestroyed(rt::Event& event) {
    auto* through = dynamic_cast<ThroughEvent*>(&event);
    if (!through) return;
    const Ball* ball = through->ball().get();
    for (int i = _successItems.length() - 1; i >= 0; --i) {
        const SuccessItem& item = *_successItems[i];
        // Also clears out passes whose balls have expired without being named by this event.
        // Headings are not touched here, since `checkPasses` removes those with a dead ball.
        if (item.contains(ball) || item.lost()) (void)_successItems.removeByIndex(i);
    }
}

}  // namespace game
