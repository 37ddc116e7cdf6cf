/*
 * Plays one level without a display, using the same pointer and key input a person would give. On
 * each frame `act` ends the previous press, waits until the shooter is ready, has `pick` choose
 * among the balls `visibleBalls` reports, and sends a press or a swap to the backend. `playLevel`
 * swaps the shared end-of-level menus for callbacks that raise flags, then alternates `act` with
 * one backend step until a flag is up or the frames run out. The menus live in a singleton, so
 * they must be put back before the flags go out of scope.
 */
#include "tools/autoplay/AutoPlayer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "framework/toolutil/SoundsManager.hpp"
#include "game/control/LevelInGameCoreReceiver.hpp"
#include "game/control/Score.hpp"
#include "game/control/TimerManage.hpp"
#include "game/control/ingamelogic/RailManage.hpp"
#include "game/main/Config.hpp"
#include "game/model/BallFactory.hpp"
#include "game/view/level/LevelScreens.hpp"
#include "game/view/level/ShooterDevice.hpp"
#include "portal/corvelSystemTool/Award_HighScore.hpp"
#include "runtime/base/Random.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/events/Keys.hpp"
#include "runtime/sound/Mixer.hpp"
#include "runtime/tween/Tween.hpp"
#include "tools/autoplay/LevelRig.hpp"

namespace autoplay {
namespace {

constexpr double kBannerBottom = 40;  // presses above this could land on the banner's menu button

struct Seen {
    double x, y, progress;  // progress: share of the rail behind the ball
    std::string colour;
    bool pairs;  // a neighbour in its group has its colour
};

std::vector<Seen> visibleBalls(const game::LevelInGame& screen) {
    std::vector<Seen> seen;
    const auto& controller = screen.controller();
    if (!controller) return seen;
    for (const auto& rail : controller->railManagers()) {
        const auto& map = *rail->railMap();
        const double length = double(map.mapDataArr().size());
        for (const auto& group : *rail->groups()) {
            if (!group) continue;
            const int n = group->groupLength();
            for (int i = 0; i < n; ++i) {
                auto ball = group->getBall(i);
                if (!ball || ball->destroyed() || map.isInner(ball->car)) continue;
                // A ball left out here can neither be chosen nor block a shot, because the ray
                // test in `pick` searches this same list.
                if (ball->pos() <= 0 || ball->x() < 0 || ball->x() > 700 || ball->y() < 36 || ball->y() > 510)
                    continue;
                // At the ends of a group this asks for index -1 or n, and counts on `getBall`
                // giving an empty pointer there.
                bool pairs = false;
                for (int j : {i - 1, i + 1})
                    if (auto other = group->getBall(j); other && other->color == ball->color) pairs = true;
                // Rails differ in length, so the position is scaled by the count of map entries:
                // 300 on a rail of 1200 entries becomes 0.25.
                seen.push_back({ball->x(), ball->y(), ball->pos() / length, ball->color, pairs});
            }
        }
    }
    return seen;
}

// A group drawn wholly at its rail's start (its front ball there) that is not moving on: out of reach of
// every shot. The score bar's glow backs a chain off behind the start for a moment; it then comes back.
bool anyGroupStuckAtStart(const std::shared_ptr<game::LevelInGame>& screen) {
    if (!screen || !screen->controller()) return false;
    for (const auto& rail : screen->controller()->railManagers())
        for (const auto& group : *rail->groups())
            if (group && group->groupLength() > 0 && group->getBall(group->groupLength() - 1)->pos() <= 0 &&
                group->currPos() <= group->prevPos())
                return true;
    return false;
}

}  // namespace

AutoPlayer::AutoPlayer(rt::HeadlessBackend& backend, std::uint64_t seed, Skill skill)
    : backend_(backend), random_(seed), skill_(skill) {}

// Without `thoughtful` the colour is ignored and the blocking test is skipped. The result has
// `found` false when no ball qualifies.
AutoPlayer::Target AutoPlayer::pick(const game::LevelInGame& screen, const std::string& colour,
                                    bool thoughtful) {
    const auto balls = visibleBalls(screen);
    const double cx = game::Config::ShooterX, cy = game::Config::ShooterY;
    // Two balls touch when their centres are two radii apart. Taking 2 pixels off keeps a bare
    // graze from counting as a hit.
    const double reach = 2 * game::Config::Ball_Radius - 2;
    // The ball a shot along the ray to `aim` meets first, as a player judges it by eye.
    auto firstHit = [&](const Seen& aim) -> const Seen* {
        const double dx = aim.x - cx, dy = aim.y - cy, length = std::hypot(dx, dy);
        // A target on the shooter's centre gives no direction, and the divisions below need a
        // length above zero.
        if (length < 1) return nullptr;
        const Seen* first = nullptr;
        double nearest = 1e9;
        for (const Seen& ball : balls) {
            // Splits the ball's offset into distance along the ray and distance beside it. With
            // the aim at offset (30, 40), so length 50, a ball at offset (50, 50) is 70 along and
            // 10 across.
            const double along = ((ball.x - cx) * dx + (ball.y - cy) * dy) / length;
            if (along <= 0) continue;
            const double across = std::abs((ball.y - cy) * dx - (ball.x - cx) * dy) / length;
            if (across < reach && along < nearest) {
                nearest = along;
                first = &ball;
            }
        }
        return first;
    };
    Target best;
    double bestScore = -1;
    for (const Seen& ball : balls) {
        double score = 0;
        if (thoughtful) {
            // The ball hit decides, not the one aimed at: aiming at a hidden ball still counts if
            // the ball in front of it has the right colour.
            const Seen* hit = firstHit(ball);
            if (!hit || hit->colour != colour) continue;
            // Progress is a share of the rail, so adding 1 puts a paired ball ahead of a lone one:
            // a pair at 0.2 scores 1.2 and beats a single at 0.9.
            score = hit->progress + (hit->pairs ? 1 : 0);
        } else {
            // One draw per ball with the highest winning gives the balls equal chances. It also
            // means the stream advances by the number of visible balls.
            score = std::uniform_real_distribution<double>(0, 1)(random_);
        }
        if (score > bestScore) {
            bestScore = score;
            best = {ball.x, ball.y, true};
        }
    }
    return best;
}

void AutoPlayer::act(const game::LevelInGame& screen) {
    // The release comes one call after the press and before the early returns below, so a press
    // does not stay held when the game pauses or the shooter is busy.
    if (pressed_) {
        backend_.pointerUp(pressX_, pressY_);
        pressed_ = false;
    }
    // Counts down on every call, even while the shooter is not ready. A wait of 12 allows the next
    // shot on the 12th call after this one.
    if (wait_ > 0) --wait_;
    const auto& shooter = screen.shooter();
    if (!shooter || !screen.introOver() || game::Config::pauseState || wait_ > 0) return;
    if (!shooter->ready() || !shooter->enabled() || !shooter->loadedBall() || !shooter->nextBall()) return;

    const bool thoughtful = std::uniform_real_distribution<double>(0, 1)(random_) >= skill_.missChance;
    Target target = pick(screen, shooter->loadedBall()->color, thoughtful);
    if (!target.found && thoughtful) {
        // Swap only if the next ball has a shot of its own. The key arrives with the next backend
        // step, so the short wait keeps `act` from judging the old pair again.
        if (pick(screen, shooter->nextBall()->color, true).found) {
            backend_.key(rt::Key::Space);
            ++swaps_;
            wait_ = 3;
            return;
        }
        // Neither colour has a clear shot, so fire at a random visible ball instead of standing
        // idle.
        target = pick(screen, "", false);
    }
    if (!target.found) return;

    // Aim from the shooter's centre, off by a seeded error, and press on that ray inside the field.
    const double cx = game::Config::ShooterX, cy = game::Config::ShooterY;
    const double error =
        std::normal_distribution<double>(0, skill_.aimErrorDegrees)(random_) * std::numbers::pi / 180;
    // The error turns the ray about the shooter and keeps its length, so it grows with distance: 3
    // degrees moves a point 300 pixels away by about 16.
    double angle = std::atan2(target.y - cy, target.x - cx) + error;
    double reach = std::hypot(target.x - cx, target.y - cy);
    double x = cx + std::cos(angle) * reach, y = cy + std::sin(angle) * reach;
    // Pulling the press in to at most 60 pixels keeps the angle, and so the aim, while bringing
    // the point back towards the shooter.
    if (y < kBannerBottom || x < 1 || x > 699 || y > 509) {
        reach = std::min(reach, 60.0);
        x = cx + std::cos(angle) * reach;
        y = cy + std::sin(angle) * reach;
    }
    backend_.pointerMove(x, y);
    backend_.pointerDown(x, y);
    pressX_ = x;
    pressY_ = y;
    pressed_ = true;
    ++shots_;
    wait_ = skill_.framesBetweenShots;
}

const char* outcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Won:
            return "won";
        case Outcome::LifeLost:
            return "lost";
        case Outcome::Timeout:
            return "timeout";
    }
    return "?";
}

PlayResult playLevel(int gate, int level, std::uint64_t seed, const Skill& skill, int maxFrames) {
    rt::Runtime runtime;
    rt::HeadlessBackend backend(runtime);
    PlayResult result;
    {
        LevelRig rig(runtime);
        // Seeded after the rig is built but before the level loads, so loading and play start from
        // the same random state for a given seed.
        rt::seedRandom(seed, rt::RandomStream::Gameplay);
        rt::seedRandom(seed + 1, rt::RandomStream::Cosmetic);
        bool won = false, lost = false;
        auto& screens = game::LevelScreens::instance();
        // The replacements below capture local variables by reference, while the singleton
        // outlives this call.
        const game::LevelScreens saved = screens;
        auto cover = [] {
            auto sprite = std::make_shared<rt::Sprite>();
            sprite->graphics().beginFill(0, 0.5);
            sprite->graphics().drawRect(0, 0, 700, 510);
            return std::static_pointer_cast<rt::DisplayObject>(sprite);
        };
        screens.levelWinMenu = [&] {
            won = true;
            return cover();
        };
        screens.youLostMenu = [&] {
            lost = true;
            return cover();
        };
        screens.lifeOverMenu = [&] {
            lost = true;
            return cover();
        };
        screens.pauseMenu = cover;
        rig.load(gate, level);
        auto screen = rig.start();
        // The player gets a seed of its own, so its choices do not draw on the game's streams.
        // Seed 1 becomes 7936.
        AutoPlayer player(backend, seed * 7919 + 17, skill);
        int stuck = 0;
        while (result.frames < maxFrames && !won && !lost) {
            if (auto live = rig.screen()) player.act(*live);
            backend.step(1);
            ++result.frames;
            stuck = anyGroupStuckAtStart(rig.screen()) ? stuck + 1 : 0;
            result.framesStuckAtStart = std::max(result.framesStuckAtStart, stuck);
        }
        // The flags are read after the loop, so a win in the very last allowed frame is still a
        // win and not a timeout.
        result.outcome = won ? Outcome::Won : lost ? Outcome::LifeLost : Outcome::Timeout;
        result.shots = player.shots();
        result.score = game::Score::instance().scoreVal();
        // Teardown runs while the replacement menus are in place and their captured flags still
        // exist; the saved menus return after it.
        rig.clear();
        screens = saved;
    }
    return result;
}

}  // namespace autoplay
