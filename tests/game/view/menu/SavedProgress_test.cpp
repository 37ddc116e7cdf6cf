/*
 * Checks that player progress survives being stored, damaged, reloaded and, when no store can be
 * opened, carried in memory. Most tests end the current run, put a prepared JSON file in the
 * storage folder and start a new run, then click through the menus and compare the file, the
 * in-memory profile and the unlocked level buttons. The file has to be in place before the new run
 * starts, because the record is read from it during that run. The last test replaces the store
 * opener instead and stays within one run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/main/StartLevel.hpp"
#include "game/support/MenuWorld.hpp"

using game::Config;
using menutest::FakeLevel;
using nlohmann::json;

namespace {

constexpr const char* kFile = "ZidazoRarez_null_Tevrin_fizz.json";

// The saved progress as a player meets it: through the real storage folder, the map's opening and save,
// and later starts of the program.
class SavedProgressTest : public menutest::MenuWorld {
  protected:
    // Parsing throws when the file is missing or is not valid JSON, so a save that never happened
    // fails the test here.
    [[nodiscard]] json onDisk(const std::string& name = kFile) const {
        std::ifstream in(folder / name);
        return json::parse(in);
    }
    // The stream is a temporary, so it is flushed and closed by the end of the statement, before a
    // new run can read the file.
    void writeFile(const json& tree) const {
        std::filesystem::create_directories(folder);
        std::ofstream(folder / kFile) << tree.dump();
    }
    // A missing button records a failure and also counts as locked, so the caller goes on without
    // a null dereference.
    [[nodiscard]] bool unlocked(const std::string& name) const {
        auto button = std::dynamic_pointer_cast<game::ExtGatePassButton>(control(name));
        EXPECT_TRUE(button) << name;
        return button && button->enable();
    }
    static json fullRecord(unsigned gate, unsigned level, double best11) {
        game::UserProfile record;
        record.currGateId = gate;
        record.currLevelId = level;
        *record.bestTimeCell(1, 1) = best11;
        return {{"$alias", "utils.UserProfile"}, {"$value", record}};
    }
};

TEST_F(SavedProgressTest, ADamagedRecordSurvivesTheMapsSaveAndItsBestTimesARestart) {
    // The leading nulls make gates and levels count from 1: row 1, cell 1 holds the text "31",
    // which must come back as the number 31.
    const json times = json::parse(R"([null,[null,"31",10000,10000],[null,10000,10000,10000]])");
    struct Case {
        const char* what;
        json record;  // stored under "default"
        unsigned gate, level;
    };
    // Each case damages the record in one more way besides the text time; the last two fields are
    // the gate and level expected after repair, so a missing level becomes 1.
    const std::vector<Case> cases = {
        {"the gate written as a text",
         {{"$alias", "utils.UserProfile"},
          {"$value", {{"currGateId", "3"}, {"currLevelId", 2}, {"yourBestTimeArray", times}}}},
         3,
         2},
        {"no level",
         {{"$alias", "utils.UserProfile"}, {"$value", {{"currGateId", 2}, {"yourBestTimeArray", times}}}},
         2,
         1},
        {"no alias wrapper", {{"currGateId", 4}, {"currLevelId", 3}, {"yourBestTimeArray", times}}, 4, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        endRun();
        // Emptying the folder ensures that the ".damaged" copy checked below was made by this
        // case.
        std::filesystem::remove_all(folder);
        const json stored = {{"lastProfileName", "default"}, {"default", c.record}};
        writeFile(stored);
        newRun();
        click("btn_play");  // the map loads the record and saves it

        const json saved = onDisk().at("default");
        EXPECT_EQ(saved.at("$alias"), "utils.UserProfile");
        EXPECT_EQ(saved.at("$value").at("currGateId"), c.gate);
        EXPECT_EQ(saved.at("$value").at("currLevelId"), c.level);
        EXPECT_EQ(saved.at("$value").at("yourBestTimeArray").at(1).at(1), 31);
        // The copy holds the record as it was before repair, under its profile name and without
        // "lastProfileName".
        EXPECT_EQ(onDisk(std::string(kFile) + ".damaged"), (json{{"default", c.record}})) << "kept aside";
        const std::string furthest = "T" + std::to_string(c.gate) + "_" + std::to_string(c.level);
        EXPECT_TRUE(unlocked(furthest));

        restart();
        click("btn_play");
        EXPECT_TRUE(unlocked(furthest));
        EXPECT_EQ(*game::Data::userProfile->bestTimeCell(1, 1), 31)
            << "the best time is read after a restart";
        // Opening the map a second time must leave the repaired record unchanged.
        EXPECT_EQ(onDisk().at("default"), saved);
    }
}

TEST_F(SavedProgressTest, AProfileNamedLikeTheKeyThatNamesItKeepsTheProgressAcrossARestart) {
    endRun();
    // Looking up the named profile here finds a plain string instead of a record; the progress
    // sits under "default", which must be chosen and written back as the name.
    writeFile({{"lastProfileName", "lastProfileName"}, {"default", fullRecord(2, 3, 44)}});
    newRun();
    click("btn_play");
    EXPECT_EQ(onDisk().at("lastProfileName"), "default");
    restart();
    click("btn_play");
    EXPECT_TRUE(unlocked("T2_3"));
    EXPECT_EQ(*game::Data::userProfile->bestTimeCell(1, 1), 44);
}

TEST_F(SavedProgressTest, ALevelStartedFromTheCommandLineLoadsTheProgressAndSavesItsWin) {
    endRun();
    writeFile({{"lastProfileName", "default"}, {"default", fullRecord(2, 1, 50)}});
    game::StartLevel::requested() = game::StartLevel{2, 1};
    newRun();
    // Cleared once the run has started, so that the later restart comes up at the main menu, where
    // Play is clicked.
    game::StartLevel::requested().reset();
    backend.step(2);
    auto level = only<FakeLevel>();
    ASSERT_TRUE(level);
    EXPECT_EQ(level->gate, 2);
    ASSERT_TRUE(game::Data::userProfile);
    EXPECT_EQ(game::Data::userProfile->currGateId, 2u);

    level->win();
    backend.step(1);
    click("btn_ok");
    ASSERT_EQ(Config::CurrLevelId, 2);
    const json saved = onDisk().at("default").at("$value");
    EXPECT_EQ(saved.at("currGateId"), 2);
    EXPECT_EQ(saved.at("currLevelId"), 2) << "the win is saved";
    EXPECT_LT(saved.at("yourBestTimeArray").at(2).at(1).get<double>(), 10000) << "with its time";
    EXPECT_EQ(saved.at("yourBestTimeArray").at(1).at(1), 50) << "and the older times kept";

    restart();
    click("btn_play");
    EXPECT_TRUE(unlocked("T2_2"));
}

TEST_F(SavedProgressTest, WithAStoreThatCannotBeOpenedTheRunKeepsItsProgressFromMapToMap) {
    game::LocalStoreUtils::setOpener(
        [](const std::string&, const std::string&) -> std::shared_ptr<rt::SharedObject> { return nullptr; });
    click("btn_play");
    click("T1_1");
    only<FakeLevel>()->win();
    backend.step(1);
    click("btn_ok");
    ASSERT_EQ(Config::CurrLevelId, 2);
    const double best = *game::Data::userProfile->bestTimeCell(1, 1);
    // Shows that the win really wrote a time; otherwise the comparison after returning to the map
    // could pass on an untouched cell.
    ASSERT_LT(best, 10000);

    // Back to the map by the pause screen's new game and the main menu's Play.
    only<FakeLevel>()->pause();
    backend.step(1);
    click("btn_newgame");
    click("btn_play");
    EXPECT_TRUE(unlocked("T1_2")) << "the level won in this run is still open";
    EXPECT_EQ(*game::Data::userProfile->bestTimeCell(1, 1), best);
    EXPECT_FALSE(std::filesystem::exists(folder / kFile));
}

}  // namespace
