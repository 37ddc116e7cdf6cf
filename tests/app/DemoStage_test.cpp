/*
 * Builds the demo stage on a headless backend, clicks once on the button and once beside it, then
 * checks the log, the label and the drawn colour.
 */
#include "app/demo/DemoStage.hpp"

#include <gtest/gtest.h>

#include "runtime/backend/Headless.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/display/TextField.hpp"

namespace app::demo {
namespace {

TEST(DemoStageTest, ShowsTheStageAndAnswersClicks) {
    rt::Runtime runtime;
    rt::HeadlessBackend backend(runtime);
    auto demo = buildDemoStage(runtime.stage());
    backend.step(3);
    const rt::Image& before = backend.render();
    std::uint32_t buttonColour = before.pixel(300, 206);
    // Pins the colour before the click, so the different one at the end can only come from the
    // click.
    EXPECT_EQ(buttonColour, 0xff40a060u);

    rt::LogCapture log;
    backend.click(300, 206);
    // This click misses the button: both clicks are logged for the stage, yet the label must count
    // one.
    backend.click(20, 480);
    backend.step();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"stage click at 300,206", "stage click at 20,480"}));
    auto button =
        std::dynamic_pointer_cast<rt::DisplayObjectContainer>(runtime.stage().getChildByName("button"));
    ASSERT_TRUE(button);
    auto label = std::dynamic_pointer_cast<rt::TextField>(button->getChildAt(0));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "Clicked 1 time");
    EXPECT_EQ(backend.pixel(300, 206), 0xffc05050u) << "the button shows the click";
}

}  // namespace
}  // namespace app::demo
