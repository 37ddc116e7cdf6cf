/*
 * Plays a clip through CharMovie::play in a stepped world and checks the ways a run can end: at
 * its last frame, by a COMPLETE listener moving the clip, or by the clip being torn down. Time
 * passes through step(), and progress is read from the clip's frame, its parent and a count of
 * completions.
 */
#include "game/view/movieffect/CharMovie.hpp"

#include <gtest/gtest.h>

#include "framework/toolutil/EventManager.hpp"
#include "framework/utils/Attach.hpp"
#include "game/support/ChainWorld.hpp"

namespace game {
namespace {

class CharMovieTest : public chaintest::ChainWorld {
  protected:
    std::shared_ptr<rt::MovieClip> clip() { return framework::Attach::getClip("PlusScore"); }
};

TEST_F(CharMovieTest, PlaysOnceAnnouncesTheEndAndRemovesTheClip) {
    auto c = clip();
    int completions = 0;
    int frameAtEnd = 0;
    rt::Listener done([&](rt::Event&) {
        ++completions;
        frameAtEnd = c->currentFrame();
        EXPECT_EQ(c->parent(), view.get());  // still there when its listeners run
    });
    c->addEventListener(rt::Event::COMPLETE, done);
    CharMovie::play(view, c);
    EXPECT_EQ(c->parent(), view.get());
    step(2);
    EXPECT_EQ(completions, 0);
    step();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(frameAtEnd, 4);
    EXPECT_EQ(c->parent(), nullptr);
    // Steps past the end would expose a listener called twice or a clip that starts over.
    step(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(CharMovieTest, APauseHoldsTheClip) {
    auto c = clip();
    CharMovie::play(view, c);
    step();
    Config::pauseState = true;
    const int held = c->currentFrame();
    step(10);
    // One more frame is tolerated after the pause is set. Ten unpaused steps would have finished
    // the clip, since it needs three.
    EXPECT_LE(c->currentFrame(), held + 1);
    EXPECT_EQ(c->parent(), view.get());
    Config::pauseState = false;
    step(4);
    EXPECT_EQ(c->parent(), nullptr);
}

TEST_F(CharMovieTest, MissingArgumentsAndClipsMovedAway) {
    // Pass 0 gives a null view with a real clip, pass 1 a real view with a null clip.
    for (int i = 0; i < 2; ++i) {
        try {
            CharMovie::play(i ? view : nullptr, i ? nullptr : clip());
            ADD_FAILURE();
        } catch (const rt::ArgumentError& e) {
            EXPECT_STREQ(e.what(), "--CharMovie Error--");
        }
    }
    // A completion listener that moves the clip elsewhere keeps it there.
    auto c = clip();
    auto elsewhere = std::make_shared<rt::Sprite>();
    view->addChild(elsewhere);
    rt::Listener move([&](rt::Event&) { elsewhere->addChild(c); });
    c->addEventListener(rt::Event::COMPLETE, move);
    CharMovie::play(view, c);
    step(4);
    EXPECT_EQ(c->parent(), elsewhere.get());
    // One torn down by someone else just ends, without a completion.
    auto torn = clip();
    int completions = 0;
    rt::Listener count([&](rt::Event&) { ++completions; });
    torn->addEventListener(rt::Event::COMPLETE, count);
    CharMovie::play(view, torn);
    step();
    framework::EventManager::destory(torn);
    // Six steps exceed the three a full run takes, so a completion still pending would show up
    // here.
    step(6);
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace game
