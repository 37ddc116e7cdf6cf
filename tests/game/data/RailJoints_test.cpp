#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/main/Config.hpp"
#include "game/main/LevelFiles.hpp"
#include "game/model/MapData.hpp"

namespace {

// A rail that changes direction at once between two samples jolts every ball passing there. The
// tightest bends of the shipped rails turn by about 2.5 degrees a sample; a joint between two segments
// must not turn much more.
TEST(ShippedRailJoints, NeighbouringSamplesTurnByAtMostFiveDegrees) {
    game::loadLevelFiles();
    for (const auto& [gate, level] : game::levelIdsOf(game::Config::XMLRailData, "id")) {
        game::Config::CurrGateId = gate;
        game::Config::CurrLevelId = level;
        game::MapData::instance().updateMapData();
        const auto& rails = game::MapData::instance().currLevelRails();
        for (int r = 0; r < rails.length(); ++r) {
            const game::PathTable& t = rails[r]->mapDataArr();
            double worst = 0;
            std::size_t at = 0;
            for (std::size_t j = 1; j + 1 < t.size(); ++j) {
                const double a = std::atan2(t[j].y - t[j - 1].y, t[j].x - t[j - 1].x);
                const double b = std::atan2(t[j + 1].y - t[j].y, t[j + 1].x - t[j].x);
                const double turn =
                    std::abs(std::remainder(b - a, 2 * std::numbers::pi)) * 180 / std::numbers::pi;
                if (turn > worst) {
                    worst = turn;
                    at = j;
                }
            }
            EXPECT_LE(worst, 5.0) << gate << "-" << level << " rail " << r << " at sample " << at;
        }
    }
}

}  // namespace
