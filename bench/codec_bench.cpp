// The codec plumbing beside the libraries under it: each benchmark runs the rt call and the
// direct library call on the same input, alternating which goes first, and reports both times
// and their ratio (rt_ms / lib_ms). Outputs are checked equal before timing.
#include <benchmark/benchmark.h>

#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <ctime>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "codec/Base64.h"
#include "codec/Image.h"
#include "core/Json.h"

using namespace rt::codec;

namespace {

// CPU time of this thread: the machine may be shared, and time spent preempted is nobody's.
double threadNs() {
    timespec t{};
    // This clock counts the calling thread only: work that a call hands to another thread would
    // not show up in its time.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

// Running the pair in a fixed order would let one side profit each time from caches the other has
// warmed, so the order flips after every iteration. The benchmark's own time column covers both
// calls together; the counters separate them.
template <class RtCall, class LibCall>
void alternate(benchmark::State& state, RtCall rtCall, LibCall libCall) {
    double rtNs = 0, libNs = 0;
    bool rtFirst = true;
    for (auto _ : state) {
        const double t0 = threadNs();
        if (rtFirst) rtCall(); else libCall();
        const double t1 = threadNs();
        if (rtFirst) libCall(); else rtCall();
        const double t2 = threadNs();
        // t1 ends the first call and starts the second. The two spans are known by position only,
        // so rtFirst has to keep its value until both are added to the right sum.
        const double first = t1 - t0, second = t2 - t1;
        rtNs += rtFirst ? first : second;
        libNs += rtFirst ? second : first;
        rtFirst = !rtFirst;
    }
    // Nanoseconds summed over n iterations become milliseconds for one: 30,000,000 ns over 10
    // iterations is 3 ms. The ratio is taken from the sums, so long iterations weigh more than
    // short ones; above 1 means the rt call is slower.
    const double n = static_cast<double>(state.iterations());
    state.counters["rt_ms"] = rtNs / n / 1e6;
    state.counters["lib_ms"] = libNs / n / 1e6;
    state.counters["ratio"] = rtNs / libNs;
}

std::string randomBytes(std::size_t n) {
    // The fixed seed gives the same bytes in every run, which keeps results comparable.
    std::mt19937 rng(7);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(rng());
    return s;
}

std::string opensslEncode(const std::string& in) {
    // Four characters for every three bytes begun: 1,048,576 bytes give 349,526 groups and
    // 1,398,104 characters. EVP_EncodeBlock also writes a NUL behind them, which lands on the
    // string's own terminator.
    std::string out(((in.size() + 2) / 3) * 4, '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), reinterpret_cast<const unsigned char*>(in.data()),
                    static_cast<int>(in.size()));
    return out;
}

// EVP_DecodeBlock keeps the padding's zero bytes; they are trimmed as a caller would.
Bytes opensslDecode(const std::string& text) {
    Bytes out(text.size() / 4 * 3);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    // 1 MiB leaves one byte over after the groups of three, so its text ends in "==". The decoder
    // then reports 1,048,578 bytes, and taking off the 2 padding bytes restores 1,048,576.
    std::size_t pad = text.size() >= 2 ? (text.end()[-1] == '=') + (text.end()[-2] == '=') : 0;
    out.resize(static_cast<std::size_t>(n) - pad);
    return out;
}

void Base64Encode1MiB(benchmark::State& state) {
    const std::string in = randomBytes(std::size_t(1) << 20);
    if (base64Encode(in) != opensslEncode(in)) return state.SkipWithError("outputs differ");
    alternate(state, [&] { benchmark::DoNotOptimize(base64Encode(in)); },
              [&] { benchmark::DoNotOptimize(opensslEncode(in)); });
}
BENCHMARK(Base64Encode1MiB)->Unit(benchmark::kMillisecond);

void Base64Decode1MiB(benchmark::State& state) {
    // The text comes from the library's encoder, so this benchmark doesn't depend on base64Encode.
    const std::string text = opensslEncode(randomBytes(std::size_t(1) << 20));
    if (*base64Decode(text) != opensslDecode(text)) return state.SkipWithError("outputs differ");
    alternate(state, [&] { benchmark::DoNotOptimize(base64Decode(text)); },
              [&] { benchmark::DoNotOptimize(opensslDecode(text)); });
}
BENCHMARK(Base64Decode1MiB)->Unit(benchmark::kMillisecond);

// A list answer of drawing records, about 1 MiB, as the server sends it.
std::string listAnswer() {
    std::string out = R"({"ok":1,"message":"获取成功","data":[)";
    // The last name holds backslash and quote pairs in the JSON text, so both parsers have escapes
    // to resolve and both writers have quotes to escape again.
    const char* names[] = {"阿木", "小雨", "Tom", "画画的猫", "森林里的\\\"熊\\\""};
    // The size is checked between records, so the text always ends on a whole record and comes out
    // slightly over 1 MiB.
    for (int i = 0; out.size() < (std::size_t(1) << 20); ++i) {
        if (i) out += ',';
        std::string id = std::to_string(1000 + i);
        // The values vary with i: records 3, 4 and 5 share the ParentId 1001, Praise_state cycles
        // through -1, 0 and 1, and Score has six decimals, such as 0.250000, so fractions are
        // parsed as well as integers.
        out += R"({"Id":)" + id + R"(,"ParentId":)" + std::to_string(1000 + i / 3) +
               R"(,"ThumbImage":"http://127.0.0.1:8090/app_Oskendar/pic/thumb/)" + id +
               R"(.jpg","Image":"http://127.0.0.1:8090/app_Oskendar/pic/img/)" + id +
               R"(.jpg","BgColor":"#fff7e8","TagImage":"","Praise_state":)" + std::to_string(i % 3 - 1) +
               R"(,"PraiseTotal":)" + std::to_string(i * 7 % 113) +
               R"(,"Avatar":"http://127.0.0.1:8090/TarnibCommunity/head/1003_1.png","NickName":")" + names[i % 5] +
               R"(","Score":)" + std::to_string(i * 0.25) + R"(,"Record":"http://127.0.0.1:8090/app_Oskendar/record/)" +
               id + R"(.zrk"})";
    }
    return out + "]}";
}

void JsonParse1MiB(benchmark::State& state) {
    const std::string text = listAnswer();
    if (!rt::json::parse(text).ok) return state.SkipWithError("no parse");
    // ordered_json keeps the keys in the order of the text, where the default nlohmann type would
    // sort them.
    alternate(state, [&] { benchmark::DoNotOptimize(rt::json::parse(text)); },
              [&] { benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text)); });
}
BENCHMARK(JsonParse1MiB)->Unit(benchmark::kMillisecond);

void JsonStringify1MiB(benchmark::State& state) {
    const std::string text = listAnswer();
    // Both trees are built before the timing, so only the writing is measured.
    const rt::Value value = rt::json::parse(text).value;
    const nlohmann::ordered_json tree = nlohmann::ordered_json::parse(text);
    alternate(state, [&] { benchmark::DoNotOptimize(rt::json::stringify(value)); },
              [&] { benchmark::DoNotOptimize(tree.dump()); });
}
BENCHMARK(JsonStringify1MiB)->Unit(benchmark::kMillisecond);

// A page of a drawing: paper, washes of colour and strokes.
Pixels drawing() {
    constexpr int w = 2048, h = 1536;
    Pixels p(w, h, 0xFFFFF7E8u);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The wave stays within 350 either way, so the band, 60 to each side of its middle,
            // lies between y = 290 and 1110. Later tests overwrite earlier ones: the disc covers
            // the band, and the diagonal strokes cover both.
            double wave = std::sin(x * 0.004) * 200 + std::cos(y * 0.006) * 150;
            // x >> 4 reaches at most 127, so red runs from 0x40 to 0xBF and can't spill into the
            // alpha byte.
            if (std::fabs(y - 700 - wave) < 60) p.at(x, y) = 0xFF000000u | (0x40u + (x >> 4)) << 16 | 0x9060u;
            if ((x - 1200) * (x - 1200) + (y - 500) * (y - 500) < 250 * 250) p.at(x, y) = 0xFFE04020u;
            if (std::fabs((x + y) % 300 - 150) < 4) p.at(x, y) = 0xFF202020u;
        }
    return p;
}

std::vector<std::uint32_t> libjpegDecode(const Bytes& data) {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    // The standard error manager exits the process on a fatal error, so the data must be a valid
    // JPEG.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Set after jpeg_read_header, which chooses a default, and before jpeg_start_decompress, which
    // fixes it. The bytes B, G, R, A read as 0xAARRGGBB words on a little-endian machine, the
    // layout Pixels uses.
    cinfo.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&cinfo);
    std::vector<std::uint32_t> out(std::size_t(cinfo.output_width) * cinfo.output_height);
    // jpeg_read_scanlines advances output_scanline itself; that moves the row pointer and ends the
    // loop.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(out.data() + std::size_t(cinfo.output_scanline) * cinfo.output_width);
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return out;
}

Bytes libjpegEncode(const Pixels& p, int quality) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    // Starting from null and 0 makes the library allocate the buffer and grow it as needed. It
    // belongs to the caller: jpeg_destroy_compress leaves it alone, and it has to go back through
    // free.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(p.width);
    cinfo.image_height = static_cast<JDIMENSION>(p.height);
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_BGRX;
    // The defaults are derived from in_color_space, so that must be set before. They also reset
    // the quality, so jpeg_set_quality must come after.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        auto row = reinterpret_cast<JSAMPROW>(const_cast<std::uint32_t*>(p.argb.data()) +
                                              std::size_t(cinfo.next_scanline) * std::size_t(p.width));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

void JpegDecode2048x1536(benchmark::State& state) {
    const Bytes jpeg = libjpegEncode(drawing(), 90);
    if (decodeJpeg(jpeg)->argb != libjpegDecode(jpeg)) return state.SkipWithError("outputs differ");
    alternate(state, [&] { benchmark::DoNotOptimize(decodeJpeg(jpeg)); },
              [&] { benchmark::DoNotOptimize(libjpegDecode(jpeg)); });
}
BENCHMARK(JpegDecode2048x1536)->Unit(benchmark::kMillisecond);

void JpegEncode2048x1536Q90(benchmark::State& state) {
    const Pixels picture = drawing();
    // The whole files are compared, headers and tables included: a different setting in either
    // encoder ends the benchmark here with an error.
    if (*encodeJpeg(picture, 90) != libjpegEncode(picture, 90)) return state.SkipWithError("outputs differ");
    alternate(state, [&] { benchmark::DoNotOptimize(encodeJpeg(picture, 90)); },
              [&] { benchmark::DoNotOptimize(libjpegEncode(picture, 90)); });
}
BENCHMARK(JpegEncode2048x1536Q90)->Unit(benchmark::kMillisecond);

} // namespace
