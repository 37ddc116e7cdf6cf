#include "runtime/base/FramePump.hpp"

#include <array>

namespace rt {
namespace {

std::array<PumpWork, 3>& stages() {
    // Never destroyed: the sound stage belongs to a mixer that outlives static objects.
    static auto* all = new std::array<PumpWork, 3>();
    return *all;
}

}  // namespace

void setPumpWork(PumpStage stage, PumpWork work) {
    stages()[static_cast<int>(stage)] = std::move(work);
}

void attachFramePump() {}

void runFramePump() {
    for (auto& stage : stages()) {
        if (stage.run) stage.run();
    }
}

void pumpRuntimeChanged() {
    for (auto& stage : stages()) {
        if (stage.runtimeChanged) stage.runtimeChanged();
    }
}

}  // namespace rt
