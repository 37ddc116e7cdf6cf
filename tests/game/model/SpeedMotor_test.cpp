/*
 * Checks the one shared SpeedMotor: how it is obtained, how its switch freezes the speed, and how
 * loading a level gets past that switch. The object lives on from test to test, so a test that
 * closes the switch has to open it again.
 */
#include "game/model/SpeedMotor.hpp"

#include <gtest/gtest.h>

#include "game/LevelXml.hpp"
#include "game/main/Strategy.hpp"
#include "runtime/base/Errors.hpp"

namespace game {
namespace {

TEST(SpeedMotorTest, CannotBeBuiltWithoutItsToken) {
    try {
        SpeedMotor motor(nullptr);
        FAIL() << "built";
    } catch (const rt::Error& e) {
        EXPECT_STREQ(e.what(), "单例不可实例化!");
    }
    EXPECT_EQ(&SpeedMotor::instance(), &SpeedMotor::instance());
}

TEST(SpeedMotorTest, TheSwitchHoldsTheSpeedUntilItOpens) {
    SpeedMotor& motor = SpeedMotor::instance();
    ASSERT_TRUE(motor.isOpen());
    struct Step {
        enum { Set, Close, Open } action;
        double value;
        double speedAfter;
    };
    // The 8 and the 0.12 set while closed are dropped, not stored, so opening leaves 0.3 and the
    // speed changes only at the next set. The final -1 shows that negative speeds are not clamped.
    const Step steps[] = {{Step::Set, 0.3, 0.3},  {Step::Close, 0, 0.3}, {Step::Set, 8, 0.3},
                          {Step::Set, 0.12, 0.3}, {Step::Open, 0, 0.3},  {Step::Set, 0.12, 0.12},
                          {Step::Open, 0, 0.12},  {Step::Set, -1, -1}};
    for (const Step& s : steps) {
        if (s.action == Step::Set) motor.setSpeed(s.value);
        if (s.action == Step::Close) motor.close();
        if (s.action == Step::Open) motor.open();
        EXPECT_EQ(motor.configMoveSpeed(), s.speedAfter);
    }
}

TEST(SpeedMotorTest, LoadingALevelSetsItsSpeedPastAClosedSwitch) {
    test::loadStrategyFile(
        "<project><gate gate-id=\"1\"><level level-id=\"1\"><param "
        "moveSpeed=\"0.26\"/></level></gate></project>");
    SpeedMotor& motor = SpeedMotor::instance();
    motor.setSpeed(0.1);
    motor.close();
    Config::CurrGateId = 1;
    Config::CurrLevelId = 1;
    // The level is looked up by the Config ids, so they have to be set before this call.
    Strategy::instance().updateConfig();
    EXPECT_EQ(motor.configMoveSpeed(), 0.26);
    EXPECT_FALSE(motor.isOpen());
    motor.open();
    Config::CurrGateId = 0;
    Config::CurrLevelId = 0;
}

}  // namespace
}  // namespace game
