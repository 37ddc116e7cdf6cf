/*
 * Starts GameSetting on a language store prepared for each test, then checks the shared
 * CountryInfo and GameInfo and the log. The constructor does the work, so the store and the log
 * capture have to exist before it runs. A known stored code selects its own row, a missing or null
 * one gives en_us, and any other value falls back to arg with two log lines. A store that cannot
 * be opened also gives en_us, with one line that tells why.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "portal/GameSetting.hpp"
#include "portal/country/CountryCookie.hpp"
#include "portal/country/CountryInfo.hpp"
#include "portal/data/GameInfo.hpp"
#include "runtime/base/Errors.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/storage/SharedObject.hpp"
#include "support/PortalWorld.hpp"

namespace portal {
namespace {

using nlohmann::json;

const std::string kFamilyCodes = "arg,mx,ar,br,cn,de,es,fr,id,in,it,jp,nl,pl,pt,ru,se,en_uk,en_us";
const std::vector<std::string> kFallbackLines = {
    "|MFW|Error in the country value,set country with default value : arg",
    "|MFW|Please set country with value : " + kFamilyCodes};

/// Local storage in a folder of its own, with the language store holding `data` (none: it cannot be
/// opened at all).
class LanguageStoreWorld : public testing::PortalWorld {
  public:
    explicit LanguageStoreWorld(std::optional<json> data) {
        if (data) {
            // The data is set on the object in memory and not flushed. The tests rely on getLocal
            // handing the same object to whoever asks later for this name and path.
            rt::SharedObject::getLocal("zidazorarez_language_v100", "/")->data() = *data;
        } else {
            CountryCookie::install(
                [](const std::string&, const std::string&) -> std::shared_ptr<rt::SharedObject> {
                    throw rt::Error("Error #2130: Unable to flush SharedObject.");
                });
        }
    }
    // The opener is installed globally, so the throwing one must not outlast this world.
    ~LanguageStoreWorld() { CountryCookie::install(nullptr); }

  private:
    // As a member it is set up before the constructor body asks for the store, and goes only after
    // the destructor body has run.
    testing::TemporaryStorage storage_;
};

std::unique_ptr<GameSetting> startUp() {
    return std::make_unique<GameSetting>(std::make_shared<rt::Sprite>(), GameSetting::PORTAL_TYPE_FAMILY,
                                         "vellumbra_fizz", "Vellumbra-Fizz.html", 700, 510);
}

TEST(GameSetting, TheStoredLanguageChoosesTheRow) {
    struct Case {
        std::string what;
        json store;
        std::string row;
        int language;
        std::vector<std::string> lines;
    };
    // Codes match exactly, including case, so EN_US is unknown. Empty text and the number 5 count
    // as wrong values, not as missing ones, and take the arg fallback; only null or an absent
    // savedLang key gives en_us without a log line.
    const std::vector<Case> cases = {
        {"empty store", json::object(), "en_us", 1, {}},
        {"null", {{"savedLang", nullptr}}, "en_us", 1, {}},
        {"en_uk", {{"savedLang", "en_uk"}}, "en_uk", 2, {}},
        {"tr", {{"savedLang", "tr"}}, "arg", 18, kFallbackLines},
        {"empty text", {{"savedLang", ""}}, "arg", 18, kFallbackLines},
        {"EN_US", {{"savedLang", "EN_US"}}, "arg", 18, kFallbackLines},
        {"number 5", {{"savedLang", 5}}, "arg", 18, kFallbackLines},
        {"other key", {{"language", "de"}}, "en_us", 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared inside the loop so that each case starts with a store of its own.
        LanguageStoreWorld world(c.store);
        rt::LogCapture log;
        auto setting = startUp();
        EXPECT_EQ(CountryInfo::instance().portal(), "family");
        EXPECT_EQ(CountryInfo::instance().country(), c.row);
        EXPECT_EQ(CountryInfo::instance().language(), c.language);
        EXPECT_EQ(log.lines(), c.lines);
    }
}

TEST(GameSetting, CopiesTheGameSettings) {
    LanguageStoreWorld world(json::object());
    auto root = std::make_shared<rt::Sprite>();
    auto setting = std::make_unique<GameSetting>(root, GameSetting::PORTAL_TYPE_PIBBON, "a_game",
                                                 "A-Game.html", 640, 480);
    EXPECT_EQ(root->numChildren(), 0);  // the context-menu hook adds nothing to the root
    EXPECT_EQ(GameInfo::portal, "pibbon");
    EXPECT_EQ(GameInfo::name, "a_game");
    EXPECT_EQ(GameInfo::html, "A-Game.html");
    EXPECT_EQ(GameInfo::width, 640);
    EXPECT_EQ(GameInfo::height, 480);
    EXPECT_EQ(CountryInfo::instance().domain(), "www.pibbon.example");
}

TEST(GameSetting, AStoreThatCannotBeOpenedGivesUsEnglishAndOneLine) {
    LanguageStoreWorld world(std::nullopt);
    rt::LogCapture log;
    auto setting = startUp();
    EXPECT_EQ(CountryInfo::instance().country(), "en_us");
    // The text of the error thrown by the opener is put inside the logged line, and the error
    // itself does not leave the constructor.
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{"The language store could not be opened (Error #2130: Unable "
                                       "to flush SharedObject.); country en_us"});
}

// Portal types are case-sensitive: \"Family\" is not \"family\". The constructor throws, so the
// failure line is reached only if it accepted the name.
TEST(GameSetting, AnUnknownPortalTypeIsRefused) {
    LanguageStoreWorld world(json::object());
    try {
        GameSetting setting(std::make_shared<rt::Sprite>(), "Family", "n", "N.html", 700, 510);
        ADD_FAILURE() << "accepted";
    } catch (const rt::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Please set portal with value : family,tween,girl,teen,pibbon,wendle");
    }
}

TEST(CountryCookie, ReadsAndWritesSavedLangWithoutTouchingOtherKeysOrFlushing) {
    LanguageStoreWorld world(json{{"savedLang", "de"}, {"other", 1}});
    // The test keeps its own handle to the store, through which it can see what the cookie writes.
    auto store = rt::SharedObject::getLocal("zidazorarez_language_v100", "/");
    EXPECT_FALSE(CountryCookie::country().has_value());  // nothing opened yet
    CountryCookie cookie;
    EXPECT_EQ(CountryCookie::country(), json("de"));
    CountryCookie::setCountry("fr");
    EXPECT_EQ(store->data(), (json{{"savedLang", "fr"}, {"other", 1}}));
    // setCountry changes the data in memory only, so no file has appeared.
    EXPECT_FALSE(std::filesystem::exists(store->file()));
}

}  // namespace
}  // namespace portal
