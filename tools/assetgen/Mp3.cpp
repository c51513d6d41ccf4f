// The engine's click and chime sounds, synthesised from integers and encoded by LAME as mono
// 44.1 kHz constant-bit-rate MP3 without tags, so every run writes the same bytes.
#include <lame/lame.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "assetgen/EngineAssets.h"

namespace assetgen {

namespace {

constexpr int RATE = 44100;

// sin(2π p / 65536) × 32767 by Bhaskara's approximation, in integers.
std::int64_t wave(std::uint32_t p) {
    const std::int64_t x = p & 0x7FFF; // half a cycle in 0..32767
    const std::int64_t num = 16 * x * (32768 - x);
    const std::int64_t den = 5 * 32768LL * 32768LL - 4 * x * (32768 - x);
    const std::int64_t v = num * 32767 / den;
    return (p & 0x8000) ? -v : v;
}

struct Note {
    int hz;
    int startMs;
    int ms;
    int level; // of 100
};

// Each note decays linearly after a 2 ms attack.
std::vector<short> synth(const std::vector<Note>& notes, int totalMs) {
    std::vector<std::int64_t> mix(std::size_t(totalMs) * RATE / 1000, 0);
    for (const Note& n : notes) {
        const std::size_t from = std::size_t(n.startMs) * RATE / 1000, len = std::size_t(n.ms) * RATE / 1000;
        const std::size_t attack = RATE / 500;
        std::uint64_t phase = 0;
        for (std::size_t i = 0; i < len && from + i < mix.size(); ++i) {
            phase += std::uint64_t(n.hz) * 65536u;
            const std::int64_t env = i < attack ? std::int64_t(i) * 1000 / std::int64_t(attack)
                                                : std::int64_t(len - i) * 1000 / std::int64_t(len - attack);
            mix[from + i] += wave(std::uint32_t(phase / RATE)) * env / 1000 * n.level / 100;
        }
    }
    std::vector<short> out(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) out[i] = short(std::max<std::int64_t>(-32767, std::min<std::int64_t>(32767, mix[i])));
    return out;
}

std::string mp3(const std::vector<short>& pcm) {
    lame_global_flags* gf = lame_init();
    if (!gf) throw std::runtime_error("lame_init failed");
    lame_set_num_channels(gf, 1);
    lame_set_in_samplerate(gf, RATE);
    lame_set_out_samplerate(gf, RATE);
    lame_set_mode(gf, MONO);
    lame_set_VBR(gf, vbr_off);
    lame_set_brate(gf, 64);
    lame_set_quality(gf, 2);
    lame_set_bWriteVbrTag(gf, 0);
    lame_set_write_id3tag_automatic(gf, 0);
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        throw std::runtime_error("lame_init_params failed");
    }
    std::vector<unsigned char> out(pcm.size() * 5 / 4 + 7200 + 7200);
    std::vector<short> samples = pcm;
    int n = lame_encode_buffer(gf, samples.data(), samples.data(), int(samples.size()), out.data(), int(out.size()));
    int total = n < 0 ? 0 : n;
    const int tail = lame_encode_flush(gf, out.data() + total, int(out.size()) - total);
    lame_close(gf);
    if (n < 0 || tail < 0) throw std::runtime_error("lame encoding failed");
    total += tail;
    return std::string(reinterpret_cast<const char*>(out.data()), std::size_t(total));
}

} // namespace

void engineSounds(std::vector<EngineFile>& files) {
    // The encoder adds its delay and whole frames, so a click of 34 ms stays under 100 ms as MP3.
    // A bright tick for the toolbar, a softer one for the bars and the shop, a rising chime.
    files.push_back({"musics/click2.mp3", mp3(synth({{1800, 0, 30, 60}, {3600, 0, 18, 20}}, 32))});
    files.push_back({"musics/click3.mp3", mp3(synth({{1200, 0, 32, 60}, {2400, 0, 20, 15}}, 34))});
    files.push_back({"musics/ok.mp3",
                     mp3(synth({{784, 0, 180, 45}, {1047, 110, 290, 45}, {1568, 110, 200, 12}}, 400))});
}

} // namespace assetgen
