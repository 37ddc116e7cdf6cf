#pragma once

#include <functional>

namespace rt {

/// The runtime's own per-frame work (tweens, then sound completions, then storage reports), run as one
/// frame hook of the current Runtime, so the order between them never depends on who started first.
///
/// Each service registers its work once and calls `attachFramePump` whenever it is used; the pump then
/// joins the current Runtime if it has not yet done so. When a new Runtime takes over (tests make one
/// each), every service is told through its reset function before its work runs there.
enum class PumpStage { Tweens = 0, Sound = 1, Storage = 2 };

struct PumpWork {
    std::function<void()> run;             ///< called at step 5 of every frame
    std::function<void()> runtimeChanged;  ///< called when the pump joins another Runtime
};

void setPumpWork(PumpStage stage, PumpWork work);

/// Joins the current Runtime when one exists and the pump is not already part of it.
void attachFramePump();

/// Runs every stage once, as a frame would (tests without a Runtime).
void runFramePump();

}  // namespace rt
