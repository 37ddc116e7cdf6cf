/*
 * Chooses the ball a prop marks and runs the mark from its first frame to the ball's return to
 * normal. A table shared by all rails records the newest mark of a ball; starting a mark claims
 * the ball there, and finishing one consults it, so that an outdated mark leaves the ball alone.
 */
#include "game/control/proplogic/PropMark.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "game/main/Config.hpp"
#include "runtime/base/Random.hpp"
#include "runtime/tween/Tween.hpp"

namespace game {
namespace {

// Each marked ball and its newest mark, both held weakly.
std::vector<std::pair<std::weak_ptr<Ball>, std::weak_ptr<PropMark>>>& marks() {
    static std::vector<std::pair<std::weak_ptr<Ball>, std::weak_ptr<PropMark>>> table;
    return table;
}

void claim(const BallPtr& ball, const std::shared_ptr<PropMark>& mark) {
    auto& table = marks();
    // Dropping dead entries here keeps the table from growing; the loop below then keeps one entry
    // per ball.
    std::erase_if(table, [](const auto& entry) { return entry.first.expired() || entry.second.expired(); });
    for (auto& entry : table) {
        if (entry.first.lock() == ball) {
            entry.second = mark;
            return;
        }
    }
    table.emplace_back(ball, mark);
}

double frameRate() {
    auto stage = Config::stage.lock();
    // The fallback of 30 also keeps start() from dividing by zero.
    return stage && stage->frameRate() > 0 ? stage->frameRate() : 30;
}

// Needs a count of at least 1, which both callers check. With 5 items a draw of 0.1 gives
// floor(1.8) = 1, while 0.5 gives 5, clamped to 4. The last index comes up in about 45 percent of
// draws, the first in about 11.
int pickIndex(int count) {
    const double r = PropRandom::draw();
    const int index = static_cast<int>(std::floor(4 * count * r * (1 - r)));
    return std::clamp(index, 0, count - 1);
}

}  // namespace

double PropRandom::draw() {
    return source ? source() : rt::random(rt::RandomStream::Gameplay);
}

BallPtr pickMarkBall(const framework::ArrayList<GroupPtr>& groups) {
    if (groups.empty()) return nullptr;
    const GroupPtr& group = groups[pickIndex(groups.length())];
    if (!group || group->groupLength() == 0) return nullptr;
    return group->getBall(pickIndex(group->groupLength()));
}

std::shared_ptr<PropMark> PropMark::start(const BallPtr& ball, std::optional<int> firstFrame, int lastFrame,
                                          double holdSeconds, const char* state) {
    auto mark = std::make_shared<PropMark>();
    mark->ball_ = ball;
    // Claimed first, so an older mark that finishes from here on is no longer current().
    claim(ball, mark);
    // Whatever an older mark or its return to normal was doing to the clip stops here.
    rt::Tween::killTweensOf(ball->srcBall.get(), false);
    if (firstFrame) ball->srcBall->gotoAndStop(*firstFrame);

    // The callback owns the mark while the mark holds the sequence weakly, so callers may drop the
    // returned pointer and no ownership cycle forms.
    auto sequence = rt::Timeline::create({.onComplete = [mark] { mark->finish(); }});
    sequence->to(ball->srcBall, 20 / frameRate(), {.frame = static_cast<double>(lastFrame)});
    sequence->delay(holdSeconds);
    mark->sequence_ = sequence;
    ball->setState(state);
    return mark;
}

bool PropMark::current() const {
    const BallPtr ball = ball_.lock();
    if (!ball) return false;
    for (const auto& entry : marks()) {
        if (entry.first.lock() == ball) return entry.second.lock().get() == this;
    }
    return false;
}

void PropMark::finish() {
    if (finished_) return;
    // Set before the sequence is ended, so a second call arising from that returns at once.
    finished_ = true;
    const std::shared_ptr<rt::Timeline> sequence = sequence_.lock();
    const BallPtr ball = ball_.lock();
    if (ball && !ball->destroyed() && current()) {
        ball->toCommon(sequence);  // which ends the sequence
        return;
    }
    if (sequence) {
        sequence->clear();
        sequence->kill();
    }
}

}  // namespace game
