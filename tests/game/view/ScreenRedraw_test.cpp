// The window draws again only what changed on the stage; over the game's real screens, in play and
// between them, that must give the very picture a whole redraw gives.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "game/support/MenuWorld.hpp"
#include "game/view/level/LevelInGame.hpp"
#include "runtime/events/Keys.hpp"
#include "runtime/render/Image.hpp"
#include "runtime/render/Renderer.hpp"
#include "tools/autoplay/AutoPlayer.hpp"

namespace {

// Steps the real screens one frame at a time and keeps two pictures of the same stage: `partial_`,
// carried over from frame to frame and only patched, and `full_`, drawn whole each time. Since
// `partial_` is never redrawn from scratch here, a change the patching misses stays in it as an
// old pixel and shows up in the comparison. Tests alternate an input with a call of `play`, whose
// first step is where that input's effect starts to be compared.
class ScreenRedraw : public menutest::MenuWorld {
  protected:
    ScreenRedraw() { useFakeLevel = false; }

    // Runs `frames` frames, `act` before each; after each the picture of changes (drawn as the window
    // draws it) must equal a whole picture of the same stage.
    void play(const std::string& where, int frames, const std::function<void()>& act = {}) {
        // `frame_` runs on across calls, so a failure's number counts from the start of the test:
        // in the first test "the map" begins at frame 50 (30 + 10 + 10). A failed assertion leaves
        // only this call, and the test goes on to its next input.
        for (int i = 0; i < frames; ++i, ++frame_) {
            if (act) act();
            backend.step(1);
            changes_.renderChanges(runtime.stage(), *partial_);
            whole_.renderStage(runtime.stage(), *full_);
            ASSERT_TRUE(same(*partial_, *full_)) << where << ", frame " << frame_;
        }
    }
    // Pictures of `scale` times the stage's size from now on.
    void drawAt(int scale) {
        // Call this before the first `play`: fresh images hold nothing of the frames drawn so far,
        // while `changes_` stays the same renderer.
        partial_ = std::make_unique<rt::Image>(scale * rt::Stage::kWidth, scale * rt::Stage::kHeight);
        full_ = std::make_unique<rt::Image>(scale * rt::Stage::kWidth, scale * rt::Stage::kHeight);
    }
    void hover(const std::string& name) {
        auto target = control(name);
        ASSERT_TRUE(target) << name;
        backend.pointerMoveOn(*target);
    }
    void press(const std::string& name) {
        auto target = control(name);
        ASSERT_TRUE(target) << name;
        backend.clickOn(*target);
    }
    std::function<void()> autoplay() {
        return [this] {
            auto levels = screens<game::LevelInGame>();
            // Does nothing on frames without a level screen, so it can be passed while screens
            // change.
            if (!levels.empty()) player_.act(*levels.back());
        };
    }

    static ::testing::AssertionResult same(const rt::Image& a, const rt::Image& b) {
        // Cairo may hold back drawing; the flush makes the pixels read below complete.
        cairo_surface_flush(a.surface());
        cairo_surface_flush(b.surface());
        for (int y = 0; y < a.height(); ++y) {
            // Whole rows are compared first, `width` pixels of four bytes without any row padding;
            // only a differing row is searched for its first differing pixel. Both images must
            // have the same size.
            if (std::memcmp(a.row(y), b.row(y), sizeof(std::uint32_t) * a.width()) == 0) continue;
            for (int x = 0; x < a.width(); ++x)
                if (a.row(y)[x] != b.row(y)[x])
                    return ::testing::AssertionFailure() << "pixels differ first at " << x << "," << y;
        }
        return ::testing::AssertionSuccess();
    }

    rt::Renderer whole_, changes_;
    std::unique_ptr<rt::Image> partial_ = std::make_unique<rt::Image>(),
                               full_ = std::make_unique<rt::Image>();
    autoplay::AutoPlayer player_{backend, 3, autoplay::Skill::steady()};
    int frame_ = 0;
};

TEST_F(ScreenRedraw, MenusMapLevelAndPauseRedrawnInPartsEqualWholePictures) {
    play("main menu at rest", 30);
    hover("btn_play");
    play("main menu, pointer on Play", 10);
    // Leaving the button matters as much as entering it: its highlighted look has to be painted
    // over.
    backend.pointerMove(5, 5);
    play("main menu, pointer away", 10);
    press("btn_play");
    play("the map", 40);
    hover("T1_1");
    play("the map, pointer on the first level", 10);
    press("T1_1");
    play("the level starting", 60);
    play("the level in play", 200, autoplay());
    backend.key(rt::Key::P);
    play("paused", 30);
    hover("btn_continue");
    play("paused, pointer on Continue", 10);
    press("btn_continue");
    play("back in play", 60, autoplay());
    // The second pause covers one overlay opened over another and then closed, where what lay
    // beneath must reappear.
    backend.key(rt::Key::P);
    play("paused again", 10);
    press("btn_howtoplay");
    play("how to play over the pause", 20);
    press("btn_mainmenu");
    play("back to the pause", 10);
    press("btn_newgame");
    play("a new game's main menu", 20);
}

TEST_F(ScreenRedraw, ALevelAtTwiceTheStageSizeRedrawnInPartsEqualsWholePictures) {
    // Each stage unit now covers 2 by 2 pixels, so changed areas must be scaled along with the
    // drawing.
    drawAt(2);
    play("main menu", 5);
    press("btn_play");
    play("the map", 10);
    press("T1_1");
    play("the level starting", 40);
    play("the level in play", 60, autoplay());
    backend.key(rt::Key::P);
    play("paused", 10);
}

}  // namespace
