#pragma once

#include <memory>
#include <string>
#include <vector>

namespace rt {
struct PcmSound;
}

namespace assets {

/// The linkage names of the game's 28 sounds.
[[nodiscard]] const std::vector<std::string>& soundNames();

/// Registers the 28 sounds in the asset library. Each is synthesised on a worker thread and kept, so
/// registering costs nothing at start-up; a sound asked for from the library before it is made comes at
/// once as the promise of its samples (`rt::SoundData`), and the worker makes it next.
void registerSounds();

/// Starts making every sound on a worker thread, the start-up music first, those asked for from the
/// library before the rest. Harmless to call more than once; the worker ends with the program.
void prepareSoundsInBackground();

/// The finished sound of that name, made now if it was not made before (waiting for the worker if it is
/// making it). Raises std::out_of_range for a name that is not one of the 28.
[[nodiscard]] std::shared_ptr<const rt::PcmSound> synthesisedSound(const std::string& name);

}  // namespace assets
