/*
 * Pins down the decisions behind the SDL window as plain functions of their arguments: key and
 * character codes, pointer mapping, whether a window may run, and which renderer and picture size
 * to use. Settings, driver names and the OpenGL renderer's name are passed in as strings, so no
 * test opens a window. Most tests walk a table of cases, and sizes are relative to a stage of 700
 * by 510.
 */
#include "runtime/backend/SdlInput.hpp"

#include <gtest/gtest.h>

#include "runtime/events/Keys.hpp"

namespace rt::sdl {
namespace {

TEST(SdlInputTest, KeysMapToPlatformKeyCodes) {
    struct Case {
        SDL_Keycode key;
        unsigned code;
    };
    // Letters give the code of their capital: SDLK_p is 112 as a character but must become 80,
    // since 112 is the code of F1.
    for (auto c : {Case{SDLK_SPACE, 32}, Case{SDLK_p, 80}, Case{SDLK_d, 68}, Case{SDLK_HOME, 36},
                   Case{SDLK_AC_BACK, 16777238}, Case{SDLK_a, 65}, Case{SDLK_z, 90}, Case{SDLK_0, 48},
                   Case{SDLK_9, 57}, Case{SDLK_RETURN, 13}, Case{SDLK_ESCAPE, 27}, Case{SDLK_LEFT, 37},
                   Case{SDLK_DOWN, 40}, Case{SDLK_F1, 112}, Case{SDLK_KP_5, 101}, Case{SDLK_LSHIFT, 16},
                   Case{SDLK_RCTRL, 17}}) {
        auto code = keyCodeOf(c.key);
        // Stops the test before an empty optional would be dereferenced below.
        ASSERT_TRUE(code.has_value()) << "key " << c.key;
        EXPECT_EQ(*code, c.code) << "key " << c.key;
    }
    // A key without a code yields an empty optional, not a zero that could pass for a key.
    EXPECT_FALSE(keyCodeOf(SDLK_AUDIOMUTE).has_value());
}

TEST(SdlInputTest, TheWindowSendsTheKeysScriptedInputNames) {
    struct Case {
        SDL_Keycode key;
        unsigned named;
    };
    // Function keys are numbered in a row, so F3 is F1 + 2.
    for (auto c :
         {Case{SDLK_SPACE, Key::Space}, Case{SDLK_p, Key::P}, Case{SDLK_HOME, Key::Home},
          Case{SDLK_AC_BACK, Key::Back}, Case{SDLK_ESCAPE, Key::Escape}, Case{SDLK_RETURN, Key::Enter},
          Case{SDLK_UP, Key::Up}, Case{SDLK_d, Key::D}, Case{SDLK_z, Key::Z}, Case{SDLK_7, Key::of('7')},
          Case{SDLK_KP_0, Key::Numpad0}, Case{SDLK_F3, Key::F1 + 2}, Case{SDLK_LCTRL, Key::Control}}) {
        EXPECT_EQ(keyCodeOf(c.key), c.named) << "key " << c.key;
    }
    // Scripted input may name a letter in lower case and still get the code the window sends.
    EXPECT_EQ(Key::of('p'), Key::P);
}

TEST(SdlInputTest, TheWindowRefusesToRunUnseenUnlessAHeadlessDriverWasAskedFor) {
    struct Case {
        const char* requested;
        const char* display;
        const char* wayland;
        const char* chosen;
        bool refused;
    };
    // An empty string counts as unset. Without a request, a display of either kind is needed, and
    // a chosen driver of "offscreen" or "dummy" is refused even when a display exists. Asking for
    // "offscreen" lifts both conditions.
    for (auto c :
         {Case{nullptr, nullptr, nullptr, nullptr, true}, Case{"", "", "", nullptr, true},
          Case{nullptr, ":0", nullptr, nullptr, false}, Case{nullptr, nullptr, "wayland-0", nullptr, false},
          Case{nullptr, ":0", nullptr, "x11", false}, Case{nullptr, ":0", nullptr, "offscreen", true},
          Case{nullptr, nullptr, "wayland-0", "dummy", true},
          Case{"offscreen", nullptr, nullptr, nullptr, false},
          Case{"offscreen", nullptr, nullptr, "offscreen", false},
          Case{"x11", ":0", nullptr, "x11", false}}) {
        auto problem = windowProblem(c.requested, c.display, c.wayland, c.chosen);
        EXPECT_EQ(problem.has_value(), c.refused)
            << (c.requested ? c.requested : "-") << " " << (c.display ? c.display : "-") << " "
            << (c.wayland ? c.wayland : "-") << " " << (c.chosen ? c.chosen : "-");
        // A refusal has to tell the user which setting permits a run without a window.
        if (problem) {
            EXPECT_NE(problem->find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << *problem;
        }
    }
}

TEST(SdlInputTest, CharCodesFollowShift) {
    EXPECT_EQ(charCodeOf(SDLK_p, false), unsigned('p'));
    EXPECT_EQ(charCodeOf(SDLK_p, true), unsigned('P'));
    EXPECT_EQ(charCodeOf(SDLK_SPACE, false), 32u);
    EXPECT_EQ(charCodeOf(SDLK_3, false), unsigned('3'));
    // Home has a key code but types no character, which is reported as 0.
    EXPECT_EQ(charCodeOf(SDLK_HOME, false), 0u);
}

TEST(SdlInputTest, WindowPointsMapBackToTheStretchedStage) {
    struct Case {
        double x, y;
        int w, h;
        Point stage;
    };
    // Each axis is scaled by itself: in a 350 by 1020 window, (100, 100) becomes 100 * 700 / 350 =
    // 200 and 100 * 510 / 1020 = 50.
    for (auto c : {Case{350, 255, 700, 510, {350, 255}}, Case{700, 255, 1400, 510, {350, 255}},
                   Case{100, 100, 350, 1020, {200, 50}}, Case{0, 0, 123, 45, {0, 0}},
                   Case{1400, 1020, 1400, 1020, {700, 510}}}) {
        Point p = windowToStage(c.x, c.y, c.w, c.h);
        EXPECT_DOUBLE_EQ(p.x, c.stage.x) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(p.y, c.stage.y) << c.w << "x" << c.h;
    }
}

TEST(SdlInputTest, TheSoftwareRendererIsChosenOverOpenGlRunOnTheProcessor) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    // The names are found anywhere in the string and in either case, as the two swrast entries
    // show. An empty or null name counts as hardware.
    for (const Case c :
         {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
          Case{"Mesa DRI swrast", true}, Case{"Software Rasterizer (SWRAST)", true},
          Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
          Case{"NVIDIA GeForce GTX 1060/PCIe/SSE2", false}, Case{"", false}, Case{nullptr, false}})
        EXPECT_EQ(softwareRasteriser(c.glRenderer), c.software) << (c.glRenderer ? c.glRenderer : "null");
    EXPECT_EQ(rendererAskedFor("software"), RendererKind::Software);
    EXPECT_EQ(rendererAskedFor("Accelerated"), RendererKind::Accelerated);
    // An unknown word gives the same answer as no request, so the choice is left to the other
    // checks.
    EXPECT_EQ(rendererAskedFor("opengl"), std::nullopt);
    EXPECT_EQ(rendererAskedFor(""), std::nullopt);
    EXPECT_EQ(rendererAskedFor(nullptr), std::nullopt);
}

TEST(SdlInputTest, TheRendererIsAskedForOrChosenByTheDeviceAndTheOpenGlRenderer) {
    struct Case {
        const char* asked;
        const char* sdlDriver;
        bool gpu;
        const char* gl;  // null: must not be asked
        RendererKind kind;
    };
    // The order of precedence is the request, then a driver named to SDL, then whether there is a
    // GPU, and last the OpenGL name. An empty request or driver name is passed over.
    const Case cases[] = {
        {"software", nullptr, true, nullptr, RendererKind::Software},
        {"accelerated", nullptr, false, nullptr, RendererKind::Accelerated},
        {nullptr, "opengl", true, nullptr, RendererKind::Accelerated},
        {nullptr, nullptr, false, nullptr, RendererKind::Software},
        {nullptr, "", true, "llvmpipe (LLVM 15.0.6, 256 bits)", RendererKind::Software},
        {"", nullptr, true, "AMD Radeon RX 580", RendererKind::Accelerated},
        {nullptr, nullptr, true, "", RendererKind::Accelerated},
    };
    for (const Case& c : cases) {
        bool asked = false;
        // The name comes through a callback, so the test can see whether it was needed at all.
        auto kind = chooseRenderer(c.asked, c.sdlDriver, c.gpu, [&] {
            asked = true;
            return std::string(c.gl ? c.gl : "");
        });
        EXPECT_EQ(kind, c.kind) << (c.asked ? c.asked : "-") << " " << (c.gl ? c.gl : "-");
        EXPECT_EQ(asked, c.gl != nullptr) << "the OpenGL driver is loaded only when it decides";
    }
}

TEST(SdlInputTest, ThePictureIsDrawnAtTheWindowsSizeFromOnceToTwiceTheStage) {
    struct Case {
        int w, h;
        std::pair<int, int> picture;
    };
    // Width and height are limited separately, to 700..1400 and 510..1020. A 2000 by 400 window
    // thus gets 1400 by 510, which does not keep the window's proportions.
    for (const Case& c :
         {Case{700, 510, {700, 510}}, Case{1400, 1020, {1400, 1020}}, Case{1000, 600, {1000, 600}},
          Case{350, 255, {700, 510}}, Case{3000, 2000, {1400, 1020}}, Case{2000, 400, {1400, 510}}})
        EXPECT_EQ(pictureSize(c.w, c.h), c.picture) << c.w << "x" << c.h;
}

}  // namespace
}  // namespace rt::sdl
