/*
 * Loads the shipped level files through the game's own code and checks their form, their geometry
 * and the rise in difficulty. Before the first test, the suite setup makes each level current in
 * Config, lets MapData and Strategy update, and copies the results into a shared list. The copying
 * matters because the game keeps only the current level's values, which the next update replaces.
 * Most tests read that list alone; a few go back to the XML documents, and the gate 1 test makes
 * levels current again and resets the ids afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <regex>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/LevelXml.hpp"
#include "game/main/Config.hpp"
#include "game/main/LevelFiles.hpp"
#include "game/main/Strategy.hpp"
#include "game/model/MapData.hpp"
#include "game/model/NumberText.hpp"
#include "game/model/SpeedMotor.hpp"

namespace game {
namespace {

// The top 36 of the 510 lie under the banner, so the visible playfield runs from y = 36 to y = 510
// and from x = 0 to x = 700.
constexpr double kWidth = 700, kHeight = 510, kBanner = 36;

// A copy of one rail that outlives the next level change. It is filled by a braced list in member
// order, and the three point lists share a type, so swapping them here would still compile and mix
// them up.
struct LoadedRail {
    PathTable table;
    std::vector<RailMap::Tunnel> tunnels;
    std::vector<rt::Point> begin, control, end;
    // Tunnel bounds are sample indexes kept as text, and both ends belong to the tunnel: bounds
    // 100 and 150 cover 51 samples. The texts must parse as numbers, since the results are
    // dereferenced unchecked. They are parsed again on every call, which is costly inside nested
    // loops.
    [[nodiscard]] bool inTunnel(std::size_t i) const {
        for (const auto& t : tunnels) {
            if (*parseDecimal(t.begin) <= static_cast<double>(i) &&
                static_cast<double>(i) <= *parseDecimal(t.end)) {
                return true;
            }
        }
        return false;
    }
};

// One level's rails together with the settings that the update calls leave in Config and
// SpeedMotor, copied so that levels can be compared with each other.
struct LoadedLevel {
    int gate = 0, level = 0;
    std::vector<LoadedRail> rails;
    double shooterX = 0, shooterY = 0, radius = 0, moveSpeed = 0;
    std::uint32_t scoreBar = 0;
    std::string ballClass, bestTime, fruitPos;
    [[nodiscard]] std::string name() const { return std::to_string(gate) + "-" + std::to_string(level); }
};

// Loads every level of the shipped files once, as the game does on a level change.
class ShippedLevelsTest : public ::testing::Test {
  protected:
    // GoogleTest runs this once, before the first test of the suite, so the tests share one load.
    static void SetUpTestSuite() {
        loadLevelFiles();
        for (auto [gate, level] : levelIdsOf(Config::XMLRailData, "id")) {
            // Both ids have to be set before the two updates below, which take no arguments and
            // work on the current level.
            Config::CurrGateId = gate;
            Config::CurrLevelId = level;
            MapData::instance().updateMapData();
            Strategy::instance().updateConfig();
            LoadedLevel l;
            l.gate = gate;
            l.level = level;
            for (const auto& rail : MapData::instance().currLevelRails()) {
                // The order follows LoadedRail's members: table, tunnels, begin, control, end. The
                // files list the end points before the control points.
                l.rails.push_back({rail->mapDataArr(), rail->tunnelPosition(), rail->beginPoints(),
                                   rail->controlPoints(), rail->endPoints()});
            }
            l.shooterX = Config::ShooterX;
            l.shooterY = Config::ShooterY;
            l.radius = Config::Ball_Radius;
            l.moveSpeed = SpeedMotor::instance().configMoveSpeed();
            l.scoreBar = Config::MaxScoreBarVal;
            l.ballClass = Config::BallClass;
            l.bestTime = Config::BestTime;
            l.fruitPos = Config::FruitPos;
            levels().push_back(std::move(l));
        }
        // Gates and levels count from 1, so 0-0 leaves none of the loaded levels selected.
        Config::CurrGateId = 0;
        Config::CurrLevelId = 0;
    }
    // A function-local static is built on first use, so the list exists by the time the setup adds
    // to it.
    static std::vector<LoadedLevel>& levels() {
        static std::vector<LoadedLevel> all;
        return all;
    }
    // The reference points into the shared list and stays good because nothing is added after the
    // setup. A missing level throws, which GoogleTest reports as a failure of the calling test.
    static const LoadedLevel& find(int gate, int level) {
        for (const auto& l : levels()) {
            if (l.gate == gate && l.level == level) return l;
        }
        throw std::runtime_error("no level");
    }
};

TEST_F(ShippedLevelsTest, BothFilesHoldTheSame24LevelsInOrder) {
    // Runs 1-1, 1-2, 1-3, 2-1 and so on to 8-3. Comparing whole vectors catches a wrong order, a
    // gap or a duplicate.
    std::vector<std::pair<int, int>> expected;
    for (int g = 1; g <= 8; ++g) {
        for (int l = 1; l <= 3; ++l) expected.emplace_back(g, l);
    }
    EXPECT_EQ(levelIdsOf(Config::XMLRailData, "id"), expected);
    EXPECT_EQ(levelIdsOf(Config::XMLStrategy, "level-id"), expected);
    EXPECT_EQ(levels().size(), 24u);
}

TEST_F(ShippedLevelsTest, FilesAreInTheirDocumentedForms) {
    auto text = [](std::span<const unsigned char> b) { return std::string(b.begin(), b.end()); };
    const std::string strategy = text(Game_XmlStrategyData().bytes());
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: the UTF-8 byte order mark, then the XML declaration with nothing between them.
    EXPECT_EQ(strategy.rfind("\xEF\xBB\xBF<?xml", 0), 0u);
    EXPECT_NE(strategy.find("<!--"), std::string::npos);
    // The comment has to stand before the root element, not merely somewhere in the file.
    EXPECT_LT(strategy.find("<!--"), strategy.find("<project"));
    EXPECT_STREQ(Config::XMLStrategy.document_element().name(), "project");
    EXPECT_STREQ(Config::XMLStrategy.document_element().attribute("name").value(), "ravelle");
    // The first level's element has an end tag of its own, every other one is an empty element.
    std::size_t endTags = 0;
    for (std::size_t at = strategy.find("</param>"); at != std::string::npos;
         at = strategy.find("</param>", at + 1)) {
        ++endTags;
    }
    EXPECT_EQ(endTags, 1u);
    EXPECT_LT(strategy.find("</param>"), strategy.find("level-id=\"2\""));

    EXPECT_STREQ(Config::XMLRailData.document_element().name(), "project");
    for (pugi::xpath_node rail : Config::XMLRailData.select_nodes("//rail")) {
        // Comparing the full list of child names also rejects a missing, repeated or additional
        // child.
        std::vector<std::string> order;
        for (pugi::xml_node child : rail.node().children()) order.emplace_back(child.name());
        EXPECT_EQ(order, (std::vector<std::string>{"begin-points", "end-points", "control-points"}));
    }
    // Every parameter element carries all 26 attributes.
    for (pugi::xpath_node param : Config::XMLStrategy.select_nodes("//param")) {
        EXPECT_EQ(std::distance(param.node().attributes_begin(), param.node().attributes_end()), 26);
    }
}

TEST_F(ShippedLevelsTest, GateOneHasItsOwnParameters) {
    // This array hides the fixture's levels() inside this test, which is why the rail count below
    // goes through find(). Row 0 belongs to level 1.
    const test::GateOneLevel levels[] = {{0.24, 377, 208, 1000, "62,35|643,35"},
                                         {0.24, 351, 182, 1500, "66,233|639,428"},
                                         {0.20, 351, 224, 1500, "41,34|644,434"}};
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        Config::CurrGateId = 1;
        Config::CurrLevelId = level;
        // The helper is handed only the expected values, so the level has to be made current
        // first.
        Strategy::instance().updateConfig();
        test::expectGateOneParameters(levels[level - 1]);
    }
    EXPECT_GT(find(1, 3).rails.size(), 1u);
    Config::CurrGateId = 0;
    Config::CurrLevelId = 0;
}

TEST_F(ShippedLevelsTest, ParameterTextsAreWellFormed) {
    // regex_match must cover the whole text. Seconds stop at 59, so 12:05 passes and 1:60 does
    // not.
    const std::regex time("[0-9]+:[0-5][0-9]");
    const std::regex fruit("-?[0-9]+,-?[0-9]+(\\|-?[0-9]+,-?[0-9]+)*");
    const std::regex colours("[0-6](,[0-6])*");
    for (const auto& l : levels()) {
        SCOPED_TRACE(l.name());
        EXPECT_TRUE(std::regex_match(l.bestTime, time)) << l.bestTime;
        EXPECT_TRUE(std::regex_match(l.fruitPos, fruit)) << l.fruitPos;
        // Stops the test on a malformed text, because the length sum below holds only for single
        // digits with one comma between them.
        ASSERT_TRUE(std::regex_match(l.ballClass, colours)) << l.ballClass;
        std::set<char> distinct(l.ballClass.begin(), l.ballClass.end());
        distinct.erase(',');
        // n colours take n digits and n - 1 commas, 2n - 1 characters. "0,1,2,3" has 4 distinct
        // digits and length 7, which fits; "0,1,1,3" has 3, which would call for length 5.
        EXPECT_EQ(distinct.size() * 2 - 1, l.ballClass.size()) << "a colour twice";
        EXPECT_GE(distinct.size(), 4u);
        EXPECT_EQ(l.radius, 14);
    }
}

TEST_F(ShippedLevelsTest, EveryRailIsAsLongAsALevelNeedsAndItsTunnelsLieOnIt) {
    for (const auto& l : levels()) {
        for (std::size_t r = 0; r < l.rails.size(); ++r) {
            SCOPED_TRACE(l.name() + " rail " + std::to_string(r));
            const LoadedRail& rail = l.rails[r];
            EXPECT_GE(rail.table.size(), 1200u);
            EXPECT_LE(rail.table.size(), 3500u);
            for (const auto& t : rail.tunnels) {
                auto b = parseDecimal(t.begin), e = parseDecimal(t.end);
                // Has to stop the test on failure, since the lines below dereference both values.
                ASSERT_TRUE(b && e) << t.begin << "|" << t.end;
                EXPECT_LE(*b, *e);
                EXPECT_GE(*b, 0);
                // Samples count from 0, so the last valid index is one less than the table size.
                EXPECT_LE(*e, static_cast<double>(rail.table.size() - 1));
            }
        }
    }
}

TEST_F(ShippedLevelsTest, RailsComeInFromOutsideAndThenStayOnTheVisiblePlayfield) {
    for (const auto& l : levels()) {
        for (std::size_t r = 0; r < l.rails.size(); ++r) {
            SCOPED_TRACE(l.name() + " rail " + std::to_string(r));
            const PathTable& t = l.rails[r].table;
            // Tests the ball's centre, borders included; a ball at the border may still be partly
            // cut off.
            auto inside = [](const PathEntry& p) {
                return p.x >= 0 && p.x <= kWidth && p.y >= kBanner && p.y <= kHeight;
            };
            const rt::Point start = l.rails[r].begin.front();
            // With radius 14 a start counts as at the edge for x up to 14, x from 686 or y from
            // 496. The top is left out on purpose of the banner: a start there has y below 36 and
            // already counts as not inside.
            const bool atEdge =
                start.x <= l.radius || start.x >= kWidth - l.radius || start.y >= kHeight - l.radius;
            // The third value only fills the entry; inside() reads x and y alone.
            EXPECT_TRUE(atEdge || !inside({start.x, start.y, 0})) << start.x << "," << start.y;
            std::size_t first = 0;
            while (first < t.size() && !inside(t[first])) ++first;
            // A rail may come in from well off the field, so that part of the first rush is still out
            // of sight when it ends, but never with more than a sixth of its length hidden.
            EXPECT_LT(first, t.size() / 6) << "a long way in";
            // Once a rail has entered the playfield it may not leave it again. The first bad
            // sample ends the whole test, so one stray rail does not flood the report.
            for (std::size_t i = first; i < t.size(); ++i) {
                ASSERT_TRUE(inside(t[i])) << "sample " << i << " at " << t[i].x << "," << t[i].y;
            }
            // The end is on screen with the whole ball.
            const PathEntry& end = t.back();
            // With radius 14 the last sample must lie within x 14 to 686 and y 50 to 496.
            EXPECT_TRUE(end.x >= l.radius && end.x <= kWidth - l.radius && end.y >= kBanner + l.radius &&
                        end.y <= kHeight - l.radius);
        }
    }
}

TEST_F(ShippedLevelsTest, NoRailComesNearTheShooter) {
    for (const auto& l : levels()) {
        for (std::size_t r = 0; r < l.rails.size(); ++r) {
            for (std::size_t i = 0; i < l.rails[r].table.size(); ++i) {
                const PathEntry& p = l.rails[r].table[i];
                // Four radii are 56 for a ball of radius 14, measured from the shooter's position
                // to the rail's centre line.
                ASSERT_GE(std::hypot(p.x - l.shooterX, p.y - l.shooterY), 4 * l.radius)
                    << l.name() << " rail " << r << " sample " << i;
            }
        }
    }
}

// Two stretches of rail, of one rail or of two, keep room for a ball between them (2R + 4) unless one
// of them runs in a tunnel. Samples of one rail fewer than 64 apart are the same stretch.
TEST_F(ShippedLevelsTest, StretchesOfRailKeepTheirDistanceExceptThroughTunnels) {
    // The cell must be no smaller than the gap below, which is 2 * 14 + 4 = 32 for radius 14. Then
    // two samples closer than the gap always lie in the same or in touching cells. A larger ball
    // needs a larger cell, or close pairs go unseen.
    constexpr double cell = 32;
    for (const auto& l : levels()) {
        const double gap = 2 * l.radius + 4;
        struct Sample {
            std::size_t rail, index;
            double x, y;
        };
        std::map<std::pair<int, int>, std::vector<Sample>> grid;
        for (std::size_t r = 0; r < l.rails.size(); ++r) {
            for (std::size_t i = 0; i < l.rails[r].table.size(); ++i) {
                // Leaving tunnel samples out of the grid excuses a pair as soon as either of its
                // samples is in a tunnel.
                if (l.rails[r].inTunnel(i)) continue;
                const PathEntry& p = l.rails[r].table[i];
                // Rounding down keeps the cells evenly wide left of and above zero too, where
                // rails may begin.
                grid[{static_cast<int>(std::floor(p.x / cell)), static_cast<int>(std::floor(p.y / cell))}]
                    .push_back({r, i, p.x, p.y});
            }
        }
        int violations = 0;
        for (const auto& [key, samples] : grid) {
            for (const Sample& a : samples) {
                for (int dx = -1; dx <= 1; ++dx) {
                    for (int dy = -1; dy <= 1; ++dy) {
                        // Uses find() because operator[] would add empty cells to the map while
                        // the outer loop walks it.
                        auto it = grid.find({key.first + dx, key.second + dy});
                        if (it == grid.end()) continue;
                        for (const Sample& b : it->second) {
                            // Takes each pair once, lower rail first and, within a rail, lower
                            // index first. For sample 100, samples up to 163 of the same rail are
                            // skipped and 164 is the first compared.
                            if (a.rail > b.rail || (a.rail == b.rail && b.index < a.index + 64)) continue;
                            // The counter moves only for pairs that are too close, and just the
                            // first three of a level are reported.
                            if (std::hypot(a.x - b.x, a.y - b.y) < gap && violations++ < 3) {
                                ADD_FAILURE() << l.name() << ": rail " << a.rail << " sample " << a.index
                                              << " and rail " << b.rail << " sample " << b.index << " at "
                                              << a.x << "," << a.y;
                            }
                        }
                    }
                }
            }
        }
    }
}

// Neighbouring lanes, of one rail or of two, keep a clear strip of ground between their tracks (drawn
// 2R + 12 wide) so that a player can follow each: outside the tunnels their centres stay 2R + 20 apart.
// Two samples of one rail lie on different lanes when the rail between them runs more than R farther
// from the first than the second lies: neighbouring samples and the two ends of a bend do not, two
// rounds of a spiral or two legs of a hairpin do.
TEST_F(ShippedLevelsTest, NeighbouringLanesKeepAClearGapOutsideTunnels) {
    // Looking at every second sample on both sides cuts the pairs to about a quarter.
    constexpr std::size_t step = 2;
    for (const auto& l : levels()) {
        // For radius 14 the centres need 48 between them; tracks 40 wide then leave 8 of clear
        // ground.
        const double least = 2 * l.radius + 20;
        // Starts at infinity, so a level in which no pair counts passes.
        double closest = std::numeric_limits<double>::infinity();
        std::string where;
        // Keeps the smallest distance and its place; the text is built only when a closer pair
        // turns up.
        auto consider = [&](double d, std::size_t ra, std::size_t i, std::size_t rb, std::size_t j) {
            if (d >= closest) return;
            closest = d;
            where = "rail " + std::to_string(ra) + " sample " + std::to_string(i) + " and rail " +
                    std::to_string(rb) + " sample " + std::to_string(j);
        };
        // Tunnel membership is worked out once per sample, because inTunnel() parses texts and the
        // loops below would ask for it on a great many pairs.
        std::vector<std::vector<bool>> tunnel;
        for (const auto& rail : l.rails) {
            tunnel.emplace_back(rail.table.size());
            for (std::size_t i = 0; i < rail.table.size(); ++i) tunnel.back()[i] = rail.inTunnel(i);
        }
        auto apart = [](const PathEntry& p, const PathEntry& q) {
            return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y));
        };
        for (std::size_t ra = 0; ra < l.rails.size(); ++ra) {
            const LoadedRail& a = l.rails[ra];
            for (std::size_t i = 0; i < a.table.size(); i += step) {
                if (tunnel[ra][i]) continue;
                const PathEntry& p = a.table[i];
                // The greatest distance from p reached so far along the rail. On a straight run it
                // grows with each sample and nothing is considered. With radius 14, a rail that
                // goes out to 100 and returns to 60 is on another lane, since 60 is below 86;
                // coming back to 40 would fail the 48 limit.
                double farthest = 0;
                for (std::size_t j = i + step; j < a.table.size(); j += step) {
                    // Samples in a tunnel still raise the farthest distance, although they are not
                    // themselves considered as close ones.
                    const double d = apart(p, a.table[j]);
                    if (d > farthest) {
                        farthest = d;
                    } else if (d < farthest - l.radius && !tunnel[ra][j]) {
                        consider(d, ra, i, ra, j);
                    }
                }
                // Starting after ra takes each pair of rails once. Different rails need no
                // same-lane exception, so every sample outside the tunnels counts.
                for (std::size_t rb = ra + 1; rb < l.rails.size(); ++rb) {
                    const LoadedRail& b = l.rails[rb];
                    for (std::size_t j = 0; j < b.table.size(); j += step) {
                        if (!tunnel[rb][j]) consider(apart(p, b.table[j]), ra, i, rb, j);
                    }
                }
            }
        }
        EXPECT_GE(closest, least) << l.name() << ": " << where;
    }
}

// Gate 1's fruit positions are given; from gate 2 on the fruit sits on the field below the banner and
// off the drawn track: the track's lit edge reaches R + 6 from the rail, the apple 18 from its centre,
// and a small gap stays between them.
TEST_F(ShippedLevelsTest, FruitLiesClearOfTheRails) {
    constexpr double appleHalfWidth = 18, gap = 2;
    for (const auto& l : levels()) {
        SCOPED_TRACE(l.name());
        // From gate 2 on, radius 14 gives 14 + 6 + 18 + 2 = 40.
        const double clearance = l.gate == 1 ? 30 : l.radius + 6 + appleHalfWidth + gap;
        std::size_t fruits = 0;
        for (std::size_t start = 0; start < l.fruitPos.size();) {
            // The last item has no bar after it, so the not-found value is cut down to the text
            // length. "62,35|643,35" gives bar 5, then 12; the start then becomes 13 and the loop
            // ends.
            std::size_t bar = std::min(l.fruitPos.find('|', start), l.fruitPos.size());
            const std::string item = l.fruitPos.substr(start, bar - start);
            const std::size_t comma = item.find(',');
            const double x = *parseDecimal(item.substr(0, comma)), y = *parseDecimal(item.substr(comma + 1));
            // Gate 1 is exempt from the field limits: its fruit at 62,35 lies above the y of 50
            // demanded here.
            if (l.gate > 1) {
                EXPECT_TRUE(x >= l.radius && x <= kWidth - l.radius && y >= kBanner + l.radius &&
                            y <= kHeight - l.radius)
                    << item;
            }
            for (const auto& rail : l.rails) {
                for (const PathEntry& p : rail.table) {
                    ASSERT_GE(std::hypot(p.x - x, p.y - y), clearance)
                        << item << " near " << p.x << "," << p.y;
                }
            }
            ++fruits;
            start = bar + 1;
        }
        EXPECT_GE(fruits, 2u);
    }
}

TEST_F(ShippedLevelsTest, GatesFiveToEightRepeatTheRailsOfGatesOneToFour) {
    for (int g = 5; g <= 8; ++g) {
        for (int lv = 1; lv <= 3; ++lv) {
            const LoadedLevel& late = find(g, lv);
            const LoadedLevel& early = find(g - 4, lv);
            SCOPED_TRACE(late.name());
            // The counts must agree before the loop indexes both lists.
            ASSERT_EQ(late.rails.size(), early.rails.size());
            for (std::size_t r = 0; r < late.rails.size(); ++r) {
                EXPECT_EQ(late.rails[r].begin, early.rails[r].begin);
                EXPECT_EQ(late.rails[r].control, early.rails[r].control);
                EXPECT_EQ(late.rails[r].end, early.rails[r].end);
                ASSERT_EQ(late.rails[r].tunnels.size(), early.rails[r].tunnels.size());
                for (std::size_t t = 0; t < late.rails[r].tunnels.size(); ++t) {
                    // Tunnel bounds are compared as stored, without parsing them.
                    EXPECT_EQ(late.rails[r].tunnels[t].begin, early.rails[r].tunnels[t].begin);
                    EXPECT_EQ(late.rails[r].tunnels[t].end, early.rails[r].tunnels[t].end);
                }
            }
            EXPECT_EQ(late.shooterX, early.shooterX);
            EXPECT_EQ(late.shooterY, early.shooterY);
            // Same ground, harder play.
            EXPECT_GT(late.moveSpeed, early.moveSpeed);
            EXPECT_GT(late.scoreBar, early.scoreBar);
        }
    }
}

TEST_F(ShippedLevelsTest, TheLayoutsVaryAndTheGatesGetHarder) {
    int withTunnels = 0, multiRail = 0;
    // Collects the control points of each level's first rail. A set drops equal entries, so 12
    // entries mean that no two of the 12 levels share them; pairs supply the ordering a set needs.
    std::set<std::vector<std::pair<double, double>>> layouts;
    for (int g = 1; g <= 4; ++g) {
        for (int lv = 1; lv <= 3; ++lv) {
            const LoadedLevel& l = find(g, lv);
            bool tunnels = false;
            for (const auto& r : l.rails) tunnels = tunnels || !r.tunnels.empty();
            // Adds 1 for a level in which at least one rail has a tunnel.
            withTunnels += tunnels;
            multiRail += l.rails.size() >= 2;
            std::vector<std::pair<double, double>> points;
            for (const rt::Point& p : l.rails[0].control) points.emplace_back(p.x, p.y);
            layouts.insert(points);
        }
    }
    EXPECT_EQ(layouts.size(), 12u);
    EXPECT_GE(withTunnels, 3);
    EXPECT_GE(multiRail, 3);

    double previousSpeed = 0, previousBar = 0;
    std::size_t previousColours = 0;
    for (int g = 1; g <= 8; ++g) {
        double speed = 0, bar = 0;
        std::size_t colours = 0;
        for (int lv = 1; lv <= 3; ++lv) {
            const LoadedLevel& l = find(g, lv);
            speed += l.moveSpeed / 3;
            // Dividing by 3.0 keeps the fraction of the integer score bar in the gate's average.
            bar += l.scoreBar / 3.0;
            // Turns the text length 2n - 1 back into n: "0,1,2,3" has length 7 and gives 4. The
            // gate counts as having the most colours found in its three levels.
            colours = std::max(colours, (l.ballClass.size() + 1) / 2);
        }
        // Average speed and colour count may stay level from one gate to the next, but the average
        // score bar must rise each time.
        EXPECT_GE(speed, previousSpeed) << "gate " << g;
        EXPECT_GT(bar, previousBar) << "gate " << g;
        EXPECT_GE(colours, previousColours) << "gate " << g;
        previousSpeed = speed;
        previousBar = bar;
        previousColours = colours;
    }
    // After the loop this holds gate 8's count.
    EXPECT_GE(previousColours, 6u);
}

}  // namespace
}  // namespace game
