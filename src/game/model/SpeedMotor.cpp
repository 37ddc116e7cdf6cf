/*
 * Works on `Config::MoveSpeed` directly and keeps only the switch itself. A speed set while the
 * switch is closed is lost, not applied on opening.
 */
#include "game/model/SpeedMotor.hpp"

#include "game/main/Config.hpp"
#include "runtime/base/Errors.hpp"

namespace game {

SpeedMotor::SpeedMotor(const Token* token) {
    if (token == nullptr) throw rt::Error("单例不可实例化!");
}

SpeedMotor& SpeedMotor::instance() {
    static const Token token;
    static SpeedMotor motor(&token);
    return motor;
}

double SpeedMotor::configMoveSpeed() const {
    return Config::MoveSpeed;
}

void SpeedMotor::setSpeed(double speed) {
    if (open_) Config::MoveSpeed = speed;
}

}  // namespace game
