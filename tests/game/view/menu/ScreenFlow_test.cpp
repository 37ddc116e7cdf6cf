/*
 * Drives the game's menus from screen to screen with clicks, keys and stepped frames, and checks
 * after each move which screens exist, which events were sent, what the run's state holds and what
 * was saved. The MenuWorld base supplies the running game and the helpers; a FakeLevel stands for
 * the level, which the test pauses, wins or loses by hand. Events gather until takeEvents() hands
 * them over, so tests call it once to drop old ones before the action they want to judge. Score,
 * lives, the current level and sounds are shared state that the screens change and the tests read
 * directly.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "runtime/events/Keys.hpp"

#include <nlohmann/json.hpp>

#include "game/control/ingamelogic/RailManage.hpp"
#include "game/support/MenuWorld.hpp"
#include "runtime/services/FakePublisherServices.hpp"

using framework::Global;
using game::Config;
using game::GatePassMenu;
using game::LevelWinMenu;
using game::LifeOverMenu;
using game::MainMenu;
using game::OverMenu;
using game::PauseMenu;
using game::UIHowToPlay;
using game::YouLostMenu;
using menutest::FakeLevel;
using Events = std::vector<std::string>;

namespace {

class MenuFlowTest : public menutest::MenuWorld {
  protected:
    /// From the main menu through Play and the map into level `name` ("T1_1").
    std::shared_ptr<FakeLevel> playLevel(const std::string& name = "T1_1") {
        // Works only from the main menu and with an unlocked level, as a click on a locked button
        // starts nothing.
        click("btn_play");
        click(name);
        return only<FakeLevel>();
    }
    // Reads the file on disk, not the profile in memory, so it shows what was really flushed. A
    // missing file or key makes the JSON library throw, which fails the test.
    [[nodiscard]] nlohmann::json storedRecord() const {
        std::ifstream in(folder / "ZidazoRarez_null_Tevrin_fizz.json");
        return nlohmann::json::parse(in).at("default").at("$value");
    }
};

TEST_F(MenuFlowTest, TheGameStartsOnTheMainMenuWithTheFirstLevelLoaded) {
    EXPECT_EQ(screenCount(), 1u);
    EXPECT_TRUE(only<MainMenu>());
    EXPECT_EQ(Config::CurrGateId, 1);
    EXPECT_EQ(Config::CurrLevelId, 1);
    EXPECT_GT(Config::MaxScoreBarVal, 0u);
    // GameMc is a weak pointer, so it has to be locked before it can be compared with the
    // container.
    EXPECT_EQ(Config::GameMc.lock(), container);
    EXPECT_EQ(music(), "sound_tevrin_menu");
    EXPECT_TRUE(MainMenu::shown) << "the first main menu of the run is reported once";
}

TEST_F(MenuFlowTest, PlayResetsTheRunAndOpensTheMapWhichUnlocksTheFirstLevelAndSaves) {
    // Gives the run a score and a lost life first; on an untouched run the reset checks below
    // would pass even if Play reset nothing.
    game::ScoreManage::instance().plusCommon();
    game::LifeValueManage::instance().failLevel();
    click("btn_play");
    // The trailing ^ marks an event that was sent bubbling; the same name without it was sent on
    // the container alone.
    EXPECT_EQ(takeEvents(), Events{"PLAY_AGAIN^"});
    EXPECT_EQ(game::ScoreManage::instance().totalPoints(), 0u);
    EXPECT_EQ(game::LifeValueManage::instance().lifeVal(), 3);
    auto map = only<GatePassMenu>();
    ASSERT_TRUE(map);
    EXPECT_EQ(screenCount(), 1u);
    EXPECT_EQ(music(), "sound_tevrin_map");
    auto first = std::dynamic_pointer_cast<game::ExtGatePassButton>(control("T1_1"));
    auto second = std::dynamic_pointer_cast<game::ExtGatePassButton>(control("T1_2"));
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->enable());
    EXPECT_EQ(first->currentFrame(), 1);
    EXPECT_FALSE(second->enable());
    // A locked button rests on its last frame, an open one on frame 1.
    EXPECT_EQ(second->currentFrame(), second->totalFrames());
    EXPECT_EQ(storedRecord().at("currLevelId"), 1);

    // A locked level starts nothing.
    click("T1_2");
    // The same map object is still there, so the click did not even rebuild the screen.
    EXPECT_EQ(only<GatePassMenu>(), map);
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(MenuFlowTest, TheMapMarksTheFurthestSavedLevelAndStartsTheChosenOne) {
    click("btn_play");
    // The profile is changed in memory after the first Play has loaded it. Going back to the main
    // menu and pressing Play again builds a new map, which then reads the changed values.
    game::Data::userProfile->currGateId = 3;
    game::Data::userProfile->currLevelId = 2;
    click("btn_mainmenu");
    click("btn_play");
    takeEvents();
    for (int gate = 1; gate <= 8; ++gate) {
        for (int level = 1; level <= 3; ++level) {
            auto button = std::dynamic_pointer_cast<game::ExtGatePassButton>(
                control("T" + std::to_string(gate) + "_" + std::to_string(level)));
            // With 3-2 as the furthest level, 2-3 is open because its gate is earlier, 3-2 is open
            // as the furthest level itself, and 3-3 stays locked although its gate has been
            // reached.
            const bool open = gate < 3 || (gate == 3 && level <= 2);
            EXPECT_EQ(button->enable(), open) << gate << "-" << level;
        }
    }
    auto furthest = control("T3_2");
    bool arrowSeen = false, tipSeen = false;
    // Takes the screen added last and, inside it, the first child, which is the map's art. The
    // casts are unchecked, so this depends on that nesting.
    auto map = std::static_pointer_cast<rt::DisplayObjectContainer>(
        std::static_pointer_cast<rt::DisplayObjectContainer>(container->children().back())
            ->children()
            .front());
    for (const auto& child : map->children()) {
        auto clip = std::dynamic_pointer_cast<rt::MovieClip>(child);
        // Text, shapes and clips that were not made from a library definition cannot be one of the
        // markers.
        if (!clip || !clip->definition()) continue;
        // Markers are told apart by the identity of their definition, as they are not looked up by
        // name here.
        if (clip->definition() == rt::AssetLibrary::instance().clipDefinition("Arrow")) {
            arrowSeen = true;
            EXPECT_EQ(clip->x(), furthest->x());
            EXPECT_EQ(clip->y(), furthest->y() - 22);
            EXPECT_FALSE(clip->mouseEnabled());
        }
        if (clip->definition() == rt::AssetLibrary::instance().clipDefinition("TipChar")) {
            tipSeen = true;
            EXPECT_EQ(clip->x(), furthest->x());
            EXPECT_EQ(clip->y(), furthest->y());
        }
    }
    EXPECT_TRUE(arrowSeen && tipSeen);

    // A level other than the furthest is chosen, to show that the click decides what starts and
    // not the saved progress.
    click("T2_3");
    EXPECT_EQ(takeEvents(), Events{"FAIL_RESET"}) << "sent on the container, not bubbling";
    auto level = only<FakeLevel>();
    ASSERT_TRUE(level);
    EXPECT_EQ(level->gate, 2);
    EXPECT_EQ(level->level, 3);
    EXPECT_EQ(screenCount(), 1u);
}

TEST_F(MenuFlowTest, PauseContinueHowToPlayAndNewGame) {
    auto level = playLevel();
    takeEvents();
    game::ScoreManage::instance().plusCommon();
    // The pause silences the level's effects and lets the rolling sound start again after it.
    auto& sounds = framework::toolutil::SoundsManager::instance();
    // A playing effect and a set flag are prepared here so that the checks after the pause can see
    // both being cleared.
    sounds.playSound("sound_menu_touch", 1);
    game::RailManage::_soundFlag2 = true;
    level->pause();
    backend.step(1);
    EXPECT_EQ(takeEvents(), Events{"Pause_Event^"});
    EXPECT_TRUE(Config::pauseState);
    EXPECT_FALSE(game::RailManage::_soundFlag2);
    for (const auto& record : sounds.soundArr()) EXPECT_NE(record->label, "sound_menu_touch");
    // The frame count is taken once the pause is in force; any level frame run during the next
    // five steps would raise it.
    const int frames = level->framesRun;
    backend.step(5);
    EXPECT_EQ(level->framesRun, frames) << "the level is paused";

    click("btn_continue");
    EXPECT_TRUE(screens<PauseMenu>().empty());
    EXPECT_EQ(only<FakeLevel>(), level);
    EXPECT_FALSE(Config::pauseState);
    backend.step(2);
    EXPECT_GT(level->framesRun, frames);

    // How to play over the pause screen and back: the pause screen and the level stay as they were.
    level->pause();
    backend.step(1);
    click("btn_howtoplay", 3);
    EXPECT_TRUE(only<UIHowToPlay>());
    EXPECT_TRUE(Global::pause2howtoplay);
    // Remembers where How to play was opened from: 2 for the pause screen, 1 for the main menu.
    // The button btn_mainmenu goes back to the pause screen in the first case and on to the map in
    // the second.
    EXPECT_EQ(Global::preScn, 2);
    click("btn_mainmenu", 3);
    EXPECT_TRUE(screens<UIHowToPlay>().empty());
    EXPECT_TRUE(only<PauseMenu>());
    EXPECT_EQ(only<FakeLevel>(), level);
    EXPECT_FALSE(Global::pause2howtoplay);
    EXPECT_FALSE(Global::howtoplay2pause);
    EXPECT_TRUE(Config::pauseState);

    // A life lost after that sweeps the old level away: exactly one level screen follows.
    click("btn_continue");
    level->loseLife();
    backend.step(2);
    takeEvents();
    // Nothing is clicked this time. The overlay's own timer runs out within these frames and
    // restarts the level.
    backend.step(61);
    EXPECT_EQ(takeEvents(), Events{"FAIL_RESET^"});
    EXPECT_TRUE(screens<YouLostMenu>().empty());
    auto again = only<FakeLevel>();
    EXPECT_NE(again, level);
    EXPECT_EQ(screenCount(), 1u);

    // New game goes back to the main menu and the first level, with the score and lives kept.
    again->pause();
    backend.step(1);
    takeEvents();
    click("btn_newgame");
    // The order counts as well: NOTICED_DEL goes out before PLAY_AGAIN.
    EXPECT_EQ(takeEvents(), (Events{"NOTICED_DEL^", "PLAY_AGAIN^"}));
    EXPECT_TRUE(only<MainMenu>());
    EXPECT_EQ(screenCount(), 1u);
    // These are the 10 points from the start of the test, and one of three lives is gone.
    // PLAY_AGAIN was sent here too, so the event by itself does not reset the score or lives; the
    // Play button does.
    EXPECT_EQ(game::ScoreManage::instance().totalPoints(), 10u);
    EXPECT_EQ(game::LifeValueManage::instance().lifeVal(), 2);
    EXPECT_FALSE(Config::pauseState);
}

TEST_F(MenuFlowTest, ALostLifeRestartsTheSameLevelAtOnceOnAClickAndOnlyOnce) {
    auto level = playLevel("T1_1");
    takeEvents();
    level->loseLife();
    backend.step(1);
    EXPECT_EQ(music(), "sound_tevrin_lose");
    auto lost = only<YouLostMenu>();
    ASSERT_TRUE(lost);
    // Clicks the overlay's first child instead of a named button.
    backend.clickOn(*lost->getChildAt(0));
    backend.step(2);
    EXPECT_EQ(takeEvents(), Events{"FAIL_RESET^"});
    EXPECT_TRUE(screens<YouLostMenu>().empty());
    auto again = only<FakeLevel>();
    ASSERT_TRUE(again);
    EXPECT_NE(again, level);
    EXPECT_EQ(again->gate, 1);
    EXPECT_EQ(again->level, 1);
    backend.step(70);  // the timer it stopped never fires
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_EQ(only<FakeLevel>(), again);
}

// The overlay's three life balls show the lives really left: red ones left, grey ones spent.
TEST_F(MenuFlowTest, ALostLifeShowsTheLivesThatAreLeft) {
    auto level = playLevel("T1_1");
    // Stops at one life left, because losing the last one leads to the life-over screen and not to
    // this overlay.
    for (const int left : {2, 1}) {
        SCOPED_TRACE(std::to_string(left) + " left");
        level->loseLife();
        backend.step(1);
        ASSERT_TRUE(only<YouLostMenu>());
        ASSERT_EQ(game::LifeValueManage::instance().lifeVal(), left);
        const auto& picture = backend.render();
        int red = 0;
        for (int i = 0; i < 3; ++i) {
            // The balls are sampled at x 314, 350 and 386 for i = 0, 1 and 2.
            const std::uint32_t p = picture.pixel(350 + (i - 1) * 36, 312);
            // A grey pixel has nearly equal channels, so red must exceed green by more than 60 to
            // count as a red ball.
            const bool isRed = int(p >> 16 & 0xff) > int(p >> 8 & 0xff) + 60;
            // Lives are spent from the right: with two left, balls 0 and 1 are red and ball 2 is
            // grey.
            EXPECT_EQ(isRed, i < left) << "ball " << i;
            red += isRed;
        }
        EXPECT_EQ(red, left);
        backend.clickOn(*only<YouLostMenu>()->getChildAt(0));
        backend.step(2);
        // The restart made a new level object, and the next round has to lose its life on that
        // one.
        level = only<FakeLevel>();
        ASSERT_TRUE(level);
    }
}

TEST_F(MenuFlowTest, LifeOverTriesTheSameLevelAgainWithAFreshRunOrGoesToTheMainMenu) {
    auto level = playLevel("T1_1");
    // Each call is worth 10 points, hence the "50" expected on the screen.
    for (int i = 0; i < 5; ++i) game::ScoreManage::instance().plusCommon();
    level->loseLastLife();
    backend.step(1);
    EXPECT_EQ(music(), "sound_tevrin_lose");
    auto score = std::dynamic_pointer_cast<rt::TextField>(control("txt_score"));
    ASSERT_TRUE(score);
    EXPECT_EQ(score->text(), "50");
    takeEvents();
    click("btn_playagain");
    EXPECT_EQ(takeEvents(), Events{"LIFE_OVER_TRY_AGAIN^"});
    EXPECT_EQ(game::LifeValueManage::instance().lifeVal(), 3);
    EXPECT_EQ(game::ScoreManage::instance().totalPoints(), 0u);
    auto again = only<FakeLevel>();
    ASSERT_TRUE(again);
    EXPECT_NE(again, level);
    EXPECT_EQ(screenCount(), 1u) << "the frozen level went with the life-over screen";

    // Loses the run a second time, to try the screen's other way out.
    again->loseLastLife();
    backend.step(1);
    click("btn_mainmenu");
    EXPECT_TRUE(only<MainMenu>());
    EXPECT_EQ(screenCount(), 1u);
}

TEST_F(MenuFlowTest, AWonLevelShowsItsStatisticsAndGoesOnToTheNextLevelOnSpaceAndSavesIt) {
    auto level = playLevel("T1_1");
    takeEvents();
    for (int i = 0; i < 3; ++i) game::ScoreManage::instance().plusCommon();
    // Taken before the win, because the level-won screen adds the time bonus to the score. The
    // total shown must be this value plus the number in txt_time.
    const auto before = static_cast<long long>(game::ScoreManage::instance().totalPoints());
    level->win();
    backend.step(1);
    EXPECT_EQ(music(), "sound_tevrin_win");
    for (const char* name : {"txt_chain", "txt_combo", "txt_besttime", "txt_leveltime", "txt_yourbesttime",
                             "txt_time", "txt_gaps", "txt_fruit", "txt_total"}) {
        auto field = std::dynamic_pointer_cast<rt::TextField>(control(name));
        ASSERT_TRUE(field) << name;
        EXPECT_FALSE(field->text().empty()) << name;
    }
    EXPECT_EQ(std::dynamic_pointer_cast<rt::TextField>(control("txt_besttime"))->text(), Config::BestTime);
    // Won at once, well inside the par time: the total shown holds the time bonus just paid.
    auto number = [&](const char* name) {
        return std::stoll(std::dynamic_pointer_cast<rt::TextField>(control(name))->text());
    };
    EXPECT_GT(number("txt_time"), 0);
    EXPECT_EQ(number("txt_total"), before + number("txt_time"));

    // Space does the same as a click on btn_ok, which other tests use.
    backend.key(rt::Key::Space);
    backend.step(2);
    EXPECT_EQ(takeEvents(), Events{"NEXT_LEVEL^"});
    EXPECT_EQ(Config::CurrGateId, 1);
    EXPECT_EQ(Config::CurrLevelId, 2);
    auto next = only<FakeLevel>();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->level, 2);
    EXPECT_EQ(screenCount(), 1u);
    // The record on disk already names level 2, before that level has been played.
    EXPECT_EQ(storedRecord().at("currLevelId"), 2);
    // The recorded track may be empty or another tune by now; it just must not be the winning one
    // any more.
    EXPECT_TRUE(framework::toolutil::SoundsManager::instance().recordedTrack() !=
                std::optional<std::string>("sound_tevrin_win"));

    // Space again does nothing more.
    backend.key(rt::Key::Space);
    backend.step(2);
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_EQ(only<FakeLevel>(), next);
}

TEST_F(MenuFlowTest, WinningTheLastLevelCompletesTheGameAndSubmitsTheScore) {
    // Made available before the last level is won, so that the submission has somewhere to go and
    // can be read back below.
    rt::FakePublisherServices services;
    services.score().setAvailable(true);
    click("btn_play");
    // Moves the saved progress to the last level and reopens the map, since T8_3 would otherwise
    // be locked and the click on it would do nothing.
    game::Data::userProfile->currGateId = 8;
    game::Data::userProfile->currLevelId = 3;
    click("btn_mainmenu");
    click("btn_play");
    click("T8_3");
    auto level = only<FakeLevel>();
    ASSERT_TRUE(level);
    ASSERT_EQ(level->gate, 8);
    for (int i = 0; i < 3; ++i) game::ScoreManage::instance().plusCommon();
    level->win();
    backend.step(1);
    takeEvents();
    // Capturing starts right before the click that finishes the game, which is when the line
    // checked below is logged.
    rt::LogCapture log;
    click("btn_ok");
    EXPECT_EQ(takeEvents(), Events{"NEXT_LEVEL^"});
    auto over = only<OverMenu>();
    ASSERT_TRUE(over);
    EXPECT_EQ(screenCount(), 1u);
    EXPECT_EQ(music(), "sound_tevrin_menu");
    const auto total = std::dynamic_pointer_cast<rt::TextField>(control("txt_total"))->text();
    EXPECT_EQ(total, std::to_string(game::ScoreManage::instance().totalPoints()));
    // The score shown, the score held by the game and the one score submitted must all be the same
    // number, and it is submitted once.
    EXPECT_EQ(services.score().submitted(), (std::vector<std::int64_t>{std::stoll(total)}));
    EXPECT_NE(
        std::find(log.lines().begin(), log.lines().end(), "highSocre===全部打通，上传分数====== " + total),
        log.lines().end());
    // The game goes on with the first level; the record stays at the last.
    EXPECT_EQ(Config::CurrGateId, 1);
    EXPECT_EQ(Config::CurrLevelId, 1);
    EXPECT_EQ(storedRecord().at("currGateId"), 8);
    EXPECT_EQ(storedRecord().at("currLevelId"), 3);

    click("btn_mainmenu");
    EXPECT_TRUE(only<MainMenu>());
}

TEST_F(MenuFlowTest, HowToPlayFromTheMainMenuLeadsToTheMapWithTheResetsOfPlay) {
    // Spends lives and scores a point first, so that the resets at the end have something to undo.
    game::LifeValueManage::instance().failLevel();
    game::LifeValueManage::instance().failLevel();
    game::LifeValueManage::instance().failLevel();
    game::ScoreManage::instance().plusCommon();
    click("btn_howtoplay");
    EXPECT_TRUE(only<UIHowToPlay>());
    EXPECT_EQ(Global::preScn, 1);
    EXPECT_EQ(music(), "sound_tevrin_menu");
    takeEvents();
    click("btn_mainmenu");
    // The way through How to play has to end like a press on Play: the same event, the map, full
    // lives and no points.
    EXPECT_EQ(takeEvents(), Events{"PLAY_AGAIN^"});
    EXPECT_TRUE(only<GatePassMenu>());
    EXPECT_EQ(game::LifeValueManage::instance().lifeVal(), 3);
    EXPECT_EQ(game::ScoreManage::instance().totalPoints(), 0u);
}

TEST_F(MenuFlowTest, ProgressAndBestTimesSurviveARestartOfTheProgram) {
    auto level = playLevel("T1_1");
    level->win();
    backend.step(1);
    click("btn_ok");
    ASSERT_EQ(Config::CurrLevelId, 2);
    // Copies the value out of the profile, so the comparison after the restart does not depend on
    // the old profile object.
    const double best = *game::Data::userProfile->bestTimeCell(1, 1);
    EXPECT_LT(best, 10000) << "the level-won screen wrote the time";

    restart();
    // The record is loaded on Play, so the profile is read only after this click.
    click("btn_play");
    EXPECT_TRUE(std::dynamic_pointer_cast<game::ExtGatePassButton>(control("T1_2"))->enable());
    EXPECT_FALSE(std::dynamic_pointer_cast<game::ExtGatePassButton>(control("T1_3"))->enable());
    // An exact comparison: the time must come through saving and loading without any rounding.
    EXPECT_EQ(*game::Data::userProfile->bestTimeCell(1, 1), best);
}

TEST_F(MenuFlowTest, AfterAFailedFlushNeitherTheMapNorAWinWritesAgain) {
    // Outcomes are used up in order, one per flush, so they must be set before Play: the first
    // serves the creation of the record, the second the map's save.
    rt::SharedObject::scriptFlushOutcomes(
        {rt::SharedObject::FlushOutcome::Written, rt::SharedObject::FlushOutcome::PendingThenFailure});
    click("btn_play");  // creates and flushes the record, then the map's save fails later
    backend.step(2);
    // The failure has switched saving off for the rest of the run. The test relies on this, hence
    // the ASSERT.
    ASSERT_FALSE(game::AchiState::instance().saveCookie);
    // Snapshot of the file after the failure. The win below must leave it as it is, while the
    // profile in memory moves on to level 2.
    const auto before = storedRecord();
    click("T1_1");
    only<FakeLevel>()->win();
    backend.step(1);
    click("btn_ok");
    EXPECT_EQ(Config::CurrLevelId, 2);
    EXPECT_EQ(game::Data::userProfile->currLevelId, 2u) << "the record in memory still moves on";
    EXPECT_EQ(storedRecord(), before);
}

struct Progress {
    const char* what;
    int gate, level;  // the level won
    // The furthest level in the record before the event is sent.
    unsigned recordGate, recordLevel;
    int nextGate, nextLevel;  // the current level after "NEXT_LEVEL"
    // The record expected afterwards; it never falls behind the one before.
    unsigned savedGate, savedLevel;
};

// A separate fixture, as TEST_P needs the parameter interface besides the menu world.
class ProgressionTest : public menutest::MenuWorld, public ::testing::WithParamInterface<Progress> {};

TEST_P(ProgressionTest, NextLevelMovesOnAndTheRecordKeepsTheFurthestLevel) {
    const auto& p = GetParam();
    click("btn_play");  // loads the record
    game::Data::userProfile->currGateId = p.recordGate;
    game::Data::userProfile->currLevelId = p.recordLevel;
    // Sets the level just won directly and sends the event on the container, so no level has to be
    // opened or played for a row.
    Config::CurrGateId = p.gate;
    Config::CurrLevelId = p.level;
    game::ScreenFlow::send(*container, game::LabelEvent::NEXT_LEVEL, true);
    EXPECT_EQ(Config::CurrGateId, p.nextGate);
    EXPECT_EQ(Config::CurrLevelId, p.nextLevel);
    EXPECT_EQ(game::Data::userProfile->currGateId, p.savedGate);
    EXPECT_EQ(game::Data::userProfile->currLevelId, p.savedLevel);
}

// In the third row 1-1 is replayed with the record at 2-3: play goes on with 1-2, but the record
// stays at 2-3. In the last row there is no level after 8-3, so play wraps round to 1-1 and the
// record keeps 8-3.
INSTANTIATE_TEST_SUITE_P(Table, ProgressionTest,
                         ::testing::Values(Progress{"the record's own level", 1, 1, 1, 1, 1, 2, 1, 2},
                                           Progress{"the last level of a gate", 2, 3, 2, 3, 3, 1, 3, 1},
                                           Progress{"an earlier level replayed", 1, 1, 2, 3, 1, 2, 2, 3},
                                           Progress{"the last level of all", 8, 3, 8, 3, 1, 1, 8, 3}));

TEST_F(MenuFlowTest, ResetAndTryAgainKeepTheLevelAndReloadItsColours) {
    Config::CurrGateId = 2;
    Config::CurrLevelId = 2;
    Config::BallClass.clear();
    auto& factory = game::BallFactory::instance();
    for (const char* type : {game::LabelEvent::RESET, game::LabelEvent::LIFE_OVER_TRY_AGAIN}) {
        // Spoils the level's values before each event, so the checks can pass only if the event
        // loads the level again.
        Config::MaxScoreBarVal = 0;
        Config::BallClass = "6";  // the factory left with one colour of its own
        factory.updateColors();
        game::ScreenFlow::send(*container, type, true);
        EXPECT_EQ(Config::CurrGateId, 2) << type;
        EXPECT_EQ(Config::CurrLevelId, 2) << type;
        EXPECT_GT(Config::MaxScoreBarVal, 0u) << type;
        // The factory deals the level's colours again.
        const auto dealt = factory.ballNames().items();
        factory.updateColors();
        EXPECT_EQ(dealt, factory.ballNames().items()) << type;
        // More than one colour means that the single "6" set above is gone.
        EXPECT_GT(dealt.size(), 1u) << type;
    }
    // The contrast to the two events above: this one goes back to the first level.
    game::ScreenFlow::send(*container, game::LabelEvent::PLAY_AGAIN, true);
    EXPECT_EQ(Config::CurrGateId, 1);
    EXPECT_EQ(Config::CurrLevelId, 1);
}

}  // namespace
