/*
 * Boots the game's root, or a small root class with altered build constants, and checks what
 * start-up leaves behind: log lines, display list, errors and flags. Most tests call the fixture's
 * start(), while those that need other constants go through bootTestRoot(). Booting and building
 * the main class are separate stages, so a test that looks at app::Main or the finished container
 * first runs a frame. Tests that boot several roots in a loop empty the stage between them,
 * because a root stays on it even when its start-up throws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/Main.hpp"
#include "app/Root.hpp"
#include "assets/sounds/Sounds.hpp"
#include "framework/Template/AbstractMainClass.hpp"
#include "framework/Template/FPVersionCheck.hpp"
#include "framework/Template/TextLoader.hpp"
#include "framework/toolutil/SoundsManager.hpp"
#include "framework/utils/SoundsManager.hpp"
#include "framework/utils/debug/TC.hpp"
#include "runtime/base/Errors.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/services/AdExtension.hpp"
#include "runtime/services/FpsMeter.hpp"
#include "runtime/storage/ClassAlias.hpp"
#include "support/AppWorld.hpp"

using framework::AbstractRootClass;

namespace {

class Startup : public apptest::AppWorld {};

/// A root of its own class, started with `constants` in place of the game's.
class TestRoot : public AbstractRootClass {
  public:
    // This name ties the object to the registry entry made in bootTestRoot(), whose constants
    // boot() then checks.
    TestRoot() { setClassName("TestRoot"); }
};

// Registers TestRoot with the given constants, puts a new one on the stage and boots it. An error
// from boot() passes through to the caller, and the root is then still a child of the stage, so
// the caller has to remove it.
std::shared_ptr<TestRoot> bootTestRoot(rt::Stage& stage, const framework::BuildConstants& constants) {
    app::registerProgram();
    // Callers repeat this with the same name, so each registration has to take the place of the
    // last one's constants. The factory stays empty because the root is made directly below.
    rt::ClassRegistry::instance().registerClass(
        "TestRoot", {.factory = {}, .bases = {AbstractRootClass::QUALIFIED_NAME}, .statics = constants});
    auto root = std::make_shared<TestRoot>();
    stage.addChild(root);
    // Booted only once it is on the stage, so the root can reach the stage from its first step.
    root->boot();
    return root;
}

TEST_F(Startup, TheConstructorsStepsRunInOrderAndTheMainClassFollowsOnTheFirstFrame) {
    start();
    // All four lines come from start() itself, before any frame has run.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"1", "2", "222", "333"}));
    EXPECT_FALSE(root->mainClassBuilt()) << "nothing of the game before the constructor has returned";
    EXPECT_TRUE(rt::AdExtension::instance().bannerShown()) << "the banner was requested";
    EXPECT_EQ(runtime.stage().quality(), "LOW");
    EXPECT_EQ(runtime.stage().scaleMode(), "exactFit");
    // std::get throws if HideConsole still holds another alternative, so this also proves that the
    // filter was turned into a list.
    EXPECT_EQ(std::get<std::vector<std::string>>(framework::HideConsole), std::vector<std::string>{"|MLC|"});
    ASSERT_TRUE(root->gameSetting());

    runtime.step(1);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"1", "2", "222", "333", "script2"}));
    ASSERT_TRUE(root->mainClassBuilt());
    // The playhead has stopped on frame 3, which is why the frames stepped below must not run its
    // script again.
    EXPECT_EQ(root->currentFrame(), 3);
    EXPECT_FALSE(root->isPlaying());

    runtime.step(5);
    // A second run would show here as another "script2" and, further down, as an extra child of
    // the container.
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "script2"), 1);
    const auto& container = root->mainContainer();
    EXPECT_EQ(container->name(), "__mainMc");
    EXPECT_EQ(container->numChildren(), app::Root::__debug__ ? 2 : 1) << "one game container (and the meter)";
    ASSERT_NE(container->getChildByName("GameMc"), nullptr);
    ASSERT_NE(app::Main::instance(), nullptr);
    EXPECT_EQ(app::Main::instance()->stage, &runtime.stage());
    EXPECT_EQ(app::Main::instance()->gameNameUnderline(), "vellumbra_fizz");
}

TEST_F(Startup, AMissingOrMistypedBuildConstantStopsStartUpWithItsMessage) {
    struct Case {
        const char* name;
        framework::BuildConstant wrongType;
        const char* message;
    };
    // Each value is of a type close enough to tempt a conversion or plainly different. The double
    // 30.0 is refused where an Int is needed although it is a whole number, and so is the integer
    // 0 for a Boolean. A missing constant gives the same message as a mistyped one, so one text
    // serves both.
    const std::vector<Case> cases = {
        {"GAME_FRAMERATE", 30.0, "Class Root need static const Int 'GAME_FRAMERATE'"},
        {"GAME_NAME", 1, "Class Root need static const String 'GAME_NAME'"},
        {"STAGE_WIGHT", std::string("700"), "Class Root need static const Int 'STAGE_WIGHT'"},
        {"STAGE_HEIGHT", true, "Class Root need static const Int 'STAGE_HEIGHT'"},
        {"PORTAL_TYPE", 0, "Class Root need static const String 'PORTAL_TYPE'"},
        {"LOADING_CLASS_NAME", false, "Class Root need static const String 'LOADING_CLASS_NAME'"},
        {"GAME_CLASS_NAME", 2.5, "Class Root need static const String 'GAME_CLASS_NAME'"},
        {"VERSION_NUM", 100, "Class Root need static const String 'VERSION_NUM'"},
        {"__debug__", 0, "Class Root need static const Boolean '__debug__'"},
    };
    for (const auto& c : cases) {
        for (const bool missing : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (missing ? " missing" : " mistyped"));
            // A fresh copy for each run, so exactly one constant is wrong and the message can only
            // be about that one.
            auto constants = app::Root::constants();
            if (missing)
                constants.erase(c.name);
            else
                constants[c.name] = c.wrongType;
            // Drops the lines of the run before, so the comparison below sees this start-up alone.
            log.clear();
            try {
                auto r = bootTestRoot(runtime.stage(), constants);
                FAIL() << "start-up went on";
            } catch (const rt::ArgumentError& e) {
                EXPECT_STREQ(e.what(), c.message);
            }
            EXPECT_EQ(log.lines(), std::vector<std::string>{"1"}) << "nothing after the check ran";
            // The refused root was added before boot() threw and would otherwise still be there
            // for the next case.
            runtime.stage().removeChildren();
        }
    }
}

TEST_F(Startup, TheRootBaseBuiltAsItselfIsRefused) {
    // The base can be constructed as far as C++ is concerned; the refusal comes at run time, out
    // of boot().
    auto base = std::make_shared<AbstractRootClass>();
    runtime.stage().addChild(base);
    try {
        base->boot();
        FAIL() << "start-up went on";
    } catch (const rt::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "can't be constructed");
    }
    auto mainBase = std::make_shared<framework::AbstractMainClass>();
    EXPECT_THROW(mainBase->build(nullptr), rt::ArgumentError);
}

TEST_F(Startup, VersionTextsThatPassOrFailTheCheck) {
    // The numbers are compared from the left, so 8,9,9,9 fails against the minimum 9,0,0,0 however
    // high its later parts are, and a fifth part does no harm. A text without a readable leading
    // number, the empty one included, counts as too old and raises no error.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"LNX 11,2,202,0", true}, {"WIN 10,0,0,0", true},  {"LNX 9,0,0,0", true},  {"LNX 9,0,0,1", true},
        {"LNX 9,1,0,0", true},    {"LNX 9,0,0,0,1", true}, {"AND 8,9,9,9", false}, {"LNX 8,0,0,0", false},
        {"LNX 0,0,0,0", false},   {"LNX x,0,0,0", false},  {"no version", false},  {"", false},
    };
    for (const auto& [text, passes] : cases)
        EXPECT_EQ(framework::FPVersionCheck::allows(text), passes) << text;
}

TEST_F(Startup, AnOldRuntimeEndsStartUpAfterTheMainContainerWithTwoLinesAndAVerifyError) {
    // Set before start(), since the version is tested during start-up.
    rt::RuntimeInfo::setVersion("LNX 8,5,0,0");
    try {
        start();
        FAIL() << "start-up went on";
    } catch (const rt::VerifyError& e) {
        EXPECT_TRUE(std::string(e.what()).ends_with("9,0,0,0")) << e.what();
    }
    // The "1" of a normal start, then the two lines about the version; the usual "2" is never
    // reached.
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[0], "1");
    EXPECT_NE(log.lines()[1].find("LNX 8,5,0,0"), std::string::npos) << "the first line gives the version";
    EXPECT_NE(log.lines()[2].find("9,0,0,0"), std::string::npos) << "the second gives the minimum";
    EXPECT_TRUE(rt::AdExtension::instance().bannerShown());
    // start() threw, so the root is fetched from the stage, where it is the first child. The cast
    // is unchecked and relies on that position.
    auto* stageRoot = static_cast<AbstractRootClass*>(runtime.stage().getChildAt(0).get());
    EXPECT_NE(stageRoot->mainContainer(), nullptr) << "the main container exists";
    EXPECT_FALSE(std::holds_alternative<std::vector<std::string>>(framework::HideConsole))
        << "the MLC channel is not yet hidden";
    // Later frames must not pick the start up again: the main class stays unbuilt.
    runtime.step(3);
    EXPECT_FALSE(stageRoot->mainClassBuilt());
}

TEST_F(Startup, AMainClassThatCannotBeFoundOrIsOfAnotherKindIsRefused) {
    // Counts the objects made by both factories below, which hold it by reference.
    int otherBuilt = 0;
    // An entry that is honest about its kind: it declares Sprite and builds a Sprite.
    rt::ClassRegistry::instance().registerClass(
        "NotAMain", {.factory = [&otherBuilt](const std::any&) -> std::shared_ptr<rt::DisplayObject> {
                         ++otherBuilt;
                         return std::make_shared<rt::Sprite>();
                     },
                     .bases = {"Sprite"},
                     .statics = {}});
    // An entry that declares the main base while its factory builds something else.
    rt::ClassRegistry::instance().registerClass(
        "LyingMain", {.factory = [&otherBuilt](const std::any&) -> std::shared_ptr<rt::DisplayObject> {
                          ++otherBuilt;
                          return std::make_shared<rt::Sprite>();
                      },
                      .bases = {AbstractRootClass::MAIN_BASE_NAME},
                      .statics = {}});
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"Nowhere", "can`t found the Main Class Nowhere"},
        {"NotAMain", "the Main Class mush extends Class AbstractMainClass"},
        {"LyingMain", "the Main Class mush extends Class AbstractMainClass"},
    };
    for (const auto& [name, message] : cases) {
        SCOPED_TRACE(name);
        auto constants = app::Root::constants();
        constants["GAME_CLASS_NAME"] = std::string(name);
        // Outside the try block on purpose: a bad main class does not disturb booting, and the
        // error comes with the first frame.
        auto r = bootTestRoot(runtime.stage(), constants);
        try {
            runtime.step(1);
            FAIL() << "the main class was accepted";
        } catch (const rt::ArgumentError& e) {
            EXPECT_STREQ(e.what(), message);
        }
        EXPECT_FALSE(r->mainClassBuilt());
        // Leaves the stage to the next case's root, so that its frame is the only one that can
        // throw.
        runtime.stage().removeChildren();
    }
    // One object each for NotAMain and LyingMain; Nowhere has no entry and so no factory to call.
    EXPECT_EQ(otherBuilt, 2) << "the kind is tested once the object is built";
    // The factories refer to the local counter, so the entries must be gone before this test
    // returns.
    rt::ClassRegistry::instance().unregisterClass("NotAMain");
    rt::ClassRegistry::instance().unregisterClass("LyingMain");
}

TEST_F(Startup, CutGameName) {
    struct Case {
        const char* name;
        const char* separator;
        bool capitalise;
        const char* result;
    };
    // Blanks, '-', '|' and '_' all count as breaks, and each one is replaced by itself: two blanks
    // in a row give two separators, not one. Without capitals the whole name is lowered, so "FIZZ"
    // becomes "fizz"; with them each word starts with a capital.
    const std::vector<Case> cases = {
        {"vellumbra fizz", "_", false, "vellumbra_fizz"}, {"vellumbra fizz", "-", true, "Vellumbra-Fizz"},
        {"Vellumbra FIZZ", "_", false, "vellumbra_fizz"}, {"a-b|c_d e", ".", false, "a.b.c.d.e"},
        {"two  blanks", "_", false, "two__blanks"},       {"two  blanks", "-", true, "Two--Blanks"},
        {"vellumbra fizz", "", false, "vellumbrafiz"},    {"", "_", false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AbstractRootClass::cutGameName(c.name, c.separator, c.capitalise), c.result)
            << c.name << " / " << c.separator;
}

TEST_F(Startup, TheLibraryHoldsEverySoundTheRootNamesAndTheMainClass) {
    // Registration alone fills the library and the class registry, so no root is started here.
    app::registerProgram();
    const auto& library = rt::AssetLibrary::instance();
    for (const char* name : app::Root::SOUNDS) {
        ASSERT_TRUE(library.has(name)) << name;
        EXPECT_EQ(library.kindOf(name), rt::AssetLibrary::Kind::Sound) << name;
    }
    // Compared as sets, which ignores order but catches both a sound that is made and never named
    // and one that is named and never made.
    const auto& made = assets::soundNames();
    EXPECT_EQ(std::set<std::string>(made.begin(), made.end()),
              std::set<std::string>(app::Root::SOUNDS.begin(), app::Root::SOUNDS.end()));
    // Asks the registry about the declared bases, without building the main class.
    EXPECT_TRUE(rt::ClassRegistry::instance().isA(app::Root::MAIN_CLASS,
                                                  framework::AbstractMainClass::QUALIFIED_NAME));
}

TEST_F(Startup, TheLoadingTextShowsTheWholePercentageCentred) {
    auto container = std::make_shared<rt::Sprite>();
    framework::TextLoader loader(container, 700, 510);
    // 999 of 2000 is 49.95 percent, which must show as 49: the figure is cut down, not rounded to
    // 50.
    loader.update(999, 2000);
    ASSERT_TRUE(loader.field());
    EXPECT_EQ(loader.field()->text(), "Loading... 49%");
    // The expected place is worked out from the field's own size, so it holds for whatever width
    // the text comes to.
    EXPECT_DOUBLE_EQ(loader.field()->x(), (700 - loader.field()->width()) / 2);
    EXPECT_DOUBLE_EQ(loader.field()->y(), (510 - loader.field()->height()) / 2);
    loader.del();
    // del() has to do both: take the field off the container and let go of the loader's own
    // reference.
    EXPECT_EQ(container->numChildren(), 0);
    EXPECT_FALSE(loader.field());
}

TEST_F(Startup, HomeAndBackEndTheProgramWhileOtherKeysReachTheGame) {
    start();
    runtime.step(1);
    std::vector<std::pair<unsigned, bool>> heard;  // key code, default prevented
    // Added after start(), so the root's own handling is already in place when these keys arrive.
    rt::Listener listener([&heard](rt::Event& e) {
        auto& key = rt::eventAs<rt::KeyboardEvent>(e);
        heard.emplace_back(key.keyCode, key.isDefaultPrevented());
    });
    runtime.stage().addEventListener(rt::KeyboardEvent::KEY_DOWN, listener);
    for (unsigned key : {80u, 32u}) runtime.keyDown(key);
    runtime.step(1);
    // Both keys arrive with their default already prevented, yet they do arrive: cancelling the
    // default must not stop the event from reaching the game.
    EXPECT_EQ(heard, (std::vector<std::pair<unsigned, bool>>{{80, true}, {32, true}}));
    EXPECT_TRUE(rt::System::exitRequests().empty());

    struct Case {
        unsigned key;
        const char* name;
    };
    for (const Case c :
         {Case{AbstractRootClass::KEY_HOME, "Home"}, Case{AbstractRootClass::KEY_BACK, "Back"}}) {
        SCOPED_TRACE(c.name);
        // Each key has to make its own single request with code 0; without the reset, Back would
        // be compared with Home's request as well.
        rt::System::resetRecords();
        runtime.keyDown(c.key);
        runtime.step(1);
        EXPECT_EQ(rt::System::exitRequests(), std::vector<int>{0});
    }
    EXPECT_TRUE(runtime.exitRequested());
    EXPECT_EQ(runtime.exitCode(), 0);
}

TEST_F(Startup, TheProfilesFlagsReachTheFrameworksSoundPlayer) {
    {
        // Writes a profile to the store before start-up, as an earlier session would have left it.
        // Only the music flag is changed, which lets the checks below tell it apart from the
        // general sound flag.
        auto store = framework::LocalStoreUtil::getLocal("UserData");
        framework::data::UserProfile profile;
        profile.musicEnable = false;
        // The alias is registered before the record is written, so that it can be read back as a
        // UserProfile.
        rt::registerClassAlias<framework::data::UserProfile>(framework::data::UserProfile::ALIAS);
        store->data()["lastProfileName"] = "pat";
        store->setRecord("pat", std::make_shared<framework::data::UserProfile>(profile));
        store->flush();
        // Forgets the open store, so start() has to read the flushed data and not the object still
        // in memory.
        rt::SharedObject::forgetOpenStores();
    }
    start();
    runtime.step(1);
    EXPECT_EQ(framework::data::Data::currentUserName, "pat");
    // Two classes share the name SoundsManager. The one in framework::utils takes the profile's
    // flags, the one in framework::toolutil does not.
    EXPECT_FALSE(framework::utils::SoundsManager::instance().MusicEnable());
    EXPECT_TRUE(framework::utils::SoundsManager::instance().Enabled());
    EXPECT_TRUE(framework::toolutil::SoundsManager::instance().MusicEnable())
        << "the game's player starts with music on whatever the profile says";
}

TEST_F(Startup, TheDebugAidsExistOnlyInDebugBuilds) {
    start();
    runtime.step(1);
    const auto& container = root->mainContainer();
    // Looks for the meter by type, anywhere among the container's children, so its position does
    // not matter.
    const bool meter =
        std::any_of(container->children().begin(), container->children().end(),
                    [](const auto& c) { return dynamic_cast<rt::FpsMeter*>(c.get()) != nullptr; });
    // This is not a template, so both branches must compile in every build although only one of
    // them runs.
    if constexpr (app::Root::__debug__) {
        EXPECT_FALSE(container->scrollRect().has_value()) << "drawing is not clipped";
        ASSERT_NE(root->versionLabel(), nullptr);
        // A higher child index is drawn later, so the label lies over the game.
        EXPECT_GT(root->getChildIndex(root->versionLabel().get()), root->getChildIndex(container.get()));
        EXPECT_TRUE(framework::debug::TC::built());
        EXPECT_TRUE(app::Main::instance()->inspector().watching());
        EXPECT_TRUE(meter);
    } else {
        ASSERT_TRUE(container->scrollRect().has_value());
        // The clip covers the stage size of 700 by 510, starting at the container's own origin.
        EXPECT_EQ(*container->scrollRect(), (rt::Rectangle{0, 0, 700, 510}));
        EXPECT_EQ(root->versionLabel(), nullptr);
        EXPECT_EQ(root->getChildByName("VersionMc"), nullptr);
        EXPECT_FALSE(framework::debug::TC::built());
        EXPECT_FALSE(app::Main::instance()->inspector().watching());
        EXPECT_FALSE(meter);
    }
}

#if VF_DEBUG_BUILD
TEST_F(Startup, TheDebugConsoleSlidesOpenAndShutOnCtrlOrShiftD) {
    start();
    runtime.step(1);
    namespace debug = framework::debug;
    ASSERT_TRUE(debug::TC::isOpen());
    EXPECT_EQ(debug::TC::consoleRoot()->parent(), app::Main::instance()->gameContainer().get());
    // The tabs there before any channel of the test's own has written.
    EXPECT_EQ(debug::TC::tabNames(), (std::vector<std::string>{"*", "&NT&"}));

    // The channel is passed with doubled bars and gets a tab with single ones: "||MFW||" becomes
    // "|MFW|". The tab appears with the first message.
    framework::Trace("||MFW||", "framework line");
    framework::Trace("||MLC||", "hidden line");
    EXPECT_EQ(debug::TC::tabNames(), (std::vector<std::string>{"*", "&NT&", "|MFW|", "|MLC|"}))
        << "one tab per channel";
    EXPECT_NE(debug::TC::tab("|MLC|")->text()->text().find("hidden line"), std::string::npos)
        << "a hidden channel is still echoed";
    // The same line must be absent from the log, because start-up put "|MLC|" in HideConsole; the
    // filter holds for the log and not for the console.
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "|MLC|hidden line"), 0);

    // Key D with one modifier, and further down with the other; either one toggles the console.
    runtime.keyDown(68, true, false);
    runtime.step(1);
    EXPECT_TRUE(debug::TC::sliding());
    // One frame has already run since the key press, so six in all take the console past the end
    // of its slide.
    runtime.step(5);
    EXPECT_FALSE(debug::TC::isOpen());
    runtime.keyDown(68, false, true);
    // Three frames leave the slide under way, and the three after them carry it to the end.
    runtime.step(3);
    EXPECT_TRUE(debug::TC::sliding()) << "the bar slides down over five frames";
    runtime.step(3);
    EXPECT_TRUE(debug::TC::isOpen());
}
#endif

}  // namespace
