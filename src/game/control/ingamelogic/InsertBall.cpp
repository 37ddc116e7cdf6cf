/*
 * Slides a shot towards its slot with steps that divide the remaining distance by the steps left,
 * so it follows a moving target; on the last step the caller places it.
 */
#include "game/control/ingamelogic/InsertBall.hpp"

#include <cmath>

#include "game/main/Config.hpp"

namespace game {

InsertBall::InsertBall(unsigned groupId, BallPtr targetBall, BallPtr shotBall, bool isLastBall)
    : ball(std::move(shotBall)),
      targetBall(std::move(targetBall)),
      isLastBall(isLastBall),
      insertStep(Config::INSERT_SPEED),
      targetGroupId(groupId) {}

void InsertBall::run(const RailMap& rail) {
    if (!ball || !targetBall) return;
    const double spacing = 2 * Config::Ball_Radius;
    if (insertStep > 0) --insertStep;
    insertValue += spacing / Config::INSERT_SPEED;
    Car aim;
    rail.addCar(aim);
    // Without the end flag, the aim falls back from the target as the push grows, from 2R/7 on the
    // first step to 2R on the seventh.
    if (isLastBall)
        aim.setDistance(targetBall->car.distance + spacing);
    else
        aim.setDistance(targetBall->car.distance - insertValue);
    aim_ = aim;
    if (insertStep == 0) return;
    const double dx = (aim.x - ball->x()) / insertStep;
    const double dy = (aim.y - ball->y()) / insertStep;
    ball->x(ball->x() + dx);
    ball->y(ball->y() + dy);
}

void InsertBall::destroy() {
    if (ball) ball->destroy();
    if (targetBall) targetBall->destroy();
    ball.reset();
    targetBall.reset();
}

}  // namespace game
