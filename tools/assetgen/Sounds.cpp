// The shell's sound effects: short chirps of integer-generated waves, so the bytes are the same on
// every machine.
#include <cstdint>
#include <string>

#include "assetgen/ShellLibrary.h"

namespace assetgen {

namespace {

void put(std::string& b, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(char(std::uint8_t(v >> (8 * i))));
}

} // namespace

// wave 0: triangle, 1: square. The pitch glides from startHz to endHz; a short attack and a
// linear release keep it from clicking.
std::string tone(int startHz, int endHz, int ms, int wave) {
    const std::uint32_t rate = 22050;
    const std::uint32_t frames = std::uint32_t(ms) * rate / 1000;
    std::string b = "RIFF";
    put(b, 36 + frames * 2, 4);
    b += "WAVEfmt ";
    put(b, 16, 4), put(b, 1, 2), put(b, 1, 2), put(b, rate, 4), put(b, rate * 2, 4), put(b, 2, 2), put(b, 16, 2);
    b += "data";
    put(b, frames * 2, 4);
    // Phase in 1/65536 of a cycle per sample.
    std::uint64_t phase = 0;
    const std::uint32_t attack = rate / 200;
    for (std::uint32_t i = 0; i < frames; ++i) {
        const std::int64_t hz = startHz + (std::int64_t(endHz) - startHz) * std::int64_t(i) / std::int64_t(frames);
        phase += std::uint64_t(hz) * 65536u / rate;
        const std::int64_t p = std::int64_t(phase & 0xFFFF); // 0..65535
        std::int64_t v = wave == 1 ? (p < 32768 ? 32767 : -32767)
                                   : (p < 32768 ? -32767 + p * 2 : 32767 - (p - 32768) * 2);
        const std::int64_t env = i < attack ? std::int64_t(i) * 1000 / attack
                                            : std::int64_t(frames - i) * 1000 / std::int64_t(frames - attack);
        v = v * env / 1000 * 45 / 100;
        put(b, std::uint32_t(std::int16_t(v)) & 0xFFFF, 2);
    }
    return b;
}

} // namespace assetgen
