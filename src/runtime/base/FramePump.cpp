#include "runtime/base/FramePump.hpp"

#include <array>
#include <memory>

#include "runtime/time/Runtime.hpp"

namespace rt {
namespace {

struct PumpState {
    std::array<PumpWork, 3> stages;
    // The hook owns a token; when the Runtime drops its hooks (it was destroyed), the token dies with them
    // and the weak reference tells us so. An address comparison would not: a new Runtime may reuse it.
    std::weak_ptr<int> attached;
};

PumpState& state() {
    static PumpState s;
    return s;
}

}  // namespace

void setPumpWork(PumpStage stage, PumpWork work) {
    state().stages[static_cast<int>(stage)] = std::move(work);
}

void runFramePump() {
    for (auto& stage : state().stages) {
        if (stage.run) stage.run();
    }
}

void attachFramePump() {
    auto& s = state();
    if (!s.attached.expired() || !Runtime::exists()) return;
    auto token = std::make_shared<int>(0);
    s.attached = token;
    Runtime::current().addFrameHook([token] { runFramePump(); });
    for (auto& stage : s.stages) {
        if (stage.runtimeChanged) stage.runtimeChanged();
    }
}

}  // namespace rt
