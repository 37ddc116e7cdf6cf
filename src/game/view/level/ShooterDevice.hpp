#pragma once

#include <memory>

#include "framework/toolutil/ArrayList.hpp"
#include "framework/utils/math/mVector.hpp"
#include "game/model/Ball.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/events/Listener.hpp"

namespace game {

/// The turret from which the player fires balls into the chains. It shows the "Shooter" clip turned
/// to the pointer and holds two balls, the loaded one and the next one, each seen through a window of
/// that clip ("currentmask", "nextmask"). A press fires the loaded ball from 60 units out along the aim;
/// the next one slides in over 0.3 s, and only then can the shooter fire or swap again. Space swaps the
/// two balls. Every frame the balls in flight advance by `ShootSpeed`; one that leaves the 700 by 510
/// playfield is destroyed. The list of balls in flight is the one every rail manager tests.
///
/// Its own coordinates are the level screen's: it sits at the origin of the level screen.
class ShooterDevice : public rt::MovieClip {
  public:
    static constexpr double MUZZLE = 60;  ///< where a shot starts, from the turret's centre
    static constexpr double SLIDE = 20;   ///< how far a ball slides into its window
    static constexpr double RELOAD_TIME = 0.3;

    /// Creates the "Shooter" clip at (`ShooterX`, `ShooterY`) flying in from the top-left corner over one
    /// second, turning once; reads `ShootSpeed`.
    ShooterDevice();
    ~ShooterDevice() override;

    /// First call only: listens for presses on the level screen and keys on the stage, then loads the
    /// first two balls. The shooter must be on the level screen.
    void initEvent();
    /// One frame: moves the balls in flight, turns the turret, and replaces a loaded ball whose colour is
    /// no longer offered.
    void run();
    /// The level is cleared: input goes and the two loaded balls are destroyed and forgotten; no ball
    /// is loaded again.
    void destroyAllEvent();
    /// Input goes, the display subtree is torn down and every ball destroyed.
    void destroy();
    /// false: presses stop firing and the two balls slide out of their windows.
    void enable(bool value);

    /// The balls in flight, in firing order; shared with every rail manager.
    [[nodiscard]] const std::shared_ptr<framework::ArrayList<BallPtr>>& ballShootedList() const {
        return ballShootedList_;
    }

    [[nodiscard]] const BallPtr& loadedBall() const { return current_; }
    [[nodiscard]] const BallPtr& nextBall() const { return next_; }
    [[nodiscard]] bool ready() const { return ready_; }
    [[nodiscard]] bool enabled() const { return enabled_; }
    [[nodiscard]] unsigned shotCount() const { return shotCount_; }
    [[nodiscard]] const std::shared_ptr<rt::MovieClip>& shooterClip() const { return shooter_; }

  private:
    void onPress(rt::Event& event);
    void onKey(rt::Event& event);
    void fire(double stageX, double stageY);
    /// Puts `ball` at its window plus the slide offset and masks it with that window.
    void seat(const BallPtr& ball, bool loaded);
    void slideIn();
    [[nodiscard]] rt::Point centreOnStage() const;
    void removeInput();
    void recordParent();

    std::shared_ptr<rt::MovieClip> shooter_;
    std::shared_ptr<rt::DisplayObject> currentmask_;
    std::shared_ptr<rt::DisplayObject> nextmask_;
    BallPtr current_;
    BallPtr next_;
    std::shared_ptr<framework::ArrayList<BallPtr>> ballShootedList_ =
        std::make_shared<framework::ArrayList<BallPtr>>();
    framework::mVector shotVector_;
    unsigned shotCount_ = 0;
    bool ready_ = false;
    bool enabled_ = true;
    bool started_ = false;
    std::weak_ptr<rt::DisplayObjectContainer> parent_;  // the level screen
    rt::Listener pressListener_;
    rt::Listener keyListener_;
};

}  // namespace game
