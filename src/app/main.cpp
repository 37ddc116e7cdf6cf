#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "app/Boot.hpp"
#include "assets/sounds/Sounds.hpp"
#include "game/main/StartLevel.hpp"
#include "runtime/backend/SdlBackend.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/base/TextForm.hpp"
#include "runtime/events/Event.hpp"
#include "runtime/time/Runtime.hpp"

namespace {

/// With VF_LOG_INPUT=1 every click that reaches the stage is logged as "stage click at X,Y" (stage
/// units), and focus changes as "stage activate" and "stage deactivate": the end-to-end test checks the
/// window's input with them.
struct InputLog {
    rt::Listener click{[](rt::Event& e) {
        const auto& m = rt::eventAs<rt::MouseEvent>(e);
        rt::logRaw("stage click at " + rt::textOf(m.stageX) + "," + rt::textOf(m.stageY));
    }};
    rt::Listener focus{[](rt::Event& e) { rt::logRaw("stage " + e.type()); }};

    explicit InputLog(rt::Stage& stage) {
        const char* wanted = std::getenv("VF_LOG_INPUT");
        if (wanted == nullptr || std::strcmp(wanted, "1") != 0) return;
        stage.addEventListener(rt::MouseEvent::CLICK, click);
        stage.addEventListener(rt::Event::ACTIVATE, focus);
        stage.addEventListener(rt::Event::DEACTIVATE, focus);
    }
};

/// Reads the command line: none, or `--level GATE-LEVEL` to start that level straight away (a
/// development entry point until the menus lead there). False, after a usage line and the levels there
/// are, for anything else, a level the game does not have included.
bool readArguments(int argc, char** argv) {
    if (argc == 1) return true;
    const auto levels = game::StartLevel::available();
    if (argc == 3 && std::strcmp(argv[1], "--level") == 0) {
        const auto asked = game::StartLevel::parse(argv[2]);
        if (asked && std::find(levels.begin(), levels.end(), *asked) != levels.end()) {
            game::StartLevel::requested() = asked;
            return true;
        }
    }
    std::fprintf(stderr, "usage: vellumbra-fizz [--level GATE-LEVEL]   (for example --level 1-3)\nlevels:");
    for (const auto& level : levels) std::fprintf(stderr, " %d-%d", level.gate, level.level);
    std::fprintf(stderr, "\n");
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (!readArguments(argc, argv)) return 2;
    try {
        // The sounds are made on a worker from the start, so the first music is ready by the time the
        // game asks for it.
        assets::prepareSoundsInBackground();
        rt::Runtime runtime(rt::Runtime::Clock::Real);
        rt::SdlBackend window(runtime);
        InputLog inputLog(runtime.stage());
        auto root = app::startRoot(runtime.stage());
        return window.run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vellumbra-fizz: %s\n", e.what());
        return 1;
    }
}
