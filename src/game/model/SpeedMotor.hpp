#pragma once

namespace game {

/// The gate through which the level's drive speed (`MoveSpeed` of `Config`) is read and changed while a
/// level runs. Its switch, open when created and shared by all levels, lets the slow-down prop hold its
/// reduced speed: while it is closed every `setSpeed` is ignored.
class SpeedMotor {
    struct Token {};

  public:
    /// Only `instance` can pass the token; anything else raises "单例不可实例化!".
    explicit SpeedMotor(const Token* token);

    [[nodiscard]] static SpeedMotor& instance();

    /// The current drive speed.
    [[nodiscard]] double configMoveSpeed() const;
    /// Sets the drive speed when the switch is open; ignored when it is closed.
    void setSpeed(double speed);
    /// Close and open the switch; neither changes the speed.
    void close() { open_ = false; }
    void open() { open_ = true; }
    [[nodiscard]] bool isOpen() const { return open_; }

  private:
    bool open_ = true;
};

}  // namespace game
