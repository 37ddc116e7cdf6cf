#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "game/view/level/LevelInGame.hpp"
#include "runtime/backend/Headless.hpp"

namespace autoplay {

/// How well the autoplayer plays: how far off its aim lands and how often it shoots.
struct Skill {
    double aimErrorDegrees = 1.6;  ///< spread of the aim (the standard deviation of a normal error)
    int framesBetweenShots = 12;   ///< at least this long between two shots once the shooter is ready
    double missChance = 0.08;      ///< share of shots fired at a ball picked without thought

    /// A player new to the game: a loose aim, a shot about every second, one shot in five thoughtless.
    static Skill casual() { return {3.0, 27, 0.2}; }
    /// A practised player: a steady aim and about two shots a second.
    static Skill steady() { return {1.6, 14, 0.08}; }
};

/// A player on a headless runtime. Each frame it looks at the level as a player does (the balls on the
/// rails, the loaded and next ball of the shooter) and acts only through a player's input: it moves the
/// pointer, presses to fire at a chain ball of the loaded colour (preferring one beside a ball of the
/// same colour, nearest its rail's end), and presses Space when only the next ball has a target. Its
/// mistakes come from its own seeded stream, so a run replays exactly.
class AutoPlayer {
  public:
    AutoPlayer(rt::HeadlessBackend& backend, std::uint64_t seed, Skill skill = {});

    /// Decides on this frame's input for `screen` (delivered when the backend next steps).
    void act(const game::LevelInGame& screen);

    [[nodiscard]] unsigned shots() const { return shots_; }
    [[nodiscard]] unsigned swaps() const { return swaps_; }

  private:
    struct Target {
        double x = 0, y = 0;
        bool found = false;
    };
    Target pick(const game::LevelInGame& screen, const std::string& colour, bool thoughtful);

    rt::HeadlessBackend& backend_;
    std::mt19937_64 random_;
    Skill skill_;
    int wait_ = 0;
    bool pressed_ = false;
    double pressX_ = 0, pressY_ = 0;
    unsigned shots_ = 0;
    unsigned swaps_ = 0;
};

/// How a played level ended.
enum class Outcome { Won, LifeLost, Timeout };

struct PlayResult {
    Outcome outcome = Outcome::Timeout;
    int frames = 0;  ///< frames from the level screen's start to the outcome
    unsigned shots = 0;
    int score = 0;  ///< the running score at the end
    /// The longest run of frames in which some group stood still wholly at its rail's start (its front
    /// ball there, not moving on): balls piled where no shot reaches them.
    int framesStuckAtStart = 0;
};

/// Plays one attempt at a shipped level from its start with a fresh run (three lives), the gameplay
/// stream seeded with `seed`, until the level is won, a life is lost or `maxFrames` have passed.
PlayResult playLevel(int gate, int level, std::uint64_t seed, const Skill& skill, int maxFrames);

[[nodiscard]] const char* outcomeName(Outcome outcome);

}  // namespace autoplay
