#pragma once
// The runtime's random fraction; seedable so tests are repeatable.
#include <cstdint>

namespace rt {

// A uniform fraction in [0, 1).
double random();
void seedRandom(std::uint64_t seed);

} // namespace rt
