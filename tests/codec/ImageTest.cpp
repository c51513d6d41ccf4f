#include <gtest/gtest.h>

#include <gif_lib.h>
#include <png.h>
// jpeglib.h needs FILE and size_t first.
#include <cstdio>
#include <jpeglib.h>

#include <cmath>
#include <cstring>
#include <random>

#include "support/AllocProbe.h"
#include "Hex.h"
#include "JpegReference.h"
#include "codec/Image.h"
#include "codec/Zlib.h"

using namespace rt::codec;
using codectest::fromHex;
namespace reference = codectest::reference;

namespace {

Pixels randomPixels(int w, int h, bool opaque, unsigned seed) {
    std::mt19937 rng(seed);
    Pixels p(w, h);
    for (auto& c : p.argb) {
        c = rng();
        if (opaque) c |= 0xFF000000u;
    }
    if (!opaque) {
        p.argb[0] = 0x00123456;  // colour under zero alpha is kept too
        p.argb[1] = 0xFF000000;
        p.argb[2] = 0x80FFFFFF;
    }
    return p;
}

void put32be(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// Rewrites the IHDR size of a PNG and its CRC, so only the size is wrong.
Bytes withPngSize(Bytes png, std::uint32_t w, std::uint32_t h) {
    put32be(png, 16, w);
    put32be(png, 20, h);
    put32be(png, 29, crc32(ByteView(png).subspan(12, 17)));
    return png;
}

// A PNG of any colour type and depth written by libpng itself, from packed rows.
struct PngLayout {
    int width, height, colorType, depth;
    bool interlaced;
    std::vector<Bytes> rows;
    std::vector<png_color> palette;
    std::vector<png_byte> paletteAlpha;
    bool grayKey = false;
    png_color_16 key{};
};

void collect(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

Bytes writePng(PngLayout& s) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, collect, nullptr);
    png_set_IHDR(png, info, s.width, s.height, s.depth, s.colorType,
                 s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!s.palette.empty()) png_set_PLTE(png, info, s.palette.data(), static_cast<int>(s.palette.size()));
    if (!s.paletteAlpha.empty())
        png_set_tRNS(png, info, s.paletteAlpha.data(), static_cast<int>(s.paletteAlpha.size()), nullptr);
    if (s.grayKey) png_set_tRNS(png, info, nullptr, 0, &s.key);
    png_write_info(png, info);
    if (s.depth == 16) png_set_swap(png);  // rows below are little-endian samples
    std::vector<png_bytep> rows;
    for (auto& r : s.rows) rows.push_back(r.data());
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

int writeToBytes(GifFileType* gif, const GifByteType* data, int n) {
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + n);
    return n;
}

struct GifFrame {
    int left, top, width, height;
    bool interlaced;
    int transparent;  // -1: none
    std::vector<std::uint8_t> indices;
};

// A GIF with a four-colour global table (red, green, blue, white) and the given frames.
Bytes writeGif(int screenW, int screenH, const std::vector<GifFrame>& frames) {
    Bytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, writeToBytes, &error);
    EGifSetGifVersion(gif, true);
    GifColorType colors[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    ColorMapObject* map = GifMakeMapObject(4, colors);
    EGifPutScreenDesc(gif, screenW, screenH, 2, 0, map);
    for (const GifFrame& f : frames) {
        if (f.transparent >= 0) {
            GraphicsControlBlock gcb{};
            gcb.TransparentColor = f.transparent;
            GifByteType ext[4];
            EGifGCBToExtension(&gcb, ext);
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
        }
        EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlaced, nullptr);
        auto rows = f.indices;
        if (f.interlaced) {
            static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (int y = start[pass]; y < f.height; y += step[pass])
                    EGifPutLine(gif, rows.data() + y * f.width, f.width);
        } else {
            for (int y = 0; y < f.height; ++y) EGifPutLine(gif, rows.data() + y * f.width, f.width);
        }
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

// A JPEG written by libjpeg with the given layout, samples from a pattern that varies in both
// directions and between components, or the same samples everywhere.
struct JpegLayout {
    int width, height;
    J_COLOR_SPACE input = JCS_RGB;
    int components = 3;
    int hSample = 2, vSample = 2;  // of the first component; 0: libjpeg's default
    bool progressive = false;
    int restartRows = 0;
    J_COLOR_SPACE stored = JCS_UNKNOWN;  // JCS_UNKNOWN: libjpeg's default for the input
    bool adobe = true;
    int quality = 85;
    std::vector<JSAMPLE> uniform = {};  // one pixel's samples, or empty for the pattern
};

Bytes writeJpegLayout(const JpegLayout& layout) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(layout.width);
    cinfo.image_height = static_cast<JDIMENSION>(layout.height);
    cinfo.input_components = layout.components;
    cinfo.in_color_space = layout.input;
    jpeg_set_defaults(&cinfo);
    if (layout.stored != JCS_UNKNOWN) jpeg_set_colorspace(&cinfo, layout.stored);
    if (!layout.adobe) cinfo.write_Adobe_marker = FALSE;
    if (layout.hSample) cinfo.comp_info[0].h_samp_factor = layout.hSample;
    if (layout.vSample) cinfo.comp_info[0].v_samp_factor = layout.vSample;
    cinfo.restart_in_rows = layout.restartRows;
    if (layout.progressive) jpeg_simple_progression(&cinfo);
    jpeg_set_quality(&cinfo, layout.quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(std::size_t(layout.width) * layout.components);
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = static_cast<int>(cinfo.next_scanline);
        for (int x = 0; x < layout.width; ++x)
            for (int c = 0; c < layout.components; ++c)
                row[std::size_t(x) * layout.components + c] =
                    layout.uniform.empty()
                        ? static_cast<JSAMPLE>((x * (3 + c) + y * (5 - c) + ((x / 7 + y / 5) % 2) * 90 + c * 60) & 0xFF)
                        : layout.uniform[std::size_t(c)];
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&cinfo, &p, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// A JPEG of the given colour space written by libjpeg, every pixel the same sample values.
Bytes writeJpegRaw(int w, int h, J_COLOR_SPACE space, int components, std::vector<JSAMPLE> sample) {
    return writeJpegLayout({w, h, space, components, 0, 0, false, 0, JCS_UNKNOWN, true, 95, std::move(sample)});
}

Pixels gradient(int w, int h) {
    Pixels p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.at(x, y) = 0xFF000000u | (std::uint32_t(x * 255 / (w - 1)) << 16) | (std::uint32_t(y * 255 / (h - 1)) << 8) |
                         std::uint32_t((x + y) & 0xFF);
    return p;
}

double meanError(const Pixels& a, const Pixels& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.argb.size(); ++i)
        for (int s = 0; s < 24; s += 8) sum += std::abs(int((a.argb[i] >> s) & 0xFF) - int((b.argb[i] >> s) & 0xFF));
    return sum / (a.argb.size() * 3.0);
}

// A page of a drawing: paper, a wash of colour, a disc and thin dark strokes.
Pixels drawingPage() {
    constexpr int w = 2048, h = 1536;
    Pixels p(w, h, 0xFFFFF7E8u);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double wave = std::sin(x * 0.004) * 200 + std::cos(y * 0.006) * 150;
            if (std::fabs(y - 700 - wave) < 60) p.at(x, y) = 0xFF000000u | (0x40u + (x >> 4)) << 16 | 0x9060u;
            if ((x - 1200) * (x - 1200) + (y - 500) * (y - 500) < 250 * 250) p.at(x, y) = 0xFFE04020u;
            if (std::abs((x + y) % 300 - 150) < 4) p.at(x, y) = 0x80202020u;
        }
    return p;
}

// Every layout libjpeg writes, and the pictures the other tests decode.
std::vector<std::pair<std::string, Bytes>> jpegFixtures() {
    std::vector<std::pair<std::string, Bytes>> out = {
        {"4:2:0 odd size", writeJpegLayout({33, 17})},
        {"4:2:2", writeJpegLayout({64, 48, JCS_RGB, 3, 2, 1})},
        {"4:4:0", writeJpegLayout({40, 30, JCS_RGB, 3, 1, 2})},
        {"4:4:4 at 100", writeJpegLayout({16, 16, JCS_RGB, 3, 1, 1, false, 0, JCS_UNKNOWN, true, 100})},
        {"progressive", writeJpegLayout({100, 75, JCS_RGB, 3, 2, 2, true})},
        {"restart every row", writeJpegLayout({70, 50, JCS_RGB, 3, 2, 2, false, 1})},
        {"one pixel", writeJpegLayout({1, 1})},
        {"one column", writeJpegLayout({1, 200})},
        {"one row", writeJpegLayout({200, 1})},
        {"gray", writeJpegLayout({37, 29, JCS_GRAYSCALE, 1, 1, 1})},
        {"gray progressive", writeJpegLayout({37, 29, JCS_GRAYSCALE, 1, 1, 1, true})},
        {"rgb stored as rgb", writeJpegLayout({30, 20, JCS_RGB, 3, 1, 1, false, 0, JCS_RGB})},
        {"cmyk with the adobe marker", writeJpegLayout({24, 18, JCS_CMYK, 4, 1, 1})},
        {"cmyk without it", writeJpegLayout({24, 18, JCS_CMYK, 4, 1, 1, false, 0, JCS_UNKNOWN, false})},
        {"ycck", writeJpegLayout({24, 18, JCS_CMYK, 4, 2, 2, false, 0, JCS_YCCK})},
        {"flat gray", writeJpegRaw(16, 8, JCS_GRAYSCALE, 1, {0x80})},
        {"flat cmyk", writeJpegRaw(16, 8, JCS_CMYK, 4, {255, 0, 0, 255})},
        {"gradient", *reference::encodeJpeg(gradient(64, 64), 80)},
        {"random", *reference::encodeJpeg(randomPixels(64, 48, true, 5), 20)},
        {"drawing page", *reference::encodeJpeg(drawingPage(), 90)},
    };
    return out;
}

} // namespace

TEST(Jpeg, DecodesInPlaceToThePixelsOfTheRowByRowDecoder) {
    for (const auto& [what, file] : jpegFixtures()) {
        auto now = decodeJpeg(file);
        auto before = reference::decodeJpeg(file, {});
        ASSERT_TRUE(now.ok() && before.ok()) << what << ": " << now.error() << before.error();
        EXPECT_EQ(now->width, before->width) << what;
        EXPECT_EQ(now->height, before->height) << what;
        EXPECT_TRUE(now->argb == before->argb) << what;
    }
}

TEST(Jpeg, DamagedAndCutFilesGiveTheErrorsTheyGaveBefore) {
    // Every byte flipped and every length cut, on a baseline, a progressive and a CMYK file.
    const Bytes files[] = {*reference::encodeJpeg(gradient(12, 10), 75), writeJpegLayout({20, 12, JCS_RGB, 3, 2, 2, true}),
                           writeJpegLayout({8, 8, JCS_CMYK, 4, 1, 1})};
    auto same = [](const Bytes& bytes, const std::string& what) {
        auto now = decodeJpeg(bytes);
        auto before = reference::decodeJpeg(bytes, {});
        ASSERT_EQ(now.ok(), before.ok()) << what << ": " << now.error() << " / " << before.error();
        if (now.ok())
            EXPECT_TRUE(now->argb == before->argb) << what;
        else
            EXPECT_EQ(now.error(), before.error()) << what;
    };
    int truncated = 0;
    for (const Bytes& good : files) {
        for (std::size_t at = 0; at < good.size(); ++at) {
            Bytes damaged = good;
            damaged[at] ^= 0x6D;
            same(damaged, "flipped byte " + std::to_string(at));
            Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(at));
            same(cut, "cut at " + std::to_string(at));
            truncated += decodeJpeg(cut).error() == "jpeg: truncated file";
        }
    }
    EXPECT_GT(truncated, 100);
}

TEST(Jpeg, EncodesFromTheRowsInPlaceTheSameBytes) {
    // Alpha in the pictures must not leak into the colour.
    const Pixels page = drawingPage();
    const std::pair<const Pixels*, int> cases[] = {{&page, 90}, {&page, 40}};
    const Pixels small[] = {randomPixels(64, 48, false, 3), gradient(33, 17), Pixels(1, 1, 0x00FF8040u)};
    for (auto [pixels, quality] : cases) {
        auto now = encodeJpeg(*pixels, quality);
        auto before = reference::encodeJpeg(*pixels, quality);
        ASSERT_TRUE(now.ok() && before.ok());
        EXPECT_TRUE(*now == *before) << quality;
        // So the round trip keeps the error it had.
        EXPECT_EQ(meanError(*pixels, *decodeJpeg(*now)), meanError(*pixels, *reference::decodeJpeg(*before, {})));
        EXPECT_LT(meanError(*pixels, *decodeJpeg(*now)), quality > 50 ? 2.0 : 4.0);
    }
    for (const Pixels& p : small)
        for (int quality : {1, 20, 85, 100}) EXPECT_TRUE(*encodeJpeg(p, quality) == *reference::encodeJpeg(p, quality));
}

TEST(Png, RoundTripIsExactWithAlpha) {
    for (bool opaque : {false, true}) {
        Pixels in = randomPixels(37, 23, opaque, 7);
        auto png = encodePng(in);
        ASSERT_TRUE(png.ok()) << png.error();
        EXPECT_EQ(sniffImageFormat(*png), ImageFormat::Png);
        EXPECT_EQ((*png)[25], opaque ? 2 : 6);  // IHDR colour type: RGB when nothing is transparent
        auto out = decodePng(*png);
        ASSERT_TRUE(out.ok()) << out.error();
        EXPECT_EQ(out->width, 37);
        EXPECT_EQ(out->height, 23);
        EXPECT_EQ(out->argb, in.argb);
    }
}

TEST(Png, DecodesEveryColourTypeToStraightArgb) {
    // Two pixels each; the expected words are the same picture in ARGB.
    struct Case {
        const char* what;
        PngLayout desc;
        std::vector<std::uint32_t> expected;
    };
    std::vector<Case> cases;
    cases.push_back({"palette with alpha",
                     {2, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {{0, 1}}, {{255, 0, 0}, {0, 0, 255}}, {0x40}},
                     {0x40FF0000, 0xFF0000FF}});
    cases.push_back({"2-bit palette",
                     {2, 1, PNG_COLOR_TYPE_PALETTE, 2, false, {{0x10}}, {{1, 2, 3}, {4, 5, 6}}, {}},
                     {0xFF010203, 0xFF040506}});
    cases.push_back({"1-bit gray", {2, 1, PNG_COLOR_TYPE_GRAY, 1, false, {{0x40}}, {}, {}}, {0xFF000000, 0xFFFFFFFF}});
    PngLayout keyed{2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {{0x10, 0x80}}, {}, {}};
    keyed.grayKey = true;
    keyed.key.gray = 0x10;
    cases.push_back({"gray with colour key", keyed, {0x00101010, 0xFF808080}});
    cases.push_back({"16-bit gray alpha",
                     {2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, {{0xFF, 0xFF, 0x00, 0x80, 0x00, 0x00, 0xFF, 0xFF}}, {}, {}},
                     {0x80FFFFFF, 0xFF000000}});
    cases.push_back({"16-bit RGB",
                     {1, 1, PNG_COLOR_TYPE_RGB, 16, false, {{0x00, 0x12, 0x00, 0x34, 0x00, 0x56}}, {}, {}},
                     {0xFF123456}});
    for (auto& c : cases) {
        auto out = decodePng(writePng(c.desc));
        ASSERT_TRUE(out.ok()) << c.what << ": " << out.error();
        EXPECT_EQ(out->argb, c.expected) << c.what;
    }
}

TEST(Png, InterlacedMatchesPlain) {
    Pixels in = randomPixels(13, 11, false, 3);
    PngLayout desc{13, 11, PNG_COLOR_TYPE_RGB_ALPHA, 8, true, {}, {}, {}};
    for (int y = 0; y < 11; ++y) {
        Bytes row;
        for (int x = 0; x < 13; ++x) {
            std::uint32_t c = in.at(x, y);
            row.insert(row.end(), {std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c), std::uint8_t(c >> 24)});
        }
        desc.rows.push_back(row);
    }
    auto out = decodePng(writePng(desc));
    ASSERT_TRUE(out.ok()) << out.error();
    EXPECT_EQ(out->argb, in.argb);
}

TEST(Png, BrokenFilesAreErrors) {
    Bytes good = *encodePng(randomPixels(40, 30, false, 1));
    std::vector<std::pair<std::string, Bytes>> cases = {
        {"empty", {}},
        {"signature only", Bytes(good.begin(), good.begin() + 8)},
        {"header only", Bytes(good.begin(), good.begin() + 33)},
        {"cut in the pixels", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
        {"not a png", Bytes(100, 0x42)},
    };
    Bytes badCrc = good;
    badCrc[30] ^= 1;
    cases.push_back({"IHDR CRC", badCrc});
    Bytes badData = good;
    for (std::size_t i = 45; i < 80; ++i) badData[i] ^= 0xA5;
    cases.push_back({"scrambled pixels", badData});
    for (auto& [what, bytes] : cases) {
        auto r = decodePng(bytes);
        EXPECT_FALSE(r.ok()) << what;
        EXPECT_EQ(r.error().rfind("png: ", 0), 0u) << what << ": " << r.error();
    }
}

TEST(Png, OversizedHeaderIsRefusedBeforeAllocating) {
    Bytes good = *encodePng(randomPixels(4, 4, false, 1));
    vindrel::test::AllocProbe probe;
    for (auto [w, h] : {std::pair{100000u, 100000u}, {16385u, 1u}, {16384u, 16384u}, {0x7FFFFFFFu, 0x7FFFFFFFu}}) {
        auto r = decodePng(withPngSize(good, w, h));
        EXPECT_FALSE(r.ok()) << w << "x" << h;
    }
    ImageLimits small;
    small.maxPixelBytes = 15 * 4;
    EXPECT_FALSE(decodePng(good, small).ok());
    EXPECT_LT(probe.largest(), std::size_t(1) << 20);
}

TEST(Jpeg, LargePictureRoundTripsToTheSameSize) {
    Pixels in = gradient(2048, 1536);
    auto jpeg = encodeJpeg(in, 90);
    ASSERT_TRUE(jpeg.ok()) << jpeg.error();
    EXPECT_EQ(sniffImageFormat(*jpeg), ImageFormat::Jpeg);
    auto out = decodeJpeg(*jpeg);
    ASSERT_TRUE(out.ok()) << out.error();
    EXPECT_EQ(out->width, 2048);
    EXPECT_EQ(out->height, 1536);
    EXPECT_LT(meanError(in, *out), 3.0);
    EXPECT_EQ(out->at(0, 0) >> 24, 0xFFu);
    EXPECT_EQ(out->at(2047, 1535) >> 24, 0xFFu);
}

TEST(Jpeg, QualityTradesSizeForFidelity) {
    Pixels in = randomPixels(64, 48, true, 5);
    auto low = encodeJpeg(in, 20);
    auto high = encodeJpeg(in, 95);
    ASSERT_TRUE(low.ok() && high.ok());
    EXPECT_LT(low->size(), high->size());
    EXPECT_LT(meanError(in, *decodeJpeg(*high)), meanError(in, *decodeJpeg(*low)));
    // Alpha is dropped, not mixed into the colour.
    Pixels clear(8, 8, 0x00FF0000);
    auto red = decodeJpeg(*encodeJpeg(clear));
    ASSERT_TRUE(red.ok());
    EXPECT_GT((red->at(4, 4) >> 16) & 0xFF, 240u);
}

TEST(Jpeg, GrayAndCmykFilesDecodeToRgb) {
    auto near = [](std::uint32_t a, std::uint32_t b) {
        for (int s = 0; s < 32; s += 8)
            if (std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)) > 3) return false;
        return true;
    };
    auto gray = decodeJpeg(writeJpegRaw(16, 8, JCS_GRAYSCALE, 1, {0x80}));
    ASSERT_TRUE(gray.ok()) << gray.error();
    EXPECT_TRUE(near(gray->at(5, 5), 0xFF808080)) << std::hex << gray->at(5, 5);
    // CMYK is written with the Adobe marker and, by that convention, inverted: this is red.
    auto cmyk = decodeJpeg(writeJpegRaw(16, 8, JCS_CMYK, 4, {255, 0, 0, 255}));
    ASSERT_TRUE(cmyk.ok()) << cmyk.error();
    EXPECT_TRUE(near(cmyk->at(5, 5), 0xFFFF0000)) << std::hex << cmyk->at(5, 5);
}

TEST(Jpeg, BrokenFilesAreErrors) {
    Bytes good = *encodeJpeg(gradient(64, 64), 80);
    std::vector<std::pair<std::string, Bytes>> cases = {
        {"empty", {}},
        {"start marker only", {0xFF, 0xD8}},
        {"headers only", Bytes(good.begin(), good.begin() + 200)},
        {"cut in the scan", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() * 2 / 3))},
        {"garbage after the start marker", {0xFF, 0xD8, 0xFF, 0x00, 0x01, 0x02, 0x03}},
        {"a png", *encodePng(Pixels(2, 2, 0xFF000000))},
    };
    for (auto& [what, bytes] : cases) {
        auto r = decodeJpeg(bytes);
        EXPECT_FALSE(r.ok()) << what;
        EXPECT_EQ(r.error().rfind("jpeg: ", 0), 0u) << what << ": " << r.error();
    }
}

TEST(Jpeg, OversizedHeaderIsRefusedBeforeAllocating) {
    Bytes good = *encodeJpeg(gradient(16, 16), 80);
    // The frame header (SOF0): FF C0, length, precision, height, width.
    std::size_t sof = 0;
    for (std::size_t i = 2; i + 1 < good.size(); ++i)
        if (good[i] == 0xFF && good[i + 1] == 0xC0) {
            sof = i;
            break;
        }
    ASSERT_NE(sof, 0u);
    Bytes huge = good;
    huge[sof + 5] = 0x4E;
    huge[sof + 6] = 0x20;  // 20000 rows
    huge[sof + 7] = 0x4E;
    huge[sof + 8] = 0x20;  // of 20000 pixels
    vindrel::test::AllocProbe probe;
    auto r = decodeJpeg(huge);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("limit"), std::string::npos) << r.error();
    EXPECT_LT(probe.largest(), std::size_t(1) << 20);
}

TEST(Gif, FirstFrameOnTheScreenWithTransparency) {
    // Screen 4x3; a 2x2 frame at (1,1) whose index 3 is transparent; a second frame is ignored.
    GifFrame first{1, 1, 2, 2, false, 3, {0, 1, 2, 3}};
    GifFrame second{0, 0, 4, 3, false, -1, std::vector<std::uint8_t>(12, 0)};
    auto out = decodeGif(writeGif(4, 3, {first, second}));
    ASSERT_TRUE(out.ok()) << out.error();
    ASSERT_EQ(out->width, 4);
    ASSERT_EQ(out->height, 3);
    const std::vector<std::uint32_t> expected = {
        0, 0,          0,          0,  //
        0, 0xFFFF0000, 0xFF00FF00, 0,  //
        0, 0xFF0000FF, 0,          0,  //
    };
    EXPECT_EQ(out->argb, expected);
}

TEST(Gif, InterlacedFrameRows) {
    GifFrame f{0, 0, 1, 9, true, -1, {0, 1, 2, 3, 0, 1, 2, 3, 0}};
    auto out = decodeGif(writeGif(1, 9, {f}));
    ASSERT_TRUE(out.ok()) << out.error();
    const std::uint32_t colors[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    for (int y = 0; y < 9; ++y) EXPECT_EQ(out->at(0, y), colors[f.indices[y]]) << y;
}

TEST(Gif, BrokenFilesAreErrors) {
    GifFrame f{0, 0, 20, 20, false, -1, std::vector<std::uint8_t>(400, 1)};
    for (int i = 0; i < 400; ++i) f.indices[i] = static_cast<std::uint8_t>((i * 7) % 4);
    Bytes good = writeGif(20, 20, {f});
    ASSERT_TRUE(decodeGif(good).ok());
    // By hand: a 2x1 picture of indices 0 and 1; with a two-colour table it decodes.
    const char* screen = "474946383961" "0200" "0100";
    const char* picture = "2c" "0000" "0000" "0200" "0100" "00" "02" "02440a00" "3b";
    auto withTable = decodeGif(fromHex(std::string(screen) + "800000" "010203" "040506" + picture));
    ASSERT_TRUE(withTable.ok()) << withTable.error();
    EXPECT_EQ(withTable->argb, (std::vector<std::uint32_t>{0xFF010203, 0xFF040506}));
    Bytes noColourTable = fromHex(std::string(screen) + "000000" + picture);
    std::vector<std::pair<std::string, Bytes>> cases = {
        {"empty", {}},
        {"signature only", Bytes(good.begin(), good.begin() + 6)},
        {"screen only", Bytes(good.begin(), good.begin() + 13)},
        {"cut in the frame", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() - 12))},
        {"no frame", writeGif(5, 5, {})},
        {"no colour table", noColourTable},
        {"not a gif", Bytes(50, 'G')},
    };
    Bytes huge = good;
    huge[6] = huge[7] = 0xFF;  // screen 65535 wide
    huge[8] = huge[9] = 0xFF;
    cases.push_back({"huge screen", huge});
    vindrel::test::AllocProbe probe;
    for (auto& [what, bytes] : cases) {
        auto r = decodeGif(bytes);
        EXPECT_FALSE(r.ok()) << what;
        EXPECT_EQ(r.error().rfind("gif: ", 0), 0u) << what << ": " << r.error();
    }
    EXPECT_LT(probe.largest(), std::size_t(1) << 20);
}

TEST(Image, DecoderChosenByContent) {
    Pixels in(3, 2, 0xFF336699);
    auto png = *encodePng(in);
    auto jpeg = *encodeJpeg(in);
    auto gif = writeGif(3, 2, {GifFrame{0, 0, 3, 2, false, -1, {2, 2, 2, 2, 2, 2}}});
    EXPECT_EQ(decodeImage(png)->argb, in.argb);
    EXPECT_EQ(decodeImage(jpeg)->width, 3);
    EXPECT_EQ(decodeImage(gif)->at(2, 1), 0xFF0000FFu);
    EXPECT_EQ(sniffImageFormat(gif), ImageFormat::Gif);
    auto unknown = decodeImage(asBytes("<html>not a picture</html>"));
    EXPECT_FALSE(unknown.ok());
    EXPECT_FALSE(encodePng(Pixels()).ok());
    Pixels lying(4, 4);
    lying.argb.resize(3);
    EXPECT_FALSE(encodePng(lying).ok());
    EXPECT_FALSE(encodeJpeg(lying).ok());
}

TEST(Image, DamagedPicturesGiveErrorsOrWholePictures) {
    // Every byte of each small file flipped in turn: the decoder may succeed (the damage hit
    // something harmless), but it answers with a whole picture of the stated size or an error.
    GifFrame frame{0, 0, 12, 10, true, 1, std::vector<std::uint8_t>(120)};
    for (int i = 0; i < 120; ++i) frame.indices[i] = static_cast<std::uint8_t>((i * 5) % 4);
    const std::pair<const char*, Bytes> files[] = {
        {"png", *encodePng(randomPixels(12, 10, false, 9))},
        {"jpeg", *encodeJpeg(gradient(12, 10), 75)},
        {"gif", writeGif(12, 10, {frame})},
    };
    for (const auto& [what, good] : files) {
        for (std::size_t at = 0; at < good.size(); ++at) {
            Bytes damaged = good;
            damaged[at] ^= 0x6D;
            auto r = decodeImage(damaged);
            if (r.ok()) {
                EXPECT_TRUE(r->valid()) << what << " byte " << at;
            } else {
                EXPECT_FALSE(r.error().empty()) << what << " byte " << at;
            }
        }
    }
}
