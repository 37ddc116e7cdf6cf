#pragma once

#include <functional>

namespace rt {

/// The runtime's own per-frame work (tweens, then sound completions, then storage reports), run by every
/// Runtime at step 5 of its frames, before the other frame hooks, so the order between them never
/// depends on who started first.
///
/// Each service registers its work once. When a Runtime starts or ends, every service is told through
/// its `runtimeChanged` function, so that nothing of one run reaches the next.
enum class PumpStage { Tweens = 0, Sound = 1, Storage = 2 };

struct PumpWork {
    std::function<void()> run;             ///< called at step 5 of every frame
    std::function<void()> runtimeChanged;  ///< called when a Runtime starts or ends
};

void setPumpWork(PumpStage stage, PumpWork work);

/// Nothing to do: every Runtime runs the pump. Kept for the services that still call it when used.
void attachFramePump();

/// Runs every stage once, as a frame does (also for tests without a Runtime).
void runFramePump();

/// Tells every stage that a Runtime started or ended (called by Runtime).
void pumpRuntimeChanged();

}  // namespace rt
