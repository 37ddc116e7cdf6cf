/*
 * Drives the runtime without a window and checks what comes out: frame events, input, pixels and
 * errors. HeadlessBackend holds injected input until step runs a frame and advances the virtual
 * clock, so a test injects, steps, and then reads what its listeners collected. The methods that
 * take an object first find its centre on the stage and then inject input at that point. Each test
 * makes its own Runtime before the backend that is built on it.
 */
#include "runtime/backend/Headless.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "runtime/base/Errors.hpp"
#include "runtime/display/Shape.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/events/Event.hpp"
#include "runtime/time/Timer.hpp"

namespace rt {
namespace {

TEST(HeadlessTest, StepsFramesOnTheVirtualClock) {
    Runtime runtime;
    HeadlessBackend backend(runtime);
    int frames = 0;
    Listener onFrame([&](Event&) { ++frames; });
    // The shape is never added to the stage, yet it gets ENTER_FRAME, because that event goes to
    // listeners off the stage as well.
    auto s = std::make_shared<Shape>();
    s->addEventListener(Event::ENTER_FRAME, onFrame);
    backend.step(30);
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(runtime.frameCount(), 30u);
    // Thirty frames make 1000 ms, so a frame is a thirtieth of a second of virtual time whatever
    // the machine's speed.
    EXPECT_NEAR(getTimer(), 1000, 1e-6);
}

TEST(HeadlessTest, InjectedClickReachesTheObjectUnderIt) {
    Runtime runtime;
    HeadlessBackend backend(runtime);
    auto button = std::make_shared<Sprite>();
    button->graphics().beginFill(0x00ff00);
    button->graphics().drawRect(0, 0, 50, 50);
    button->setX(100);
    button->setY(100);
    runtime.stage().addChild(button);
    std::vector<Point> clicks;
    Listener onClick([&](Event& e) {
        auto& m = rt::eventAs<MouseEvent>(e);
        clicks.push_back({m.localX, m.localY});
    });
    button->addEventListener(MouseEvent::CLICK, onClick);
    // The button covers 100 to 150 both ways. This click misses it; the next lands at 120 - 100 =
    // 20 and 130 - 100 = 30 in its own coordinates.
    backend.click(10, 10);
    backend.click(120, 130);
    EXPECT_TRUE(clicks.empty()) << "input waits for the next frame";
    backend.step();
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], (Point{20, 30}));
}

TEST(HeadlessTest, EveryKindOfInjectedInputArrivesAtTheNextFrame) {
    Runtime runtime;
    HeadlessBackend backend(runtime);
    std::vector<std::string> seen;
    Listener pointer([&](Event& e) {
        auto& m = rt::eventAs<MouseEvent>(e);
        seen.push_back(e.type() + " " + std::to_string(int(m.stageX)) + "," + std::to_string(int(m.stageY)) +
                       (m.delta ? " " + std::to_string(m.delta) : ""));
    });
    Listener key([&](Event& e) {
        auto& k = rt::eventAs<KeyboardEvent>(e);
        seen.push_back(e.type() + " " + std::to_string(k.keyCode) + " " + std::to_string(k.charCode) +
                       (k.ctrlKey ? " ctrl" : "") + (k.shiftKey ? " shift" : ""));
    });
    Listener plain([&](Event& e) { seen.push_back(e.type()); });
    for (const char* type :
         {MouseEvent::MOUSE_MOVE, MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::MOUSE_WHEEL})
        runtime.stage().addEventListener(type, pointer);
    runtime.stage().addEventListener(KeyboardEvent::KEY_DOWN, key);
    runtime.stage().addEventListener(KeyboardEvent::KEY_UP, key);
    runtime.stage().addEventListener(Event::DEACTIVATE, plain);
    runtime.stage().addEventListener(Event::ACTIVATE, plain);

    backend.pointerMove(5, 6);
    backend.pointerDown(7, 8);
    backend.pointerUp(9, 10);
    backend.wheel(11, 12, -3);
    // The arguments after the key code are ctrl, shift and character, so this gives "80 80 shift".
    // The key call below sends down and up together, with character code 0.
    backend.keyDown(80, false, true, 'P');
    backend.key(68, true);
    backend.deactivate();
    backend.activate();
    EXPECT_TRUE(seen.empty());
    backend.step();
    EXPECT_EQ(seen,
              (std::vector<std::string>{"mouseMove 5,6", "mouseDown 7,8", "mouseUp 9,10",
                                        "mouseWheel 11,12 -3", "keyDown 80 80 shift", "keyDown 68 0 ctrl",
                                        "keyUp 68 0 ctrl", "deactivate", "activate"}));
}

TEST(HeadlessTest, ScreenshotIsThePictureTheRendererDraws) {
    Runtime runtime;
    HeadlessBackend backend(runtime);
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0x123456);
    // The rectangle fills the upper half of the 700 by 510 picture, leaving the rest to show the
    // background.
    s->graphics().drawRect(0, 0, 700, 255);
    runtime.stage().addChild(s);
    // The process id keeps test runs at the same time from sharing a file.
    auto path =
        std::filesystem::temp_directory_path() / ("vf-headless-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(backend.saveScreenshot(path.string()));
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    std::filesystem::remove(path);
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 700);
    EXPECT_EQ(cairo_image_surface_get_height(png), 510);
    // The stride counts bytes, so the row is found on the byte pointer before the cast, and x then
    // counts 32-bit pixels with alpha in the top byte.
    auto pixel = [&](int x, int y) {
        return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(png) +
                                                      y * cairo_image_surface_get_stride(png))[x];
    };
    EXPECT_EQ(pixel(10, 10), 0xff123456u);
    EXPECT_EQ(pixel(10, 300), 0xffffffffu);
    cairo_surface_destroy(png);
    EXPECT_FALSE(backend.saveScreenshot("/nonexistent-dir/x.png"));
}

TEST(HeadlessTest, StepUntilStopsOnTheFrameThePredicateHoldsOrWhenFramesRunOut) {
    Runtime runtime;
    HeadlessBackend backend(runtime);
    // The predicate is tested before a frame runs and again after it, so five frames pass here.
    // Later, 7 frames without success bring the count from 5 to 12, and a limit of 0 runs none.
    EXPECT_TRUE(backend.stepUntil([&] { return runtime.frameCount() >= 5; }, 100));
    EXPECT_EQ(runtime.frameCount(), 5u);
    EXPECT_TRUE(backend.stepUntil([] { return true; }, 100));  // already true: no frame runs
    EXPECT_EQ(runtime.frameCount(), 5u);
    EXPECT_FALSE(backend.stepUntil([] { return false; }, 7));
    EXPECT_EQ(runtime.frameCount(), 12u);
    EXPECT_FALSE(backend.stepUntil([] { return false; }, 0));
    EXPECT_EQ(runtime.frameCount(), 12u);
}

TEST(HeadlessTest, PressingAnObjectUsesTheCentreOfItsBoundsOnTheStage) {
    Runtime runtime;
    HeadlessBackend backend(runtime);
    // A button inside a moved, scaled panel: its centre on the stage is not its own x and y.
    auto panel = std::make_shared<Sprite>();
    panel->setX(200);
    panel->setY(100);
    panel->setScaleX(2);
    auto button = std::make_shared<Sprite>();
    button->graphics().beginFill(0x00ff00);
    button->graphics().drawRect(0, 0, 40, 20);
    button->setX(10);
    button->setY(30);
    panel->addChild(button);
    runtime.stage().addChild(panel);

    const Point centre = HeadlessBackend::centreOf(*button);
    // The panel's scale of 2 applies to x alone: 200 + 2 * 30 = 260, and 100 + 40 = 140, the point
    // named in the events below.
    EXPECT_DOUBLE_EQ(centre.x, 200 + 2 * (10 + 20));
    EXPECT_DOUBLE_EQ(centre.y, 100 + 30 + 10);

    std::vector<std::string> seen;
    for (const char* type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK})
        button->addEventListener(type, listen<MouseEvent>([&seen](MouseEvent& e) {
                                     seen.push_back(e.type() + "@" + std::to_string(int(e.stageX)) + "," +
                                                    std::to_string(int(e.stageY)));
                                 }));
    backend.clickOn(*button);
    backend.step();
    EXPECT_EQ(seen, (std::vector<std::string>{"mouseDown@260,140", "mouseUp@260,140", "click@260,140"}));

    seen.clear();
    // Press and release may fall in different frames. The button counts as held in between, and
    // the release on the same object still makes a click.
    backend.pointerDownOn(*button);
    backend.step();
    EXPECT_TRUE(runtime.buttonDown());
    backend.pointerUpOn(*button);
    backend.step();
    EXPECT_EQ(seen, (std::vector<std::string>{"mouseDown@260,140", "mouseUp@260,140", "click@260,140"}));

    // What cannot be pressed says so instead of pressing whatever lies at (0, 0).
    auto offStage = std::make_shared<Sprite>();
    // It has bounds but no place on the stage.
    offStage->graphics().beginFill(0);
    offStage->graphics().drawRect(0, 0, 5, 5);
    EXPECT_THROW(backend.clickOn(*offStage), Error);
    // This one is on the stage but draws nothing, so there are no bounds to take a centre from.
    auto empty = std::make_shared<Sprite>();
    runtime.stage().addChild(empty);
    EXPECT_THROW(backend.clickOn(*empty), Error);
}

}  // namespace
}  // namespace rt
