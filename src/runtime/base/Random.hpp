#pragma once

#include <cstdint>

namespace rt {

/// The two random streams: gameplay draws (colours, props) and cosmetic draws (sparkles, art jitter).
/// Keeping them apart means a change of art never changes a game, and tests can seed play alone.
enum class RandomStream { Gameplay, Cosmetic };

/// A number in [0, 1) from the given stream.
[[nodiscard]] double random(RandomStream stream = RandomStream::Gameplay);

/// Restarts a stream from a seed; both streams start from fixed seeds in every run unless seeded.
void seedRandom(std::uint64_t seed, RandomStream stream = RandomStream::Gameplay);

}  // namespace rt
