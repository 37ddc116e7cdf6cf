/*
 * Drives the game's buttons with simulated pointer input on a real stage and checks what the
 * player would notice: the clip frame shown and the sounds started. The fixture puts same-sized
 * clips on the stage, and its pointer helpers each step one frame, so a test reads the settled
 * state after every input. Sounds are judged by counting labels in the sound player's list, where
 * the two-second silences outlast the few frames of a test. The last test ties both together
 * through the music and sound toggles, whose flags must survive a change of buttons.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/toolutil/EventManager.hpp"
#include "framework/toolutil/SoundsManager.hpp"
#include "game/utils/AudioBtnManage.hpp"
#include "game/utils/ExtButton.hpp"
#include "game/utils/IconManage.hpp"
#include "runtime/base/Errors.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/events/Event.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/sound/Mixer.hpp"
#include "runtime/sound/PcmSound.hpp"
#include "runtime/time/Runtime.hpp"

using framework::toolutil::SoundsManager;
using game::AudioBtnManage;
using game::ExtButton;
using game::ExtGatePassButton;
using game::IconManage;

namespace {

/// A stage with button clips of `frames` frames, 40 by 40 at the top left of where they are put, and
/// the button sounds as two seconds of silence, so a sound played shows in the player's list.
class ButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto silence = std::make_shared<rt::PcmSound>();
        silence->samples.assign(2 * rt::PcmSound::kSampleRate, 0.0f);
        for (const char* name : {"sound_menu_press", "sound_menu_touch"})
            rt::AssetLibrary::instance().addSound(name, silence);
    }
    void TearDown() override {
        // These singletons outlive a test, so flags and sounds left in them would leak into the
        // next one's frames and counts.
        IconManage::reset();
        SoundsManager::destroyInstance();
        rt::Mixer::instance().stopAll();
        rt::AssetLibrary::instance().clear();
    }

    // The frames all look alike because tests compare frame numbers, not pictures. A clip put at
    // (100, 100) covers 100 to 140 both ways, so the pointer at (120, 120) is in its middle.
    static rt::ClipDefinitionPtr frames(int count) {
        auto definition = std::make_shared<rt::ClipDefinition>();
        definition->frames.resize(static_cast<std::size_t>(count));
        for (auto& frame : definition->frames) {
            frame.art.beginFill(0x3366cc);
            frame.art.drawRect(0, 0, 40, 40);
            frame.art.endFill();
        }
        return definition;
    }
    // Hands the button back with its own type, so a test can make, place and keep it in one
    // expression.
    template <typename T>
    std::shared_ptr<T> place(std::shared_ptr<T> button, double x, double y) {
        button->setX(x);
        button->setY(y);
        runtime.stage().addChild(button);
        return button;
    }

    // Pointer input as a player gives it, one frame each.
    void over(double x, double y) {
        input([&] { runtime.pointerMove(x, y); });
    }
    void down(double x, double y) {
        input([&] { runtime.pointerDown(x, y); });
    }
    void up(double x, double y) {
        input([&] { runtime.pointerUp(x, y); });
    }
    // No test places a button reaching beyond 340 in either direction, so this point is off all of
    // them.
    void away() { over(600, 450); }
    template <typename F>
    void input(F f) {
        f();
        runtime.step(1);
    }

    /// How many of the named sound are playing.
    static long playing(const std::string& name) {
        // Counts entries still in the player's list. Earlier sounds stay in it while they last, so
        // a repeated press raises the number and does not leave it at 1.
        const auto& records = SoundsManager::instance().soundArr();
        return std::count_if(records.begin(), records.end(), [&](const auto& r) { return r->label == name; });
    }

    rt::Runtime runtime;
};

TEST_F(ButtonTest, AnExtButtonFollowsThePointerInTheLookItsEnableChooses) {
    struct Step {
        const char* event;
        int enabledFrame, disabledFrame;
    };
    // The disabled look lies three frames after the enabled one: 1, 2, 3 become 4, 5, 6. After
    // "up" the pointer is still on the button, so it shows the over frame 2 or 5 and not the
    // resting one.
    const std::vector<Step> steps = {
        {"start", 1, 4}, {"over", 2, 5}, {"down", 3, 6}, {"up", 2, 5}, {"out", 1, 4}};
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        auto button = place(std::make_shared<ExtButton>(frames(6)), 100, 100);
        button->enable(enabled);
        for (const auto& step : steps) {
            const std::string event = step.event;
            if (event == "over") over(120, 120);
            if (event == "down") down(120, 120);
            if (event == "up") up(120, 120);
            if (event == "out") away();
            EXPECT_EQ(button->currentFrame(), enabled ? step.enabledFrame : step.disabledFrame) << event;
            // A clip with several frames would otherwise run on through the other looks by itself.
            EXPECT_FALSE(button->isPlaying());
        }
        // The next pass puts its button on the same spot, and the old one must not stay there with
        // it.
        runtime.stage().removeChild(button.get());
    }
}

TEST_F(ButtonTest, WritingEnableMovesAnExtButtonToTheSameStateOfTheOtherLookOnlyOnAChange) {
    auto button = place(std::make_shared<ExtButton>(frames(6)), 100, 100);
    EXPECT_TRUE(button->enable());
    // A button starts enabled, so this write changes nothing and must leave frame 1 alone.
    button->enable(true);
    EXPECT_EQ(button->currentFrame(), 1);
    over(120, 120);
    down(120, 120);
    ASSERT_EQ(button->currentFrame(), 3);
    // Pressed is frame 3, so disabling shows 3 + 3 = 6. The second write of false has to stay at
    // 6, since a shift made on every write would run past the last frame. Enabling then goes back
    // to 3.
    button->enable(false);
    EXPECT_EQ(button->currentFrame(), 6);
    button->enable(false);
    EXPECT_EQ(button->currentFrame(), 6);
    button->enable(true);
    EXPECT_EQ(button->currentFrame(), 3);
    // Releasing leads to the over frame 2, and disabling from there gives 5.
    up(120, 120);
    button->enable(false);
    EXPECT_EQ(button->currentFrame(), 5);
}

TEST_F(ButtonTest, ALevelButtonLooksLockedFromTheStartAndOnEveryPointerEventUntilEnabled) {
    // This kind of button starts disabled and has a single locked frame, 5, in place of a full
    // second set. Over, press, release and leaving must all end on it.
    auto button = place(std::make_shared<ExtGatePassButton>(frames(5)), 100, 100);
    EXPECT_FALSE(button->enable());
    EXPECT_EQ(button->currentFrame(), 5);
    over(120, 120);
    down(120, 120);
    EXPECT_EQ(button->currentFrame(), 5);
    up(120, 120);
    away();
    EXPECT_EQ(button->currentFrame(), 5);

    // The pointer is away by now, so enabling shows the resting frame 1, and from here the button
    // follows the pointer as an `ExtButton` does.
    button->enable(true);
    EXPECT_EQ(button->currentFrame(), 1);
    const std::vector<std::pair<const char*, int>> steps = {{"over", 2}, {"down", 3}, {"up", 2}};
    for (const auto& [event, frame] : steps) {
        if (std::string(event) == "over") over(120, 120);
        if (std::string(event) == "down") down(120, 120);
        if (std::string(event) == "up") up(120, 120);
        EXPECT_EQ(button->currentFrame(), frame) << event;
    }
    // Locking takes effect at once, without waiting for a pointer event. After unlocking, moving
    // away brings the button back to frame 1.
    button->enable(false);
    EXPECT_EQ(button->currentFrame(), 5) << "locking while over";
    button->enable(true);
    away();
    EXPECT_EQ(button->currentFrame(), 1);
    button->enable(true);
    EXPECT_EQ(button->currentFrame(), 1) << "enabling a button on frame 1 leaves it there";
}

TEST_F(ButtonTest, ButtonsTakePointerEventsWholeAndStopFollowingThePointerOnceTheyLeftTheStage) {
    auto button = place(std::make_shared<ExtButton>(frames(6)), 100, 100);
    // The child covers 110 to 130 on the stage, so the point (120, 120) lies on it. The hit must
    // still be reported as the button, or its parts would take the events.
    auto inner = std::make_shared<rt::Sprite>();
    inner->graphics().beginFill(0xffffff);
    inner->graphics().drawRect(10, 10, 20, 20);
    button->addChild(inner);
    EXPECT_EQ(runtime.hitTarget(120, 120).get(), button.get());

    // Being put back on the stage does not revive the pointer handling: over and press would give
    // frames 2 and 3, but the button stays on 1. A screen that wants a live button again needs a
    // new one.
    runtime.stage().removeChild(button.get());
    runtime.stage().addChild(button);
    over(120, 120);
    down(120, 120);
    EXPECT_EQ(button->currentFrame(), 1);
}

TEST_F(ButtonTest, RegisteredButtonsSoundAtThePressAndOnRollOverUntilTheirListIsDestroyed) {
    // One movie clip and one plain sprite go into the same list, to show that the class of the
    // object decides whether it gets sounds.
    auto clip = place(std::make_shared<rt::MovieClip>(frames(1)), 100, 100);
    auto plain = place(std::make_shared<rt::Sprite>(), 300, 100);
    plain->graphics().beginFill(0);
    plain->graphics().drawRect(0, 0, 40, 40);
    game::ButtonList list;
    list.add(std::shared_ptr<rt::DisplayObject>(clip), std::shared_ptr<rt::DisplayObject>(plain));
    AudioBtnManage::instace().init(list);

    // The touch sound belongs to the roll-over and the press sound to the press. The release adds
    // nothing, so the press count stays at 1.
    over(120, 120);
    EXPECT_EQ(playing("sound_menu_touch"), 1);
    EXPECT_EQ(playing("sound_menu_press"), 0);
    down(120, 120);
    EXPECT_EQ(playing("sound_menu_press"), 1) << "at the press, not the click";
    up(120, 120);
    EXPECT_EQ(playing("sound_menu_press"), 1);

    // This point lies on the sprite. Both counts still include the clip's earlier sounds, so
    // staying at 1 means nothing new was started.
    over(320, 120);
    down(320, 120);
    EXPECT_EQ(playing("sound_menu_touch"), 1) << "a sprite is not a clip and gets no sounds";
    EXPECT_EQ(playing("sound_menu_press"), 1);
    up(320, 120);

    // The old sounds are stopped before the pointer returns, so that a new one would stand out.
    // The press count is compared with what the list holds at that moment, without assuming zero.
    AudioBtnManage::instace().destroy(list);
    SoundsManager::instance().stopAllSound();
    rt::Mixer::instance().stopAll();
    runtime.step(1);
    const long pressBefore = playing("sound_menu_press");
    over(120, 120);
    down(120, 120);
    EXPECT_EQ(playing("sound_menu_touch"), 0);
    EXPECT_EQ(playing("sound_menu_press"), pressBefore);
}

TEST_F(ButtonTest, ThePressSoundRunsBeforeAPressListenerThatStopsTheEvent) {
    auto clip = place(std::make_shared<rt::MovieClip>(frames(1)), 100, 100);
    bool stopperRan = false;
    // The stopper is attached before `init` adds the sounds, which is the case where it could cut
    // them off. A count of 1 shows that the sound was started all the same.
    framework::EventManager::addEventListener(clip, rt::MouseEvent::MOUSE_DOWN,
                                              rt::Listener([&](rt::Event& e) {
                                                  stopperRan = true;
                                                  e.stopImmediatePropagation();
                                              }),
                                              true, 1);
    game::ButtonList list;
    list.add(std::shared_ptr<rt::DisplayObject>(clip));
    AudioBtnManage::instace().init(list);
    down(120, 120);
    EXPECT_TRUE(stopperRan);
    EXPECT_EQ(playing("sound_menu_press"), 1);
    AudioBtnManage::instace().destroy(list);
}

TEST_F(ButtonTest, AudioBtnManageCannotBeBuiltWithoutItsToken) {
    // The constructor is public but throws when it is given no token, so `instace` is the way to
    // get the object, and it returns the same one on each call.
    try {
        AudioBtnManage manager(nullptr);
        FAIL() << "built without the token";
    } catch (const rt::Error& e) {
        EXPECT_STREQ(e.what(), "单例");
    }
    EXPECT_EQ(&AudioBtnManage::instace(), &AudioBtnManage::instace());
}

TEST_F(ButtonTest, TheTogglesSwitchMusicAndSoundForTheRunAndShowTheFlagsOnTheNextPair) {
    auto music = place(std::make_shared<ExtButton>(frames(6)), 100, 100);
    auto sound = place(std::make_shared<ExtButton>(frames(6)), 200, 100);
    // Music starts switched on, so its button keeps the enabled resting frame 1. `init` also gives
    // the pair the touch and press sounds checked below.
    IconManage::instance().init(music, sound);
    EXPECT_EQ(music->currentFrame(), 1);

    over(120, 120);
    EXPECT_EQ(playing("sound_menu_touch"), 1);
    input([&] { runtime.click(120, 120); });
    EXPECT_FALSE(IconManage::instance().musicFlag());
    EXPECT_FALSE(SoundsManager::instance().MusicEnable());
    // The flag, the player's setting and the look change together: the over frame 2 moves to 2 + 3
    // = 5. The press sound is still heard because this toggle switches the music and not the
    // effects.
    EXPECT_EQ(music->currentFrame(), 5) << "the off look, still over";
    EXPECT_EQ(playing("sound_menu_press"), 1);

    const long beforeOff = playing("sound_menu_press");
    input([&] { runtime.click(220, 120); });
    EXPECT_FALSE(IconManage::instance().soundFlag());
    EXPECT_FALSE(SoundsManager::instance().Enabled());
    // The count may fall, as sounds already running can end when effects are switched off, but it
    // must not rise.
    EXPECT_LE(playing("sound_menu_press"), beforeOff) << "switching effects off is silent";

    // The pause screen's pair shows what the main menu chose.
    IconManage::instance().destroy();
    runtime.stage().removeChild(music.get());
    runtime.stage().removeChild(sound.get());
    auto music2 = place(std::make_shared<ExtButton>(frames(6)), 100, 300);
    auto sound2 = place(std::make_shared<ExtButton>(frames(6)), 200, 300);
    IconManage::instance().init(music2, sound2);
    // Both flags are off and the pointer is not on the new pair, so `init` has to show the
    // disabled resting frame, 1 + 3 = 4, on buttons that were never clicked.
    EXPECT_EQ(music2->currentFrame(), 4);
    EXPECT_EQ(sound2->currentFrame(), 4);

    const long beforeOn = playing("sound_menu_press");
    input([&] { runtime.click(220, 320); });
    EXPECT_TRUE(SoundsManager::instance().Enabled());
    // Effects must be back on before the press sound is asked for, or this click would be silent.
    // The count is taken just before it, so exactly one new sound is expected.
    EXPECT_EQ(playing("sound_menu_press"), beforeOn + 1)
        << "switching effects on answers with the press sound";
    input([&] { runtime.click(120, 320); });
    EXPECT_TRUE(SoundsManager::instance().MusicEnable());
    // The pointer rests on the button after the click, so music switched on again shows the over
    // frame 2 and not frame 1.
    EXPECT_EQ(music2->currentFrame(), 2);
}

}  // namespace
