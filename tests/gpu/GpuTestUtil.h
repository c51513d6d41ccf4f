#pragma once
// Small helpers shared by the GPU-layer tests.
#include <cstdint>
#include <string>

#include "gpu/RenderTexture.h"
#include "gpu/Texture.h"

namespace gputest {

struct Channels {
    int a, r, g, b;
};

inline Channels channels(uint32_t p) {
    return {int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
}

inline std::string hex(uint32_t p) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", p);
    return buf;
}

// Largest per-channel difference of two premultiplied pixels.
inline int maxDiff(uint32_t x, uint32_t y) {
    Channels a = channels(x), b = channels(y);
    int d = std::abs(a.a - b.a);
    d = std::max(d, std::abs(a.r - b.r));
    d = std::max(d, std::abs(a.g - b.g));
    return std::max(d, std::abs(a.b - b.b));
}

// Restores the default texture budget after a test that changes it.
struct BudgetGuard {
    std::size_t saved = rt::gpu::TextureMemory::budget();
    ~BudgetGuard() { rt::gpu::TextureMemory::setBudget(saved); }
};

} // namespace gputest
