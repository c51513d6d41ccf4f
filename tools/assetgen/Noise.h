#pragma once
// Fixed-seed randomness and noise that wraps, so every run draws the same pictures and
// textures tile without a seam.
#include <cstdint>
#include <string_view>

namespace assetgen {

// SplitMix64: small, fast, and the same sequence on every platform.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    explicit Rng(std::string_view name);
    std::uint64_t next();
    double uniform(); // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    int below(int n) { return int(next() % std::uint64_t(n)); }

private:
    std::uint64_t state_;
};

std::uint64_t hashName(std::string_view name);

// One random number in [0, 1) per integer cell.
double cellRandom(int x, int y, std::uint64_t seed);

// Value noise on a lattice of `cells` cells across `period` pixels; wraps at the period.
double tileNoise(double x, double y, int period, int cells, std::uint64_t seed);
// The same with different cell counts across and down (stretched grain).
double tileNoise2(double x, double y, int period, int cellsX, int cellsY, std::uint64_t seed);
// Sum of octaves (cells doubling, weight halving), in [0, 1).
double tileFbm(double x, double y, int period, int cells, int octaves, std::uint64_t seed);

} // namespace assetgen
