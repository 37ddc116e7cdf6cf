#include <gtest/gtest.h>

#include "assets/editor/EditorAssets.hpp"
#include "game/control/LevelInGameCoreReceiver.hpp"
#include "game/view/level/LevelWorld.hpp"
#include "game/view/railmap/EditRail.hpp"
#include "runtime/base/Log.hpp"
#include "tools/autoplay/AutoPlayer.hpp"

namespace game {
namespace {

// The rail editor between two level screens, as the program wires it.
class EditRailFlow : public leveltest::LevelWorld {
  protected:
    void SetUp() override {
        LevelWorld::SetUp();
        assets::registerEditorAssets();
        EditRail::install();
    }

    [[nodiscard]] std::vector<std::string> screensOnTheContainer() const {
        std::vector<std::string> names;
        for (const auto& child : rig.gameMc()->children()) names.push_back(child->className());
        return names;
    }
    [[nodiscard]] int ballsOnTheRails() const {
        int n = 0;
        auto level = rig.screen();
        if (!level || !level->controller()) return 0;
        for (const auto& rail : level->controller()->railManagers())
            for (const auto& group : *rail->groups()) n += group->groupLength();
        return n;
    }
};

TEST_F(EditRailFlow, KeyDownF1OpensTheEditorAndKeyDownF2LeavesItForALevelScreenThatPlays) {
    startLevel(1, 1);
    ASSERT_TRUE(playIntro());
    backend.step(30);
    ASSERT_GT(ballsOnTheRails(), 0);

    sendKey(Config::KeyDown_F1);
    backend.step();
    ASSERT_EQ(screensOnTheContainer(), (std::vector<std::string>{"EditRail"}));
    auto editor = std::dynamic_pointer_cast<EditRail>(rig.gameMc()->getChildAt(0));
    ASSERT_NE(editor, nullptr);
    screen.reset();  // the level screen that opened the editor is gone

    // Nothing but F2 takes the editor away; it edits as on its own.
    for (unsigned code : {Config::KeyDown_F1, Config::KeyDown_F7, 80u}) {
        sendKey(code);
        backend.step(2);
    }
    ASSERT_EQ(screensOnTheContainer(), (std::vector<std::string>{"EditRail"}));
    backend.pointerMove(100, 100);
    backend.pointerDown(100, 100);
    backend.step();
    backend.pointerMove(60, 300);
    backend.step();
    EXPECT_EQ(editor->curves()[0]->beginBall()->x(), 60);
    const auto* stageEvents = framework::EventManager::getEvents(runtime.stagePtr());
    ASSERT_NE(stageEvents, nullptr);
    const std::size_t withEditor = stageEvents->size();

    sendKey(Config::KeyDown_F2);  // in the middle of that drag
    backend.step();
    ASSERT_EQ(screensOnTheContainer(), (std::vector<std::string>{"LevelInGame"}));
    EXPECT_EQ(editor->parent(), nullptr);
    std::weak_ptr<BezierItem> curve = editor->curves()[0];
    editor.reset();
    EXPECT_TRUE(curve.expired());
    const auto* after = framework::EventManager::getEvents(runtime.stagePtr());
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->size() + 2, withEditor + 1);  // the editor's two went, the new level's key listener came
    backend.pointerUp(60, 300);
    backend.step();

    // The level that follows runs its intro, feeds its rails and takes shots.
    screen = rig.screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(playIntro());
    autoplay::AutoPlayer player(backend, 5);
    const int before = ballsOnTheRails();
    for (int i = 0; i < 300; ++i) {
        player.act(*screen);
        backend.step();
    }
    EXPECT_GT(player.shots(), 5u);
    EXPECT_GT(ballsOnTheRails(), before);
}

}  // namespace
}  // namespace game
