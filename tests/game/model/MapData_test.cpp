/*
 * Checks how MapData turns the rail file into the rails of one level, and how it answers questions
 * about gates and levels. SetUp loads a small project that is uneven on purpose: a gate id written
 * twice, a level without rails, a rail too short to use. MapData takes the wanted gate and level
 * from the static Config ids, not from arguments, so these must be set before a level is loaded or
 * the current gate is queried.
 */
#include "game/model/MapData.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "game/LevelXml.hpp"
#include "game/main/Config.hpp"
#include "game/model/LevelDataError.hpp"

namespace game {
namespace {

using test::railXml;
using test::Seg;

// kArcB begins where kArcA ends, at (160, 200), so the two can form one rail. The arcs end at x
// 160, 360 and 300, which lets a test tell from the last table entry which arc was loaded.
const Seg kArcA{-40, 200, 60, 100, 160, 200};
const Seg kArcB{160, 200, 260, 300, 360, 200};
const Seg kArcC{100, 400, 200, 300, 300, 400};

std::string level(int id, const std::string& rails) {
    return "<level id=\"" + std::to_string(id) + "\"><rails>" + rails + "</rails></level>";
}

class MapDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::loadRailFile(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><!-- rails --><project name=\"ravelle\">"
            "<gate gate-id=\"01\">" +
            level(1, railXml({kArcA, kArcB}, " num=\"0\" tunel-postion=\"10|20\"")) +
            level(2, railXml({kArcA}) + railXml({kArcC}, " num=\"7\"")) + "<level id=\"3\"/>" +
            "</gate><gate gate-id=\"2\">" + level(1, railXml({kArcC})) + "<level id=\"2\"><rails>" +
            railXml({kArcB}) + "</rails><rails>" + railXml({kArcA}) + "</rails></level>" +
            level(3, railXml({{0, 0, 0.5, 0.5, 1, 1}})) + "</gate><gate gate-id=\"2\">" +
            level(4, railXml({kArcA})) + level(5, "") + "</gate>" + "<gate gate-id=\"5\"/></project>");
    }
    void TearDown() override {
        Config::CurrGateId = 0;
        Config::CurrLevelId = 0;
    }
    void load(int gate, int levelId) {
        Config::CurrGateId = gate;
        Config::CurrLevelId = levelId;
        MapData::instance().updateMapData();
    }
    static RailList& rails() { return MapData::instance().currLevelRails(); }
};

// The number of samples init makes at a step of 1, worked out apart from RailMap so that the
// expected table sizes need no fixed numbers.
unsigned samplesOf(const Seg& s) {
    Bezier2 b;
    return b.init({s.bx, s.by}, {s.cx, s.cy}, {s.ex, s.ey}, 1);
}

TEST_F(MapDataTest, TablesHoldTheSamplesOfEverySegmentAndEndOnTheLastEndPoint) {
    load(1, 1);  // gate-id "01" is gate 1
    ASSERT_EQ(rails().length(), 1);
    const RailMap& rail = *rails()[0];
    const PathTable& table = rail.mapDataArr();
    EXPECT_EQ(table.size(), samplesOf(kArcA) + samplesOf(kArcB));
    EXPECT_NE(table.front().x, kArcA.bx);  // the very first begin point is not in the table
    EXPECT_NEAR(std::hypot(table.front().x - kArcA.bx, table.front().y - kArcA.by), 1, 0.05);
    EXPECT_EQ(table.back().x, kArcB.ex);
    EXPECT_EQ(table.back().y, kArcB.ey);
    // The join of the two segments is in the table once, as the first segment's last sample.
    EXPECT_EQ(table[samplesOf(kArcA) - 1].x, kArcA.ex);
    for (std::size_t i = 1; i < table.size(); ++i) {
        ASSERT_NEAR(std::hypot(table[i].x - table[i - 1].x, table[i].y - table[i - 1].y), 1, 0.05) << i;
    }
    ASSERT_EQ(rail.tunnelPosition().size(), 1u);
}

TEST_F(MapDataTest, AReloadKeepsTheListObjectAndReplacesItsRails) {
    load(1, 2);
    RailList* list = &rails();
    ASSERT_EQ(rails().length(), 2);
    // Holding the shared_ptr keeps the replaced RailMap alive, so its emptied table can be checked
    // after the reload.
    const std::shared_ptr<RailMap> old = rails()[1];
    Car car;
    old->addCar(car);
    const std::size_t oldLength = old->mapDataArr().size();

    load(2, 1);
    EXPECT_EQ(&rails(), list);
    ASSERT_EQ(rails().length(), 1);
    EXPECT_NE(rails()[0], old);
    EXPECT_TRUE(old->mapDataArr().empty());  // destroyed
    car.setDistance(1e9);                    // the cursor still runs on the old table
    EXPECT_EQ(car.distance, static_cast<double>(oldLength - 1));
    EXPECT_EQ(car.x, kArcC.ex);
}

TEST_F(MapDataTest, OnlyTheFirstRailsElementCountsAndNumIsNotRead) {
    // Gate 2 level 2 has two rails elements, kArcB in the first and kArcA in the second; a single
    // rail ending at x 360 shows that the second was passed over.
    load(2, 2);
    ASSERT_EQ(rails().length(), 1);
    EXPECT_EQ(rails()[0]->mapDataArr().back().x, kArcB.ex);
    // The second rail carries num 7 yet sits at index 1: order in the file decides the place.
    load(1, 2);
    EXPECT_EQ(rails()[1]->mapDataArr().back().x, kArcC.ex);
}

TEST_F(MapDataTest, AGateIdWrittenTwiceIsSearchedInBothPlaces) {
    // Level 4 is written only under the second gate element with id 2, so a search that stopped at
    // the first would report it missing.
    load(2, 4);
    ASSERT_EQ(rails().length(), 1);
    EXPECT_EQ(rails()[0]->mapDataArr().back().x, kArcA.ex);
}

TEST_F(MapDataTest, LoadErrors) {
    struct Case {
        int gate, level;
        const char* message;
    };
    // An unknown level and an unknown gate give the same message, while faults inside a level name
    // the gate and level. The rail of gate 2 level 3 runs from (0, 0) to (1, 1), about 1.41 long,
    // which at a spacing of 1 yields a single sample.
    const Case cases[] = {
        {1, 4, "检查配置文件"},
        {9, 1, "检查配置文件"},
        {1, 3, "rail file, gate 1 level 3: no \"rails\" element"},
        {2, 5, "rail file, gate 2 level 5: no \"rail\" element"},
        {2, 3, "rail file, gate 2 level 3 rail 0: the rail is 1 samples long; it needs at least 2"},
    };
    for (const Case& c : cases) {
        try {
            load(c.gate, c.level);
            ADD_FAILURE() << "no error for gate " << c.gate << " level " << c.level;
        } catch (const LevelDataError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST_F(MapDataTest, GateAndLevelQueries) {
    EXPECT_EQ(MapData::firstGateId(), 1);
    EXPECT_EQ(MapData::lastGateId(), 5);
    Config::CurrGateId = 1;
    EXPECT_EQ(MapData::firstLevelIdInCurrGate(), 1);
    EXPECT_EQ(MapData::lastLevelIdInCurrGate(), 3);
    Config::CurrGateId = 2;  // the first gate with id 2
    // Unlike loading, this query stops at the first gate with the id, so level 5 under the second
    // one is not the answer.
    EXPECT_EQ(MapData::lastLevelIdInCurrGate(), 3);

    Config::CurrGateId = 7;
    try {
        (void)MapData::firstLevelIdInCurrGate();
        FAIL() << "no error";
    } catch (const LevelDataError& e) {
        EXPECT_STREQ(e.what(), "配置文件找不到,currGateId= ");
        // The message ends without the gate id, which travels as the errorID instead.
        EXPECT_EQ(e.errorID(), 7);
    }
    EXPECT_THROW((void)MapData::lastLevelIdInCurrGate(), LevelDataError);
    Config::CurrGateId = 5;  // a gate without levels
    EXPECT_THROW((void)MapData::firstLevelIdInCurrGate(), LevelDataError);
}

TEST_F(MapDataTest, AFileWithoutGatesIsAnError) {
    test::loadRailFile("<project name=\"ravelle\"></project>");
    EXPECT_THROW((void)MapData::firstGateId(), LevelDataError);
    EXPECT_THROW((void)MapData::lastGateId(), LevelDataError);
    EXPECT_THROW(load(1, 1), LevelDataError);
}

}  // namespace
}  // namespace game
