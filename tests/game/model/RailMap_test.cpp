/*
 * Exercises RailMap, which reads a rail from XML and samples it into a table of points, and Car,
 * the cursor that moves along that table. Some tests build a rail straight from a table to get
 * exact positions; others go through XML to check parsing and error messages. A Car has no table
 * until addCar gives it one, and from then on it shares ownership, so it outlasts the rail's
 * destruction. Tunnel limits are kept as the text they were written in, and isInner has to cope
 * with those that are not numbers.
 */
#include "game/model/RailMap.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/LevelXml.hpp"
#include "game/model/LevelDataError.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/display/Sprite.hpp"

namespace game {
namespace {

// The returned node points into doc, so the caller's document must outlive it. A parse failure is
// recorded without stopping the test.
pugi::xml_node parse(pugi::xml_document& doc, const std::string& xml) {
    EXPECT_TRUE(doc.load_string(xml.c_str())) << xml;
    return doc.document_element();
}

// Entry i lies at (i, 7), so a car's x tells directly which table index it shows.
RailMap straightRail(std::size_t length, std::vector<RailMap::Tunnel> tunnels = {}) {
    PathTable table;
    for (std::size_t i = 0; i < length; ++i) table.push_back({static_cast<double>(i), 7, 0});
    return RailMap(std::move(table), std::move(tunnels));
}

TEST(CarTest, SetDistanceClampsAndShowsTheNearestEntry) {
    RailMap rail = straightRail(100);
    Car car;
    rail.addCar(car);
    struct Case {
        double to, distance, entry;
    };
    // The distance keeps its fraction while x comes from the nearest entry: 2.5 stays 2.5 but
    // shows entry 3, and 2.49 shows entry 2. With 100 entries the last index is 99, so 110 and
    // infinity end there, while NaN becomes 0.
    const Case cases[] = {{-5, 0, 0},
                          {110, 99, 99},
                          {2.5, 2.5, 3},
                          {2.49, 2.49, 2},
                          {98.6, 98.6, 99},
                          {0, 0, 0},
                          {std::numeric_limits<double>::quiet_NaN(), 0, 0},
                          {std::numeric_limits<double>::infinity(), 99, 99}};
    for (const Case& c : cases) {
        car.setDistance(c.to);
        EXPECT_EQ(car.distance, c.distance) << c.to;
        EXPECT_EQ(car.x, c.entry) << c.to;
        EXPECT_EQ(car.y, 7);
    }
}

TEST(CarTest, MovingBeforeATableIsAttachedFails) {
    Car car;
    try {
        car.setDistance(3);
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_STREQ(e.what(), "addCar需要先调用");
    }
}

TEST(CarTest, CursorsShareTheTableAndKeepItAfterTheRailIsDestroyed) {
    RailMap rail = straightRail(50);
    Car car;
    rail.addCar(car);
    EXPECT_EQ(car.table(), rail.sharedTable());
    car.setDistance(20);
    // The clone takes over the distance and the table but moves on its own, so it stays at 20 when
    // car goes on to 40.
    const Car copy = car.clone();
    rail.destroy();
    EXPECT_TRUE(rail.mapDataArr().empty());
    EXPECT_FALSE(rail.sharedTable());
    car.setDistance(40);
    EXPECT_EQ(car.x, 40);
    EXPECT_EQ(copy.distance, 20);
    EXPECT_EQ(copy.x, 20);
    EXPECT_EQ(copy.table(), car.table());
    EXPECT_EQ(car.pos().x, 40);
    EXPECT_EQ(car.pos().y, 7);

    Car late;
    rail.addCar(late);  // a destroyed rail has no table to give
    EXPECT_THROW(late.setDistance(1), rt::Error);
}

TEST(RailMapTest, TunnelStretchesIncludeBothEnds) {
    RailMap rail = straightRail(500, {{"100", "200"}, {"350", "420"}});
    Car car;
    rail.addCar(car);
    struct Case {
        double at;
        bool inside;
    };
    const Case cases[] = {{100, true},    {200, true}, {350, true},  {420, true},
                          {200.5, false}, {99, false}, {300, false}, {421, false}};
    for (const Case& c : cases) {
        car.setDistance(c.at);
        EXPECT_EQ(rail.isInner(car), c.inside) << c.at;
    }
}

TEST(RailMapTest, ReadsTunnelTextAndIgnoresItemsThatAreNotTwoNumbers) {
    pugi::xml_document doc;
    const std::string seg =
        "<begin-points><point>0,0</point></begin-points><end-points><point>100,0</point>"
        "</end-points><control-points><point>30,10</point></control-points>";
    // Items are split at commas and each item at its bar, which gives six pairs: |50 has an empty
    // begin, and 10, having no bar, an empty end. Unusable items stay in the list too, so an index
    // matches the place in the attribute.
    RailMap rail(parse(doc, "<rail tunel-postion=\"100|200,350|420,|50,60|,abc|300,10\">" + seg + "</rail>"));
    ASSERT_EQ(rail.tunnelPosition().size(), 6u);
    EXPECT_EQ(rail.tunnelPosition()[1].begin, "350");
    EXPECT_EQ(rail.tunnelPosition()[1].end, "420");
    EXPECT_EQ(rail.tunnelPosition()[5].begin, "10");
    EXPECT_EQ(rail.tunnelPosition()[5].end, "");

    // The parsed rail is only about 100 long, so its tunnels move to one of 500 entries. The
    // distances are picked to catch a blank or bad limit read as zero: |50 would then cover 25,
    // and abc|300 would cover 250.
    RailMap probe = straightRail(500, rail.tunnelPosition());
    Car car;
    probe.addCar(car);
    for (double at : {0.0, 10.0, 25.0, 50.0, 60.0, 250.0}) {
        car.setDistance(at);
        EXPECT_FALSE(probe.isInner(car)) << at;
    }
    car.setDistance(150);
    EXPECT_TRUE(probe.isInner(car));

    pugi::xml_document plain;
    EXPECT_TRUE(RailMap(parse(plain, "<rail num=\"3\">" + seg + "</rail>")).tunnelPosition().empty());
    // An empty attribute has to count as no tunnels, not as one blank item.
    pugi::xml_document empty;
    EXPECT_TRUE(
        RailMap(parse(empty, "<rail tunel-postion=\"\">" + seg + "</rail>")).tunnelPosition().empty());
}

TEST(RailMapTest, ListsOfDifferentLengthsLogTheirCountsThenFail) {
    std::string begin, control, end;
    for (int i = 0; i < 10; ++i) {
        begin += "<point>" + std::to_string(i * 10) + ",0</point>";
        control += "<point>" + std::to_string(i * 10 + 5) + ",5</point>";
        if (i < 9) end += "<point>" + std::to_string(i * 10 + 10) + ",0</point>";
    }
    pugi::xml_document doc;
    auto node = parse(doc, "<rail><begin-points>" + begin + "</begin-points><end-points>" + end +
                               "</end-points><control-points>" + control + "</control-points></rail>");
    // Capture starts before the constructor runs, since the counts are logged on the way to the
    // throw.
    rt::LogCapture log;
    try {
        RailMap rail(node);
        FAIL() << "no error";
    } catch (const LevelDataError& e) {
        EXPECT_STREQ(e.what(), "配置文件中,begin-points、control-points、end-points长度不一致!");
    }
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "begin-points: 10 ; control-points: 10 ; end-points: 9");
}

TEST(RailMapTest, AMissingListOrABadPointIsALoadError) {
    struct Case {
        const char* xml;
        const char* mentions;
    };
    // In the first two rows the lists that are present are empty, so a missing list has to be
    // reported ahead of an empty one.
    const Case cases[] = {
        {"<rail><begin-points/><end-points/></rail>", "no \"control-points\" element"},
        {"<rail><end-points/><control-points/></rail>", "no \"begin-points\" element"},
        {"<rail><begin-points><point>1;2</point></begin-points><end-points><point>3,4</point></end-points>"
         "<control-points><point>5,6</point></control-points></rail>",
         "\"begin-points\" is not two numbers: \"1;2\""},
        {"<rail><begin-points><point>1,2</point></begin-points><end-points><point>3,x</point></end-points>"
         "<control-points><point>5,6</point></control-points></rail>",
         "\"end-points\" is not two numbers: \"3,x\""},
    };
    for (const Case& c : cases) {
        pugi::xml_document doc;
        auto node = parse(doc, c.xml);
        try {
            RailMap rail(node, "gate 2 level 1 rail 0");
            ADD_FAILURE() << "no error for " << c.xml;
        } catch (const LevelDataError& e) {
            // The constructor's second argument is put in front of the message, so an error tells
            // which rail it came from.
            EXPECT_NE(std::string(e.what()).find("gate 2 level 1 rail 0: "), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

TEST(RailMapTest, ReadsPointsWithFractionsAndPaintsOneCurvePerSegment) {
    pugi::xml_document doc;
    RailMap rail(
        parse(doc, test::railXml({{-40.5, 195, 10, 150.25, 60, 200}, {60, 200, 110, 250, 160, 200}})));
    ASSERT_EQ(rail.numPoints(), 2u);
    EXPECT_EQ(rail.beginPoints()[0], (rt::Point{-40.5, 195}));
    EXPECT_EQ(rail.controlPoints()[0], (rt::Point{10, 150.25}));
    EXPECT_EQ(rail.endPoints()[1], (rt::Point{160, 200}));

    rt::Sprite overlay;
    rail.paint(overlay);
    const auto& cmds = overlay.graphics().commands();
    // One line style, one move to the first begin point and a curve for each of the two segments
    // make four. The second segment begins where the first ended, so no further move is needed.
    ASSERT_EQ(cmds.size(), 4u);
    using Kind = rt::Graphics::Command::Kind;
    EXPECT_EQ(cmds[0].kind, Kind::LineStyle);
    EXPECT_EQ(cmds[0].v[0], 1);
    EXPECT_EQ(cmds[0].color, 0xFFFF00u);
    EXPECT_EQ(cmds[1].kind, Kind::MoveTo);
    EXPECT_EQ(cmds[1].v[0], -40.5);
    EXPECT_EQ(cmds[2].kind, Kind::CurveTo);
    EXPECT_EQ(cmds[3].kind, Kind::CurveTo);
    EXPECT_EQ(cmds[3].v[2], 160);
}

}  // namespace
}  // namespace game
