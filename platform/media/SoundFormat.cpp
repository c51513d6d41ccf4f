/*
 * Works out the format, sample rate, channel count and length of a sound from its headers, without
 * decoding audio. probeSound picks a parser by the first bytes; the parser walks the chunks,
 * frames or pages, checks offsets against the bytes present, and returns a SoundInfo or an error
 * text. Length in ms is a count of samples, blocks or bytes divided by a rate, so a zero rate is
 * refused before the division. The parsers share the byte readers at the top and keep no state
 * between calls.
 */
#include "media/SoundFormat.h"

#include <cstring>

namespace rt::media {

namespace {

// These readers build the value byte by byte, so host byte order and alignment do not matter. They
// check no bounds: the caller must know that the bytes are there.
std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t le32(const std::uint8_t* p) {
    // Widened before the shift, because a top byte of 0x80 or more moved up 24 bits does not fit a
    // signed int.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint64_t le64(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(le32(p)) | (static_cast<std::uint64_t>(le32(p + 4)) << 32);
}
std::uint32_t be32(const std::uint8_t* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}
// False when the tag would run past the end, so callers may ask about offsets beyond the data, as
// the Xing and VBRI lookups do.
bool tagAt(codec::ByteView b, std::size_t at, const char* tag) {
    std::size_t n = std::strlen(tag);
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

// ---- WAV --------------------------------------------------------------------------------------

codec::Result<SoundInfo> probeWav(codec::ByteView b) {
    bool haveFmt = false;
    std::uint16_t format = 0, channels = 0, blockAlign = 0;
    std::uint32_t rate = 0, byteRate = 0, factSamples = 0;
    bool haveFact = false;
    // Skips RIFF, the size field and WAVE, 12 bytes that probeSound has already checked for.
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        std::uint32_t size = le32(b.data() + at + 4);
        std::size_t body = at + 8;
        std::size_t avail = b.size() - body;
        if (tagAt(b, at, "fmt ")) {
            if (size < 16 || avail < 16) return codec::fail("wav: the format chunk is too short");
            const std::uint8_t* p = b.data() + body;
            format = le16(p);
            channels = le16(p + 2);
            rate = le32(p + 4);
            byteRate = le32(p + 8);
            blockAlign = le16(p + 12);
            haveFmt = true;
        } else if (tagAt(b, at, "fact") && size >= 4 && avail >= 4) {
            factSamples = le32(b.data() + body);
            haveFact = true;
        } else if (tagAt(b, at, "data")) {
            if (!haveFmt) return codec::fail("wav: the data chunk comes before the format chunk");
            if (channels == 0 || channels > 32 || rate == 0 || rate > 768000)
                return codec::fail("wav: bad channel count or sample rate");
            // A truncated (or streamed, size 0xFFFFFFFF) file plays what is there.
            std::uint64_t data = std::min<std::uint64_t>(size, avail);
            SoundInfo info{SoundFormat::Wav, 0, static_cast<int>(rate), channels};
            bool pcm = format == 1 || format == 3 || format == 0xFFFE;
            if (pcm && blockAlign > 0) {
                // Integer division drops a partial block at the end: 176400 bytes in blocks of 4
                // at 44100 Hz are 44100 blocks, or 1000 ms.
                info.lengthMs = static_cast<double>(data / blockAlign) * 1000.0 / rate;
            } else if (haveFact) {
                // In other formats a block may hold many samples, so the sample count from the
                // fact chunk is preferred and the byte rate is the fallback. A fact chunk counts
                // only when it precedes data, since the walk ends here.
                info.lengthMs = static_cast<double>(factSamples) * 1000.0 / rate;
            } else if (byteRate > 0) {
                info.lengthMs = static_cast<double>(data) * 1000.0 / byteRate;
            } else {
                return codec::fail("wav: no byte rate");
            }
            return info;
        }
        // Chunks are padded to an even length, so a size of 5 advances by 6. The 64-bit sum keeps
        // a huge size from wrapping round and sending the walk backwards.
        std::uint64_t next = static_cast<std::uint64_t>(body) + size + (size & 1);
        if (next > b.size()) break;
        at = static_cast<std::size_t>(next);
    }
    return codec::fail("wav: no data chunk");
}

// ---- MP3 --------------------------------------------------------------------------------------

struct Mp3Frame {
    int version; // 0: MPEG 2.5, 2: MPEG 2, 3: MPEG 1
    int layer;   // 1..3
    int rate;
    int channels;
    int samples; // per frame
    std::size_t length; // bytes, header included
};

// Needs four readable bytes at p. Use f only after a true result, which also promises a length of
// at least 4, so a caller that steps by it moves forward.
bool parseMp3Header(const std::uint8_t* p, Mp3Frame& f) {
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
    int version = (p[1] >> 3) & 3;
    int layerBits = (p[1] >> 1) & 3;
    int bitrateIndex = (p[2] >> 4) & 15;
    int rateIndex = (p[2] >> 2) & 3;
    int padding = (p[2] >> 1) & 1;
    int mode = (p[3] >> 6) & 3;
    // Refuses the reserved codes and the bitrate indexes whose table entry is 0. This also keeps
    // the zero row of rates from becoming a divisor below.
    if (version == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return false;
    static const int rates[4][3] = {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
    static const int kbps[2][3][16] = {
        // MPEG 1: layers I, II, III
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}},
        // MPEG 2 and 2.5
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}}};
    f.version = version;
    f.layer = 4 - layerBits;
    f.rate = rates[version][rateIndex];
    f.channels = mode == 3 ? 1 : 2;
    bool mpeg1 = version == 3;
    int bitrate = kbps[mpeg1 ? 0 : 1][f.layer - 1][bitrateIndex] * 1000;
    if (f.layer == 1) {
        f.samples = 384;
        f.length = static_cast<std::size_t>((12 * bitrate / f.rate + padding) * 4);
    } else if (f.layer == 2 || mpeg1) {
        f.samples = 1152;
        // At 128 kbps and 44100 Hz, 144 * 128000 / 44100 gives 417 bytes, or 418 with padding.
        f.length = static_cast<std::size_t>(144 * bitrate / f.rate + padding);
    } else {
        // Layer III of MPEG 2 and 2.5 has half the samples per frame, hence 72 in place of 144.
        f.samples = 576;
        f.length = static_cast<std::size_t>(72 * bitrate / f.rate + padding);
    }
    return f.length >= 4;
}

bool sameStream(const Mp3Frame& a, const Mp3Frame& b) {
    // Bitrate and channel count are not compared, so the frames of a variable-bitrate file still
    // match.
    return a.version == b.version && a.layer == b.layer && a.rate == b.rate;
}

codec::Result<SoundInfo> probeMp3(codec::ByteView b) {
    std::size_t at = 0;
    // ID3v2 tags (there may be several) with synchsafe sizes.
    while (tagAt(b, at, "ID3") && at + 10 <= b.size()) {
        const std::uint8_t* p = b.data() + at;
        if ((p[6] | p[7] | p[8] | p[9]) & 0x80) return codec::fail("mp3: bad ID3 tag size");
        // Each size byte carries 7 bits: 0, 0, 2, 1 means 2 * 128 + 1 = 257. The 10-byte header is
        // not included in that, nor is the 10-byte footer when its flag is set.
        std::size_t size = (static_cast<std::size_t>(p[6]) << 21) | (static_cast<std::size_t>(p[7]) << 14) |
                           (static_cast<std::size_t>(p[8]) << 7) | p[9];
        size += 10 + ((p[5] & 0x10) ? 10 : 0);
        if (size > b.size() - at) return codec::fail("mp3: the ID3 tag runs past the end");
        at += size;
    }
    // The first frame: a valid header followed by another (or the end of the file).
    Mp3Frame first{};
    bool found = false;
    std::size_t limit = std::min(b.size(), at + 65536); // junk before the first frame is bounded
    for (; at + 4 <= limit; ++at) {
        if (!parseMp3Header(b.data() + at, first)) continue;
        std::size_t next = at + first.length;
        Mp3Frame second{};
        // Other data can look like a header by chance, so a matching one must stand exactly where
        // this frame ends.
        if (next + 4 > b.size() || (parseMp3Header(b.data() + next, second) && sameStream(first, second))) {
            found = true;
            break;
        }
    }
    if (!found) return codec::fail("mp3: no MPEG audio frame");
    SoundInfo info{SoundFormat::Mp3, 0, first.rate, first.channels};

    // A Xing/Info or VBRI header gives the frame count at once.
    bool mpeg1 = first.version == 3;
    // Bytes of side information between the frame header and the Xing tag; in an MPEG 1 stereo
    // frame the tag is at 4 + 32 = 36.
    std::size_t side = mpeg1 ? (first.channels == 1 ? 17 : 32) : (first.channels == 1 ? 9 : 17);
    std::size_t xing = at + 4 + side;
    if (first.layer == 3 && (tagAt(b, xing, "Xing") || tagAt(b, xing, "Info")) && xing + 12 <= b.size()) {
        std::uint32_t flags = be32(b.data() + xing + 4);
        // The frame count is optional and this bit says it is present. Without it the code goes on
        // to VBRI and then to counting. With it, 1000 frames of 1152 samples at 44100 Hz last
        // about 26122 ms.
        if (flags & 1) {
            std::uint32_t frames = be32(b.data() + xing + 8);
            info.lengthMs = static_cast<double>(frames) * first.samples * 1000.0 / first.rate;
            return info;
        }
    }
    // Unlike Xing, VBRI has a fixed place whatever the channel mode. Its count ends 18 bytes in,
    // hence the size check.
    std::size_t vbri = at + 4 + 32;
    if (tagAt(b, vbri, "VBRI") && vbri + 18 <= b.size()) {
        std::uint32_t frames = be32(b.data() + vbri + 14);
        info.lengthMs = static_cast<double>(frames) * first.samples * 1000.0 / first.rate;
        return info;
    }

    // Otherwise count the frames; garbage between frames is skipped byte by byte.
    std::uint64_t samples = 0;
    // The position is still that of the first frame, so that frame is counted too.
    while (at + 4 <= b.size()) {
        Mp3Frame f{};
        if (parseMp3Header(b.data() + at, f) && sameStream(first, f)) {
            // A last frame cut short still counts: decoders play what there is of it.
            samples += static_cast<std::uint64_t>(f.samples);
            at += f.length;
        } else if (tagAt(b, at, "TAG")) {
            break; // ID3v1 at the end
        } else {
            ++at;
        }
    }
    info.lengthMs = static_cast<double>(samples) * 1000.0 / first.rate;
    return info;
}

// ---- Ogg --------------------------------------------------------------------------------------

codec::Result<SoundInfo> probeOgg(codec::ByteView b) {
    std::size_t at = 0;
    std::uint32_t serial = 0;
    bool haveStream = false;
    int rate = 0, channels = 0;
    std::uint64_t preSkip = 0;
    std::int64_t lastGranule = -1;
    while (at + 27 <= b.size() && tagAt(b, at, "OggS")) {
        const std::uint8_t* p = b.data() + at;
        if (p[4] != 0) return codec::fail("ogg: unknown page version");
        std::int64_t granule = static_cast<std::int64_t>(le64(p + 6));
        std::uint32_t pageSerial = le32(p + 14);
        std::size_t segments = p[26];
        if (at + 27 + segments > b.size()) break;
        std::size_t payload = 0;
        // The payload size is the sum of the segment table: entries 255, 255 and 10 make 520
        // bytes.
        for (std::size_t i = 0; i < segments; ++i) payload += p[27 + i];
        std::size_t body = at + 27 + segments;
        if (!haveStream) {
            // The first page of the first stream holds the codec's identification header.
            if (body + payload > b.size()) return codec::fail("ogg: truncated first page");
            codec::ByteView id = b.subspan(body, payload);
            // The minimum sizes here and for Opus cover the fixed offsets read below them.
            if (id.size() >= 30 && tagAt(id, 0, "\x01vorbis")) {
                channels = id[11];
                rate = static_cast<int>(le32(id.data() + 12));
            } else if (id.size() >= 19 && tagAt(id, 0, "OpusHead")) {
                channels = id[9];
                preSkip = le16(id.data() + 10);
                rate = 48000; // Opus granules count 48 kHz samples whatever the input rate
            } else {
                return codec::fail("ogg: neither Vorbis nor Opus");
            }
            // A stored rate too big for int turns negative in the cast and is refused here as
            // well.
            if (rate <= 0 || rate > 768000 || channels == 0) return codec::fail("ogg: bad sample rate or channels");
            serial = pageSerial;
            haveStream = true;
        } else if (pageSerial == serial && granule >= 0) {
            // A granule is the stream's sample position at the end of the page, so the last one
            // gives the length. Pages of other streams are stepped over, and so are negative
            // values, as -1 means that no packet ends on the page.
            lastGranule = granule;
        }
        // Tested after the granule is taken, so a page cut short still counts towards the length.
        if (body + payload > b.size()) break; // truncated last page
        at = body + payload;
    }
    if (!haveStream) return codec::fail("ogg: no Ogg page");
    SoundInfo info{SoundFormat::Ogg, 0, rate, channels};
    // With no later granule above zero the probe still succeeds, with a length of 0.
    if (lastGranule > 0) {
        std::uint64_t g = static_cast<std::uint64_t>(lastGranule);
        // Opus granules include the samples dropped at the start: 48312 with a pre-skip of 312
        // leaves 48000, or 1000 ms. The comparison keeps the unsigned subtraction from wrapping.
        info.lengthMs = static_cast<double>(g > preSkip ? g - preSkip : 0) * 1000.0 / rate;
    }
    return info;
}

} // namespace

// An MP3 is recognised only by a leading ID3 tag or frame sync, so the search past junk in
// probeMp3 runs only for data that begins with one of them.
codec::Result<SoundInfo> probeSound(codec::ByteView bytes) {
    if (bytes.size() >= 12 && tagAt(bytes, 0, "RIFF") && tagAt(bytes, 8, "WAVE")) return probeWav(bytes);
    if (tagAt(bytes, 0, "OggS")) return probeOgg(bytes);
    if (tagAt(bytes, 0, "ID3") || (bytes.size() >= 4 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0))
        return probeMp3(bytes);
    return codec::fail("sound: not a WAV, MP3 or Ogg file");
}

const char* formatName(SoundFormat format) {
    switch (format) {
    case SoundFormat::Wav: return "WAV";
    case SoundFormat::Mp3: return "MP3";
    case SoundFormat::Ogg: return "Ogg";
    default: return "unknown";
    }
}

} // namespace rt::media
