#include <algorithm>
#include <set>

#include "framework/toolutil/SoundsManager.hpp"
#include "game/control/LifeValue.hpp"
#include "game/control/LifeValueManage.hpp"
#include "game/control/Score.hpp"
#include "game/control/ScoreManage.hpp"
#include "game/view/level/LevelBackgrounds.hpp"
#include "game/view/level/LevelWorld.hpp"
#include "game/view/movieffect/RailEffects.hpp"
#include "game/view/movieffect/ScoreBar.hpp"
#include "runtime/display/Bitmap.hpp"
#include "runtime/display/TextField.hpp"
#include "runtime/events/Keys.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/services/FakePublisherServices.hpp"
#include "tools/autoplay/AutoPlayer.hpp"

namespace {

using leveltest::LevelWorld;

class LevelFlow : public LevelWorld {
  protected:
    // Goes from the screen through its banner, so a level must have been started first.
    [[nodiscard]] std::shared_ptr<rt::MovieClip> scoreBarClip() const {
        auto banner =
            std::dynamic_pointer_cast<rt::DisplayObjectContainer>(screen->getChildByName("menuBanner"));
        return std::dynamic_pointer_cast<rt::MovieClip>(banner->getChildByName("scoreMax"));
    }
    /// What the overlay's continue does: the overlay goes and play resumes.
    void resume() {
        if (auto cover = rig.gameMc()->getChildByName("PauseMenu")) rig.gameMc()->removeChild(cover.get());
        // Cleared even when no overlay is up, so calling this on a running level does no harm.
        game::Config::pauseState = false;
    }
    // Zero means the comet exists but has no blinks yet, which is how a waiting rail is told from
    // one that is running or done.
    [[nodiscard]] int cometBlinks(int rail) const {
        const auto& comet = screen->controller()->railEffects()[rail]->blinkGroup();
        return comet ? comet->blinks().length() : -1;  // -1: the comet has run and is gone
    }
};

// Two rails: rail 1's comet waits for rail 0's, play starts once both have run, a scripted player
// fills the bar and clears the rails, then F9 once, each rail's bonus run in turn, and F5.
TEST_F(LevelFlow, TwoRailLevelFromIntroToWin) {
    startLevel(1, 3);
    // A short level: eight balls a rail and a bar that one or two clears fill.
    game::Config::Ball_TotalNum = 8;
    game::Config::Ball_RushRollNum = 8;
    game::Config::MaxScoreBarVal = 60;
    recordFlow();

    int rail0Gone = -1, rail1First = -1;
    ASSERT_TRUE(stepUntil(
        [&] {
            if (rail0Gone < 0 && cometBlinks(0) == -1) rail0Gone = frame;
            if (rail1First < 0 && cometBlinks(1) > 0) rail1First = frame;
            if (rail0Gone < 0) {
                EXPECT_EQ(cometBlinks(1), 0) << "frame " << frame;
            }
            return screen->introOver();
        },
        3000));
    EXPECT_EQ(rail1First, rail0Gone + 1) << "rail 1's comet starts on the frame after rail 0's has gone";
    EXPECT_EQ(flowNames(), (std::vector<std::string>{"UPDATE_BLINK_RAILMANAGE_INDEX",
                                                     "UPDATE_BLINK_RAILMANAGE_INDEX", "BLINK_COMPLETE"}));
    // "BLINK_COMPLETE" comes in the same frame as the last comet's end.
    EXPECT_EQ(flowFrame("BLINK_COMPLETE"), flowFrame("UPDATE_BLINK_RAILMANAGE_INDEX", 1));
    EXPECT_EQ(scoreBarClip()->currentFrame(), scoreBarClip()->totalFrames());

    autoplay::AutoPlayer player(backend, 99);
    int barFullAt = -1;
    ASSERT_TRUE(stepUntil(
        [&] {
            if (barFullAt < 0 && screen->controller() && screen->controller()->scoreBar()->arrive())
                barFullAt = frame;
            if (madeCount("LevelWinMenu") > 0) return true;
            player.act(*screen);
            return false;
        },
        20000));
    EXPECT_GE(barFullAt, 0);
    EXPECT_EQ(flowNames(), (std::vector<std::string>{"UPDATE_BLINK_RAILMANAGE_INDEX",
                                                     "UPDATE_BLINK_RAILMANAGE_INDEX", "BLINK_COMPLETE", "F9",
                                                     "RAIL_WIN_MOVIE_OVER", "RAIL_WIN_MOVIE_OVER", "F5"}));
    EXPECT_LT(barFullAt, flowFrame("F9"));
    EXPECT_LT(flowFrame("RAIL_WIN_MOVIE_OVER", 0), flowFrame("RAIL_WIN_MOVIE_OVER", 1));
    EXPECT_EQ(flowFrame("F5"), flowFrame("RAIL_WIN_MOVIE_OVER", 1));
    EXPECT_EQ(madeCount("LevelWinMenu"), 1);
}

TEST_F(LevelFlow, LostLivesLeadToTheLifeLostOverlayThenTheLifeOverScreenWithTheScoreSubmitted) {
    rt::FakePublisherServices services;
    services.score().setAvailable(true);
    startLevel(1, 1);
    recordFlow();
    // Nobody shoots, so the balls reach the end by themselves and the level is lost.
    ASSERT_TRUE(stepUntil([&] { return madeCount("YouLostMenu") > 0; }, 6000));
    EXPECT_EQ(flowNames().back(), "F11");
    // Each loss costs one life: 2 are left here, failLevel below makes it 1, and the second lost
    // level makes it 0.
    EXPECT_EQ(game::LifeValueManage::instance().lifeVal(), 2);
    EXPECT_TRUE(game::Config::pauseState);
    // The score is sent only when the last life goes, not on this first loss.
    EXPECT_TRUE(services.score().submitted().empty());
    // Paused under the overlay, the level stands still and sends nothing more.
    const auto sent = flow.size();
    backend.step(60);
    EXPECT_EQ(flow.size(), sent);

    // The overlay's retry builds a new level screen; this time on the last life.
    rig.clear();
    // Only the flow log is emptied. The list of screens made is kept, so a YouLostMenu count still
    // at 1 further down proves that the second loss asked for no other.
    flow.clear();
    game::LifeValueManage::instance().failLevel();
    ASSERT_EQ(game::LifeValueManage::instance().lifeVal(), 1);
    // A recognisable score; with no shots fired it is still 1234 when it is submitted.
    game::Score::instance().scoreVal(1234);
    startLevel(1, 1);
    recordFlow();
    ASSERT_TRUE(stepUntil([&] { return madeCount("LifeOverMenu") > 0; }, 6000));
    EXPECT_EQ(flowNames().back(), "F10");
    EXPECT_EQ(madeCount("YouLostMenu"), 1);
    EXPECT_EQ(game::LifeValueManage::instance().lifeVal(), 0);
    EXPECT_EQ(services.score().submitted(), (std::vector<std::int64_t>{1234}));
}

TEST_F(LevelFlow, APauseDuringTheIntroHaltsTheCometWhereItIs) {
    startLevel(1, 1);
    backend.step(20);
    const auto comet = screen->controller()->railEffects()[0]->blinkGroup();
    ASSERT_TRUE(comet);
    backend.key(rt::Key::P);
    backend.step(1);
    EXPECT_EQ(madeCount("PauseMenu"), 1);
    ASSERT_TRUE(game::Config::pauseState);
    // The pause screen announces itself once it is on the stage.
    game::LabelEvent pause(game::LabelEvent::Pause_Event, true);
    rig.gameMc()->dispatchEvent(pause);
    const double at = comet->currPos();
    backend.step(45);
    EXPECT_EQ(comet->currPos(), at);
    // The blink clips have to stop as well as the comet's travel, since each plays its own frames.
    for (const auto& blink : comet->blinks()) EXPECT_FALSE(blink->blinkMc()->isPlaying());
    // Clearing the flag is enough to set both going again on the next frame.
    game::Config::pauseState = false;
    backend.step(1);
    EXPECT_GT(comet->currPos(), at);
    EXPECT_TRUE(comet->blinks()[0]->blinkMc()->isPlaying());
}

// P, focus loss and the menu button pause a running level once; while paused, under the pause overlay
// or the life-lost overlay, they add nothing.
TEST_F(LevelFlow, PauseInputsWhilePausedAddNothing) {
    startLevel(1, 1);
    ASSERT_TRUE(playIntro());
    backend.step(40);
    auto button = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(screen->getChildByName("menuBanner"))
                      ->getChildByName("btn_mainmenu");
    struct Input {
        const char* name;
        std::function<void()> send;
    };
    const std::vector<Input> inputs = {{"P", [&] { backend.key(rt::Key::P); }},
                                       {"focus loss", [&] { backend.deactivate(); }},
                                       {"menu button", [&] { backend.pointerDownOn(*button); }}};
    for (const Input& first : inputs) {
        SCOPED_TRACE(first.name);
        // Takes away the overlay left by the round before; in the first round there is none.
        resume();
        // Gives focus back after a round that lost it, so the next focus loss is a real change.
        backend.activate();
        made.clear();
        first.send();
        backend.step(2);
        EXPECT_EQ(madeCount("PauseMenu"), 1);
        // Every input is repeated after each first one, itself included, which makes nine pairs in
        // all.
        for (const Input& again : inputs) {
            again.send();
            backend.step(2);
        }
        EXPECT_EQ(madeCount("PauseMenu"), 1);
    }
    // Under the life-lost overlay too.
    resume();
    made.clear();
    // The code that a lost level with lives left sends, so the overlay comes up without playing to
    // a loss.
    sendKey(game::Config::KeyDown_F11);
    EXPECT_EQ(madeCount("YouLostMenu"), 1);
    for (const Input& again : inputs) {
        again.send();
        backend.step(2);
    }
    EXPECT_EQ(madeCount("PauseMenu"), 0);
}

TEST_F(LevelFlow, APressOnTheMenuButtonPausesAndNeverFires) {
    startLevel(1, 1);
    ASSERT_TRUE(playIntro());
    // The shooter must be able to fire, or a press that fires nothing would prove nothing.
    ASSERT_TRUE(backend.stepUntil([&] { return screen->shooter()->ready(); }, 200));
    auto button = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(screen->getChildByName("menuBanner"))
                      ->getChildByName("btn_mainmenu");
    const unsigned before = screen->shooter()->shotCount();
    auto played = [](const std::string& name) {
        for (const auto& record : framework::toolutil::SoundsManager::instance().soundArr())
            if (record->label == name) return true;
        return false;
    };
    backend.pointerMoveOn(*button);
    backend.step(1);
    EXPECT_TRUE(played("sound_menu_touch"));
    backend.pointerDownOn(*button);
    backend.step(1);
    EXPECT_TRUE(played("sound_menu_press"));
    backend.pointerUpOn(*button);
    // Leaves a few frames after the release, so a shot that came late would be counted too.
    backend.step(5);
    EXPECT_EQ(madeCount("PauseMenu"), 1);
    EXPECT_EQ(screen->shooter()->shotCount(), before);
    EXPECT_TRUE(screen->shooter()->ballShootedList()->empty());
    // A press elsewhere on the level fires, once play resumes.
    resume();
    backend.pointerDown(350, 400);
    backend.step(1);
    // The same shooter fires at once here, so it was the button that held the shot back before.
    EXPECT_EQ(screen->shooter()->shotCount(), before + 1);
}

// On 1-1 with feeding over: one shot splits the chain so that the part ahead rolls back to the rear
// group, and a second shot clears that whole rear group before the part arrives. The part, now the
// rearmost with nothing behind it, must not run back to the rail's start and stay there: the level ends.
TEST_F(LevelFlow, APartRollingBackToAClearedRearGroupDrivesOnAndTheLevelEnds) {
    startLevel(1, 1);
    game::Config::MaxScoreBarVal = 0;  // the bar is full at once: feeding ends on the first play frame
    ASSERT_TRUE(playIntro());
    backend.step(45);  // past the bar's one-second glow
    const auto rail = screen->controller()->railManagers()[0];
    const auto map = rail->railMap();
    for (const auto& g : *rail->groups()) g->destroy();
    rail->groups()->clear();
    const auto& names = game::BallFactory::instance().ballNames();
    ASSERT_GE(names.length(), 3);
    const std::string a = names[0], b = names[1], c = names[2];
    // Rear first: the rear group-to-be (a a), the pair the first shot clears (b b), the part ahead (a c b c).
    const std::vector<std::string> colours = {a, a, b, b, a, c, b, c};
    const double rear = double(map->mapDataArr().size()) / 2;
    auto chain = std::make_shared<game::Group>(rear + 28.0 * double(colours.size()), map, 0);
    for (auto it = colours.rbegin(); it != colours.rend(); ++it) {
        auto ball = std::make_shared<game::Ball>(screen, *it);
        map->addCar(ball->car);
        chain->push(ball);
    }
    rail->groups()->push(chain);
    // A shot standing on the point of chain ball `at`: it goes in just before that ball.
    auto shootAt = [&](const std::string& colour, int at) {
        const game::BallPtr target = chain->getBall(at);
        ASSERT_TRUE(target && target->x() > 0 && target->x() < 700 && target->y() > 40 && target->y() < 510);
        auto shot = std::make_shared<game::Ball>(screen, colour);
        shot->x(target->x());
        shot->y(target->y());
        shot->shootId = 1;
        screen->shooter()->ballShootedList()->push(shot);
        backend.step(1);
    };
    shootAt(b, 3);
    shootAt(a, 1);
    ASSERT_TRUE(backend.stepUntil(
        [&] { return rail->groupLength() == 1 && rail->groups()->getItem(0)->groupLength() == 4; }, 30))
        << "the script should leave only the part ahead on the rail";

    int atStart = 0, longestAtStart = 0;
    const bool ended = stepUntil(
        [&] {
            bool standing = false;
            for (const auto& g : *rail->groups())
                if (g->groupLength() > 0 && g->getBall(g->groupLength() - 1)->pos() <= 0) standing = true;
            atStart = standing ? atStart + 1 : 0;
            longestAtStart = std::max(longestAtStart, atStart);
            return madeCount("YouLostMenu") + madeCount("LevelWinMenu") > 0;
        },
        3000);
    EXPECT_TRUE(ended) << "neither won nor lost";
    EXPECT_LT(longestAtStart, 90) << "a group stood at the rail's start for " << longestAtStart << " frames";
}

TEST_F(LevelFlow, GateSixLevelTwoShowsTheSecondGatesSecondBackground) {
    // Backgrounds repeat every four gates: gate 6 gives (6 - 1) % 4 + 1 = 2, gate 9 gives 1, and
    // gate 4 stays 4.
    EXPECT_EQ(game::LevelInGame::backgroundName(6, 2), "RV_ingame_level_2_2");
    EXPECT_EQ(game::LevelInGame::backgroundName(2, 2), "RV_ingame_level_2_2");
    EXPECT_EQ(game::LevelInGame::backgroundName(4, 3), "RV_ingame_level_4_3");
    EXPECT_EQ(game::LevelInGame::backgroundName(9, 1), "RV_ingame_level_1_1");
    startLevel(6, 2);
    auto layer = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(screen->getChildByName("UI_ingame"));
    auto picture = std::dynamic_pointer_cast<rt::Bitmap>(layer->getChildAt(0));
    ASSERT_TRUE(picture);
    auto banner = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(screen->getChildByName("menuBanner"));
    // The label keeps the real gate number although the picture is borrowed from gate 2.
    EXPECT_EQ(std::dynamic_pointer_cast<rt::TextField>(banner->getChildByName("txt_level"))->text(), "6-2");
    // The picture is one frame of the background 2_2, as drawn from the rails of 2-2.
    auto background = rt::AssetLibrary::instance().createClip("RV_ingame_level_2_2");
    bool matched = false;
    // The test does not know which frame the screen took, so it tries each until one matches.
    for (int f = 1; f <= background->totalFrames() && !matched; ++f) {
        background->gotoAndStop(f);
        // The pits and the banner are taken out before drawing, because the flat picture is
        // compared without them.
        for (const char* child : {"hole", "hole2", "menuBanner"})
            if (auto c = background->getChildByName(child)) background->removeChild(c.get());
        rt::BitmapData expected(700, 510, false, 0xffffffff);
        expected.draw(*background);
        matched = true;
        // Compares a grid of 13 rows by 17 columns, 221 points, instead of every pixel; the first
        // difference ends both loops and moves on to the next frame.
        for (int y = 40; y < 510 && matched; y += 37)
            for (int x = 3; x < 700 && matched; x += 41)
                matched = expected.getPixel32(x, y) == picture->bitmapData()->getPixel32(x, y);
    }
    EXPECT_TRUE(matched);
}

}  // namespace

namespace {

TEST_F(LevelFlow, RetriesOfALevelShowItsBackgroundPicturesAgainInsteadOfDrawingNewOnes) {
    auto picture = [this] {
        auto layer =
            std::dynamic_pointer_cast<rt::DisplayObjectContainer>(screen->getChildByName("UI_ingame"));
        auto bitmap = std::dynamic_pointer_cast<rt::Bitmap>(layer->getChildAt(0));
        return bitmap ? bitmap->bitmapData() : nullptr;
    };
    std::set<const rt::BitmapData*> pictures;
    for (int attempt = 0; attempt < 12; ++attempt) {
        if (screen) rig.clear();
        startLevel(2, 1);
        ASSERT_TRUE(picture());
        pictures.insert(picture().get());
    }
    EXPECT_LE(pictures.size(), std::size_t(game::kBackgroundFrames))
        << "one picture per frame of the background";
    rig.clear();
    startLevel(1, 1);
    EXPECT_FALSE(pictures.count(picture().get())) << "another level has a picture of its own";
}

// The level's backdrop, baked once at the stage's size, can be baked again at twice it (a large window)
// from the same art, also when a retry shows the kept picture: it matches the art drawn at that size.
TEST_F(LevelFlow, ALevelsBackdropIsBakedAgainSharpAtTwiceTheStageAlsoOnARetry) {
    auto picture = [this] {
        auto layer =
            std::dynamic_pointer_cast<rt::DisplayObjectContainer>(screen->getChildByName("UI_ingame"));
        auto bitmap = std::dynamic_pointer_cast<rt::Bitmap>(layer->getChildAt(0));
        return bitmap ? bitmap->bitmapData() : nullptr;
    };
    auto matchesTheArtAtTwice = [](const rt::BitmapData& pixels) {
        const int w = 2 * pixels.width(), h = 2 * pixels.height();
        std::vector<std::uint32_t> big(static_cast<std::size_t>(w) * h);
        if (!pixels.redrawable() || !pixels.redrawScaled(big.data(), w, h, w * 4, 2, 2)) return false;
        auto background = rt::AssetLibrary::instance().createClip("RV_ingame_level_2_1");
        for (int f = 1; f <= background->totalFrames(); ++f) {
            background->gotoAndStop(f);
            for (const char* child : {"hole", "hole2", "menuBanner"})
                if (auto c = background->getChildByName(child)) background->removeChild(c.get());
            rt::BitmapData expected(w, h, false, 0xffffffff);
            expected.draw(*background, rt::Matrix{2, 0, 0, 2, 0, 0});
            bool same = true;
            for (int y = 81; y < h && same; y += 37)
                for (int x = 3; x < w && same; x += 29)
                    same =
                        (big[static_cast<std::size_t>(y) * w + x] | 0xff000000u) == expected.getPixel32(x, y);
            if (same) return true;
        }
        return false;
    };
    startLevel(2, 1);
    auto first = picture();
    ASSERT_TRUE(first);
    EXPECT_TRUE(matchesTheArtAtTwice(*first));
    std::shared_ptr<rt::BitmapData> again;
    for (int attempt = 0; attempt < 12 && again != first; ++attempt) {
        rig.clear();
        startLevel(2, 1);
        again = picture();
    }
    ASSERT_EQ(again, first) << "a retry shows the kept picture";
    EXPECT_TRUE(matchesTheArtAtTwice(*again)) << "after the retry";
}

}  // namespace
