/*
 * Runs the real game without a window, from its start through its menus, and lets a test click
 * controls and read what is on show. SetUp prepares what outlasts a run (storage folder, assets,
 * the choice of level screen), while newRun and endRun bracket one run of the program. Most game
 * state is static, so endRun resets it by hand; restart therefore behaves like quitting and
 * starting again with only the stored files left. FakeLevel lets a test bring about a level's
 * outcome by a call instead of by play.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/portal/PortalAssets.hpp"
#include "assets/screens/Screens.hpp"
#include "framework/toolutil/SoundsManager.hpp"
#include "framework/view/Global.hpp"
#include "game/control/LifeValue.hpp"
#include "game/control/LifeValueManage.hpp"
#include "game/control/ScoreManage.hpp"
#include "game/control/TimerManage.hpp"
#include "game/evt/LabelEvent.hpp"
#include "game/main/Config.hpp"
#include "game/main/Game.hpp"
#include "game/model/BallFactory.hpp"
#include "game/utils/AchiState.hpp"
#include "game/utils/Data.hpp"
#include "game/utils/ExtButton.hpp"
#include "game/utils/IconManage.hpp"
#include "game/utils/LocalStoreUtils.hpp"
#include "game/view/menu/MainMenu.hpp"
#include "game/view/menu/ResultMenus.hpp"
#include "game/view/menu/ScreenFlow.hpp"
#include "portal/corvelSystemTool/Award_HighScore.hpp"
#include "portal/display/PortalClasses.hpp"
#include "runtime/backend/Headless.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/sound/Mixer.hpp"
#include "runtime/sound/PcmSound.hpp"
#include "runtime/storage/SharedObject.hpp"
#include "runtime/time/Runtime.hpp"
#include "runtime/tween/Tween.hpp"
#include "support/DisplaySearch.hpp"
#include "support/FrameKitReset.hpp"
#include "support/PortalWorld.hpp"
#include "tools/autoplay/LevelRig.hpp"

namespace menutest {

/// Stands in for the level screen in the menu tests: it records the level it was built for and puts up
/// the screens a level puts up on its outcomes, as the level does.
class FakeLevel : public framework::AbstractGeneralView {
  public:
    // The token is what create<FakeLevel>() passes in, so a level is made through that function
    // and not directly.
    explicit FakeLevel(Token token) : AbstractGeneralView(token) {}

    // Read once when the object is built, so a test can still tell which level this screen was for
    // after Config has moved on.
    const int gate = game::Config::CurrGateId;
    const int level = game::Config::CurrLevelId;
    int framesRun = 0;

    // The flag is set before the menu is built. The menu goes on the level's parent, above the
    // level, so the level must already be on a container; the same holds for the other outcomes.
    void pause() {
        game::Config::pauseState = true;
        parent()->addChild(create<game::PauseMenu>());
    }
    // The failure is booked before the menu is created, so the menu is built on the state after
    // the loss.
    void loseLife() {
        game::LifeValueManage::instance().failLevel();
        game::Config::pauseState = true;
        parent()->addChild(create<game::YouLostMenu>());
    }
    // It does not check that this is the last life; the caller has to choose the right call.
    // Unlike loseLife it leaves pauseState alone.
    void loseLastLife() {
        game::LifeValueManage::instance().failLevel();
        parent()->addChild(create<game::LifeOverMenu>());
    }
    void win() { parent()->addChild(create<game::LevelWinMenu>()); }

  protected:
    // The level starts its clock with the level's par time, as the level screen does.
    void construct() override { game::TimerManage::instance().init(game::Config::BestTime); }
    // Paused frames are not counted, so a test can tell from framesRun whether the level stood
    // still.
    void run() override {
        if (!game::Config::pauseState) ++framesRun;
    }
    void nextUIScene(const std::shared_ptr<rt::DisplayObjectContainer>& /*container*/) override {}
};

/// The game on a headless stage with its real screens and level files, silent sounds, a storage folder
/// of its own and a stand-in level screen. `events` records the flow events seen on the container
/// ("^" after a bubbling one).
class MenuWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name keep test programs running side by side out of each other's
        // files. The folder is removed first in case an earlier process with the same id left one
        // behind.
        folder = std::filesystem::temp_directory_path() /
                 ("vf-menus-" + std::to_string(::getpid()) + "-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        // Set before newRun builds the Game, so the run opens its stores in this folder from the
        // start.
        rt::SharedObject::setFolder(folder);
        auto silence = std::make_shared<rt::PcmSound>();
        silence->samples.assign(rt::PcmSound::kSampleRate, 0.0f);
        for (const char* name : kSounds) rt::AssetLibrary::instance().addSound(name, silence);
        assets::registerPortalAssets();
        portal::registerPortalClasses();
        game::ExtButton::registerClass();
        game::ExtGatePassButton::registerClass();
        assets::registerScreenAssets();
        portalWorld.select("family", "en_us");
        // Read here only, so a fixture wanting the real level must set it before SetUp, for
        // example in its constructor; a change in the test body comes too late.
        if (useFakeLevel)
            game::ScreenFlow::newLevelScreen = [] {
                return framework::AbstractGeneralView::create<FakeLevel>();
            };
        else
            autoplay::installLevelAssets();
        newRun();
    }
    void TearDown() override {
        // The run ends while its assets and folder still exist; only then are the library, the
        // level factory and the files taken away.
        endRun();
        rt::AssetLibrary::instance().clear();
        game::ScreenFlow::newLevelScreen = nullptr;
        std::filesystem::remove_all(folder);
    }

    /// A new start of the program on the same storage folder.
    void newRun() {
        container = std::make_shared<rt::Sprite>();
        runtime.stage().addChild(container);
        for (const char* type : {game::LabelEvent::NEXT_LEVEL, game::LabelEvent::PLAY_AGAIN,
                                 game::LabelEvent::RESET, game::LabelEvent::LIFE_OVER_TRY_AGAIN,
                                 game::LabelEvent::NOTICED_DEL, game::LabelEvent::Pause_Event}) {
            // Listening starts before the Game is built, so events sent during its construction
            // are recorded too.
            listeners.emplace_back(
                [this](rt::Event& e) { events.push_back(e.type() + (e.bubbles() ? "^" : "")); });
            container->addEventListener(type, listeners.back());
        }
        game_ = std::make_unique<game::Game>(container);
    }
    void endRun() {
        // The Game goes first, while the container it was given is still on the stage.
        game_.reset();
        runtime.stage().removeChild(container.get());
        container.reset();
        listeners.clear();
        events.clear();
        game::TimerManage::instance().destroy();
        game::ScoreManage::resetRun();
        game::LifeValue::instance().reset();
        game::BallFactory::instance().destroy();
        rt::Tween::killAll(false);
        game::IconManage::reset();
        game::AchiState::reset();
        game::Data::reset();
        game::LocalStoreUtils::reset();
        // Without this the next run could be handed a store still open in memory instead of
        // reading the file.
        rt::SharedObject::forgetOpenStores();
        // An empty script drops outcomes a test set up but did not use up.
        rt::SharedObject::scriptFlushOutcomes({});
        game::MainMenu::shown = false;
        framework::Global::preScn = 0;
        framework::Global::pause2howtoplay = framework::Global::howtoplay2pause = false;
        game::Config::pauseState = false;
        framework::toolutil::SoundsManager::destroyInstance();
        portal::Award_HighScore::destroyInstance();
        rt::Mixer::instance().stopAll();
        vftest::resetFrameKit();
    }
    // Pointers to the old container or its screens are of no use afterwards, and `events` is
    // emptied, so take what is needed before the call.
    void restart() {
        endRun();
        newRun();
    }

    /// The screens on the container, bottom first.
    template <typename T>
    [[nodiscard]] std::vector<std::shared_ptr<T>> screens() const {
        std::vector<std::shared_ptr<T>> found;
        // The cast also accepts derived types: asked for AbstractGeneralView it finds all the
        // screens, which is how screenCount counts them.
        for (const auto& child : container->children())
            if (auto screen = std::dynamic_pointer_cast<T>(child)) found.push_back(screen);
        return found;
    }
    template <typename T>
    [[nodiscard]] std::shared_ptr<T> only() const {
        auto found = screens<T>();
        // A failed check does not stop the test: with no match the result is null, with several it
        // is the bottom one.
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? nullptr : found.front();
    }
    [[nodiscard]] std::size_t screenCount() const { return screens<framework::AbstractGeneralView>().size(); }

    /// The named control of the topmost screen's clip (searched depth-first).
    [[nodiscard]] std::shared_ptr<rt::DisplayObject> control(const std::string& name) const {
        // Needs at least one child on the container, and the topmost one must itself be a
        // container, as the cast is not checked.
        auto top = container->children().back();
        return testsupport::findNamed(*std::static_pointer_cast<rt::DisplayObjectContainer>(top), name);
    }
    /// Clicks a control of the topmost screen and runs the frames the switch takes.
    void click(const std::string& name, int frames = 2) {
        auto target = control(name);
        // ASSERT leaves click only; the calling test goes on after the failure is reported.
        ASSERT_TRUE(target) << name;
        backend.clickOn(*target);
        backend.step(frames);
    }
    [[nodiscard]] std::string music() const {
        const auto& sounds = framework::toolutil::SoundsManager::instance();
        // A track still waiting to start counts before the recorded one; with neither, the result
        // is an empty string.
        if (sounds.queuedTrack()) return *sounds.queuedTrack();
        return sounds.recordedTrack().value_or("");
    }
    std::vector<std::string> takeEvents() {
        // Emptying the list means each check sees only the events since the one before.
        auto taken = events;
        events.clear();
        return taken;
    }

    static constexpr const char* kSounds[] = {
        "sound_tevrin_menu",     "sound_tevrin_map",    "sound_tevrin_game2", "sound_tevrin_lose",
        "sound_tevrin_win",      "sound_menu_press",    "sound_menu_touch",   "sound_mapselect_press",
        "sound_mapselect_touch", "sound_ballslow_sound"};

    bool useFakeLevel = true;  ///< false: the real level screen, with its art and silent sounds
    std::filesystem::path folder;
    rt::Runtime runtime;
    // Built from `runtime`, so it has to be declared after it.
    rt::HeadlessBackend backend{runtime};
    portal::testing::PortalWorld portalWorld;
    std::shared_ptr<rt::Sprite> container;
    std::unique_ptr<game::Game> game_;
    std::vector<rt::Listener> listeners;
    std::vector<std::string> events;
};

}  // namespace menutest
