/*
 * Makes repeatable random numbers from names, seeds and cell positions, and builds tiling noise on
 * them. lattice gives each cell corner a fixed value, tileNoise2 blends the four around a point,
 * and tileFbm adds up finer layers. No state is shared between calls, so results do not depend on
 * drawing order.
 */
#include "assetgen/Noise.h"

#include <cmath>

namespace assetgen {

std::uint64_t hashName(std::string_view name) {
    std::uint64_t h = 1469598103934665603ull;
    for (char c : name) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed.
        h ^= std::uint8_t(c);
        h *= 1099511628211ull;
    }
    return h;
}

Rng::Rng(std::string_view name) : state_(hashName(name)) {}

std::uint64_t Rng::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, so the result never rounds up to 1.
double Rng::uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }

namespace {

double lattice(int ix, int iy, std::uint64_t seed) {
    std::uint64_t h = seed ^ (std::uint64_t(std::uint32_t(ix)) * 0x9E3779B97F4A7C15ull) ^
                      (std::uint64_t(std::uint32_t(iy)) * 0xC2B2AE3D27D4EB4Full);
    Rng r(h);
    return r.uniform();
}

} // namespace

double cellRandom(int x, int y, std::uint64_t seed) { return lattice(x, y, seed); }

namespace {

// Flat at 0 and 1, so the slope does not jump from cell to cell.
double smooth(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

} // namespace

double tileNoise2(double x, double y, int period, int cellsX, int cellsY, std::uint64_t seed) {
    const double fx = x * cellsX / period;
    const double fy = y * cellsY / period;
    const double x0f = std::floor(fx), y0f = std::floor(fy);
    const double tx = smooth(fx - x0f), ty = smooth(fy - y0f);
    // C++ keeps the sign in %, so -1 of 8 cells becomes (-1 + 8) % 8 = 7.
    auto wrap = [](int i, int n) { return ((i % n) + n) % n; };
    const int x0 = wrap(int(x0f), cellsX), y0 = wrap(int(y0f), cellsY);
    // The last cell's neighbour is cell 0, which makes opposite edges meet.
    const int x1 = wrap(x0 + 1, cellsX), y1 = wrap(y0 + 1, cellsY);
    const double a = lattice(x0, y0, seed), b = lattice(x1, y0, seed);
    const double c = lattice(x0, y1, seed), d = lattice(x1, y1, seed);
    const double top = a + (b - a) * tx;
    const double bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

double tileNoise(double x, double y, int period, int cells, std::uint64_t seed) {
    return tileNoise2(x, y, period, cells, cells, seed);
}

double tileFbm(double x, double y, int period, int cells, int octaves, std::uint64_t seed) {
    double sum = 0, weight = 1, total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += weight * tileNoise(x, y, period, cells << o, seed + std::uint64_t(o) * 7919);
        total += weight;
        weight *= 0.5;
    }
    // Three octaves weigh 1 + 0.5 + 0.25 = 1.75.
    return sum / total;
}

} // namespace assetgen
