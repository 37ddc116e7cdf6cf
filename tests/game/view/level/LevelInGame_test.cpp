/*
 * Starts level 1-1 and, before any frame is stepped, checks the screen's three children from back
 * to front and that neither the pause nor the intro's end is set.
 */
#include "game/view/level/LevelWorld.hpp"

namespace {

using leveltest::LevelWorld;

class LevelScreen : public LevelWorld {};

TEST_F(LevelScreen, BuildsItsLayersInOrderAndNamesThem) {
    startLevel(1, 1);
    EXPECT_EQ(screen->name(), "UI_LevelInGame");
    ASSERT_EQ(screen->numChildren(), 3);
    EXPECT_EQ(screen->getChildAt(0)->name(), "UI_ingame");
    EXPECT_TRUE(std::dynamic_pointer_cast<game::ShooterDevice>(screen->getChildAt(1)));
    EXPECT_EQ(screen->getChildAt(2)->name(), "menuBanner");
    EXPECT_FALSE(game::Config::pauseState);
    EXPECT_FALSE(screen->introOver());
}

}  // namespace
