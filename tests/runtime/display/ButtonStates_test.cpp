/*
 * Drives a clip as a button with simulated pointer input and checks which look it shows: frame 1
 * at rest, 2 under the pointer, 3 while pressed. Input goes through the runtime, so hit testing
 * and event dispatch take part as they do in the program. A table of steps carries the state from
 * one line to the next, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/ButtonStates.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/events/Event.hpp"
#include "runtime/events/Listener.hpp"
#include "runtime/time/Runtime.hpp"

namespace {

// A playing three-frame clip, 100 by 40 at (100, 100), made a button; each step is pointer input, then a
// frame, then the frame the clip shows.
class ButtonStatesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto definition = std::make_shared<rt::ClipDefinition>();
        definition->frames.resize(3);
        // All frames draw the same rectangle, so changing the look never moves the area that the
        // pointer hits.
        for (auto& frame : definition->frames) {
            frame.art.beginFill(0x3366cc);
            frame.art.drawRect(0, 0, 100, 40);
            frame.art.endFill();
        }
        button = std::make_shared<rt::MovieClip>(definition);
        button->setX(100);
        button->setY(100);
        runtime.stage().addChild(button);
        button->play();
        rt::followPointerStates(*button);
    }

    struct Step {
        const char* what;
        // A pointer to the runtime's input method lets a table row name the move, press or release
        // to send.
        void (rt::Runtime::*input)(double, double);
        double x, y;
        int frame;
    };
    void run(const std::vector<Step>& steps) {
        for (const auto& s : steps) {
            (runtime.*s.input)(s.x, s.y);
            runtime.step(1);
            EXPECT_EQ(button->currentFrame(), s.frame) << s.what;
        }
    }

    rt::Runtime runtime;
    std::shared_ptr<rt::MovieClip> button;
};

TEST_F(ButtonStatesTest, ShowsUpAtRestOverUnderThePointerAndDownWhilePressed) {
    runtime.step(5);
    EXPECT_EQ(button->currentFrame(), 1) << "it no longer plays through its looks";
    EXPECT_FALSE(button->isPlaying());
    using R = rt::Runtime;
    // The button covers 100..200 by 100..140, so (20, 20) lies outside. Leaving it with the
    // pointer held gives up the press, and coming back shows 2 rather than 3.
    run({
        {"over", &R::pointerMove, 150, 120, 2},
        {"moving over it", &R::pointerMove, 160, 125, 2},
        {"pressed", &R::pointerDown, 160, 125, 3},
        {"released on it", &R::pointerUp, 160, 125, 2},
        {"rolled out", &R::pointerMove, 20, 20, 1},
        {"over again", &R::pointerMove, 150, 120, 2},
        {"pressed again", &R::pointerDown, 150, 120, 3},
        {"dragged out while pressed", &R::pointerMove, 20, 20, 1},
        {"back over, still held: the press was given up", &R::pointerMove, 150, 120, 2},
        {"released", &R::pointerUp, 150, 120, 2},
    });
}

TEST_F(ButtonStatesTest, APressThatAnotherListenerStopsStillShowsDownAndLeavingTheStageResets) {
    // Registered later and at a high priority, and stopping everything after it.
    rt::Listener stop([](rt::Event& e) { e.stopImmediatePropagation(); });
    button->addEventListener(rt::MouseEvent::MOUSE_DOWN, stop, false, 10);
    using R = rt::Runtime;
    // Frame 3 shows that the button learns of the press even though a listener of priority 10 ends
    // the dispatch; an ordinary listener at priority 0 on the button would not be reached.
    run({{"over", &R::pointerMove, 150, 120, 2}, {"pressed", &R::pointerDown, 150, 120, 3}});

    runtime.stage().removeChild(button.get());
    // No frame is stepped after the removal, so the reset has to happen on leaving the stage and
    // not at the next frame.
    EXPECT_EQ(button->currentFrame(), 1) << "off the stage it is at rest";
    runtime.stage().addChild(button);
    // The last pointer position still lies over the button, yet the look stays at rest until the
    // pointer moves again.
    runtime.step(1);
    EXPECT_EQ(button->currentFrame(), 1);
    run({{"away", &R::pointerMove, 20, 20, 1}, {"over after coming back", &R::pointerMove, 150, 120, 2}});
}

}  // namespace
