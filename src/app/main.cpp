#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "app/Boot.hpp"
#include "assets/sounds/Sounds.hpp"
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

}  // namespace

int main() {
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
