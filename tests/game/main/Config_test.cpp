/*
 * Pins the key codes and motion constants of Config, and checks while compiling that Config offers
 * no drive speed of its own.
 */
#include "game/main/Config.hpp"

#include <gtest/gtest.h>

#include <set>

namespace game {
namespace {

// The drive speed is reached only through Strategy and SpeedMotor.
template <typename C>
concept ExposesMoveSpeed = requires {
    C::MoveSpeed;
};
// Giving Config an accessible MoveSpeed member would stop the build here.
static_assert(!ExposesMoveSpeed<Config>);

TEST(ConfigTest, KeyCodesAndMotionConstants) {
    struct Code {
        const char* name;
        unsigned code, value;
    };
    // The values do not follow the key numbers: F9 comes before F8, and F11 before F10.
    const Code codes[] = {
        {"F1", Config::KeyDown_F1, 100000000},   {"F2", Config::KeyDown_F2, 100000001},
        {"F5", Config::KeyDown_F5, 100000002},   {"F6", Config::KeyDown_F6, 100000003},
        {"F7", Config::KeyDown_F7, 100000004},   {"F9", Config::KeyDown_F9, 100000005},
        {"F8", Config::KeyDown_F8, 100000006},   {"F11", Config::KeyDown_F11, 100000007},
        {"F10", Config::KeyDown_F10, 100000008},
    };
    std::set<unsigned> distinct;
    for (const Code& c : codes) {
        EXPECT_EQ(c.code, c.value) << c.name;
        distinct.insert(c.code);
    }
    EXPECT_EQ(distinct.size(), std::size(codes));
    EXPECT_EQ(Config::FRICTION, 0.9);
    EXPECT_EQ(Config::INSERT_SPEED, 7u);
}

}  // namespace
}  // namespace game
