#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "runtime/display/Sprite.hpp"
#include "runtime/display/Stage.hpp"

namespace game {

class Strategy;
class SpeedMotor;

/// The one copy of the game's global state: stage and game container, pause flag, current gate and
/// level, the two parsed level files, the current level's parameters, motion constants and the
/// synthetic key codes with which a level reports its outcome. A static holder with no instances.
///
/// The level parameters are 0 or empty until the first level is read; `Strategy` rewrites all of them
/// each time a level is loaded.
class Config {
  public:
    Config() = delete;

    static inline std::weak_ptr<rt::Stage> stage;    ///< the stage; owned by the runtime
    static inline bool pauseState = false;           ///< a pause or life-lost overlay covers the level
    static inline std::weak_ptr<rt::Sprite> GameMc;  ///< the game container "GameMc"; owned by the main class
    static inline int CurrGateId = 0;                ///< current gate, matched as a number against "gate-id"
    static inline int CurrLevelId = 0;               ///< current level within its gate
    static inline pugi::xml_document XMLRailData;    ///< the rail file
    static inline pugi::xml_document XMLStrategy;    ///< the level parameter file

    // The current level's parameters, in the order the parameter file lists them.
    static inline double Ball_Radius = 0;            ///< ball radius R in rail samples; balls sit 2R apart
    static inline int Ball_RushRollNum = 0;          ///< balls fed at the rush push when a rail starts
    static inline int Ball_TotalNum = 0;             ///< most balls fed into one rail
    static inline double AttractSpeed = 0;           ///< per-frame push on a group rolling back to a match
    static inline double AttractForce = 0;           ///< push when a rolling-back group meets the one behind
    static inline double RushSpeed = 0;              ///< per-frame push on the rear group during the rush
    static inline double HitForce = 0;               ///< push on the group a shot joins, rear gap above 5R
    static inline double ShootSpeed = 0;             ///< playfield units a shot flies per frame
    static inline double ShooterX = 0;               ///< shooter centre, x
    static inline double ShooterY = 0;               ///< shooter centre, y
    static inline std::string BestTime;              ///< par time, "m:ss"
    static inline std::string FruitPos;              ///< fruit positions, "x,y|x,y"
    static inline std::uint32_t MaxScoreBarVal = 0;  ///< level points that fill the score bar
    static inline double PropTime = 0;               ///< prop timer interval, milliseconds
    static inline double BlinkSpeed = 0;             ///< per-frame push on the intro comet
    static inline int MaxSeriesCount = 0;            ///< longest run of one colour fed into a rail
    static inline double FruitLiveTime = 0;          ///< fruit lifetime, seconds
    static inline double DecreaseSpeedStep = 0;      ///< factor a slow-down applies to the drive speed
    static inline double DecreaseTime = 0;           ///< slow-down duration, seconds
    static inline double DecreaseLiveTime = 0;       ///< seconds a ball stays marked as a slow-down
    static inline double BombLiveTime = 0;           ///< seconds a ball stays marked as a bomb
    static inline double ScoreBarFullSpeed = 0;      ///< drive speed once the score bar is full
    static inline std::string BallClass;             ///< the level's colour indices, "0,1,2,3"
    static inline double DownAreaSpeed = 0;          ///< drive speed in the danger zone
    static inline int DownAreaBallNum = 0;           ///< danger zone length in balls

    static constexpr double FRICTION = 0.9;      ///< share of its velocity a group or comet keeps each frame
    static constexpr unsigned INSERT_SPEED = 7;  ///< frames a shot takes to slide into a group

    // Synthetic key codes, sent as key-down events on the stage. They lie far above every real key
    // code; the F numbers do not follow the values (F9 is below F8).
    static constexpr unsigned KeyDown_F1 = 100000000;   ///< open the rail editor
    static constexpr unsigned KeyDown_F2 = 100000001;   ///< leave the rail editor
    static constexpr unsigned KeyDown_F5 = 100000002;   ///< level won, end bonus shown
    static constexpr unsigned KeyDown_F6 = 100000003;   ///< game complete
    static constexpr unsigned KeyDown_F7 = 100000004;   ///< pause
    static constexpr unsigned KeyDown_F9 = 100000005;   ///< level cleared: rails empty, score bar full
    static constexpr unsigned KeyDown_F8 = 100000006;   ///< restart the level
    static constexpr unsigned KeyDown_F11 = 100000007;  ///< a life lost, lives left
    static constexpr unsigned KeyDown_F10 = 100000008;  ///< the last life lost

  private:
    friend class Strategy;
    friend class SpeedMotor;
    /// The level's drive speed and at once the live one; others read and set it through `SpeedMotor`.
    static inline double MoveSpeed = 0;
};

}  // namespace game
