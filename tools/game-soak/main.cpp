// Plays the whole program headless, as shipped (its own art, synthesised sounds and level files), from
// its start through the menus and level after level with the autoplayer and random choices between.
// Prints how long the start took to the first picture of the main menu and the resident memory as the
// run goes on. Not a test: run the Release build.
//     game-soak [frames]      (default 18000: ten minutes at 30 frames a second)
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "app/Boot.hpp"
#include "assets/sounds/Sounds.hpp"
#include "game/main/Config.hpp"
#include "game/utils/ExtButton.hpp"
#include "game/view/level/LevelInGame.hpp"
#include "game/view/menu/MainMenu.hpp"
#include "game/view/menu/ResultMenus.hpp"
#include "runtime/backend/Headless.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/events/Keys.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/sound/PcmSound.hpp"
#include "runtime/storage/SharedObject.hpp"
#include "tools/autoplay/AutoPlayer.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds since this process was started by the system (its start time is in clock ticks since boot).
double msSinceExec() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    const double startTicks = std::stod(field);
    std::ifstream uptime("/proc/uptime");
    double up = 0;
    uptime >> up;
    return (up - startTicks / double(sysconf(_SC_CLK_TCK))) * 1000;
}

long residentKb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::strtol(line.c_str() + std::strlen(key), nullptr, 10);
    return -1;
}

std::shared_ptr<rt::DisplayObject> find(const rt::DisplayObjectContainer& parent, const std::string& name) {
    if (auto hit = parent.getChildByName(name)) return hit;
    for (const auto& child : parent.children())
        if (auto* inner = dynamic_cast<rt::DisplayObjectContainer*>(child.get()))
            if (auto hit = find(*inner, name)) return hit;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = Clock::now();
    const int frames = argc > 1 ? std::atoi(argv[1]) : 18000;
    const auto folder = std::filesystem::temp_directory_path() / ("vf-game-soak-" + std::to_string(getpid()));
    rt::SharedObject::setFolder(folder);
    rt::LogCapture quiet;  // the program's log lines are not this tool's output

    assets::prepareSoundsInBackground();  // as the program does first
    rt::Runtime runtime;
    rt::HeadlessBackend backend(runtime);
    auto root = app::startRoot(runtime.stage());
    std::shared_ptr<rt::Sprite> container;
    for (int i = 0; i < 30 && !container; ++i) {
        const auto before = Clock::now();
        backend.step(1);
        if (std::getenv("VF_SOAK_TRACE"))
            std::printf("start frame %d: %.1f ms\n", i + 1,
                        std::chrono::duration<double, std::milli>(Clock::now() - before).count());
        if (auto gameMc = game::Config::GameMc.lock();
            gameMc && !gameMc->children().empty() &&
            dynamic_cast<game::MainMenu*>(gameMc->children().back().get()))
            container = gameMc;
    }
    if (!container) {
        std::fprintf(stderr, "the main menu did not appear\n");
        return 1;
    }
    backend.render();
    backend.setRenderEveryFrame(true);  // as the window draws every frame, with the renderer's caches
    const double sinceMain = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    std::printf("first main-menu frame: %.1f ms after main(), %.1f ms after the process started\n", sinceMain,
                msSinceExec());

    std::mt19937_64 random(20261227);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
    auto press = [&](const std::string& name) {
        auto top = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(container->children().back());
        if (auto target = top ? find(*top, name) : nullptr; target && target->stage())
            backend.clickOn(*target);
    };
    auto player = std::make_unique<autoplay::AutoPlayer>(backend, 1, autoplay::Skill::steady());
    std::uint64_t players = 1;
    std::weak_ptr<rt::DisplayObject> last;
    bool lastWasPause = false;
    int settled = 0, levels = 0;
    for (int frame = 1; frame <= frames; ++frame) {
        auto* top = container->children().empty() ? nullptr : container->children().back().get();
        if (top != last.lock().get()) {
            // A level screen that comes back from the pause or how-to-play screens is the same attempt.
            if (dynamic_cast<game::LevelInGame*>(top) && !lastWasPause) {
                ++levels;
                player = std::make_unique<autoplay::AutoPlayer>(
                    backend, ++players, chance(0.6) ? autoplay::Skill::steady() : autoplay::Skill::casual());
            }
            last = top ? top->shared_from_this() : nullptr;
            lastWasPause = dynamic_cast<game::PauseMenu*>(top) || dynamic_cast<game::UIHowToPlay*>(top);
            settled = 0;
        }
        ++settled;
        if (auto* level = dynamic_cast<game::LevelInGame*>(top)) {
            player->act(*level);
            if (settled > 60 && chance(1.0 / 900)) backend.key(rt::Key::P);
        } else if (settled == 8 && top) {
            if (dynamic_cast<game::MainMenu*>(top)) {
                press(chance(0.2) ? "btn_howtoplay" : "btn_play");
            } else if (dynamic_cast<game::UIHowToPlay*>(top)) {
                press("btn_mainmenu");
            } else if (dynamic_cast<game::GatePassMenu*>(top)) {
                std::shared_ptr<rt::DisplayObject> furthest;
                auto map = std::static_pointer_cast<rt::DisplayObjectContainer>(container->children().back());
                for (int gate = 1; gate <= 8; ++gate)
                    for (int l = 1; l <= 3; ++l)
                        if (auto button = std::dynamic_pointer_cast<game::ExtGatePassButton>(
                                find(*map, "T" + std::to_string(gate) + "_" + std::to_string(l)));
                            button && button->enable())
                            furthest = button;
                if (furthest) backend.clickOn(*furthest);
            } else if (dynamic_cast<game::PauseMenu*>(top)) {
                press(chance(0.75) ? "btn_continue" : chance(0.5) ? "btn_howtoplay" : "btn_newgame");
            } else if (dynamic_cast<game::LifeOverMenu*>(top)) {
                press(chance(0.7) ? "btn_playagain" : "btn_mainmenu");
            } else if (dynamic_cast<game::LevelWinMenu*>(top)) {
                backend.key(rt::Key::Space);
            } else if (dynamic_cast<game::OverMenu*>(top)) {
                press("btn_mainmenu");
            }
        }
        backend.step(1);
        if (frame % 1800 == 0)
            std::printf(
                "after %3d s of play: %d level screens, resident %ld kB (peak %ld kB), %zu screens up\n",
                frame / 30, levels, residentKb("VmRSS:"), residentKb("VmHWM:"), container->children().size());
    }
    // How much of that is sound: every sound the library made, as the samples it keeps.
    std::size_t soundBytes = 0;
    auto& library = rt::AssetLibrary::instance();
    for (const auto& name : library.names())
        if (library.kindOf(name) == rt::AssetLibrary::Kind::Sound) soundBytes += library.sound(name)->bytes();
    std::printf("the library's sounds hold %.1f MB of samples\n", soundBytes / 1e6);
    root.reset();
    std::filesystem::remove_all(folder);
    return 0;
}
