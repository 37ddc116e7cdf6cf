/*
 * Tests how a level's parameters get from XML text into Config and SpeedMotor. Each fixture test
 * parses a small parameter file into the shared document, selects a level by setting the current
 * ids, and lets Strategy copy its values. The cases cover conversion, missing attributes, absent
 * levels and faulty values, where a failed load must leave the earlier settings alone. The last
 * test feeds broken XML straight to the file parser.
 */
#include "game/main/Strategy.hpp"

#include <gtest/gtest.h>

#include "game/LevelXml.hpp"
#include "game/main/Config.hpp"
#include "game/main/LevelFiles.hpp"
#include "game/model/LevelDataError.hpp"
#include "game/model/SpeedMotor.hpp"

namespace game {
namespace {

// All 26 attributes, with the values that the gate one helper expects for level 1-1; change both
// together.
const char* kFullParam =
    "ballRadius=\"14\" rushBall=\"35\" totalBall=\"10000\" attractSpeed=\"-3\" attractForce=\"-4\" "
    "rushSpeed=\"3\" moveSpeed=\"0.24\" hitForce=\"-1\" shootSpeed=\"28\" shootX=\"377\" shootY=\"208\" "
    "bestTime=\"0:35\" fruitPos=\"62,35|643,35\" maxScoreBarVal=\"1000\" propTime=\"4000\" blinkSpeed=\"3\" "
    "maxSeriesCount=\"5\" fruitLiveTime=\"10\" decreaseSpeedStep=\"0.4\" decreaseTime=\"5\" "
    "decreaseLiveTime=\"10\" bombLiveTime=\"10\" scoreBarFullSpeed=\"-1\" ballClass=\"0,1,2,3\" "
    "downAreaSpeed=\"0.12\" downAreaBallNum=\"20\"";

class StrategyTest : public ::testing::Test {
  protected:
    // Parses the file again for each test, since the document in Config is static and one test
    // replaces it. Gate 1 holds good values, while levels 3 to 6 of gate 2 each hold one fault.
    void SetUp() override {
        const std::string text =
            std::string("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n") +
            "<!-- 关卡参数 -->\n<project name=\"ravelle\">"
            "<gate gate-id=\"1\">"
            "<level level-id=\"1\"><param " +
            kFullParam +
            "></param></level>"
            "<level level-id=\"2\"><param ballRadius=\"12\" rushBall=\"3.7\" "
            "totalBall=\"-3.7\" maxScoreBarVal=\"2.9\" moveSpeed=\" 0.5 \"/></level>"
            "</gate>"
            "<gate gate-id=\"02\"><level level-id=\"1\"><param shootX=\"1\"/></level></gate>"
            "<gate gate-id=\"2\"><level level-id=\"2\"><param shootX=\"2\"/></level>"
            "<level level-id=\"3\"><param shootX=\"abc\" shootY=\"9\"/></level>"
            "<level level-id=\"4\"><param maxScoreBarVal=\"-5\"/></level>"
            "<level level-id=\"5\"/>"
            "<level level-id=\"6\"><param rushBall=\"3e12\"/></level></gate>"
            "</project>";
        auto bytes = reinterpret_cast<const unsigned char*>(text.data());
        parseLevelFile(Config::XMLStrategy, {bytes, text.size()}, "level parameter file");
    }
    // The current ids are static as well and would otherwise carry over into later tests.
    void TearDown() override {
        Config::CurrGateId = 0;
        Config::CurrLevelId = 0;
    }
    static void select(int gate, int level) {
        Config::CurrGateId = gate;
        Config::CurrLevelId = level;
        Strategy::instance().updateConfig();
    }
};

TEST_F(StrategyTest, CopiesEveryParameterOfTheLevel) {
    select(1, 1);
    test::expectGateOneParameters({0.24, 377, 208, 1000, "62,35|643,35"});
}

TEST_F(StrategyTest, ConvertsToTheFieldTypesAndMissingAttributesBecomeZeroOrEmpty) {
    // Loads the full level first, so that the zeros and empty texts checked below prove that old
    // values were overwritten.
    select(1, 1);
    select(1, 2);
    EXPECT_EQ(Config::Ball_Radius, 12);
    EXPECT_EQ(Config::Ball_RushRollNum, 3);                    // "3.7"
    // Fractions are cut off towards zero; rounding down would give -4.
    EXPECT_EQ(Config::Ball_TotalNum, -3);                      // "-3.7"
    EXPECT_EQ(Config::MaxScoreBarVal, 2u);                     // "2.9"
    EXPECT_EQ(SpeedMotor::instance().configMoveSpeed(), 0.5);  // blanks around a number are fine
    EXPECT_EQ(Config::ShooterX, 0);                            // not the previous level's 377
    EXPECT_EQ(Config::AttractForce, 0);
    EXPECT_EQ(Config::BestTime, "");
    EXPECT_EQ(Config::FruitPos, "");
    EXPECT_EQ(Config::BallClass, "");
    EXPECT_EQ(Config::DownAreaBallNum, 0);
}

TEST_F(StrategyTest, GateIdsCompareAsNumbersAndADuplicateGateIsSearchedToo) {
    struct Case {
        int gate, level;
        double shooterX;
    };
    // The file has two gates whose ids both read as 2. Level 1 stands only in the one written
    // "02", level 2 only in the one written "2", so the search must go on past the first match.
    const Case cases[] = {{2, 1, 1},   // gate-id "02"
                          {2, 2, 2}};  // only in the second gate with id 2
    for (const Case& c : cases) {
        select(c.gate, c.level);
        EXPECT_EQ(Config::ShooterX, c.shooterX) << c.gate << "-" << c.level;
    }
}

TEST_F(StrategyTest, ALevelTheFileLacksKeepsThePreviousValues) {
    select(1, 1);
    // The first pair names a missing level in an existing gate, the second a gate that does not
    // exist.
    for (auto [gate, level] : {std::pair{1, 9}, std::pair{4, 1}}) {
        select(gate, level);
        EXPECT_EQ(Config::ShooterX, 377);
        EXPECT_EQ(Config::BallClass, "0,1,2,3");
        EXPECT_EQ(SpeedMotor::instance().configMoveSpeed(), 0.24);
    }
}

TEST_F(StrategyTest, FaultyValuesAreLoadErrorsThatChangeNothing) {
    struct Case {
        int level;
        const char* message;
    };
    const Case cases[] = {
        {3, "level parameter file, gate 2 level 3: attribute \"shootX\" is not a number: \"abc\""},
        {4, "level parameter file, gate 2 level 4: attribute \"maxScoreBarVal\" is negative: -5"},
        {5, "level parameter file, gate 2 level 5: no \"param\" element"},
        {6, "level parameter file, gate 2 level 6: attribute \"rushBall\" is out of range: 3000000000000"},
    };
    for (const Case& c : cases) {
        // Restores known good values before each fault, so that a change left by one case cannot
        // hide in the next.
        select(1, 1);
        try {
            select(2, c.level);
            ADD_FAILURE() << "no error for level " << c.level;
        } catch (const LevelDataError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(Config::ShooterX, 377);
        // Level 3 has a valid shootY of 9 beside its bad shootX. Finding 208 here shows that not
        // even the good values of a faulty level are copied.
        EXPECT_EQ(Config::ShooterY, 208);
    }
}

TEST_F(StrategyTest, AFileWithoutGatesIsAnError) {
    // The file itself is well-formed, so loading it stays outside the check; the error has to come
    // from the update.
    test::loadStrategyFile("<project name=\"ravelle\"/>");
    Config::CurrGateId = 1;
    Config::CurrLevelId = 1;
    EXPECT_THROW(Strategy::instance().updateConfig(), LevelDataError);
}

TEST(LevelFilesTest, MalformedTextIsALoadErrorNamingTheFile) {
    // The gate element is still open when the project's end tag arrives.
    const std::string text = "\xEF\xBB\xBF<project><gate></project>";
    pugi::xml_document doc;
    try {
        parseLevelFile(doc, {reinterpret_cast<const unsigned char*>(text.data()), text.size()}, "rail file");
        FAIL() << "no error";
    } catch (const LevelDataError& e) {
        // Compares only the beginning of the message and leaves the byte position open.
        EXPECT_EQ(std::string(e.what()).rfind("rail file: not well-formed XML at byte ", 0), 0u) << e.what();
    }
}

}  // namespace
}  // namespace game
