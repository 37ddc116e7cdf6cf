/*
 * Checks how the player's progress is created, loaded, repaired and saved, and what is logged when
 * storage fails. A test typically puts a JSON file into its own folder, calls Data::init, and
 * compares the record in memory, the log lines and the text on disk. Data, LocalStoreUtils,
 * AchiState and rt::SharedObject all keep static state, so restart() must come between two loads
 * if the second is to read the file. Flush outcomes are scripted just before the save they are
 * meant for.
 */
#include "game/utils/Data.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/main/Config.hpp"
#include "game/utils/AchiState.hpp"
#include "game/utils/LocalStoreUtils.hpp"
#include "runtime/base/Errors.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/events/Event.hpp"
#include "runtime/time/Runtime.hpp"

using game::AchiState;
using game::Data;
using game::LocalStoreUtils;
using game::UserProfile;
using Outcome = rt::SharedObject::FlushOutcome;

namespace {

// The name of the store object, which the first test checks, with ".json" added.
constexpr const char* kFile = "ZidazoRarez_null_Tevrin_fizz.json";

class ProgressStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder is only named here, not created, so a test that writes nothing begins as on a
        // machine where the game never ran.
        folder = std::filesystem::temp_directory_path() /
                 ("vf-progress-" + std::to_string(::getpid()) + "-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        rt::SharedObject::setFolder(folder);
        // Drops rail data another test may have loaded, so the records here are built without any.
        game::Config::XMLRailData.reset();
    }
    void TearDown() override {
        // Outcomes left in the script would otherwise decide a flush of the next test.
        rt::SharedObject::scriptFlushOutcomes({});
        restart();
        std::filesystem::remove_all(folder);
    }

    /// What a later start of the program finds.
    static void restart() {
        // Each of these holds something in memory. With one left out, a test could pass on
        // remembered values and not on what the file says. The folder itself is not touched.
        rt::SharedObject::forgetOpenStores();
        LocalStoreUtils::reset();
        Data::reset();
        AchiState::reset();
    }

    // A missing file gives an empty text, so a comparison of before and after also works when
    // nothing was stored.
    [[nodiscard]] std::string fileText() const {
        std::ifstream in(folder / kFile);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void writeFile(const std::string& text) const {
        std::filesystem::create_directories(folder);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next line runs. An existing file is replaced.
        std::ofstream(folder / kFile) << text;
    }
    /// A stored file holding `record` under "default", named by "lastProfileName" = `last`.
    void writeStore(const nlohmann::json& record, const std::string& last = "default") const {
        writeFile(nlohmann::json{{"lastProfileName", last}, {"default", record}}.dump());
    }
    // The stored form of a typed object, with the class alias beside the value:
    // tagged({{"currGateId", 4}}) becomes {"$alias": "utils.UserProfile", "$value": {"currGateId":
    // 4}}.
    static nlohmann::json tagged(nlohmann::json value) {
        return {{"$alias", "utils.UserProfile"}, {"$value", std::move(value)}};
    }

    // A pending flush reports its result as this steps, so the tests of late reports need it.
    rt::Runtime runtime;
    std::filesystem::path folder;
};

TEST_F(ProgressStoreTest, AFirstStartCreatesAndFlushesTheDefaultRecordInItsStoredForm) {
    // The capture must exist before init, or the lines init logs would be missed.
    rt::LogCapture log;
    Data::init();
    ASSERT_TRUE(Data::userProfile);
    EXPECT_EQ(Data::currentUserName, "default");
    EXPECT_EQ(Data::profileObject->name(), "ZidazoRarez_null_Tevrin_fizz");
    EXPECT_EQ(Data::profileObject->lastMinSize(), 1000000u);
    EXPECT_TRUE(log.lines().empty());

    // Reads the file and not Data, because this pins the form on disk that later starts depend on.
    const auto stored = nlohmann::json::parse(fileText());
    EXPECT_EQ(stored.at("lastProfileName"), "default");
    const auto& record = stored.at("default");
    EXPECT_EQ(record.at("$alias"), "utils.UserProfile");
    const auto& value = record.at("$value");
    EXPECT_EQ(value.at("currGateId"), 1);
    EXPECT_EQ(value.at("currLevelId"), 1);
    const auto& table = value.at("yourBestTimeArray");
    // Gates and levels count from 1, so row 0 and cell 0 of each row are null fillers: 9 rows for
    // gates 1 to 8, 4 cells for levels 1 to 3. In a fresh record each real cell holds 10000.
    ASSERT_EQ(table.size(), 9u);
    EXPECT_TRUE(table[0].is_null());
    for (std::size_t gate = 1; gate < 9; ++gate) {
        ASSERT_EQ(table[gate].size(), 4u) << "gate " << gate;
        EXPECT_TRUE(table[gate][0].is_null());
        for (std::size_t level = 1; level < 4; ++level) EXPECT_EQ(table[gate][level], 10000);
    }
}

TEST_F(ProgressStoreTest, ProgressAndBestTimesComeBackAfterARestart) {
    Data::init();
    Data::userProfile->currGateId = 3;
    Data::userProfile->currLevelId = 2;
    *Data::userProfile->bestTimeCell(2, 3) = 41;
    Data::saveUserProfile();
    restart();

    // Taken after the restart and compared after the load, so that a load which rewrote the store
    // with other content would show.
    const std::string before = fileText();
    Data::init();
    EXPECT_EQ(Data::lastProfileName, "default");
    EXPECT_EQ(Data::userProfile->currGateId, 3u);
    EXPECT_EQ(Data::userProfile->currLevelId, 2u);
    EXPECT_EQ(*Data::userProfile->bestTimeCell(2, 3), 41);
    EXPECT_EQ(*Data::userProfile->bestTimeCell(2, 2), 10000);
    EXPECT_EQ(fileText(), before) << "loading writes nothing";
}

TEST_F(ProgressStoreTest, ReopeningInTheSameRunKeepsUnsavedChanges) {
    Data::init();
    Data::userProfile->currLevelId = 3;
    *Data::userProfile->bestTimeCell(1, 1) = 12;
    // There was no save and no restart, so a load from the file would bring back level 1 and a
    // time of 10000; getting 3 and 12 proves that the record in memory was kept.
    Data::init();
    EXPECT_EQ(Data::userProfile->currLevelId, 3u);
    EXPECT_EQ(*Data::userProfile->bestTimeCell(1, 1), 12);
}

TEST_F(ProgressStoreTest, AnEmptyLastProfileNameLoadsAReadableDefaultWithoutOverwritingIt) {
    // Gate 4 tells the stored record from a new one, which would start at gate 1. The null table
    // must not make the load write to the file either.
    writeStore(tagged({{"currGateId", 4}, {"currLevelId", 2}, {"yourBestTimeArray", nullptr}}), "");
    const std::string before = fileText();
    Data::init();
    EXPECT_EQ(Data::currentUserName, "default");
    EXPECT_EQ(Data::userProfile->currGateId, 4u);
    EXPECT_EQ(Data::userProfile->currLevelId, 2u);
    EXPECT_EQ(fileText(), before);
}

TEST_F(ProgressStoreTest, ADamagedRecordIsRepairedOrReplacedAndTheStoredValueKeptAsideFirst) {
    // A complete table with two real times, 31 at gate 1 level 1 and 55 at gate 2 level 3, the two
    // cells checked for each case.
    const nlohmann::json whole = nlohmann::json::parse(R"([null,[null,31,10000,10000],[null,10000,10000,55],
        [null,10000,10000,10000],[null,10000,10000,10000],[null,10000,10000,10000],[null,10000,10000,10000],
        [null,10000,10000,10000],[null,10000,10000,10000]])");
    // The same two times in a table that needs repair: the rows after gate 2 are absent and 55 is
    // a text. The expected result is still 31 and 55.
    const nlohmann::json times =
        nlohmann::json::parse(R"([null,[null,31,10000,10000],[null,10000,10000,"55"]])");
    // A stored file and what loading it must give: time11 is the cell for gate 1 level 1, time23
    // the one for gate 2 level 3, `lines` the number of log lines.
    struct Case {
        const char* what;
        nlohmann::json store;
        std::uint32_t gate, level;
        double time11, time23;
        bool keptAside;
        std::size_t lines = 1;  // kept aside, or no progress under the name
    };
    // Fields are repaired one by one: the gate "3" is read as 3, while "two" falls back to 1 and
    // leaves level 2 and both times as stored. A record that is a text, an array or of another
    // class gives a fresh one. A name without a record also gives a fresh one, with a log line but
    // nothing kept aside, and does not borrow the default record's gate 2.
    const std::vector<Case> cases = {
        {"a whole record",
         {{"lastProfileName", "default"},
          {"default", tagged({{"currGateId", 3}, {"currLevelId", 2}, {"yourBestTimeArray", whole}})}},
         3,
         2,
         31,
         55,
         false,
         0},
        {"a best time written as a text",
         {{"lastProfileName", "default"},
          {"default", tagged({{"currGateId", 3}, {"currLevelId", 2}, {"yourBestTimeArray", times}})}},
         3,
         2,
         31,
         55,
         true},
        {"no record under the name",
         {{"lastProfileName", "ann"}, {"default", tagged({{"currGateId", 2}, {"currLevelId", 1}})}},
         1,
         1,
         10000,
         10000,
         false},
        {"a gate written as a text",
         {{"lastProfileName", "default"},
          {"default", tagged({{"currGateId", "3"}, {"currLevelId", 2}, {"yourBestTimeArray", times}})}},
         3,
         2,
         31,
         55,
         true},
        {"no level",
         {{"lastProfileName", "default"},
          {"default", tagged({{"currGateId", 2}, {"yourBestTimeArray", times}})}},
         2,
         1,
         31,
         55,
         true},
        {"a gate that is not a number",
         {{"lastProfileName", "default"},
          {"default", tagged({{"currGateId", "two"}, {"currLevelId", 2}, {"yourBestTimeArray", times}})}},
         1,
         2,
         31,
         55,
         true},
        {"a record without its alias wrapper",
         {{"lastProfileName", "default"},
          {"default", {{"currGateId", 4}, {"currLevelId", 3}, {"yourBestTimeArray", times}}}},
         4,
         3,
         31,
         55,
         true},
        {"a plain text under the name",
         {{"lastProfileName", "default"}, {"default", "gate 5"}},
         1,
         1,
         10000,
         10000,
         true},
        {"a record of another class",
         {{"lastProfileName", "default"},
          {"default", {{"$alias", "mirvo.data.UserProfile"}, {"$value", {{"currGateId", 2}}}}}},
         1,
         1,
         10000,
         10000,
         true},
        {"a record that is an array",
         {{"lastProfileName", "default"}, {"default", tagged({1, 2, 3})}},
         1,
         1,
         10000,
         10000,
         true},
        {"no last name, a damaged default",
         {{"default", tagged({{"currGateId", "6"}, {"currLevelId", 1}})}},
         6,
         1,
         10000,
         10000,
         true},
    };
    const auto aside = folder / (std::string(kFile) + ".damaged");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from no folder matters: a file kept aside in the case before would satisfy the
        // check for this one.
        std::filesystem::remove_all(folder);
        writeFile(c.store.dump());
        const std::string before = fileText();
        rt::LogCapture log;
        Data::init();
        ASSERT_TRUE(Data::userProfile);
        EXPECT_EQ(Data::userProfile->currGateId, c.gate);
        EXPECT_EQ(Data::userProfile->currLevelId, c.level);
        EXPECT_EQ(*Data::userProfile->bestTimeCell(1, 1), c.time11);
        EXPECT_EQ(*Data::userProfile->bestTimeCell(2, 3), c.time23);
        EXPECT_EQ(log.lines().size(), c.lines);
        EXPECT_EQ(fileText(), before) << "loading writes nothing over the store";
        // Fatal, because the block below reads the file it has just found.
        ASSERT_EQ(std::filesystem::exists(aside), c.keptAside);
        if (c.keptAside) {
            std::ifstream in(aside);
            // The file kept aside has one key, the profile's name, over the record exactly as
            // stored. The case without a last name is kept under "default".
            const auto& name = c.store.contains("lastProfileName") ? c.store["lastProfileName"] : "default";
            EXPECT_EQ(nlohmann::json::parse(in), (nlohmann::json{{name, c.store["default"]}}));
        }
        // What the next save writes reads back the same, and is not kept aside again.
        Data::saveUserProfile();
        restart();
        // Only the second load is to be judged, so the lines from the first are dropped.
        log.clear();
        Data::init();
        EXPECT_EQ(Data::userProfile->currGateId, c.gate);
        EXPECT_EQ(*Data::userProfile->bestTimeCell(1, 1), c.time11);
        EXPECT_TRUE(log.lines().empty()) << (log.lines().empty() ? "" : log.lines()[0]);
        // A second file beside the first would mean that the saved record was itself taken for
        // damaged.
        EXPECT_FALSE(std::filesystem::exists(folder / (std::string(kFile) + ".damaged-2")));
        // Ends the run so that the next case does not go on with this record in memory.
        restart();
    }
}

TEST_F(ProgressStoreTest, TheKeyNamingTheProfileNeverHoldsARecord) {
    UserProfile record;
    record.currGateId = 2;
    record.currLevelId = 3;
    // The last name points at the key that holds the last name. What is found there is a text and
    // no record, so loading must turn to "default" and find gate 2.
    writeStore(tagged(nlohmann::json(record)), "lastProfileName");
    rt::LogCapture log;
    Data::init();
    EXPECT_EQ(Data::currentUserName, "default");
    EXPECT_EQ(Data::userProfile->currGateId, 2u);
    EXPECT_EQ(log.lines().size(), 1u);
    // The save has to write the corrected name back, or the next start would meet the same loop.
    Data::saveUserProfile();
    const auto stored = nlohmann::json::parse(fileText());
    EXPECT_EQ(stored.at("lastProfileName"), "default");
    restart();
    Data::init();
    EXPECT_EQ(Data::userProfile->currGateId, 2u);
    EXPECT_EQ(Data::userProfile->currLevelId, 3u);

    // Asked for by name, it is not stored either.
    Data::currentUserName = "lastProfileName";
    Data::saveUserProfile();
    // Still a text: a record stored under this name would have replaced it with an object and lost
    // the name of the last profile.
    EXPECT_TRUE(nlohmann::json::parse(fileText()).at("lastProfileName").is_string());
}

TEST_F(ProgressStoreTest, AHugeProfileNameIsLoggedShortAndASaveTooLargeToReadBackIsRefused) {
    // 2.2 MB read back fine; saved, the name would be stored twice (the last name and the key), 4.4 MB.
    const std::string name(2200000, 'n');
    writeFile(nlohmann::json{{"lastProfileName", name}}.dump());
    const std::string before = fileText();
    rt::LogCapture log;
    // No record exists under the name, which accounts for the one log line; the name is kept at
    // full length in memory all the same.
    Data::init();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_LT(log.lines()[0].size(), 200u) << "the name is shortened";
    // The line shows the first 64 characters and then the true length, which is how it stays under
    // 200 bytes for a name of 2,200,000.
    EXPECT_NE(log.lines()[0].find(std::string(64, 'n') + "… (2200000 characters)"), std::string::npos);
    log.clear();
    Data::saveUserProfile();
    ASSERT_EQ(log.lines().size(), 1u);
    // On failure only the first 300 bytes are printed, in case the line does contain the whole
    // name.
    EXPECT_NE(log.lines()[0].find("larger than 4 MB"), std::string::npos) << log.lines()[0].substr(0, 300);
    EXPECT_EQ(fileText(), before) << "the previous file is kept";
    restart();
    Data::init();
    // The refused save left the old file whole, so a new start finds the same name again.
    EXPECT_EQ(Data::currentUserName, name) << "the kept file is still read";
}

TEST_F(ProgressStoreTest, AFlushThatFailsLogsOneLine) {
    // A file where the storage folder should be: the store opens empty and cannot be written.
    std::ofstream(folder) << "not a folder";
    rt::LogCapture log;
    Data::init();  // creates the default record and tries to save it
    ASSERT_EQ(log.lines().size(), 1u);
    // Position 0 makes rfind a test of the beginning only; what follows the colon may differ
    // between systems.
    EXPECT_EQ(log.lines()[0].rfind("save error: the store could not be written: ", 0), 0u) << log.lines()[0];
    EXPECT_TRUE(AchiState::instance().saveCookie) << "the next opening of the map tries again";
}

TEST_F(ProgressStoreTest, LoadingRepairsBadTimesAndClampsGateAndLevel) {
    struct Case {
        const char* what;
        const char* value;  // the stored record, as JSON text
        std::uint32_t gate, level;
        double time11, time23;
    };
    // Numbers are cut to whole ones and held within gates 1 to 8 and levels 1 to 3: 99 becomes 8,
    // 7 becomes 3, 3.7 becomes 3, and 0 or -3 becomes 1. 1e300 fits no 32-bit integer, so the
    // limit has to apply before the conversion. A time counts if it is a number or a text that is
    // one in full: "30" gives 30, but "30s", -4 and a missing cell give 10000.
    const std::vector<Case> cases = {
        {"a valid record",
         R"({"currGateId":2,"currLevelId":3,"yourBestTimeArray":[null,[null,30,10000,10000],[null,10000,10000,55]]})",
         2, 3, 30, 55},
        {"times as texts, negative and null",
         R"({"currGateId":2,"currLevelId":1,"yourBestTimeArray":[null,[null,"30",1,1],[null,1,1,-4]]})", 2, 1,
         30, 10000},
        {"texts that are not numbers",
         R"({"currGateId":2,"currLevelId":1,"yourBestTimeArray":[null,["x","30s",1,1],[null,1,1,""]]})", 2, 1,
         10000, 10000},
        {"a missing table", R"({"currGateId":1,"currLevelId":2})", 1, 2, 10000, 10000},
        {"rows too short", R"({"currGateId":1,"currLevelId":1,"yourBestTimeArray":[null,[null,7]]})", 1, 1, 7,
         10000},
        {"a table that is a text", R"({"currGateId":1,"currLevelId":1,"yourBestTimeArray":"fast"})", 1, 1,
         10000, 10000},
        {"gate and level 0", R"({"currGateId":0,"currLevelId":0})", 1, 1, 10000, 10000},
        {"a gate above the last", R"({"currGateId":99,"currLevelId":2})", 8, 2, 10000, 10000},
        {"a level above the last", R"({"currGateId":5,"currLevelId":7})", 5, 3, 10000, 10000},
        {"huge and negative", R"({"currGateId":1e300,"currLevelId":-3})", 8, 1, 10000, 10000},
        {"fractions", R"({"currGateId":3.7,"currLevelId":2.2})", 3, 2, 10000, 10000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeStore(tagged(nlohmann::json::parse(c.value)));
        Data::init();
        ASSERT_TRUE(Data::userProfile);
        EXPECT_EQ(Data::userProfile->currGateId, c.gate);
        EXPECT_EQ(Data::userProfile->currLevelId, c.level);
        EXPECT_EQ(*Data::userProfile->bestTimeCell(1, 1), c.time11);
        EXPECT_EQ(*Data::userProfile->bestTimeCell(2, 3), c.time23);
        // The repaired record saves as a well-formed one.
        Data::saveUserProfile();
        // Loading again from the saved file shows that the repair reached the disk and not just
        // the record in memory.
        restart();
        Data::init();
        EXPECT_EQ(Data::userProfile->currGateId, c.gate);
        EXPECT_EQ(*Data::userProfile->bestTimeCell(2, 3), c.time23);
        // Without this the next init would keep the record in memory and not read the file written
        // for the next case.
        restart();
    }
}

TEST_F(ProgressStoreTest, TheBestTimeTableHasCellsForGatesOneToEightAndLevelsOneToThreeOnly) {
    UserProfile profile;
    // The last valid pair, to show that the upper limits belong to the range.
    EXPECT_NE(profile.bestTimeCell(8, 3), nullptr);
    // Just outside each limit, and far outside. A pair such as 1-4 must give null and not slide
    // into the row of gate 2, and a negative gate must not wrap round to a valid one.
    for (auto [gate, level] :
         std::vector<std::pair<int, int>>{{0, 1}, {1, 0}, {9, 1}, {1, 4}, {12, 4}, {-1, 2}})
        EXPECT_EQ(profile.bestTimeCell(gate, level), nullptr) << gate << "-" << level;
}

TEST_F(ProgressStoreTest, ACorruptOrTruncatedFileNeverStopsTheGameAndIsKeptAside) {
    // One text is JSON cut off inside a string, the other is not text at all. The second needs its
    // length of 10 spelled out, because its first byte is zero and would otherwise end the string
    // at once.
    const std::vector<std::string> texts = {
        R"({"lastProfileName":"default","default":{"$alias":"utils.Us)",
        std::string("\x00\xff garbage", 10),
    };
    for (const auto& text : texts) {
        writeFile(text);
        Data::init();
        ASSERT_TRUE(Data::userProfile);
        EXPECT_EQ(Data::userProfile->currGateId, 1u);
        bool keptAside = false;
        // The folder is searched because the test relies only on ".corrupt" being part of the
        // name. This is the whole file put aside, unlike the single record in a ".damaged" file.
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().filename().string().find(".corrupt") == std::string::npos) continue;
            // Binary mode, so that the bytes compare exactly as they were written.
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream kept;
            kept << in.rdbuf();
            keptAside = keptAside || kept.str() == text;
        }
        EXPECT_TRUE(keptAside) << "the damaged file is not lost";
        restart();
        std::filesystem::remove_all(folder);
    }
}

TEST_F(ProgressStoreTest, AStoreThatCannotBeOpenedPlaysOnARecordInMemoryAndSavesNothing) {
    // Every opening is counted: a save that tried the store again would show here.
    int opened = 0;
    // Replaces the way a store is opened with one that counts the attempt and then fails.
    LocalStoreUtils::setOpener(
        [&opened](const std::string&, const std::string&) -> std::shared_ptr<rt::SharedObject> {
            ++opened;
            throw rt::Error("no disk");
        });
    rt::LogCapture log;
    Data::init();
    ASSERT_TRUE(Data::userProfile);
    EXPECT_EQ(Data::userProfile->currGateId, 1u);
    // Compared as a whole list, so a second line would fail the test as well as a missing one.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"create error"});
    Data::userProfile->currGateId = 2;
    *Data::userProfile->bestTimeCell(1, 1) = 40;
    Data::saveUserProfile();
    // Checked before the next init, which may try to open the store again; up to here the save
    // must not have done so.
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(std::filesystem::exists(folder / kFile));
    EXPECT_EQ(Data::userProfile->currGateId, 2u) << "play goes on with the record in memory";
    EXPECT_EQ(log.lines(), std::vector<std::string>{"create error"});
    EXPECT_TRUE(AchiState::instance().saveCookie);
    // The next opening of the map keeps what the run has won so far.
    Data::init();
    // Nothing was written, so these values can only come from the record in memory.
    EXPECT_EQ(Data::userProfile->currGateId, 2u);
    EXPECT_EQ(*Data::userProfile->bestTimeCell(1, 1), 40);
}

TEST_F(ProgressStoreTest, EachFlushOutcomeLogsItsLinesAndOnlyAFailureStopsSaving) {
    // `atOnce` holds the lines logged by the save itself, `later` those that follow when a pending
    // report arrives; `written` says whether the changed level reached the file.
    struct Case {
        const char* what;
        Outcome outcome;
        std::vector<std::string> atOnce, later;
        bool saveCookie, written;
    };
    // Only a pending flush that ends in failure turns saveCookie off. An immediate error leaves it
    // on, so a later save may try again.
    const std::vector<Case> cases = {
        {"written", Outcome::Written, {}, {}, true, true},
        {"pending, then success",
         Outcome::PendingThenSuccess,
         {"pending"},
         {"save successed", "status handler complete"},
         true,
         true},
        {"pending, then failure",
         Outcome::PendingThenFailure,
         {"pending"},
         {"save failed", "status handler complete"},
         false,
         false},
        {"an error", Outcome::Error, {"save error: the store could not be written"}, {}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Runs before the outcome is scripted, so the file exists with level 1. The cases that
        // fail can then be told by the 1 still standing there.
        Data::init();  // written at once
        Data::userProfile->currLevelId = 2;
        rt::SharedObject::scriptFlushOutcomes({c.outcome});
        // Begins after init, so only lines of the save and its report are counted.
        rt::LogCapture log;
        Data::saveUserProfile();
        EXPECT_EQ(log.lines(), c.atOnce);
        // A store is watched only while a report is outstanding, which here means the cases with
        // later lines.
        EXPECT_EQ(LocalStoreUtils::watchedStore() != nullptr, !c.later.empty());
        // Two frames are enough for the scripted report to arrive; in the cases without one
        // nothing more may be logged.
        runtime.step(2);
        auto lines = c.atOnce;
        lines.insert(lines.end(), c.later.begin(), c.later.end());
        EXPECT_EQ(log.lines(), lines);
        EXPECT_EQ(LocalStoreUtils::watchedStore(), nullptr);
        EXPECT_EQ(AchiState::instance().saveCookie, c.saveCookie);
        EXPECT_EQ(nlohmann::json::parse(fileText())["default"]["$value"]["currLevelId"] == 2, c.written);
        // One case turns saveCookie off, and the reset puts it back on for the next.
        restart();
        std::filesystem::remove_all(folder);
    }
}

TEST_F(ProgressStoreTest, AnotherLaterStatusOnlyEndsTheWatch) {
    Data::init();
    rt::SharedObject::scriptFlushOutcomes({Outcome::PendingThenSuccess});
    Data::saveUserProfile();
    auto store = LocalStoreUtils::watchedStore();
    ASSERT_TRUE(store);
    rt::LogCapture log;
    // A code that stands for neither success nor failure, sent by hand while the real report is
    // still pending.
    rt::StatusEvent other(rt::StatusEvent::NET_STATUS, "SharedObject.Flush.Other", "status");
    store->dispatchEvent(other);
    // Neither outcome line appears and saveCookie stays on; the watch simply ends.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"status handler complete"});
    EXPECT_EQ(LocalStoreUtils::watchedStore(), nullptr);
    EXPECT_TRUE(AchiState::instance().saveCookie);
    runtime.step(2);  // the scripted report finds no listener left
    // Still the one line from above, so the late report was not handled a second time.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(ProgressStoreTest, TheAwardFlagsStartAfreshEveryRun) {
    auto& state = AchiState::instance();
    EXPECT_TRUE(state.saveCookie);
    EXPECT_FALSE(state.achi1 || state.achi2 || state.achi3 || state.achi4 || state.achi5);
    state.achi5 = true;
    state.saveCookie = false;
    // Asking again must give the same object, otherwise flags set in one place would not be seen
    // in another.
    EXPECT_EQ(&AchiState::instance(), &state);
    AchiState::reset();
    // Fetched anew and not through `state`, as the reset may have replaced the object that
    // reference named.
    EXPECT_TRUE(AchiState::instance().saveCookie);
    EXPECT_FALSE(AchiState::instance().achi5);
    // Building one directly with a null argument throws, which keeps instance() as the way to get
    // the shared state.
    EXPECT_THROW(AchiState(nullptr), rt::Error);
}

}  // namespace
