#include "runtime/base/Random.hpp"

#include <random>

namespace rt {
namespace {

std::mt19937_64& engine(RandomStream stream) {
    static std::mt19937_64 gameplay{0x5eed'0001ULL};
    static std::mt19937_64 cosmetic{0x5eed'0002ULL};
    return stream == RandomStream::Gameplay ? gameplay : cosmetic;
}

}  // namespace

double random(RandomStream stream) {
    // 53 random bits give every double in [0, 1) on the grid of 2^-53.
    return static_cast<double>(engine(stream)() >> 11) * 0x1.0p-53;
}

void seedRandom(std::uint64_t seed, RandomStream stream) {
    engine(stream).seed(seed);
}

}  // namespace rt
