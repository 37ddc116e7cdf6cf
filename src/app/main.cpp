#include <cstdio>
#include <exception>

#include "app/demo/DemoStage.hpp"
#include "runtime/backend/SdlBackend.hpp"
#include "runtime/time/Runtime.hpp"

int main() {
    try {
        rt::Runtime runtime(rt::Runtime::Clock::Real);
        auto demo = app::demo::buildDemoStage(runtime.stage());
        rt::SdlBackend window(runtime);
        return window.run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vellumbra-fizz: %s\n", e.what());
        return 1;
    }
}
