#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/toolutil/ArrayList.hpp"
#include "framework/utils/math/mVector.hpp"
#include "game/model/Ball.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/display/Geometry.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/tween/Timeline.hpp"

namespace game {

/// One fruit on the level screen: the clip "Apple", named "fruit" and the index of its position, at
/// that position over the balls and the shooter, beneath the banner.
class Fruit {
  public:
    Fruit(const std::shared_ptr<rt::DisplayObjectContainer>& container, framework::mVector position,
          std::string name);

    /// The fruit goes: ends `delay` (the delay whose completion this is, if any), takes the clip off the
    /// screen and, when `hit`, plays "AppleDispear" once in its place. Later calls change nothing.
    void destroy(const std::shared_ptr<rt::Timeline>& delay = nullptr, bool hit = false);
    /// The clip, none once the fruit is gone.
    [[nodiscard]] const std::shared_ptr<rt::MovieClip>& fruit() const { return _fruit; }
    [[nodiscard]] framework::mVector getXY() const { return _fPos; }
    [[nodiscard]] const std::string& name() const { return _name; }

  private:
    std::shared_ptr<rt::MovieClip> _tempFruit;
    std::weak_ptr<rt::DisplayObjectContainer> _pmc;
    framework::mVector _fPos;
    std::string _name;
    std::shared_ptr<rt::MovieClip> _fruit;
};

/// The fruit of one rail: at most one at a time, at one of the level's fruit positions (shared with the
/// other rails by name), for `FruitLiveTime` seconds. A flying shot that touches it takes it: 500 points.
class FruitManage : public std::enable_shared_from_this<FruitManage> {
  public:
    /// Reads the positions from `FruitPos` of `Config`, each kept where the whole clip "Apple" shows on
    /// the playfield.
    explicit FruitManage(std::weak_ptr<rt::DisplayObjectContainer> mc);

    /// Completes every tween of the app, ends the current fruit's delay, removes every fruit and
    /// forgets the positions.
    void destroy();
    /// A new fruit at a random position, unless one already stands there; it replaces this rail's
    /// earlier fruit.
    void boot();
    /// The hit test of every fruit against the flying shots; a shot that hits is taken out of `flying`
    /// and destroyed.
    void run(framework::ArrayList<BallPtr>& flying);

    [[nodiscard]] const std::vector<framework::mVector>& positions() const { return _posArr; }
    [[nodiscard]] const framework::ArrayList<std::shared_ptr<Fruit>>& fruits() const { return _fruitArr; }

    /// The positions of a "x,y|x,y" text: pieces that are not exactly two finite numbers are skipped, each
    /// with a log line.
    [[nodiscard]] static std::vector<framework::mVector> parsePositions(std::string_view text);
    /// Each position moved the least for a fruit of bounds `extent` (about its position) to lie inside the
    /// playfield below the banner, `kFruitMargin` clear of its edges.
    [[nodiscard]] static std::vector<framework::mVector> keepOnPlayfield(
        std::vector<framework::mVector> positions, const rt::Rectangle& extent);

    static constexpr double kFruitMargin = 2;

  private:
    std::vector<framework::mVector> _posArr;
    std::shared_ptr<rt::Timeline> _tweenSequence;
    std::shared_ptr<Fruit> current_;  // the fruit the delay ends
    std::weak_ptr<rt::DisplayObjectContainer> _mc;
    framework::ArrayList<std::shared_ptr<Fruit>> _fruitArr;
};

}  // namespace game
