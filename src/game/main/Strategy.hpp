#pragma once

namespace game {

/// Copies the current level's parameters from the level parameter file (`XMLStrategy` of `Config`)
/// into `Config`. Meant for the game's boot and level loading code in this folder. Holds no state.
class Strategy {
  public:
    [[nodiscard]] static Strategy& instance();

    /// Finds the level `CurrLevelId` in the gates whose "gate-id" equals `CurrGateId` (a gate id
    /// written twice is searched in both places) and copies its 26 parameters. A level the file lacks
    /// leaves every parameter as it was. `MoveSpeed` is written directly, past `SpeedMotor`'s switch.
    ///
    /// Raises `LevelDataError` naming the gate, level and attribute when an attribute is not a number,
    /// an integer is out of range or `maxScoreBarVal` is negative, when the level has no "param"
    /// element and when the file has no gate at all; nothing is copied then.
    void updateConfig();

  private:
    Strategy() = default;
};

}  // namespace game
