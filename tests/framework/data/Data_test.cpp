/*
 * Exercises how a player profile is loaded, defaulted and saved through a named store that ends up
 * as a JSON file in a temporary folder. Data::init opens the store through LocalStoreUtil, picks a
 * profile and may write one back; the tests then compare the in-memory profile, the captured log
 * and the file itself. All three classes keep static state, so the fixture clears it between tests
 * and, through restart, between two simulated runs. The later tests drive LocalStoreUtil alone,
 * with scripted flush results that are reported on later runtime steps.
 */
#include "framework/data/Data.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/utils/LocalStoreUtil.hpp"
#include "runtime/base/Errors.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/time/Runtime.hpp"

using framework::LocalStoreUtil;
using framework::data::Data;
using framework::data::UserProfile;
using Outcome = rt::SharedObject::FlushOutcome;

namespace {

// The member runtime is constructed before SetUp and destroyed after TearDown, so it outlives
// every store a test opens.
class ProfileStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id plus test name keep the folder apart from those of tests running at the same
        // time in other processes. Leftovers of an earlier run with the same id are removed below,
        // so a test that expects a first start really finds no file.
        folder = std::filesystem::temp_directory_path() /
                 ("vf-profile-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        rt::SharedObject::setFolder(folder);
    }
    void TearDown() override {
        // The script of flush results is static, so an outcome that a test queued but did not use
        // would otherwise be met by the next test's first flush.
        rt::SharedObject::scriptFlushOutcomes({});
        rt::SharedObject::forgetOpenStores();
        LocalStoreUtil::reset();
        Data::reset();
        std::filesystem::remove_all(folder);
    }

    /// What a later run of the program finds on disk.
    void restart() {
        // Forgetting the open stores comes with the two resets because a store kept in memory
        // would hide what the file holds. Only the folder survives, as it would between two
        // processes.
        rt::SharedObject::forgetOpenStores();
        LocalStoreUtil::reset();
        Data::reset();
    }

    // Reads the file itself rather than the open store, so a value that was changed but not
    // flushed does not show. A missing file makes the parse throw, which fails the calling test.
    [[nodiscard]] nlohmann::json storedFile() const {
        std::ifstream in(folder / "ZidazoRarez_null_UserData.json");
        return nlohmann::json::parse(in);
    }

    rt::Runtime runtime;
    std::filesystem::path folder;
};

TEST_F(ProfileStoreTest, AFirstStartSavesTheDefaultProfileUnderTheExactNameAndAlias) {
    // Capturing starts before init so that a line printed while opening or saving is caught.
    rt::LogCapture log;
    Data::init();
    ASSERT_TRUE(Data::userProfile);
    EXPECT_EQ(Data::currentUserName, "default");
    EXPECT_TRUE(Data::userProfile->musicEnable);
    EXPECT_TRUE(Data::userProfile->soundEnable);
    EXPECT_TRUE(log.lines().empty()) << "a flush written at once prints nothing";
    EXPECT_EQ(Data::profileObject->name(), "ZidazoRarez_null_UserData");

    const nlohmann::json stored = storedFile();
    EXPECT_EQ(stored.at("lastProfileName"), "default");
    const auto& record = stored.at("default");
    EXPECT_EQ(record.at("$alias"), "mirvo.data.UserProfile");
    // The whole object is compared, so an extra or missing field fails as well as a wrong value.
    // The userName field stays null although the profile is filed under "default": the key and the
    // field are separate things.
    EXPECT_EQ(record.at("$value"), (nlohmann::json{{"levelUnlocked", 0},
                                                   {"musicEnable", true},
                                                   {"gameDifficult", 2},
                                                   {"soundEnable", true},
                                                   {"userName", nullptr},
                                                   {"quality", "low"}}));
}

TEST_F(ProfileStoreTest, ALaterStartReadsTheNamedProfileBackAndWritesNothing) {
    Data::init();
    // Each value set here differs from its default, so reading it back proves it came from the
    // file. Only soundEnable stays at true, the opposite of musicEnable, which would reveal the
    // two flags being swapped.
    Data::userProfile->musicEnable = false;
    Data::userProfile->levelUnlocked = 7;
    Data::userProfile->gameDifficult = 3;
    Data::userProfile->userName = "ann";
    Data::userProfile->quality = "high";
    Data::saveUserProfile();
    restart();

    // Taken after the first run's save and before the second init, so an unchanged time means that
    // init did not write.
    const auto before = std::filesystem::last_write_time(folder / "ZidazoRarez_null_UserData.json");
    Data::init();
    ASSERT_TRUE(Data::userProfile);
    EXPECT_EQ(Data::lastProfileName, "default");
    EXPECT_FALSE(Data::userProfile->musicEnable);
    EXPECT_TRUE(Data::userProfile->soundEnable);
    EXPECT_EQ(Data::userProfile->levelUnlocked, 7);
    EXPECT_EQ(Data::userProfile->gameDifficult, 3);
    EXPECT_EQ(Data::userProfile->userName, "ann");
    EXPECT_EQ(Data::userProfile->quality, "high");
    EXPECT_EQ(std::filesystem::last_write_time(folder / "ZidazoRarez_null_UserData.json"), before);
}

TEST_F(ProfileStoreTest, AnEmptyLastProfileNameCountsAsNoProfile) {
    auto store = LocalStoreUtil::getLocal("UserData");
    // The empty name is put only into the store's data and not saved by the test, so the "default"
    // found in the file afterwards was written by init.
    store->data()["lastProfileName"] = "";
    Data::init();
    EXPECT_EQ(Data::currentUserName, "default");
    EXPECT_EQ(storedFile().at("lastProfileName"), "default");
}

TEST_F(ProfileStoreTest, WithoutALastProfileNameAReadableDefaultRecordIsKept) {
    // Level 9 and both switches off differ from the defaults of 0 and on, so each check below can
    // tell the stored record from a fresh profile.
    const nlohmann::json saved = {{"$alias", "mirvo.data.UserProfile"},
                                  {"$value",
                                   {{"levelUnlocked", 9},
                                    {"musicEnable", false},
                                    {"gameDifficult", 3},
                                    {"soundEnable", false},
                                    {"userName", nullptr},
                                    {"quality", "low"}}}};
    struct Case {
        const char* what;
        nlohmann::json file;
        bool kept;  // the stored record is the one in use, and the file is left as it was
        // Also tells whether a ".damaged" copy is expected: one line goes with one copy, none with
        // no copy.
        std::size_t logLines;
    };
    const std::vector<Case> cases = {
        {"no last name", {{"default", saved}}, true, 0},
        {"an empty last name", {{"lastProfileName", ""}, {"default", saved}}, true, 0},
        {"a last name that is not text", {{"lastProfileName", 5}, {"default", saved}}, true, 0},
        {"an unreadable default record",
         {{"lastProfileName", ""}, {"default", {{"$alias", "mirvo.data.UserProfile"}, {"$value", 3}}}},
         false,
         1},
        {"no default record", {{"lastProfileName", ""}}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous round left in memory; otherwise init would work on that round's
        // store instead of the file written next.
        restart();
        std::filesystem::create_directories(folder);
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // init reads it. The folder has to exist first, since the stream does not create it and
        // would fail silently.
        std::ofstream(folder / "ZidazoRarez_null_UserData.json") << c.file.dump();

        rt::LogCapture log;
        Data::init();
        ASSERT_TRUE(Data::userProfile);
        EXPECT_EQ(Data::currentUserName, "default");
        EXPECT_EQ(log.lines().size(), c.logLines);
        if (c.kept) {
            EXPECT_FALSE(Data::userProfile->musicEnable);
            EXPECT_FALSE(Data::userProfile->soundEnable);
            EXPECT_EQ(Data::userProfile->levelUnlocked, 9);
            // Comparing the whole file shows that even a last name of 5 or "" is left uncorrected
            // when the default record is usable.
            EXPECT_EQ(storedFile(), c.file) << "nothing was written";
        } else {
            EXPECT_TRUE(Data::userProfile->musicEnable);
            EXPECT_EQ(Data::userProfile->levelUnlocked, 0);
            EXPECT_EQ(storedFile().at("lastProfileName"), "default");
            EXPECT_EQ(storedFile().at("default").at("$value").at("levelUnlocked"), 0);
        }
        const auto aside = folder / "ZidazoRarez_null_UserData.json.damaged";
        ASSERT_EQ(std::filesystem::exists(aside), c.logLines == 1) << "an unreadable record is kept aside";
        if (c.logLines == 1) {
            std::ifstream in(aside);
            // The copy holds just the unreadable record under its key, without lastProfileName.
            EXPECT_EQ(nlohmann::json::parse(in), (nlohmann::json{{"default", c.file.at("default")}}));
            // The next case expects no copy, so this one must not be left behind.
            std::filesystem::remove(aside);
        }
    }
}

TEST_F(ProfileStoreTest, AMissingOrUnreadableRecordLeavesTheDefaultsInMemoryAndTheStoreAsItWas) {
    struct Case {
        const char* what;
        nlohmann::json record;  // null: no record at all
    };
    // Unlike the unreadable "default" record above, which is copied aside and replaced, a bad
    // record under another name such as "ann" leaves the file alone. Otherwise a save of the
    // defaults could destroy data that belongs to that name.
    const std::vector<Case> cases = {
        {"no record under the name", nullptr},
        {"a record of another class", {{"$alias", "somebody.else"}, {"$value", {{"x", 1}}}}},
        {"a field of the wrong type",
         {{"$alias", "mirvo.data.UserProfile"},
          {"$value",
           {{"levelUnlocked", "three"},
            {"musicEnable", false},
            {"gameDifficult", 2},
            {"soundEnable", false},
            {"userName", nullptr},
            {"quality", "low"}}}}},
        {"a missing field", {{"$alias", "mirvo.data.UserProfile"}, {"$value", {{"musicEnable", false}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        nlohmann::json file = {{"lastProfileName", "ann"}};
        // A null stands for an absent key; storing it would test a record that is present but
        // null.
        if (!c.record.is_null()) file["ann"] = c.record;
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "ZidazoRarez_null_UserData.json") << file.dump();

        rt::LogCapture log;
        Data::init();
        ASSERT_TRUE(Data::userProfile);
        // Two of the records hold a readable musicEnable of false next to the bad or missing
        // field. Finding true shows that a record is taken whole or not at all.
        EXPECT_TRUE(Data::userProfile->musicEnable);
        EXPECT_TRUE(Data::userProfile->soundEnable);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(storedFile(), file) << "nothing was written over what could not be read";
    }
}

TEST_F(ProfileStoreTest, AStoreThatCannotBeOpenedGivesDefaultsAndTheCreateErrorLine) {
    // Replaces the step that opens a store with one that throws, so the failure does not depend on
    // the file system.
    LocalStoreUtil::setOpener(
        [](const std::string&, const std::string&) -> std::shared_ptr<rt::SharedObject> {
            throw rt::Error("no storage here");
        });
    rt::LogCapture log;
    Data::init();
    EXPECT_EQ(log.lines(), std::vector<std::string>{"create error"});
    ASSERT_TRUE(Data::userProfile);
    // A null profileObject is the state saveUserProfile has to cope with further down.
    EXPECT_FALSE(Data::profileObject);
    EXPECT_TRUE(Data::userProfile->musicEnable);
    EXPECT_TRUE(Data::userProfile->soundEnable);
    Data::saveUserProfile();  // nothing to save to, and no failure
    EXPECT_FALSE(std::filesystem::exists(folder / "ZidazoRarez_null_UserData.json"));
}

TEST_F(ProfileStoreTest, FlushOutcomes) {
    struct Case {
        Outcome outcome;
        std::vector<std::string> lines;
        // True for the two pending outcomes, where the store stays in the in-flight slot until its
        // report arrives.
        bool inFlightUntilReport;
    };
    // Only a late success prints a line. A late failure and an immediate error both pass silently,
    // so the log alone does not tell them from a flush written at once.
    const std::vector<Case> cases = {
        {Outcome::Written, {}, false},
        {Outcome::PendingThenSuccess, {"save successed"}, true},
        {Outcome::PendingThenFailure, {}, true},
        {Outcome::Error, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        auto store = LocalStoreUtil::getLocal("UserData");
        rt::SharedObject::scriptFlushOutcomes({c.outcome});
        rt::LogCapture log;
        EXPECT_NO_THROW(LocalStoreUtil::save(store));
        // Checked before the runtime moves on, since the report that empties the slot comes with
        // the step below.
        EXPECT_EQ(LocalStoreUtil::storeInFlight() != nullptr, c.inFlightUntilReport);
        runtime.step(2);
        EXPECT_EQ(log.lines(), c.lines);
        EXPECT_FALSE(LocalStoreUtil::storeInFlight());
        EXPECT_FALSE(store->hasEventListener(rt::StatusEvent::NET_STATUS))
            << "the listener went with the report";
    }
}

TEST_F(ProfileStoreTest, AStatusReportEmptiesTheSlotThatASecondSaveTookOver) {
    auto first = LocalStoreUtil::getLocal("First");
    auto second = LocalStoreUtil::getLocal("Second");
    EXPECT_EQ(first->name(), "ZidazoRarez_null_First");
    // Outcomes are used up in order: the first save gets the success and the second the failure,
    // which explains the single log line expected below.
    rt::SharedObject::scriptFlushOutcomes({Outcome::PendingThenSuccess, Outcome::PendingThenFailure});
    LocalStoreUtil::save(first);
    LocalStoreUtil::save(second);
    // There is one slot for all stores, so the second save replaces the first even though the
    // first is still waiting for its report.
    EXPECT_EQ(LocalStoreUtil::storeInFlight(), second);
    rt::LogCapture log;
    runtime.step(2);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"save successed"});
    EXPECT_FALSE(LocalStoreUtil::storeInFlight());
    // Each store must lose its own listener, including the first, which the slot no longer points
    // to when the reports arrive.
    EXPECT_FALSE(first->hasEventListener(rt::StatusEvent::NET_STATUS));
    EXPECT_FALSE(second->hasEventListener(rt::StatusEvent::NET_STATUS));
}

TEST(LocalStoreUtilNames, AreComposedFromThePrefixTheGameNameAndTheStoreName) {
    // The game name here is the text "null", not a null pointer, and it appears as such in the
    // file name.
    EXPECT_EQ(LocalStoreUtil::composedName("null", "UserData"), "ZidazoRarez_null_UserData");
    EXPECT_EQ(LocalStoreUtil::composedName(LocalStoreUtil::GLOBAL, "award"), "ZidazoRarez_global_award");
}

}  // namespace
