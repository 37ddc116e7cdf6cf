#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/toolutil/ArrayList.hpp"
#include "game/model/Ball.hpp"
#include "runtime/events/EventDispatcher.hpp"
#include "runtime/events/Listener.hpp"

namespace game {

/// Holds the level's colour set and makes every ball: rail balls in runs of one colour drawn by one
/// run generator per rail, shooter balls from a pool that narrows to the colours still on the rails
/// once the score bar is full. All draws come from the gameplay random stream.
class BallFactory {
    struct Token {};

  public:
    /// The seven colour names; an index of "ballClass" names one of them.
    static constexpr const char* Ball_Names[7] = {"Red",    "Yellow", "Blue",  "Green",
                                                  "Purple", "White",  "Orange"};

    /// Only `instance` can pass the token; anything else raises "单例不可实例化!".
    explicit BallFactory(const Token* token);

    /// The factory, made on first use (it builds its colour list at once).
    [[nodiscard]] static BallFactory& instance();

    /// Rebuilds the level's colour list from `BallClass` of `Config` (items from the last to the first,
    /// without repeats) and makes it the shooter's pool. An item that names no colour (outside 0 to 6,
    /// blanks around it, or an empty "ballClass") raises an error "ballName=null,colorIndex=<i>,
    /// Ball_Names=<list>", i being that entry's place in the list.
    void updateColors();

    /// A new ball for the rear of rail `railId`'s chain, its colour from that rail's run generator.
    [[nodiscard]] BallPtr getBall(const std::shared_ptr<rt::DisplayObjectContainer>& container,
                                  unsigned railId);
    /// A new ball of a colour drawn uniformly from the shooter's pool.
    [[nodiscard]] BallPtr getShootBall(const std::shared_ptr<rt::DisplayObjectContainer>& container);

    /// The level's colour list.
    [[nodiscard]] const framework::ArrayList<std::string>& ballNames() const { return ballNames_; }
    /// The shooter's colour pool.
    [[nodiscard]] const framework::ArrayList<std::string>& shootBallColors() const {
        return shootBallColors_;
    }
    /// Where the level controller posts "CheckRailColorBalls".
    [[nodiscard]] rt::EventDispatcher& dispatcher() { return dispatcher_; }

    /// Starts listening on `dispatcher` for "CheckRailColorBalls".
    void initEvent();
    /// Stops listening and drops every rail's run generator.
    void destroy();

  private:
    struct RunGenerator {
        int counter = 0;     // balls left in the current run; a new run starts at 0 or below
        int colorIndex = 0;  // index into the level's colour list
    };
    void onRailColors(rt::Event& event);

    framework::ArrayList<std::string> ballNames_;
    framework::ArrayList<std::string> shootBallColors_;
    std::map<unsigned, RunGenerator> generators_;
    rt::EventDispatcher dispatcher_;
    rt::Listener railColorsListener_;
};

}  // namespace game
