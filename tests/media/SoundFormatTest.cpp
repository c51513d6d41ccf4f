#include <gtest/gtest.h>

#include "media/SoundFormat.h"

namespace {

using Bytes = rt::codec::Bytes;
using rt::media::SoundFormat;

void putLe(Bytes& b, std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void putText(Bytes& b, const char* s, std::size_t n = 0) {
    if (!n) n = std::char_traits<char>::length(s);
    b.insert(b.end(), s, s + n);
}

Bytes wav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint32_t byteRate,
          std::uint16_t align, std::uint32_t dataSize, std::size_t dataPresent) {
    Bytes b;
    putText(b, "RIFF");
    putLe(b, 36 + dataPresent, 4);
    putText(b, "WAVE");
    putText(b, "LIST"); // a chunk before the format, skipped
    putLe(b, 3, 4);
    putText(b, "abc\0", 4); // odd size, padded
    putText(b, "fmt ");
    putLe(b, 16, 4);
    putLe(b, format, 2);
    putLe(b, channels, 2);
    putLe(b, rate, 4);
    putLe(b, byteRate, 4);
    putLe(b, align, 2);
    putLe(b, 16, 2);
    putText(b, "data");
    putLe(b, dataSize, 4);
    b.resize(b.size() + dataPresent, 0);
    return b;
}

// MPEG 1 layer III, 128 kbit/s, 44100 Hz, stereo: 417-byte frames of 1152 samples.
Bytes mp3(int frames, bool id3, bool xing = false) {
    Bytes b;
    if (id3) {
        putText(b, "ID3\x03\x00\x00", 6);
        b.insert(b.end(), {0, 0, 1, 0}); // synchsafe 128
        b.resize(b.size() + 128, 0);
    }
    for (int i = 0; i < frames; ++i) {
        std::size_t at = b.size();
        b.insert(b.end(), {0xFF, 0xFB, 0x90, 0x00});
        b.resize(at + 417, 0);
        if (xing && i == 0) {
            std::size_t x = at + 4 + 32;
            std::copy_n("Xing", 4, b.begin() + static_cast<long>(x));
            b[x + 7] = 1;    // frame count present
            b[x + 10] = 0x03; // 1000 frames
            b[x + 11] = 0xE8;
        }
    }
    return b;
}

void oggPage(Bytes& b, std::uint64_t granule, std::uint32_t serial, const Bytes& payload, std::uint8_t type) {
    putText(b, "OggS");
    b.push_back(0);
    b.push_back(type);
    putLe(b, granule, 8);
    putLe(b, serial, 4);
    putLe(b, 0, 4); // sequence
    putLe(b, 0, 4); // CRC (not checked)
    b.push_back(1);
    b.push_back(static_cast<std::uint8_t>(payload.size()));
    b.insert(b.end(), payload.begin(), payload.end());
}

Bytes vorbis(std::uint32_t rate, std::uint64_t lastGranule) {
    Bytes id;
    putText(id, "\x01vorbis", 7);
    putLe(id, 0, 4);
    id.push_back(2);
    putLe(id, rate, 4);
    id.resize(30, 0);
    Bytes b;
    oggPage(b, 0, 7, id, 2);
    oggPage(b, 1000, 7, Bytes(10, 0), 0);
    oggPage(b, 999999, 8, Bytes(5, 0), 0); // another stream's page
    oggPage(b, lastGranule, 7, Bytes(10, 0), 4);
    return b;
}

Bytes opus(std::uint16_t preSkip, std::uint64_t lastGranule) {
    Bytes id;
    putText(id, "OpusHead");
    id.push_back(1);
    id.push_back(1);
    putLe(id, preSkip, 2);
    putLe(id, 48000, 4);
    id.resize(19, 0);
    Bytes b;
    oggPage(b, 0, 1, id, 2);
    oggPage(b, lastGranule, 1, Bytes(10, 0), 4);
    return b;
}

TEST(SoundFormat, LengthsFromTheHeaders) {
    struct Case {
        const char* what;
        Bytes bytes;
        SoundFormat format;
        double lengthMs;
    } cases[] = {
        {"pcm wav", wav(1, 1, 22050, 44100, 2, 11025 * 2, 11025 * 2), SoundFormat::Wav, 500},
        {"truncated wav plays what is there", wav(1, 2, 8000, 32000, 4, 32000, 16000), SoundFormat::Wav, 500},
        {"adpcm wav by byte rate", wav(2, 1, 22050, 11100, 512, 11100, 11100), SoundFormat::Wav, 1000},
        {"mp3 frames counted", mp3(10, true), SoundFormat::Mp3, 10 * 1152 * 1000.0 / 44100},
        {"mp3 without a tag", mp3(3, false), SoundFormat::Mp3, 3 * 1152 * 1000.0 / 44100},
        {"mp3 xing frame count", mp3(2, true, true), SoundFormat::Mp3, 1000 * 1152 * 1000.0 / 44100},
        {"ogg vorbis", vorbis(44100, 88200), SoundFormat::Ogg, 2000},
        {"ogg opus less its pre-skip", opus(312, 48312), SoundFormat::Ogg, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto info = rt::media::probeSound(c.bytes);
        ASSERT_TRUE(info) << info.error();
        EXPECT_EQ(info->format, c.format);
        EXPECT_NEAR(info->lengthMs, c.lengthMs, 1e-6);
    }
}

TEST(SoundFormat, BadFilesAreErrors) {
    Bytes hugeTag;
    putText(hugeTag, "ID3\x03\x00\x00", 6);
    hugeTag.insert(hugeTag.end(), {0x7F, 0x7F, 0x7F, 0x7F});
    const Bytes withData = wav(1, 1, 22050, 44100, 2, 0, 0);
    const Bytes noData(withData.begin(), withData.end() - 8); // without its data chunk
    Bytes zeroRate = wav(1, 1, 0, 0, 2, 100, 100);
    Bytes oggOther;
    oggPage(oggOther, 0, 1, Bytes(40, 'x'), 2);
    Bytes chunkLoop;
    putText(chunkLoop, "RIFF\0\0\0\0WAVEjunk", 16);
    putLe(chunkLoop, 0xFFFFFFF0u, 4);
    const Bytes cases[] = {
        {},
        Bytes{'R', 'I', 'F', 'F'},
        hugeTag,
        noData,
        zeroRate,
        oggOther,
        chunkLoop,
        Bytes{0xFF, 0xFB, 0x90},
        Bytes(1000, 0xFF),
    };
    int i = 0;
    for (const auto& b : cases) {
        SCOPED_TRACE(i++);
        EXPECT_FALSE(rt::media::probeSound(b));
    }
}

} // namespace
