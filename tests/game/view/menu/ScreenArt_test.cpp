/*
 * Builds the menu screens from the asset library by linkage name and checks what the game relies
 * on: named controls of the right class, the layout of the level map, values that fit their text
 * boxes, and pixels that really appear. Some tests only inspect the display tree that make()
 * returns. The tests that read pixels add the screen to the runtime's stage, step a headless
 * backend once and then look at the picture. The fixture fills the library before each test and
 * empties it afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "assets/portal/PortalAssets.hpp"
#include "assets/screens/Screens.hpp"
#include "game/utils/ExtButton.hpp"
#include "portal/display/ExtButton.hpp"
#include "portal/display/Logo.hpp"
#include "portal/display/PortalClasses.hpp"
#include "runtime/backend/Headless.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/display/TextField.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/time/Runtime.hpp"
#include "support/PortalWorld.hpp"

namespace {

// GoogleTest builds a new fixture for each test, so the members start fresh, but the asset library
// is a singleton that outlives them and has to be cleared by hand in TearDown.
class ScreenArtTest : public ::testing::Test {
  protected:
    void SetUp() override {
        assets::registerPortalAssets();
        portal::registerPortalClasses();
        game::ExtButton::registerClass();
        game::ExtGatePassButton::registerClass();
        assets::registerScreenAssets();
    }
    void TearDown() override { rt::AssetLibrary::instance().clear(); }
    // Not part of SetUp, since only the tests that draw the map need a selected portal. They call
    // it before they build their first screen.
    void selectPortal() { portalWorld.select("family", "en_us"); }

    // Sprites and clips come from different factory calls, so the library is asked for the kind
    // first. Whatever is not a sprite is created as a clip, and both are returned as their common
    // container type.
    static std::shared_ptr<rt::DisplayObjectContainer> make(const std::string& linkage) {
        auto& library = rt::AssetLibrary::instance();
        if (library.kindOf(linkage) == rt::AssetLibrary::Kind::Sprite) return library.createSprite(linkage);
        return library.createClip(linkage);
    }
    // The raw pointer owns nothing. It stays valid only while the parent or another owner holds
    // the child, so callers keep the screen's shared_ptr in a local for as long as they use it.
    static rt::DisplayObject* child(rt::DisplayObjectContainer& parent, const std::string& name) {
        return parent.getChildByName(name).get();
    }

    // Declared first, so it is constructed before the storage and the portal world and destroyed
    // after them.
    rt::Runtime runtime;
    portal::testing::TemporaryStorage storage;
    portal::testing::PortalWorld portalWorld;
};

TEST_F(ScreenArtTest, EveryScreenHoldsTheControlsItsCodeLooksUpAsTheRightKindOfObject) {
    struct Control {
        const char* screen;
        const char* name;
        // Chooses the check in the switch below: Whole needs a clip whose parts take no mouse
        // events of their own, Toggle and MoreGames need their button class with an exact frame
        // count, and Text needs a text field.
        enum Kind { Whole, Toggle, MoreGames, Text } kind;
    };
    const std::vector<Control> controls = {
        {"MenuMain", "btn_play", Control::Whole},
        {"MenuMain", "btn_howtoplay", Control::Whole},
        {"MenuMain", "btn_music", Control::Toggle},
        {"MenuMain", "btn_sound", Control::Toggle},
        {"MenuMain", "btn_moregames", Control::MoreGames},
        {"UI_GatePass", "btn_mainmenu", Control::Whole},
        {"UI_HowToPlay", "btn_mainmenu", Control::Whole},
        {"UI_PauseMenu", "btn_continue", Control::Whole},
        {"UI_PauseMenu", "btn_newgame", Control::Whole},
        {"UI_PauseMenu", "btn_howtoplay", Control::Whole},
        {"UI_PauseMenu", "btn_music", Control::Toggle},
        {"UI_PauseMenu", "btn_sound", Control::Toggle},
        {"UI_LifeOver", "btn_playagain", Control::Whole},
        {"UI_LifeOver", "btn_mainmenu", Control::Whole},
        {"UI_LifeOver", "btn_moregames", Control::MoreGames},
        {"UI_LifeOver", "txt_score", Control::Text},
        {"UI_LevelWinMenu", "btn_ok", Control::Whole},
        {"UI_OVER", "btn_mainmenu", Control::Whole},
        {"UI_OVER", "btn_moregames", Control::MoreGames},
        {"UI_OVER", "txt_total", Control::Text},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.name);
        // Each row gets a new screen, so no row depends on another. A failed ASSERT leaves the
        // whole test, though, and the rows after it are then not checked.
        auto screen = make(c.screen);
        auto* control = child(*screen, c.name);
        ASSERT_NE(control, nullptr);
        switch (c.kind) {
            case Control::Whole: {
                auto* clip = dynamic_cast<rt::MovieClip*>(control);
                ASSERT_NE(clip, nullptr) << "button sounds need a clip";
                EXPECT_FALSE(clip->mouseChildren());
                break;
            }
            case Control::Toggle: {
                // This is game::ExtButton, while the MoreGames case wants portal::ExtButton. The
                // two are different types with the same short name, so the namespaces must stay.
                auto* toggle = dynamic_cast<game::ExtButton*>(control);
                ASSERT_NE(toggle, nullptr);
                EXPECT_EQ(toggle->totalFrames(), 6);
                break;
            }
            case Control::MoreGames: {
                auto* link = dynamic_cast<portal::ExtButton*>(control);
                ASSERT_NE(link, nullptr);
                EXPECT_EQ(link->totalFrames(), 3);
                break;
            }
            case Control::Text:
                EXPECT_NE(dynamic_cast<rt::TextField*>(control), nullptr);
                break;
        }
    }
}

// The level discs read as one path in the order of play: along a row, then down to the next row at the
// same side, each row walked the other way. Level 1-1 stands at the top left, where the window test
// presses it.
TEST_F(ScreenArtTest, TheMapHoldsOneLockedLevelButtonPerLevelAlongOnePathAndTheMenuItsLogo) {
    auto map = make("UI_GatePass");
    std::vector<std::pair<std::string, rt::Point>> path;
    // Collects the 24 buttons in the order of play, T1_1 to T8_3, so that neighbours in the vector
    // are consecutive levels. Index 3, for example, is T2_1.
    for (int gate = 1; gate <= 8; ++gate) {
        for (int level = 1; level <= 3; ++level) {
            const std::string name = "T" + std::to_string(gate) + "_" + std::to_string(level);
            auto* button = dynamic_cast<game::ExtGatePassButton*>(child(*map, name));
            ASSERT_NE(button, nullptr) << name;
            EXPECT_FALSE(button->enable());
            EXPECT_GE(button->totalFrames(), 4);
            path.emplace_back(name, rt::Point{button->x(), button->y()});
        }
    }
    EXPECT_NEAR(path[0].second.x, 120, 30);
    EXPECT_NEAR(path[0].second.y, 132, 30);
    int rowsDown = 0;
    // Multiplying a step in x by this makes a step in the row's own direction positive. In a row
    // walked leftwards, from x 500 to x 400, the step is -100 * -1 = 100 and passes; a step to the
    // right would give -100 and fail.
    double heading = 1;  // along the first row: left to right
    for (std::size_t i = 1; i < path.size(); ++i) {
        SCOPED_TRACE(path[i - 1].first + " to " + path[i].first);
        const rt::Point a = path[i - 1].second, b = path[i].second;
        EXPECT_GT(b.x, 20);
        EXPECT_LT(b.x, 680);
        EXPECT_LT(b.y, 490);
        // The comparison is exact on purpose: a disc that is off its row by a fraction takes the
        // other branch and fails the check on the step down.
        if (b.y == a.y) {  // on along the row, the row's way
            EXPECT_GE((b.x - a.x) * heading, 70);
            EXPECT_LE((b.x - a.x) * heading, 180);
        } else {  // down to the next row, at the same side
            EXPECT_EQ(b.x, a.x);
            EXPECT_GE(b.y - a.y, 70);
            EXPECT_LE(b.y - a.y, 110);
            heading = -heading;
            ++rowsDown;
        }
        // Compares with every earlier disc, not just the one before, so that discs in neighbouring
        // rows cannot crowd each other either.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GE(std::hypot(b.x - path[j].second.x, b.y - path[j].second.y), 70) << path[j].first;
    }
    // Three steps down make four rows.
    EXPECT_EQ(rowsDown, 3);
    auto menu = make("MenuMain");
    // Looks at the menu's direct children only; a logo nested deeper would not be found.
    bool hasLogo = false;
    for (const auto& c : menu->children())
        hasLogo = hasLogo || dynamic_cast<portal::Logo*>(c.get()) != nullptr;
    EXPECT_TRUE(hasLogo);
}

// The map's title stands centred over the islands and clear of the "Main menu" button beside it.
TEST_F(ScreenArtTest, TheMapTitleIsCentredAndClearOfTheMainMenuButton) {
    selectPortal();
    rt::HeadlessBackend backend(runtime);
    auto map = make("UI_GatePass");
    runtime.stage().addChild(map);
    backend.step(1);
    const auto& picture = backend.render();
    // The title's fill colour, found nowhere else in the strip above the islands.
    int left = 700, right = -1;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 700; ++x) {
            // The mask drops the alpha byte. The colour must match exactly, so blended pixels at
            // the edges of the letters do not count.
            if ((picture.pixel(x, y) & 0xffffffu) != 0xffd54fu) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    ASSERT_GE(right, left) << "no title pixels";
    // 350 is the middle of the 700 columns scanned. A title from 250 to 452 has its centre at 351
    // and passes.
    EXPECT_NEAR((left + right) / 2.0, 350, 4);
    EXPECT_GT(right - left, 150);
    // The bounds are in the map's own coordinates. They can be compared with picture columns
    // because the map was added to the stage without being moved or scaled.
    const auto button = child(*map, "btn_mainmenu")->getBounds(map.get());
    EXPECT_GT(left, button.x + button.width + 8);
}

TEST_F(ScreenArtTest, TheLevelWonScreenHasEveryStatisticFieldInItsStatsContainer) {
    auto screen = make("UI_LevelWinMenu");
    auto* stats = dynamic_cast<rt::DisplayObjectContainer*>(child(*screen, "ui_stats"));
    ASSERT_NE(stats, nullptr);
    for (const char* name : {"txt_chain", "txt_combo", "txt_besttime", "txt_leveltime", "txt_yourbesttime",
                             "txt_time", "txt_gaps", "txt_fruit", "txt_total"}) {
        auto* field = dynamic_cast<rt::TextField*>(child(*stats, name));
        ASSERT_NE(field, nullptr) << name;
        // The longest values fit: a time of "166:40" and a seven-digit total.
        field->setText(std::string(name) == "txt_total" ? "9999999" : "166:40");
        // The width is measured after setText, so it belongs to the long value and not to the text
        // the art came with.
        EXPECT_LE(field->textWidth(), field->boxWidth()) << name;
    }
}

// The ribbon under the level-complete title carries words (white letters on its red band).
TEST_F(ScreenArtTest, TheLevelWonRibbonCarriesWords) {
    rt::HeadlessBackend backend(runtime);
    auto screen = make("UI_LevelWinMenu");
    runtime.stage().addChild(screen);
    backend.step(1);
    const auto& picture = backend.render();
    int letters = 0, band = 0;
    // The window is 15 rows of 121 columns, 1815 pixels in all, and the two limits below are
    // counts out of these.
    for (int y = 80; y < 95; ++y)
        for (int x = 290; x < 411; ++x) {
            const std::uint32_t p = picture.pixel(x, y);
            const unsigned r = p >> 16 & 0xff, g = p >> 8 & 0xff, b = p & 0xff;
            if (r > 0xf0 && g > 0xf0 && b > 0xf0) ++letters;
            // A white letter has a high green value, so no pixel is counted both as letter and as
            // band.
            if (r > 0xc0 && g < 0x90) ++band;
        }
    EXPECT_GT(band, 400) << "the red band is there";
    EXPECT_GT(letters, 40) << "white letters on it";
}

// With VF_SHOT_DIR set, writes a picture of every screen there, to look at beside the art direction.
TEST_F(ScreenArtTest, ScreensRenderWhenAskedForPictures) {
    // Null when the variable is unset. Every screen is still drawn and checked then; only the
    // saving is skipped.
    const char* folder = std::getenv("VF_SHOT_DIR");
    selectPortal();
    rt::HeadlessBackend backend(runtime);
    for (const char* linkage : {"MenuMain", "UI_GatePass", "UI_HowToPlay", "UI_PauseMenu", "UI_YouLost",
                                "UI_LifeOver", "UI_LevelWinMenu", "UI_OVER"}) {
        auto screen = make(linkage);
        if (std::string(linkage) == "UI_GatePass") {
            auto arrow = rt::AssetLibrary::instance().createClip("Arrow");
            auto tip = rt::AssetLibrary::instance().createClip("TipChar");
            auto* button = child(*screen, "T1_2");
            // The tip comes first, so the arrow is added after it and drawn on top. Only the arrow
            // is raised: for a button at y 132 it stands at 110.
            for (auto& marker : {tip, arrow}) {
                marker->setX(button->x());
                marker->setY(button->y() - (marker == arrow ? 22 : 0));
                screen->addChild(marker);
            }
            for (const char* open : {"T1_1", "T1_2"})
                dynamic_cast<game::ExtGatePassButton*>(child(*screen, open))->enable(true);
        }
        // Values as the screens' code writes them.
        auto write = [](rt::DisplayObjectContainer& parent, const char* name, const char* text) {
            if (auto* field = dynamic_cast<rt::TextField*>(parent.getChildByName(name).get()))
                field->setText(text);
        };
        write(*screen, "txt_score", "128450");
        write(*screen, "txt_total", "1284500");
        if (auto* stats = dynamic_cast<rt::DisplayObjectContainer*>(child(*screen, "ui_stats"))) {
            const std::vector<std::pair<const char*, const char*>> values = {
                {"txt_chain", "300"},      {"txt_combo", "1200"},        {"txt_besttime", "0:35"},
                {"txt_leveltime", "0:28"}, {"txt_yourbesttime", "0:28"}, {"txt_time", "2000"},
                {"txt_gaps", "450"},       {"txt_fruit", "500"},         {"txt_total", "12650"}};
            for (const auto& [name, text] : values) write(*stats, name, text);
        }
        runtime.stage().addChild(screen);
        backend.step(1);
        // The top byte is alpha, so this fails when nothing at all was drawn at that point.
        EXPECT_NE(backend.pixel(350, 255) & 0xff000000u, 0u) << linkage << " draws over the middle";
        if (folder) backend.saveScreenshot(std::string(folder) + "/" + linkage + ".png");
        // Without this the next screen would be drawn over this one, and its check of the middle
        // could pass on pixels left from here.
        runtime.stage().removeChild(screen.get());
    }
}

}  // namespace
