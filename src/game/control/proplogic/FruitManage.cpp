/*
 * Puts a rail's fruit on the level screen, times it out and tests it against the shots in flight.
 * A boot picks one of the parsed positions at random, places a clip there and starts a delay; the
 * fruit then ends by timeout, by a hit or by replacement at a later boot. An empty clip pointer is
 * the sign that a fruit has ended, and the frame test drops such fruits from the list.
 */
#include "game/control/proplogic/FruitManage.hpp"

#include <charconv>
#include <cmath>
#include <system_error>

#include "framework/toolutil/SoundsManager.hpp"
#include "framework/utils/Attach.hpp"
#include "game/control/ScoreManage.hpp"
#include "game/control/proplogic/PropMark.hpp"
#include "game/main/Config.hpp"
#include "game/utils/AchiState.hpp"
#include "game/view/movieffect/CharMovie.hpp"
#include "game/view/movieffect/Playfield.hpp"
#include "portal/corvelSystemTool/Award_HighScore.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/tween/Tween.hpp"

namespace game {
namespace {

// Accepts the text only when the whole of it is one finite number: the end check rejects "12px",
// the finite check rejects "inf", and from_chars skips no leading space, so " 5" fails too.
std::optional<double> number(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

void playSound(const char* name) {
    framework::toolutil::SoundsManager::instance().playSound(name, 1);
}

}  // namespace

Fruit::Fruit(const std::shared_ptr<rt::DisplayObjectContainer>& container, framework::mVector position,
             std::string name)
    : _pmc(container), _fPos(position), _name(std::move(name)), _fruit(framework::Attach::getClip("Apple")) {
    // The parameter has been moved into _name, so the member is read here.
    _fruit->setName(_name);
    _fruit->setX(position.x);
    _fruit->setY(position.y);
    // Beneath the banner: a fruit over the menu button would take the press meant for it.
    playfield::addUnderBanner(*container, _fruit);
}

void Fruit::destroy(const std::shared_ptr<rt::Timeline>& delay, bool hit) {
    // The delay ends before the clip is tested: a fruit that was hit has no clip left, yet its
    // delay may still be running and a later call must be able to stop it.
    if (delay) {
        delay->clear();
        delay->kill();
    }
    if (!_fruit) return;
    auto container = _pmc.lock();
    if (container && _fruit->parent() == container.get()) container->removeChild(_fruit.get());
    if (hit && container) {
        _tempFruit = framework::Attach::getClip("AppleDispear");
        _tempFruit->setX(_fPos.x);
        _tempFruit->setY(_fPos.y);
        CharMovie::play(container, _tempFruit);
        playfield::addUnderBanner(*container, _tempFruit);
    }
    _fruit.reset();
}

std::vector<framework::mVector> FruitManage::parsePositions(std::string_view text) {
    std::vector<framework::mVector> positions;
    if (text.empty()) return positions;
    std::size_t start = 0;
    // The bound includes text.size(): in "10,20|" the start after the bar is 6, equal to the size,
    // which yields a last empty piece that is logged and skipped.
    while (start <= text.size()) {
        const std::size_t bar = text.find('|', start);
        const std::string_view piece =
            text.substr(start, bar == std::string_view::npos ? text.npos : bar - start);
        const std::size_t comma = piece.find(',');
        std::optional<double> x, y;
        if (comma != std::string_view::npos) {
            x = number(piece.substr(0, comma));
            // Splitting at the first comma leaves "2,3" as the y of "1,2,3"; number() refuses it,
            // so the whole piece is dropped.
            y = number(piece.substr(comma + 1));
        }
        if (x && y) {
            positions.emplace_back(*x, *y);
        } else {
            rt::logRaw("FruitPos: skipped \"" + std::string(piece) + "\", not a position x,y");
        }
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return positions;
}

std::vector<framework::mVector> FruitManage::keepOnPlayfield(std::vector<framework::mVector> positions,
                                                             const rt::Rectangle& extent) {
    const rt::Rectangle inside = playfield::area(kFruitMargin);
    for (auto& position : positions) position = playfield::keepInside(position, extent, inside);
    return positions;
}

FruitManage::FruitManage(std::weak_ptr<rt::DisplayObjectContainer> mc) : _mc(std::move(mc)) {
    auto positions = parsePositions(Config::FruitPos);
    if (!positions.empty()) {
        // Some levels set fruit on the banner's lower edge; every fruit is shown whole below it.
        const auto apple = framework::Attach::getClip("Apple");
        positions = keepOnPlayfield(std::move(positions), apple->getBounds(apple.get()));
    }
    _posArr = std::move(positions);
}

void FruitManage::boot() {
    auto mc = _mc.lock();
    if (!mc || _posArr.empty()) return;
    const auto count = static_cast<int>(_posArr.size());
    // With 4 positions a draw of 0.6 gives floor(2.4) = 2 and the name "fruit2". The min keeps the
    // index in range should a replaced source return 1.
    const int i = std::min(static_cast<int>(std::floor(PropRandom::draw() * count)), count - 1);
    const std::string name = "fruit" + std::to_string(i);
    if (mc->getChildByName(name)) return;  // this position's fruit stands, whichever rail set it

    auto fruit = std::make_shared<Fruit>(mc, _posArr[static_cast<std::size_t>(i)], name);
    playSound("sound_fruit_sound");
    _fruitArr.push(fruit);
    // One fruit a rail: the earlier one goes now.
    if (_tweenSequence) {
        // The delay is ended together with the old fruit, which stays in _fruitArr without a clip
        // until run() drops it.
        auto delay = std::move(_tweenSequence);
        auto earlier = std::move(current_);
        if (earlier) earlier->destroy(delay);
    }
    std::weak_ptr<Fruit> weak = fruit;
    auto delay = rt::Timeline::create();
    std::weak_ptr<rt::Timeline> weakDelay = delay;
    std::weak_ptr<FruitManage> self = weak_from_this();
    // The callback holds weak pointers, since a delay owned by its own callback would keep itself
    // alive. The manager's fields are cleared only while they still belong to this delay, so a
    // newer fruit keeps its own.
    delay->delay(Config::FruitLiveTime, [weak, weakDelay, self] {
        if (auto manager = self.lock()) {
            if (manager->_tweenSequence == weakDelay.lock()) {
                manager->_tweenSequence.reset();
                manager->current_.reset();
            }
        }
        if (auto ending = weak.lock()) ending->destroy(weakDelay.lock());
    });
    _tweenSequence = delay;
    current_ = fruit;
}

void FruitManage::run(framework::ArrayList<BallPtr>& flying) {
    const double r = Config::Ball_Radius;
    for (int f = _fruitArr.length() - 1; f >= 0; --f) {
        if (f >= _fruitArr.length()) continue;
        const std::shared_ptr<Fruit> fruit = _fruitArr[f];
        if (!fruit->fruit()) {
            (void)_fruitArr.removeByIndex(f);
            continue;
        }
        // Treats the fruit as a circle whose radius is the mean of half its width and half its
        // height. A 40 by 36 clip with a ball radius of 15 gives (20 + 18) / 2 + 15 = 34, and a
        // distance of exactly 34 is a miss.
        const double reach = (fruit->fruit()->width() / 2 + fruit->fruit()->height() / 2) / 2 + r;
        for (int b = flying.length() - 1; b >= 0; --b) {
            const BallPtr ball = flying[b];
            if (!ball || ball->getXY().distance(fruit->getXY()) >= reach) continue;
            // No delay is passed, so the fruit's delay runs on until it completes or boot() or
            // destroy() ends it.
            fruit->destroy(nullptr, true);
            (void)_fruitArr.removeByItem(fruit);
            (void)flying.removeByItem(ball);
            ball->destroy();
            ScoreManage::instance().plusFruit();
            playSound("sound_shotfruit_sound");
            AchiState& achievements = AchiState::instance();
            if (!achievements.achi2) {
                rt::logRaw("Award_HighScore.submitAchievement(\"award2\")");
                portal::Award_HighScore::instance().submitAchievement("award2");
                achievements.achi2 = true;
            }
            // A fruit takes one shot, and that shot, already off the list, cannot take a second
            // fruit.
            break;
        }
    }
}

void FruitManage::destroy() {
    rt::Tween::killAll(true);
    if (_tweenSequence) {
        auto delay = std::move(_tweenSequence);
        auto fruit = std::move(current_);
        if (fruit) fruit->destroy(delay);
    }
    const auto fruits = _fruitArr.items();
    for (const auto& fruit : fruits) fruit->destroy();
    _fruitArr.clear();
    // Without positions a later boot() returns at once.
    _posArr.clear();
}

}  // namespace game
