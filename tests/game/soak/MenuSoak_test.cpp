#include <gtest/gtest.h>

#include <map>
#include <random>

#include "game/support/MenuWorld.hpp"
#include "game/view/level/LevelInGame.hpp"
#include "runtime/events/Keys.hpp"
#include "tools/autoplay/AutoPlayer.hpp"

namespace {

using namespace game;

/// The whole game as a player meets it, from the main menu through the map and level after level, with
/// the autoplayer at the shooter and random choices, presses and keys on every screen between.
class MenuSoak : public menutest::MenuWorld {
  protected:
    MenuSoak() { useFakeLevel = false; }

    /// What is on top of the container, by the kind of screen.
    [[nodiscard]] std::string topKind() const {
        const auto& children = container->children();
        if (children.empty()) return "none";
        auto* top = children.back().get();
        if (dynamic_cast<MainMenu*>(top)) return "main";
        if (dynamic_cast<GatePassMenu*>(top)) return "map";
        if (dynamic_cast<UIHowToPlay*>(top)) return "howto";
        if (dynamic_cast<LevelInGame*>(top)) return "level";
        if (dynamic_cast<PauseMenu*>(top)) return "pause";
        if (dynamic_cast<YouLostMenu*>(top)) return "lost";
        if (dynamic_cast<LifeOverMenu*>(top)) return "over";
        if (dynamic_cast<LevelWinMenu*>(top)) return "won";
        if (dynamic_cast<OverMenu*>(top)) return "complete";
        return "other";
    }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; }
    /// Clicks a control of the top screen without stepping.
    void press(const std::string& name) {
        if (auto target = control(name); target && target->stage()) backend.clickOn(*target);
    }

    std::mt19937_64 random{20261227};
};

TEST_F(MenuSoak, PlaysThroughMenusAndLevelsWinningAndLosingWithNothingLeftBehind) {
    // Each level gets a player of its own: a steady one who tends to win, or a careless one who loses.
    auto player = std::make_unique<autoplay::AutoPlayer>(backend, 99, autoplay::Skill::steady());
    const autoplay::Skill careless{7.0, 30, 0.6};
    std::uint64_t players = 0;
    std::map<std::string, int> seen;  // screens arrived at
    std::string last;
    int settled = 0;
    constexpr int kFrames = 15000;
    for (int frame = 0; frame < kFrames; ++frame) {
        const std::string top = topKind();
        if (top != last) {
            if (top == "level" && last != "pause" && last != "howto")
                player = std::make_unique<autoplay::AutoPlayer>(
                    backend, ++players, chance(0.5) ? autoplay::Skill::steady() : careless);
            ++seen[top];
            last = top;
            settled = 0;
        }
        ++settled;
        ASSERT_LE(screens<LevelInGame>().size(), 1u) << "frame " << frame << " on " << top;
        ASSERT_LE(screenCount(), 3u) << "frame " << frame << " on " << top;

        if (top == "level") {
            player->act(*screens<LevelInGame>().back());
            if (settled > 60 && chance(1.0 / 900)) backend.key(rt::Key::P);
            if (chance(1.0 / 400))
                backend.pointerDown(std::uniform_real_distribution<double>(0, 700)(random), 480);
        } else if (settled == 8) {
            // A player takes a moment on each screen, then chooses.
            if (top == "main") {
                if (chance(0.15)) press("btn_music");
                press(chance(0.2) ? "btn_howtoplay" : "btn_play");
            } else if (top == "howto") {
                press("btn_mainmenu");
            } else if (top == "map") {
                std::vector<std::shared_ptr<rt::DisplayObject>> open;
                for (int gate = 1; gate <= 8; ++gate)
                    for (int level = 1; level <= 3; ++level)
                        if (auto button = std::dynamic_pointer_cast<ExtGatePassButton>(
                                control("T" + std::to_string(gate) + "_" + std::to_string(level)));
                            button && button->enable())
                            open.push_back(button);
                ASSERT_FALSE(open.empty());
                // Mostly the furthest level, sometimes an earlier one.
                auto pick =
                    chance(0.7)
                        ? open.back()
                        : open[std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(random)];
                backend.clickOn(*pick);
            } else if (top == "pause") {
                const double roll = std::uniform_real_distribution<double>(0, 1)(random);
                press(roll < 0.6 ? "btn_continue" : roll < 0.8 ? "btn_howtoplay" : "btn_newgame");
            } else if (top == "lost") {
                if (chance(0.5)) backend.clickOn(*container->children().back());
            } else if (top == "over") {
                press(chance(0.7) ? "btn_playagain" : "btn_mainmenu");
            } else if (top == "won") {
                if (chance(0.5))
                    backend.key(rt::Key::Space);
                else
                    press("btn_ok");
            } else if (top == "complete") {
                press("btn_mainmenu");
            }
        }
        backend.step(1);
    }
    for (const auto& [kind, count] : seen) std::printf("soak: %s %d\n", kind.c_str(), count);
    EXPECT_GT(seen["level"], 3);
    EXPECT_GT(seen["won"], 0);
    EXPECT_GT(seen["lost"] + seen["over"], 0);
    EXPECT_GT(seen["pause"], 0);
    EXPECT_GT(seen["map"], 0);
}

}  // namespace
