#include "game/view/level/RailOverlay.hpp"

#include <algorithm>

#include "game/model/MapData.hpp"
#include "game/view/level/LevelWorld.hpp"
#include "runtime/base/Log.hpp"

namespace {

using leveltest::LevelWorld;

class RailOverlayTest : public LevelWorld {
  protected:
    void TearDown() override {
        game::RailOverlay::instance()->del();
        if (field->parent()) field->parent()->removeChild(field.get());
        LevelWorld::TearDown();
    }
    /// A dark field on the stage with one child already on it.
    void makeField() {
        field->graphics().beginFill(0x101010);
        field->graphics().drawRect(0, 0, 700, 510);
        field->graphics().endFill();
        field->addChild(std::make_shared<rt::Sprite>());
        runtime.stage().addChild(field);
    }
    /// Whether the overlay's yellow shows within two pixels of a point of the path table (on the dark
    /// field nothing else is yellow).
    bool yellowNear(const game::PathTable& table, std::size_t at) {
        const int x = int(table[at].x), y = int(table[at].y);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const std::uint32_t p = backend.pixel(x + dx, y + dy);
                const unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                if (r > 0x60 && g > 0x60 && b < 0x30) return true;  // a 1-unit line may cover half a pixel
            }
        return false;
    }
    /// Rail samples inside the playfield, a few along each rail of the level.
    std::vector<std::pair<const game::PathTable*, std::size_t>> samples() {
        std::vector<std::pair<const game::PathTable*, std::size_t>> out;
        for (const auto& rail : game::MapData::instance().currLevelRails()) {
            const auto& table = rail->mapDataArr();
            for (std::size_t at = table.size() / 5; at < table.size(); at += table.size() / 5)
                if (table[at].x > 3 && table[at].x < 697 && table[at].y > 3 && table[at].y < 507)
                    out.emplace_back(&table, at);
        }
        return out;
    }

    std::shared_ptr<rt::Sprite> field = std::make_shared<rt::Sprite>();
};

// Painted onto a container, the overlay draws every rail of the level in yellow beneath the container's
// other children; painted again there it only logs; `del` takes it and its drawing away.
TEST_F(RailOverlayTest, PaintsEveryRailOfTheLevelAtTheBottomOnceAndDelTakesItAway) {
    rig.load(3, 3);
    ASSERT_EQ(game::MapData::instance().currLevelRails().length(), 3);
    makeField();
    const auto points = samples();
    ASSERT_GE(points.size(), 6u);
    for (const auto& [table, at] : points) EXPECT_FALSE(yellowNear(*table, at));

    auto& overlay = *game::RailOverlay::instance();
    rt::LogCapture log;
    overlay.paint(field);
    EXPECT_EQ(field->getChildIndex(&overlay), 0);
    EXPECT_EQ(field->numChildren(), 2);
    for (const auto& [table, at] : points) EXPECT_TRUE(yellowNear(*table, at)) << at;

    overlay.graphics().clear();  // a second paint into the same container draws nothing
    overlay.paint(field);
    EXPECT_EQ(field->numChildren(), 2);
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "RailOverlay.paint"), 2);
    EXPECT_FALSE(yellowNear(*points[0].first, points[0].second));

    overlay.del();
    EXPECT_EQ(overlay.parent(), nullptr);
    overlay.paint(field);  // back, drawn afresh
    EXPECT_TRUE(yellowNear(*points[0].first, points[0].second));
    overlay.del();
    for (const auto& [table, at] : points) EXPECT_FALSE(yellowNear(*table, at));
    EXPECT_EQ(field->numChildren(), 1);
}

}  // namespace
