#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Root.hpp"
#include "framework/utils/debug/TC.hpp"
#include "framework/view/AbstractGeneralView.hpp"
#include "game/main/Config.hpp"
#include "game/view/level/LevelInGame.hpp"
#include "game/view/menu/MainMenu.hpp"
#include "game/view/menu/ResultMenus.hpp"
#include "game/view/railmap/EditRail.hpp"
#include "runtime/backend/Headless.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/display/TextField.hpp"
#include "runtime/events/Keys.hpp"
#include "runtime/services/FpsMeter.hpp"
#include "support/AppWorld.hpp"
#include "support/DisplaySearch.hpp"

// Every screen of the program, as a player meets it: held still, its picture does not change except
// where something moves by design, and each of its buttons shows its up look at rest, its over look
// under the pointer and its down look while pressed.

namespace {

struct Box {
    int x0, y0, x1, y1;  // x1 and y1 excluded
    [[nodiscard]] bool holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

/// A part of a screen that moves by design, left out of the still comparison.
struct Moving {
    const char* what;
    Box box;
};

/// A button of a screen: the frames it shows under the pointer and pressed, and whether those looks
/// differ from its rest look (a locked level button answers nothing).
struct ButtonCase {
    const char* name;
    int over = 2, down = 3;
    bool answers = true;
};

class ScreensInMotion;

struct ScreenCase {
    const char* name;
    std::function<void(ScreensInMotion&)> reach;  // from the program's start to the screen, settled
    std::vector<Moving> moving;
    std::vector<ButtonCase> buttons;
};

using Picture = std::vector<std::uint32_t>;

class ScreensInMotion : public apptest::AppWorld, public ::testing::WithParamInterface<ScreenCase> {
  public:
    std::shared_ptr<rt::DisplayObjectContainer> gameMc() {
        if (!root || !root->mainContainer()) return nullptr;
        return std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
            root->mainContainer()->getChildByName("GameMc"));
    }
    /// The topmost screen (a debug build's console lies over the screens).
    rt::DisplayObject* top() {
        auto mc = gameMc();
        if (!mc) return nullptr;
        for (auto it = mc->children().rbegin(); it != mc->children().rend(); ++it)
            if (dynamic_cast<framework::AbstractGeneralView*>(it->get())) return it->get();
        return nullptr;
    }
    template <typename T>
    void reachTop(int frames = 30) {
        ASSERT_TRUE(backend.stepUntil([this] { return dynamic_cast<T*>(top()) != nullptr; }, frames))
            << "no " << typeid(T).name() << " on top";
    }
    /// A control of the topmost screen.
    std::shared_ptr<rt::DisplayObject> control(const std::string& name) {
        auto* screen = dynamic_cast<rt::DisplayObjectContainer*>(top());
        return screen ? testsupport::findNamed(*screen, name) : nullptr;
    }
    void press(const std::string& name, int frames = 2) {
        auto target = control(name);
        ASSERT_TRUE(target) << name;
        backend.clickOn(*target);
        backend.step(frames);
    }
    /// The level controller's own signals, sent on the stage as it sends them.
    void signal(unsigned code) {
        rt::KeyboardEvent key(rt::KeyboardEvent::KEY_DOWN);
        key.keyCode = code;
        runtime.stage().dispatchEvent(key);
    }
    void awayWithThePointer() { backend.pointerMove(kAway.x, kAway.y); }

    // The paths a player takes.
    void toMainMenu() {
        start();
        awayWithThePointer();
        reachTop<game::MainMenu>(60);
        if (framework::debug::TC::built() && framework::debug::TC::isOpen()) {
            // A developer slides the debug console shut before playing.
            backend.key(rt::Key::D, true);
            ASSERT_TRUE(backend.stepUntil(
                [] { return !framework::debug::TC::isOpen() && !framework::debug::TC::sliding(); }, 60));
        }
    }
    void toMap() {
        toMainMenu();
        press("btn_play");
        reachTop<game::GatePassMenu>();
    }
    void toLevel() {
        toMap();
        press("T1_1");
        reachTop<game::LevelInGame>();
        awayWithThePointer();
        auto* level = dynamic_cast<game::LevelInGame*>(top());
        ASSERT_TRUE(level);
        ASSERT_TRUE(backend.stepUntil([level] { return level->introOver(); }, 2000));
    }
    void toLevelAnd(unsigned signalCode) {
        toLevel();
        signal(signalCode);
    }

    Picture picture() {
        const auto& image = backend.render();
        Picture pixels;
        pixels.reserve(std::size_t(image.width() * image.height()));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) pixels.push_back(image.pixel(x, y));
        return pixels;
    }

    /// Where two pictures differ outside the parts left out: the number of pixels and their box.
    struct Difference {
        int pixels = 0;
        Box box{700, 510, -1, -1};
    };
    static Difference differ(const Picture& a, const Picture& b, const std::vector<Box>& leftOut,
                             const Box& within = {0, 0, 700, 510}) {
        Difference d;
        for (int y = std::max(0, within.y0); y < std::min(510, within.y1); ++y)
            for (int x = std::max(0, within.x0); x < std::min(700, within.x1); ++x) {
                const std::size_t i = std::size_t(y * 700 + x);
                if (a[i] == b[i]) continue;
                if (std::any_of(leftOut.begin(), leftOut.end(), [&](const Box& m) { return m.holds(x, y); }))
                    continue;
                ++d.pixels;
                d.box = {std::min(d.box.x0, x), std::min(d.box.y0, y), std::max(d.box.x1, x + 1),
                         std::max(d.box.y1, y + 1)};
            }
        return d;
    }
    static std::string describe(const Difference& d) {
        return std::to_string(d.pixels) + " pixels in " + std::to_string(d.box.x0) + "," +
               std::to_string(d.box.y0) + " to " + std::to_string(d.box.x1) + "," + std::to_string(d.box.y1);
    }
    static Box boundsOf(const rt::DisplayObject& object, int margin) {
        const auto b = object.getBounds(object.stage());
        return {int(b.x) - margin, int(b.y) - margin, int(b.x + b.width) + 1 + margin,
                int(b.y + b.height) + 1 + margin};
    }

    /// Every shown text under `parent`, with its box on the stage.
    static void texts(const rt::DisplayObjectContainer& parent,
                      std::vector<std::pair<std::string, rt::Rectangle>>& out) {
        for (const auto& child : parent.children()) {
            if (!child->visible()) continue;
            if (auto* field = dynamic_cast<rt::TextField*>(child.get())) {
                if (!field->text().empty())
                    out.emplace_back("\"" + field->text() + "\"", field->getBounds(field->stage()));
            } else if (auto* inner = dynamic_cast<rt::DisplayObjectContainer*>(child.get())) {
                texts(*inner, out);
            }
        }
    }

    static constexpr rt::Point kAway{699, 509};  // the bottom right corner: no control of any screen
    rt::HeadlessBackend backend{runtime};
};

TEST_P(ScreensInMotion, HoldsStillAndEachButtonShowsOverAndDownUnderThePointer) {
    const ScreenCase& screen = GetParam();
    screen.reach(*this);
    ASSERT_FALSE(HasFatalFailure());
    awayWithThePointer();
    backend.step(2);

    std::vector<Box> moving;
    for (const auto& m : screen.moving) moving.push_back(m.box);
    // A debug build's frame-rate meter redraws itself three times a second.
    for (const auto& child : root->mainContainer()->children())
        if (dynamic_cast<rt::FpsMeter*>(child.get())) moving.push_back(boundsOf(*child, 1));

    // A debug build's frame-rate meter covers no button and no text of the screen, and not the
    // version label.
    for (const auto& child : root->mainContainer()->children()) {
        if (!dynamic_cast<rt::FpsMeter*>(child.get())) continue;
        const auto meter = child->getBounds(child->stage());
        std::vector<std::pair<std::string, rt::Rectangle>> used;
        for (const auto& b : screen.buttons)
            if (auto button = control(b.name)) used.emplace_back(b.name, button->getBounds(button->stage()));
        if (const auto& label = root->versionLabel(); label && label->visible())
            used.emplace_back("the version label", label->getBounds(child->stage()));
        if (auto* top = dynamic_cast<rt::DisplayObjectContainer*>(this->top())) texts(*top, used);
        for (const auto& [what, box] : used)
            EXPECT_FALSE(meter.x < box.right() && box.x < meter.right() && meter.y < box.bottom() &&
                         box.y < meter.bottom())
                << "the frame-rate meter covers " << what;
    }

    // With VF_SHOT_DIR set, the screen at rest and each button over and down are kept there as PNGs.
    const char* folder = std::getenv("VF_SHOT_DIR");
    auto keep = [&](const std::string& what) {
        if (folder) backend.saveScreenshot(std::string(folder) + "/" + screen.name + what + ".png");
    };
    const Picture rest = picture();
    keep("");
    backend.step(10);
    const Picture later = picture();
    const auto still = differ(rest, later, moving);
    EXPECT_EQ(still.pixels, 0) << "changed in ten frames outside the parts that move: " << describe(still);

    const rt::DisplayObject* onTop = top();
    for (const auto& b : screen.buttons) {
        SCOPED_TRACE(b.name);
        auto button = control(b.name);
        ASSERT_TRUE(button);
        auto* clip = dynamic_cast<rt::MovieClip*>(button.get());
        ASSERT_TRUE(clip) << "a button with looks is a clip";
        const int restFrame = clip->currentFrame();
        if (b.answers) {
            EXPECT_EQ(restFrame, 1) << "up at rest";
        }
        // Over and down may grow the button a little (1.04x) and move it 2 units down.
        const Box own = boundsOf(*button, 6);
        std::vector<Box> outside = moving;
        outside.push_back(own);

        backend.pointerMoveOn(*button);
        backend.step(1);
        const Picture over = picture();
        keep(std::string("-") + b.name + "-over");
        EXPECT_EQ(clip->currentFrame(), b.over) << "under the pointer";
        backend.step(3);
        EXPECT_EQ(clip->currentFrame(), b.over) << "stays over while the pointer stays";

        backend.pointerDownOn(*button);
        backend.step(1);
        const Picture down = picture();
        keep(std::string("-") + b.name + "-down");
        EXPECT_EQ(clip->currentFrame(), b.down) << "pressed";
        // A button under a part that moves by design (the map's marker over the furthest level) is
        // judged by its frames alone.
        const bool seen = differ(rest, later, {}, own).pixels == 0;
        if (b.answers && seen) {
            EXPECT_GT(differ(rest, over, {}, own).pixels, 0) << "the over look is not the up look";
            EXPECT_GT(differ(over, down, {}, own).pixels, 0) << "the down look is not the over look";
        } else if (seen) {
            EXPECT_EQ(differ(rest, over, {}, own).pixels, 0);
            EXPECT_EQ(differ(rest, down, {}, own).pixels, 0);
        }
        const auto others = differ(rest, over, outside);
        EXPECT_EQ(others.pixels, 0) << "rolling over one button changed the screen elsewhere: "
                                    << describe(others);

        // Leaving while pressed gives the press up: no click, and the button is back at rest.
        awayWithThePointer();
        backend.step(1);
        backend.pointerUp(kAway.x, kAway.y);
        backend.step(1);
        if (top() != onTop) continue;  // the press itself led on (the banner's menu button pauses)
        EXPECT_EQ(clip->currentFrame(), restFrame) << "back at rest";
        const auto back = differ(rest, picture(), moving);
        EXPECT_EQ(back.pixels, 0) << "not the rest picture again: " << describe(back);
    }
}

const std::vector<ButtonCase> kToggles = {{"btn_music"}, {"btn_sound"}};

std::vector<ButtonCase> with(std::vector<ButtonCase> buttons, const std::vector<ButtonCase>& more) {
    buttons.insert(buttons.end(), more.begin(), more.end());
    return buttons;
}

// The level's playfield below its 36-unit banner: the chain rolls along its rail.
const Moving kPlayfield{"the playfield: the chain rolling along its rail", {0, 36, 700, 510}};

const ScreenCase kScreens[] = {
    {"MainMenu",
     [](ScreensInMotion& w) { w.toMainMenu(); },
     {},
     with({{"btn_play"}, {"btn_howtoplay"}, {"btn_moregames"}}, kToggles)},
    {"HowToPlay",
     [](ScreensInMotion& w) {
         w.toMainMenu();
         w.press("btn_howtoplay");
         w.reachTop<game::UIHowToPlay>();
     },
     {},
     {{"btn_mainmenu"}}},
    {"LevelMap",
     [](ScreensInMotion& w) { w.toMap(); },
     {{"the arrow and the marker bobbing over the furthest level", {80, 56, 160, 172}}},
     {{"btn_mainmenu"}, {"T1_1"}, {"T1_2", 4, 4, false}}},
    // The banner's menu button pauses on its press, so it comes last.
    {"Level", [](ScreensInMotion& w) { w.toLevel(); }, {kPlayfield}, {{"btn_mainmenu"}}},
    {"Pause",
     [](ScreensInMotion& w) {
         w.toLevel();
         w.backend.key(rt::Key::P);
         w.reachTop<game::PauseMenu>();
     },
     {},
     with({{"btn_continue"}, {"btn_newgame"}, {"btn_howtoplay"}}, kToggles)},
    {"LifeLost",
     [](ScreensInMotion& w) {
         w.toLevelAnd(game::Config::KeyDown_F11);
         w.reachTop<game::YouLostMenu>();
     },
     {},
     {}},
    {"LifeOver",
     [](ScreensInMotion& w) {
         w.toLevelAnd(game::Config::KeyDown_F10);
         w.reachTop<game::LifeOverMenu>();
     },
     {},
     {{"btn_playagain"}, {"btn_mainmenu"}, {"btn_moregames"}}},
    {"LevelWon",
     [](ScreensInMotion& w) {
         w.toLevelAnd(game::Config::KeyDown_F5);
         w.reachTop<game::LevelWinMenu>();
     },
     {},
     {{"btn_ok"}}},
    {"GameComplete",
     [](ScreensInMotion& w) {
         w.toLevelAnd(game::Config::KeyDown_F6);
         w.reachTop<game::OverMenu>();
     },
     {},
     {{"btn_mainmenu"}, {"btn_moregames"}}},
    {"RailEditor",
     [](ScreensInMotion& w) {
         w.toLevelAnd(game::Config::KeyDown_F1);
         w.reachTop<game::EditRail>();
     },
     {},
     {{"addcurve"}, {"deletecurve"}, {"save"}}},
};

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreensInMotion, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
