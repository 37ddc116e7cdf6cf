#pragma once

#include <memory>
#include <string>

#include "framework/utils/math/mVector.hpp"
#include "game/model/Car.hpp"
#include "runtime/display/MovieClip.hpp"

namespace rt {
class Timeline;
}

namespace game {

class Group;

/// One coloured ball: in a chain on a rail, loaded in the shooter or in flight. It owns its picture
/// (the colour clip `srcBall` inside a container clip `ballMc` of its own), a rail cursor, its place in
/// its group, its shot number and its prop mark, and it sends the events through which the chain learns
/// that it landed, reached the rail's end or went away. Made with `std::make_shared`; whoever keeps a
/// ball holds it shared, and `destroy` may be called any number of times.
class Ball : public std::enable_shared_from_this<Ball> {
  public:
    static constexpr const char* Common_State = "Common_State";
    static constexpr const char* Bomb_State = "Bomb_State";
    static constexpr const char* Decrease_State = "Decrease_State";

    /// Creates the colour clip named `colourName` (stopped at frame 1) inside a new container clip and
    /// places that in `container` (see `addedByPmc`). Raises ArgumentError for a name the library lacks.
    Ball(const std::shared_ptr<rt::DisplayObjectContainer>& container, std::string colourName);
    ~Ball();
    Ball(const Ball&) = delete;
    Ball& operator=(const Ball&) = delete;

    /// Position of the container clip, in its parent's space.
    [[nodiscard]] double x() const { return ballMc->x(); }
    [[nodiscard]] double y() const { return ballMc->y(); }
    void x(double v) { ballMc->setX(v); }
    void y(double v) { ballMc->setY(v); }
    [[nodiscard]] framework::mVector getXY() const { return {ballMc->x(), ballMc->y()}; }
    void setXY(const framework::mVector& v) {
        ballMc->setX(v.x);
        ballMc->setY(v.y);
    }
    /// Moves the cursor to `distance` (clamped to the rail) and the clip to the cursor's point.
    void setPos(double distance);
    /// The cursor's distance.
    [[nodiscard]] double pos() const { return car.distance; }

    /// Masks the container clip (the shooter's windows); null unmasks it.
    void mask(const std::shared_ptr<rt::DisplayObject>& maskClip);

    /// Moves the clip into `container`: just beneath its shooter when it has one (the level screen:
    /// above every ball added before), else just beneath its child "menuBanner" when it has one, else on
    /// top.
    void addedByPmc(const std::shared_ptr<rt::DisplayObjectContainer>& container);

    /// Accepts "Bomb_State" and "Decrease_State"; any other value logs "===> " and the value.
    void setState(const std::string& value);
    [[nodiscard]] const std::string& state() const { return state_; }
    /// The end of a prop mark: ends `timeline` (the mark's, if given), plays `srcBall` 20 frames back over
    /// one second, then the state is "Common_State" and `srcBall` shows frame 1.
    void toCommon(const std::shared_ptr<rt::Timeline>& timeline = nullptr);

    /// Hides the colour clip, plays "Explosion" + colour once in the container clip, then destroys the
    /// ball. A ball destroyed meanwhile stays as it is.
    void explode();
    /// Sends "Check_Clear" (bubbling from the container clip) for this ball in `group` on rail `railId`.
    void dispacther(const std::shared_ptr<Group>& group, unsigned railId);
    /// Sends "LevelInFail_Event" (bubbling) for rail `railId`.
    void dispatchGameOver(unsigned railId);
    /// `angle` becomes 0, "ThroughName1" is sent (bubbling), the glow is removed and the container clip
    /// torn down. Later calls do nothing.
    void destroy();
    [[nodiscard]] bool destroyed() const { return destroyed_; }

    std::shared_ptr<rt::MovieClip> srcBall;  ///< the colour clip; frames 2-20 slow-down, 21-41 bomb
    std::shared_ptr<rt::MovieClip> ballMc;   ///< the container clip; its position is the ball's
    const std::string color;                 ///< the colour name, fixed at creation
    Car car;                                 ///< the rail cursor; attached when the ball joins a rail
    unsigned id = 0;                         ///< index in its group as last numbered
    unsigned shootId = 0;                    ///< shot number, 0 for a ball never shot or once tested
    double angle = 0;                        ///< flight direction, radians

  private:
    std::string state_ = Common_State;
    bool destroyed_ = false;
    bool exploding_ = false;
};

using BallPtr = std::shared_ptr<Ball>;

}  // namespace game
