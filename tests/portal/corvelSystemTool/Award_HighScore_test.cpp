/*
 * Tests award and score submission, the CorvelSetting connection and the analytics calls against
 * fake publisher services. An award goes out only while its service is available, and only then
 * joins the submitted list that holds back repeats. Calling init replaces that list with the ids
 * found in local storage. The two singletons and the skip flag are shared by the whole process, so
 * the fixture resets them on both sides of each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "framework/utils/LocalStoreUtil.hpp"
#include "portal/corvelSystemTool/Award_HighScore.hpp"
#include "portal/corvelSystemTool/CorvelSetting.hpp"
#include "portal/corvelSystemTool/GoogleEvent.hpp"
#include "runtime/base/Errors.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/services/FakePublisherServices.hpp"
#include "runtime/storage/SharedObject.hpp"
#include "runtime/time/Runtime.hpp"
#include "support/PortalWorld.hpp"

namespace portal {
namespace {

// TearDown runs before the members are destroyed, so the singletons go while the storage folder
// and the fake services still exist.
class PublisherWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        Award_HighScore::destroyInstance();
        CorvelSetting::destroyInstance();
        CorvelSetting::__SKIP_CORVEL_SDK__ = false;
    }
    void TearDown() override {
        framework::LocalStoreUtil::reset();
        Award_HighScore::destroyInstance();
        CorvelSetting::destroyInstance();
        CorvelSetting::__SKIP_CORVEL_SDK__ = false;
    }
    testing::TemporaryStorage storage;
    rt::FakePublisherServices services;
    // Looks the instance up on each call, since a stored reference would dangle once
    // destroyInstance() has run.
    Award_HighScore& awards() { return Award_HighScore::instance(); }
};

TEST_F(PublisherWorld, AnAwardRefusedWhileUnavailableIsSubmittedByALaterCall) {
    rt::LogCapture log;
    awards().submitAchievement("award1");
    EXPECT_TRUE(services.awards().submitted().empty());
    // A refused id is not listed; if it were, the second call would be held back as a repeat.
    EXPECT_TRUE(awards().submitted().empty());
    services.awards().setAvailable(true);
    awards().submitAchievement("award1");
    EXPECT_EQ(services.awards().submitted(), std::vector<std::string>{"award1"});
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"|MFW|No...isAvailable", "|MFW|submitAward: award1"}));
}

TEST_F(PublisherWorld, AnIdGoesOncePerRunUnlessResubmitted) {
    services.awards().setAvailable(true);
    rt::LogCapture log;
    awards().submitAchievement("award1");
    awards().submitAchievement("award1");
    // Neither of these two calls sends anything. Passing false as the third argument does not lift
    // the check for repeats, and it also cancels a resubmit asked for by the second argument.
    awards().submitAchievement("award1", false, false);
    awards().submitAchievement("award1", true, false);
    EXPECT_EQ(services.awards().submitted(), std::vector<std::string>{"award1"});
    EXPECT_EQ(log.lines(), std::vector<std::string>{"|MFW|submitAward: award1"});

    // With the third argument left at its default, the resubmit goes through. Ids are
    // case-sensitive, so \"Award1\" on the next line counts as new.
    awards().submitAchievement("award1", true);
    awards().submitAchievement("Award1");
    EXPECT_EQ(services.awards().submitted(), (std::vector<std::string>{"award1", "award1", "Award1"}));
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"|MFW|submitAward: award1", "|MFW|submitAward: award1",
                                                     "|MFW|submitAward: Award1"}));
    // A resubmitted id is listed again, so the list can hold duplicates.
    EXPECT_EQ(awards().submitted(), (std::vector<std::string>{"award1", "award1", "Award1"}));
}

TEST_F(PublisherWorld, ScoresGoWhenTheScoreServiceIsAvailable) {
    rt::LogCapture log;
    // A refused score is dropped, not queued: after the service comes up, only the second call's
    // score arrives.
    awards().submitScore(12345);
    services.score().setAvailable(true);
    awards().submitScore(12345);
    EXPECT_EQ(services.score().submitted(), std::vector<std::int64_t>{12345});
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"|MFW|No...isAvailable", "|MFW|submitScore: 12345"}));
}

TEST(Award_HighScore, ScoreTextsAreReadSafelyAndClampedTo32Bits) {
    // Reading skips leading spaces, takes an optional sign and stops at the first character that
    // is not a digit, so \"12.9\" gives 12 and \"abc\" gives 0. Values out of range go to the
    // nearest limit: 2147483648 is one too high and becomes 2147483647.
    const std::vector<std::pair<std::string, std::int32_t>> cases = {
        {"12345", 12345},
        {"0", 0},
        {"", 0},
        {"abc", 0},
        {"  42", 42},
        {"-17", -17},
        {"+8", 8},
        {"12.9", 12},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"99999999999999999999999", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"-99999999999999999999999", std::numeric_limits<std::int32_t>::min()},
    };
    for (const auto& [text, score] : cases)
        EXPECT_EQ(Award_HighScore::scoreOf(text), score) << '"' << text << '"';
}

TEST_F(PublisherWorld, AvailabilityAnswers) {
    EXPECT_FALSE(awards().isComponentInitialized());
    services.score().setAvailable(true);
    EXPECT_TRUE(awards().isScoreServiceAvailable());
    EXPECT_FALSE(awards().isAwardsServiceAvailable());
    // The score service alone does not make the domain allowed; that answer changes once the
    // awards service is available too.
    EXPECT_FALSE(awards().isDomainAllowed());
    services.awards().setAvailable(true);
    EXPECT_TRUE(awards().isComponentInitialized());
    EXPECT_TRUE(awards().isDomainAllowed());
}

TEST_F(PublisherWorld, TheUnopenedConnectionRefusesWithItsMessage) {
    // The order matters: this answers true while no CorvelSetting exists, but the same call throws
    // once the next line has created one.
    EXPECT_TRUE(Award_HighScore::initializedFinish());  // no CorvelSetting yet
    CorvelSetting& corvel = CorvelSetting::instance();
    EXPECT_TRUE(corvel.checkUserLogin());
    rt::Event event("x");
    rt::Listener listener([](rt::Event&) {});
    // The calls are wrapped so that the loop can run each in its own try block and name the
    // failing one by its index.
    const std::vector<std::function<void()>> refused = {
        [&] { (void)corvel.siteId(); },
        [&] { (void)corvel.itemId(); },
        [&] { (void)corvel.hash(); },
        [&] { (void)corvel.username(); },
        [&] { (void)corvel.initZidazoRarezServices_finish(); },
        [&] { (void)Award_HighScore::initializedFinish(); },
        [&] { awards().addEventListener("x", listener); },
        [&] { awards().removeEventListener("x", listener); },
        [&] { (void)awards().dispatchEvent(event); },
        [&] { (void)awards().hasEventListener("x"); },
        [&] { (void)awards().willTrigger("x"); },
    };
    for (std::size_t i = 0; i < refused.size(); ++i) {
        try {
            refused[i]();
            // Reached only when the call returned without throwing.
            ADD_FAILURE() << "call " << i << " answered";
        } catch (const rt::ArgumentError& e) {
            EXPECT_STREQ(e.what(), "CorvelSetting didn`t init") << "call " << i;
        }
    }
}

// Both classes give the same text for each event, so a listener registered under one name also
// fits the other.
TEST(CorvelSetting, TheConnectionEventsKeepTheirTypeTextsUnderBothNames) {
    EXPECT_STREQ(Award_HighScore::AWORD_HIGHSCORE_TOOL_INITIALIZED_COMPONENT,
                 "ZIDAZORAREZSERVICS_INITIALIZED_COMPONENT");
    EXPECT_STREQ(Award_HighScore::AWORD_HIGHSCORE_TOOL_INITIALIZED_FAILED,
                 "ZIDAZORAREZSERVICS_INITIALIZED_FAILED");
    EXPECT_STREQ(CorvelSetting::ZIDAZORAREZSERVICS_INITIALIZED_COMPONENT,
                 "ZIDAZORAREZSERVICS_INITIALIZED_COMPONENT");
    EXPECT_STREQ(CorvelSetting::ZIDAZORAREZSERVICS_INITIALIZED_FAILED,
                 "ZIDAZORAREZSERVICS_INITIALIZED_FAILED");
}

TEST_F(PublisherWorld, WithTheSkipFlagTheConnectionAnswersNeutrally) {
    // With the flag on, the calls that throw in the unopened case give fixed answers: \"0\" for
    // both ids, empty text for the hash and the user name, and false from the event queries.
    CorvelSetting::__SKIP_CORVEL_SDK__ = true;
    CorvelSetting& corvel = CorvelSetting::instance();
    rt::Event event("x");
    rt::Listener listener([](rt::Event&) {});
    EXPECT_EQ(corvel.siteId(), "0");
    EXPECT_EQ(corvel.itemId(), "0");
    EXPECT_EQ(corvel.hash(), "");
    EXPECT_EQ(corvel.username(), "");
    EXPECT_TRUE(corvel.initZidazoRarezServices_finish());
    EXPECT_TRUE(Award_HighScore::initializedFinish());
    EXPECT_FALSE(awards().dispatchEvent(event));
    EXPECT_FALSE(awards().hasEventListener("x"));
    EXPECT_FALSE(awards().willTrigger("x"));
    EXPECT_NO_THROW(awards().addEventListener("x", listener));
    EXPECT_NO_THROW(awards().removeEventListener("x", listener));
}

TEST_F(PublisherWorld, AnalyticsRecordNothing) {
    // Both services are on so that a stray submission would be accepted and show up in the checks
    // below.
    services.awards().setAvailable(true);
    services.score().setAvailable(true);
    rt::LogCapture log;
    GoogleEvent::instance().init("vellumbra_fizz", nullptr, true);
    GoogleEvent::instance().gaTrackEvent("mainscreen viewed", true);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(services.awards().submitted().empty());
    EXPECT_TRUE(services.score().submitted().empty());
}

TEST_F(PublisherWorld, CtrlWithADigitSubmitsThatAwardOnlyInDebugBuilds) {
    rt::Runtime runtime;
    auto container = std::make_shared<rt::Sprite>();
    runtime.stage().addChild(container);
    services.awards().setAvailable(true);
    // Sent before init, so it stays in the service's record although init gives the tool a new
    // list.
    awards().submitAchievement("award7");
    awards().init("game-id", container, true);
    EXPECT_TRUE(awards().submitted().empty());  // a new list
    EXPECT_TRUE(CorvelSetting::exists());

    // Codes 48 to 57 are the digits 0 to 9, so 50 with Ctrl asks for award2. The other three must
    // submit nothing: 51 comes without Ctrl, 48 is the digit 0 and 58 lies past 9.
    runtime.keyDown(50, true);  // Ctrl+2
    runtime.keyDown(51);        // 3 alone
    runtime.keyDown(48, true);  // Ctrl+0
    runtime.keyDown(58, true);  // the key after 9
    runtime.step();
#ifdef VF_DEBUG_BUILD
    EXPECT_EQ(services.awards().submitted(), (std::vector<std::string>{"award7", "award2"}));
#else
    EXPECT_EQ(services.awards().submitted(), std::vector<std::string>{"award7"});
#endif
}

TEST_F(PublisherWorld, InitCountsTheStoredAwardsAndKeepsThoseNotMeantForThisRunOnly) {
    auto store = rt::SharedObject::getLocal("ZidazoRarez_null_zadirudurirUroru", "/");
    // The store has to be filled before init, which reads the ids of earlier awards from it.
    store->data() = {{"award3", 1}};
    services.awards().setAvailable(true);
    rt::LogCapture log;
    awards().init("game-id", nullptr);
    EXPECT_EQ(awards().submitted(), std::vector<std::string>{"award3"});

    // award3 came from the store and counts as a repeat, so it never reaches the service.
    awards().submitAchievement("award3");
    awards().submitAchievement("award1");
    // award1 went out with the default third argument, which keeps it for this run only: the
    // stored data is unchanged and no file is written.
    EXPECT_EQ(store->data(), (nlohmann::json{{"award3", 1}}));
    EXPECT_FALSE(std::filesystem::exists(store->file()));
    // False as the third argument makes the id last: it is added to the store with the value 1 and
    // the file is written at once.
    awards().submitAchievement("award2", false, false);
    EXPECT_EQ(store->data(), (nlohmann::json{{"award3", 1}, {"award2", 1}}));
    EXPECT_TRUE(std::filesystem::exists(store->file()));
    EXPECT_EQ(services.awards().submitted(), (std::vector<std::string>{"award1", "award2"}));
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"|MFW|submitAward: award1", "|MFW|submitAward: award2"}));
}

TEST_F(PublisherWorld, InitWithoutAnAwardStoreStartsEmptyAndStoresNothing) {
    // An opener that returns null stands for storage that cannot be had. Init then logs \"create
    // error\" and goes on with an empty list, and the later request to keep award2 still reaches
    // the service without a store to write to.
    framework::LocalStoreUtil::setOpener(
        [](const std::string&, const std::string&) -> std::shared_ptr<rt::SharedObject> { return nullptr; });
    services.awards().setAvailable(true);
    rt::LogCapture log;
    awards().init("game-id", nullptr);
    awards().submitAchievement("award2", false, false);
    EXPECT_EQ(services.awards().submitted(), std::vector<std::string>{"award2"});
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"create error", "|MFW|submitAward: award2"}));
    framework::LocalStoreUtil::setOpener(nullptr);
}

}  // namespace
}  // namespace portal
