#pragma once

#include <memory>

#include "game/view/level/LevelInGame.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/time/Runtime.hpp"

namespace autoplay {

/// Puts into the asset library what a level screen asks for: the level backgrounds and the play art
/// when they are not there yet, and small stand-ins for any play clip the library still lacks; every
/// sound a level plays is a short silence, so that headless runs make no sound and cost nothing.
void installLevelAssets();

/// A level played on a runtime without the menus around it: the game container on the stage, the
/// shipped level files, and the level screen built as the game builds it. Score and lives start a run
/// afresh (0 points, 3 lives).
class LevelRig {
  public:
    explicit LevelRig(rt::Runtime& runtime);
    ~LevelRig();
    LevelRig(const LevelRig&) = delete;
    LevelRig& operator=(const LevelRig&) = delete;

    /// Selects a shipped level and loads its parameters, rails and colours. Raises a level data error
    /// for a level the files lack.
    void load(int gate, int level);
    /// Builds a new level screen for the loaded level and adds it to the game container.
    std::shared_ptr<game::LevelInGame> start();
    /// The level screen on the container, if any (the topmost one).
    [[nodiscard]] std::shared_ptr<game::LevelInGame> screen() const;
    /// Tears down every level screen on the container (as the pause overlay's new game does, through
    /// "NOTICED_DEL"), then takes whatever is left off it and stops the level's clock, tweens and sounds.
    void clear();
    /// Score and lives as a new run has them.
    static void newRun();

    [[nodiscard]] const std::shared_ptr<rt::Sprite>& gameMc() const { return gameMc_; }

  private:
    rt::Runtime& runtime_;
    std::shared_ptr<rt::Sprite> gameMc_;
};

}  // namespace autoplay
