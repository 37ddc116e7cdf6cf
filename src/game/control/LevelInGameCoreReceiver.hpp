#pragma once

#include <memory>

#include "framework/toolutil/ArrayList.hpp"
#include "runtime/events/Listener.hpp"

namespace game {

class LevelInGame;
class RailManage;
class RailEffects;
class ScoreBar;
class DecreaseAreaMovie;

/// The controller of one level screen: it owns a rail manager per rail, the score bar and the
/// danger-zone warning; it runs the intro comets rail by rail, then every play frame drives the rails,
/// sets the drive speed for danger, failure and normal play, runs the fail and win sequences, keeps the
/// shooter's colours to those still on the rails once the bar is full, and reports the level's outcome
/// to the screen by synthetic key codes sent on the stage.
class LevelInGameCoreReceiver {
  public:
    LevelInGameCoreReceiver();
    ~LevelInGameCoreReceiver();

    /// Listeners, one rail manager per rail of the current level, the score bar on the banner's
    /// "scoreMax" and the danger-zone warning.
    void init(const std::shared_ptr<LevelInGame>& view);
    /// One step of the intro: the current rail's comet; "BLINK_COMPLETE" on the view once all have run.
    void update(const std::shared_ptr<LevelInGame>& view);
    /// One step of play.
    void execute(const std::shared_ptr<LevelInGame>& view);
    /// Tears everything down; does nothing without rail managers.
    void destroy(const std::shared_ptr<LevelInGame>& view);

    [[nodiscard]] const framework::ArrayList<std::shared_ptr<RailManage>>& railManagers() const {
        return _railManagers;
    }
    [[nodiscard]] const framework::ArrayList<std::shared_ptr<RailEffects>>& railEffects() const {
        return _railEffects;
    }
    [[nodiscard]] const std::shared_ptr<ScoreBar>& scoreBar() const { return _scoreBar; }
    [[nodiscard]] bool levelInFail() const { return _levelInFailOver; }

  private:
    void railManageRun();
    void gateFail();
    void gateWin();
    void checkAllRailColorBalls();
    void scoreBarRun();
    void levelInFailOver(rt::Event& event);
    void railWinMovieOver(rt::Event& event);
    void updateRailManageIndex(rt::Event& event);
    void handlePause(rt::Event& event);
    void removeListeners();
    static void sendKey(unsigned keyCode);

    framework::ArrayList<std::shared_ptr<RailManage>> _railManagers;
    framework::ArrayList<std::shared_ptr<RailEffects>> _railEffects;  // each rail's comet and train
    int _railManageIndex = 0;
    std::shared_ptr<ScoreBar> _scoreBar;
    std::shared_ptr<DecreaseAreaMovie> _decreaseAreaMovie;
    bool _levelInFailOver = false;
    bool _soundfastFlag = false;
    bool _alikePauseState = false;
    unsigned _overMovieStat = 0;
    double MoveSpeed = 0;
    double DownAreaSpeed = 0;
    bool _introOver = false;
    bool _outcomeSent = false;  // a life was taken: later frames of the failing level take none

    std::weak_ptr<LevelInGame> _view;
    rt::Listener _onWinMovieOver;
    rt::Listener _onFail;
    rt::Listener _onBlinkIndex;
    rt::Listener _onPause;
};

}  // namespace game
