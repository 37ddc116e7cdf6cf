/*
 * Checks the drawn clips of play: the balls, their explosions, the shooter, the score pop-ups, the
 * blink and the banner. Each test starts with a fresh library filled by the registration call,
 * makes clips from it by linkage name, and either inspects them directly or puts them on the stage
 * of a headless runtime. There, stepping advances time and rendering gives a picture whose pixels
 * are compared. Pixel tests depend on the positions and frames chosen when a clip is placed, so
 * moving a clip means moving its sample points too.
 */
#include "assets/play/PlayArt.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/kit/Palette.hpp"
#include "runtime/backend/Headless.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/display/TextField.hpp"
#include "runtime/events/Event.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/time/Runtime.hpp"

namespace {

// The test framework builds a new fixture for each test, so clips left on the stage or frames
// changed by one test don't reach the next.
class PlayArtTest : public ::testing::Test {
  protected:
    void SetUp() override { assets::registerPlayArt(library); }

    // Puts a new clip on the stage, held at `frame`. The clip doesn't run from there, so a test
    // about playback has to call play() itself.
    std::shared_ptr<rt::MovieClip> place(const std::string& linkage, double x, double y, int frame = 1) {
        auto clip = library.createClip(linkage);
        clip->gotoAndStop(frame);
        clip->setX(x);
        clip->setY(y);
        runtime.stage().addChild(clip);
        return clip;
    }

    rt::Runtime runtime;
    // Declared after the runtime because it is constructed from it. Members are also destroyed in
    // reverse order, so the backend goes before the runtime it was given.
    rt::HeadlessBackend backend{runtime};
    rt::AssetLibrary library;
};

// Gives null in three cases: the parent is no container, it has no child of that name, or the
// child is of another type. A test for non-null therefore checks the child's kind as well as its
// presence.
template <typename T>
std::shared_ptr<T> childOf(const rt::DisplayObject& parent, const std::string& name) {
    auto container = dynamic_cast<const rt::DisplayObjectContainer*>(&parent);
    return container ? std::dynamic_pointer_cast<T>(container->getChildByName(name)) : nullptr;
}

std::vector<std::string> ballNames() {
    std::vector<std::string> names;
    for (const auto& c : assets::kit::ballColours()) names.emplace_back(c.name);
    return names;
}

// Shift 16 is red, 8 green and 0 blue: for 0xFFBF0040, shift 16 gives 0xBF, which is 191.
int channel(std::uint32_t argb, int shift) {
    return static_cast<int>((argb >> shift) & 0xff);
}

// The largest difference in one colour channel, with alpha left out. Between 0xFFFFFFFF and
// 0xFFC0F0FF the differences are 63, 15 and 0, so the distance is 63.
int distance(std::uint32_t a, std::uint32_t b) {
    int d = 0;
    for (int s : {0, 8, 16}) d = std::max(d, std::abs(channel(a, s) - channel(b, s)));
    return d;
}

// What the game asks of each clip it makes by name: how many frames (at least), whether it stops on
// its last frame, and the children it looks up.
TEST_F(PlayArtTest, EveryClipThePlayAsksForExistsWithItsFramesAndChildren) {
    struct Need {
        std::string linkage;
        int minFrames;
        bool oneShot;
        std::vector<std::string> children;
    };
    std::vector<Need> needs;
    for (const auto& name : ballNames()) {
        // The tests below show frame 20 as the bubble and frame 41 as the bomb, so a ball with
        // fewer than 41 frames couldn't show them all.
        needs.push_back({name, 41, false, {}});
        needs.push_back({"Explosion" + name, 9, true, {}});
    }
    needs.push_back({"Shooter", 1, false, {"currentmask", "nextmask"}});
    for (const char* pop : {"PlusScore", "ComboScore", "ChainScore", "GapShotScore"})
        needs.push_back({pop, 12, true, {}});
    needs.push_back({"BlinkBall2", 8, false, {}});
    needs.push_back(
        {"RV_ingame_banner", 1, false, {"btn_mainmenu", "txt_level", "txt_score", "con_lifes", "scoreMax"}});

    for (const Need& need : needs) {
        SCOPED_TRACE(need.linkage);
        // Asserted before the clip is made, so a missing name ends the test with its linkage in
        // the trace.
        ASSERT_TRUE(library.has(need.linkage));
        ASSERT_EQ(library.kindOf(need.linkage), rt::AssetLibrary::Kind::Clip);
        auto clip = library.createClip(need.linkage);
        EXPECT_GE(clip->totalFrames(), need.minFrames);
        EXPECT_EQ(clip->currentFrame(), 1);
        const auto& frames = clip->definition()->frames;
        // Compared both ways: a one-shot without a stop on its last frame fails, and so does a
        // looping clip that has one.
        EXPECT_EQ(frames.back().stop, need.oneShot);
        for (const auto& child : need.children) EXPECT_NE(clip->getChildByName(child), nullptr) << child;
    }
}

TEST_F(PlayArtTest, BannerChildrenAreOfTheKindsTheLevelScreenUses) {
    auto banner = library.createClip("RV_ingame_banner");
    EXPECT_NE(childOf<rt::MovieClip>(*banner, "btn_mainmenu"), nullptr);
    auto level = childOf<rt::TextField>(*banner, "txt_level");
    auto score = childOf<rt::TextField>(*banner, "txt_score");
    ASSERT_NE(level, nullptr);
    ASSERT_NE(score, nullptr);
    // The longest texts they show must fit their boxes, or they are cut.
    level->setText("12-12");
    EXPECT_LE(level->textWidth(), level->boxWidth());
    score->setText("9999999");
    EXPECT_LE(score->textWidth(), score->boxWidth());
    EXPECT_LE(score->textHeight(), score->boxHeight());

    auto lives = childOf<rt::DisplayObjectContainer>(*banner, "con_lifes");
    ASSERT_NE(lives, nullptr);
    for (const char* name : {"life1", "life2", "life3"}) {
        auto life = childOf<rt::MovieClip>(*lives, name);
        ASSERT_NE(life, nullptr) << name;
        EXPECT_EQ(life->totalFrames(), 2) << name;
    }
    auto bar = childOf<rt::MovieClip>(*banner, "scoreMax");
    ASSERT_NE(bar, nullptr);
    EXPECT_GE(bar->totalFrames(), 50) << "the bar fills in steps the eye does not see";

    // Measured in the banner's own coordinates, so the limits hold wherever it is placed.
    const rt::Rectangle bounds = banner->getBounds(banner.get());
    EXPECT_NEAR(bounds.x, 0, 1);
    EXPECT_NEAR(bounds.width, 700, 1.5) << "across the playfield, strokes' half widths aside";
    EXPECT_LE(bounds.bottom(), 44) << "the banner keeps to the top of the playfield";
}

TEST_F(PlayArtTest, ShooterWindowsSitWhereTheLoadedAndNextBallsShow) {
    auto shooter = library.createClip("Shooter");
    auto current = childOf<rt::MovieClip>(*shooter, "currentmask");
    auto next = childOf<rt::MovieClip>(*shooter, "nextmask");
    ASSERT_NE(current, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_LT(current->x(), -20) << "the loaded ball sits towards the muzzle, on the negative x side";
    // The distance is relative to the loaded ball's window: with that one at x = -30, the next
    // must lie beyond -2.
    EXPECT_GT(next->x(), current->x() + 28) << "the next ball sits behind it, on the body";
    for (const auto& window : {current, next}) {
        EXPECT_GE(window->width(), 24);
        EXPECT_LE(window->width(), 32);
    }
    const rt::Rectangle art = shooter->art()->bounds();
    EXPECT_LT(art.x, -45) << "the muzzle reaches towards where shots start, 60 out";
    EXPECT_GT(art.x, -72);
}

TEST_F(PlayArtTest, BallLooksAreDrawnOnceAndShownFromTheRasterCache) {
    // Three looks side by side, at x = 43, 100 and 130: the plain ball, the bubble and the bomb.
    for (int frame : {1, 20, 30}) place("Red", 40 + frame * 3, 40, frame);
    // The bomb's fuse spark loops by itself: once it has been round, every look has been drawn.
    for (int i = 0; i < 10; ++i) {
        backend.step();
        backend.render();
    }
    // Whole pictures, so that every ball is drawn each frame (a redraw of what changed leaves still ones
    // out).
    int builds = 0, hits = 0;
    rt::Image picture;
    for (int i = 0; i < 10; ++i) {
        backend.step();
        backend.renderer().renderStage(runtime.stage(), picture);
        // The counts are read after each render and added up, so one rebuild in any of the ten
        // pictures is enough to fail the test.
        builds += backend.renderer().stats().rasterBuilds;
        hits += backend.renderer().stats().rasterHits;
    }
    EXPECT_EQ(builds, 0) << "a ball must not rebuild its drawing between frames of play";
    // Three balls in ten pictures need at least one hit each time, 3 * 10 = 30.
    EXPECT_GE(hits, 30);
}

TEST_F(PlayArtTest, SlowDownAndBombFramesLookDifferentFromThePlainBall) {
    const double y = 60;
    for (const auto& name : ballNames()) {
        SCOPED_TRACE(name);
        auto plain = place(name, 40, y, 1);
        auto bubble = place(name, 120, y, 20);
        auto bomb = place(name, 200, y, 41);
        backend.render();
        // Just outside the ball, up-left where no shadow falls: ground at frame 1, film of the bubble at 20.
        const std::uint32_t ground = backend.picture().pixel(40 - 15, int(y) - 5);
        // The same offset from the ball's centre as the ground sample, 80 further right: (105, 55)
        // against (25, 55). Only the frame differs between the two.
        const std::uint32_t film = backend.picture().pixel(120 - 15, int(y) - 5);
        EXPECT_GT(distance(ground, film), 20);
        EXPECT_GT(channel(film, 0), channel(film, 16)) << "the bubble is cyan: more blue than red";
        // Down-right of the centre the bomb's iron body shows, darker than the plain ball there.
        auto luma = [](std::uint32_t c) { return channel(c, 16) * 3 + channel(c, 8) * 6 + channel(c, 0); };
        // Both samples sit 5 right and 7 up of their centres, at (205, 53) and (45, 53), so the
        // two frames are compared at the same spot. The weights 3, 6 and 1 roughly follow how
        // bright red, green and blue look.
        EXPECT_LT(luma(backend.picture().pixel(200 + 5, int(y) - 7)),
                  luma(backend.picture().pixel(40 + 5, int(y) - 7)));
        // All balls use the same three places, so these must be gone before the next colour is
        // drawn there.
        for (auto& c : {plain, bubble, bomb}) runtime.stage().removeChild(c.get());
    }
}

// Each ball, and its burst, wears its own name's colour: a mix-up of names and colours would pass every
// other check.
TEST_F(PlayArtTest, EveryBallAndItsExplosionShowTheColourTheyAreNamedFor) {
    // Compares the order of the channels and not their values, so shading or blending with white
    // may change a pixel's brightness without failing the test.
    auto sameOrder = [](std::uint32_t seen, std::uint32_t base) {
        // The strongest and the weakest channel of the base colour are those of the pixel too.
        auto order = [](std::uint32_t c) {
            // Both start at red and change only on a strict comparison, so a tie keeps the earlier
            // channel. For 0xBF0040 the strongest stays red (16) and the weakest becomes green
            // (8), as blue's 0x40 is not below 0.
            int hi = 16, lo = 16;
            for (int s : {8, 0}) {
                if (channel(c, s) > channel(c, hi)) hi = s;
                if (channel(c, s) < channel(c, lo)) lo = s;
            }
            return std::pair{hi, lo};
        };
        return order(seen) == order(base);
    };
    for (const auto& colour : assets::kit::ballColours()) {
        const std::string name(colour.name);
        if (name == "White") continue;  // no strongest channel to compare
        SCOPED_TRACE(name);
        auto ball = place(name, 60, 60, 1);
        auto burst = place("Explosion" + name, 160, 60, 4);
        backend.render();
        // Below the centre and to the right: the base colour, clear of the highlights.
        EXPECT_TRUE(sameOrder(backend.picture().pixel(62, 66), 0xFF000000 | colour.base));
        // The ring of the burst, somewhere on a circle around its centre, over the white stage.
        int coloured = 0;
        // Samples 72 angles at 20 radii, 1440 points in all. Coordinates are cut to whole pixels,
        // so one pixel can count more than once.
        for (int a = 0; a < 360; a += 5) {
            for (double r = 12; r < 32; r += 1) {
                const std::uint32_t p = backend.picture().pixel(int(160 + r * std::cos(a * M_PI / 180)),
                                                                int(60 + r * std::sin(a * M_PI / 180)));
                // The distance from white leaves out the bare stage, whose equal channels say
                // nothing about colour. The base has no alpha bits here, which doesn't matter as
                // only the colour channels are read.
                if (distance(p, 0xFFFFFFFF) > 40 && sameOrder(p, colour.base)) ++coloured;
            }
        }
        EXPECT_GT(coloured, 100);
        runtime.stage().removeChild(ball.get());
        runtime.stage().removeChild(burst.get());
    }
}

TEST_F(PlayArtTest, OneShotsPlayThroughOnceAndStopOnTheirLastFrame) {
    std::vector<std::string> names = {"PlusScore", "ComboScore", "ChainScore", "GapShotScore"};
    for (const auto& name : ballNames()) names.push_back("Explosion" + name);
    std::vector<std::shared_ptr<rt::MovieClip>> clips;
    for (const auto& name : names) {
        auto clip = place(name, 350, 250);
        // Placing a clip stops it, so playback has to be started here.
        clip->play();
        clips.push_back(clip);
    }
    // Well past the shortest length asked for, so a clip that wrongly looped would normally be
    // caught away from its last frame. At one frame a step, a looping clip of 12 frames would
    // stand on frame 5.
    backend.step(40);
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(clips[i]->currentFrame(), clips[i]->totalFrames()) << names[i];
        EXPECT_FALSE(clips[i]->isPlaying()) << names[i];
    }
    // The pop-ups' words have risen about 30 and faded out.
    auto words = childOf<rt::DisplayObject>(*clips[0], "words");
    ASSERT_NE(words, nullptr);
    EXPECT_NEAR(words->y(), -30, 3);
    EXPECT_NEAR(words->alpha(), 0, 1e-9);
}

TEST_F(PlayArtTest, LoopsFlickerNoFasterThanFourTimesASecond) {
    auto blink = place("BlinkBall2", 50, 50);
    blink->play();
    backend.step(13);
    EXPECT_TRUE(blink->isPlaying()) << "the blink loops while it is placed";
    // At 30 frames a second, 8 frames a loop give 3.75 blinks a second, while 7 would give about
    // 4.3 and break the limit of four.
    EXPECT_GE(blink->totalFrames(), 8) << "one blink a loop, at 30 frames a second";

    auto bomb = place("Orange", 100, 50, 21);
    auto spark = childOf<rt::MovieClip>(*bomb, "spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_GE(spark->totalFrames(), 8);
    bomb->gotoAndStop(41);
    // The same object must survive the jump between frames; a new one would start its flicker
    // over.
    EXPECT_EQ(childOf<rt::MovieClip>(*bomb, "spark"), spark) << "one fuse for the whole bomb span";
    bomb->gotoAndStop(1);
    EXPECT_EQ(childOf<rt::MovieClip>(*bomb, "spark"), nullptr);
}

TEST_F(PlayArtTest, ScoreBarIsFullOnItsFirstFrameAndEmptyOnItsLast) {
    auto banner = place("RV_ingame_banner", 0, 0);
    auto bar = childOf<rt::MovieClip>(*banner, "scoreMax");
    ASSERT_NE(bar, nullptr);
    // A point 40 short of the bar's right end, turned into stage coordinates once, before the
    // frame changes. Both readings then come from the same pixel, which the fill covers on the
    // first frame and has left on the last.
    const rt::Point nearEnd = bar->localToGlobal({bar->art()->bounds().width - 40, 8});
    const int x = int(nearEnd.x), y = int(nearEnd.y);
    bar->gotoAndStop(1);
    const std::uint32_t full = backend.pixel(x, y);
    bar->gotoAndStop(bar->totalFrames());
    const std::uint32_t empty = backend.pixel(x, y);
    EXPECT_GT(channel(full, 16) + channel(full, 8), 300) << "a warm bright fill";
    EXPECT_LT(channel(empty, 16) + channel(empty, 8), 200) << "the dark trough";
}

TEST_F(PlayArtTest, MenuButtonShowsOverAndDownAsThePointerUsesIt) {
    auto banner = place("RV_ingame_banner", 0, 0);
    auto button = childOf<rt::MovieClip>(*banner, "btn_mainmenu");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->mouseChildren()) << "the button itself is the target of its presses";
    const rt::Point centre = button->localToGlobal({0, 0});
    // Each pointer event is followed by a step before the frame is read. The expected frames are 2
    // when over, 3 when pressed, 2 again when released over the button, and 1 once the pointer is
    // away.
    backend.pointerMove(centre.x, centre.y);
    backend.step();
    EXPECT_EQ(button->currentFrame(), 2);
    backend.pointerDown(centre.x, centre.y);
    backend.step();
    EXPECT_EQ(button->currentFrame(), 3);
    backend.pointerUp(centre.x, centre.y);
    backend.step();
    EXPECT_EQ(button->currentFrame(), 2);
    // Far below the banner, which the test of its bounds keeps within the top 44.
    backend.pointerMove(600, 300);
    backend.step();
    EXPECT_EQ(button->currentFrame(), 1);
}

}  // namespace
