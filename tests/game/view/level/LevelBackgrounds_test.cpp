/*
 * Compares the backgrounds registered in an asset library with the plans they belong to. Both
 * tests walk four gates of three levels and create each clip by its linkage name. One looks up the
 * named children on every frame; the other draws the tunnel overlay into a bitmap and samples it
 * at points taken from the rail tables.
 */
#include <gtest/gtest.h>

#include "game/view/level/LevelBackgrounds.hpp"
#include "runtime/display/Bitmap.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/registry/Registry.hpp"

namespace {

class ShippedBackgrounds : public ::testing::Test {
  protected:
    void SetUp() override { game::registerLevelBackgrounds(library); }
    rt::AssetLibrary library;
};

// Every background the level screen can ask for holds its banner placeholder on every frame, its pit
// pulse stopped at the dormant frame, and a tunnel overlay exactly when its rails have tunnel stretches.
TEST_F(ShippedBackgrounds, EveryBackgroundHoldsWhatTheLevelScreenLooksFor) {
    for (int gate = 1; gate <= 4; ++gate) {
        for (int level = 1; level <= 3; ++level) {
            SCOPED_TRACE(game::backgroundLinkage(gate, level));
            const game::BackgroundPlan plan = game::shippedBackgroundPlan(gate, level);
            ASSERT_FALSE(plan.rails.empty());
            auto clip = library.createClip(game::backgroundLinkage(gate, level));
            ASSERT_GE(clip->totalFrames(), 2);
            bool tunnels = false;
            // One stretch on any rail is enough, since the background has a single overlay for all
            // its rails.
            for (const auto& rail : plan.rails) tunnels = tunnels || !rail.tunnels.empty();
            for (int frame = 1; frame <= clip->totalFrames(); ++frame) {
                clip->gotoAndStop(frame);
                auto banner = clip->getChildByName("menuBanner");
                ASSERT_TRUE(banner) << "frame " << frame;
                EXPECT_EQ(banner->x(), 0);
                EXPECT_EQ(banner->y(), 0);
                // The cast gives null both for a missing child and for one that is not a movie
                // clip, so the assertion below catches either.
                auto hole = std::dynamic_pointer_cast<rt::MovieClip>(clip->getChildByName("hole"));
                ASSERT_TRUE(hole);
                EXPECT_EQ(hole->currentFrame(), 1);
                EXPECT_FALSE(hole->isPlaying());
                EXPECT_GE(hole->totalFrames(), 2);
                EXPECT_EQ(bool(clip->getChildByName("hole2")), plan.rails.size() > 1);
                EXPECT_EQ(bool(clip->getChildByName("tunnel")), tunnels);
            }
        }
    }
}

// The overlay must cover the track where balls pass under it, or they would vanish in the open.
TEST_F(ShippedBackgrounds, TunnelOverlayCoversEveryTunnelStretch) {
    int stretches = 0;
    for (int gate = 1; gate <= 4; ++gate) {
        for (int level = 1; level <= 3; ++level) {
            auto clip = library.createClip(game::backgroundLinkage(gate, level));
            auto tunnel = clip->getChildByName("tunnel");
            // The test above already ties a missing overlay to a plan without stretches.
            if (!tunnel) continue;
            // Starts fully transparent, so any opacity read back comes from the overlay.
            rt::BitmapData picture(700, 510, true, 0);
            picture.draw(*tunnel);
            for (const auto& rail : game::shippedBackgroundPlan(gate, level).rails) {
                for (auto [b, e] : rail.tunnels) {
                    ++stretches;
                    // Samples the middle and a point 4 samples in from each end: a stretch from
                    // 100 to 200 is read at 104, 150 and 196.
                    for (double at : {b + 4, (b + e) / 2, e - 4}) {
                        const auto& entry = rail.table[std::size_t(at)];
                        const std::uint32_t argb = picture.getPixel32(int(entry.x), int(entry.y));
                        // The top byte is alpha; anything below 0xff would let a ball show
                        // through.
                        EXPECT_EQ(argb >> 24, 0xffu)
                            << game::backgroundLinkage(gate, level) << " sample " << at;
                    }
                }
            }
        }
    }
    // Keeps the test from passing when every level was skipped.
    EXPECT_GT(stretches, 0);
}

}  // namespace
