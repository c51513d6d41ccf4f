/*
 * Turns pictures into PNG bytes with libpng and reads them back. encodePng finds the most compact
 * pixel layout that keeps every visible pixel exact, packs the rows and passes plain pointers to
 * writeSpec, which drives libpng while writeBytes collects the output. Palette slots follow the
 * order in which colours first appear, so equal pictures are packed alike. A failed encode gives
 * an empty vector; a failed decode gives no picture and, if asked, a message.
 */
#include "assetgen/Png.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <unordered_map>

namespace assetgen {

namespace {

// Handed to libpng as its io pointer, so that writeBytes can find the vector to append to.
struct Sink {
    std::vector<std::uint8_t>* out;
};

void writeBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
    sink->out->insert(sink->out->end(), data, data + length);
}

void flushNothing(png_structp) {}

// libpng requires that an error handler does not return, so this jumps back to the setjmp in
// writeSpec. The message is stored only when a string was registered; writeSpec registers none.
[[noreturn]] void onError(png_structp png, png_const_charp message) {
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    if (text) *text = message ? message : "png error";
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// Borrows all its pointers: the buffers belong to encodePng and must outlive the call to
// writeSpec.
struct WriteSpec {
    int width, height, depth, colorType;
    const png_color* palette;
    int paletteSize;
    const png_byte* trns;
    int trnsCount;
    png_bytep* rows;
    std::vector<std::uint8_t>* out;
};

// Kept apart from any C++ object: libpng reports errors by longjmp.
bool writeSpec(const WriteSpec& desc) {
    std::string* noText = nullptr;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, noText, onError, onWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    Sink sink{desc.out};
    // Errors in the libpng calls below land here, so it must come before them. Bytes already
    // appended to the output stay there, and encodePng discards them.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &sink, writeBytes, flushNothing);
    // The strongest level costs seconds on full-screen pictures for a few per cent.
    png_set_compression_level(png, std::size_t(desc.width) * std::size_t(desc.height) > (1u << 20) ? 7 : 9);
    png_set_IHDR(png, info, png_uint_32(desc.width), png_uint_32(desc.height), desc.depth, desc.colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The transparency table refers to palette entries, so it comes after the palette, and it is
    // left out when all entries are opaque.
    if (desc.colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, desc.palette, desc.paletteSize);
        if (desc.trnsCount > 0) png_set_tRNS(png, info, desc.trns, desc.trnsCount, nullptr);
    }
    png_write_info(png, info);
    png_write_image(png, desc.rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

std::vector<std::uint8_t> encodePng(const Image& source) {
    const int w = source.width;
    const int h = source.height;
    const std::size_t count = std::size_t(w) * std::size_t(h);

    // Canonical pixels: colour under zero alpha carries no meaning.
    std::vector<std::uint32_t> px(count);
    bool opaque = true;
    bool grey = true;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = &source.rgba[i * 4];
        std::uint32_t r = p[0], g = p[1], b = p[2], a = p[3];
        // Without this, invisible pixels of differing colour would fill palette slots and could
        // make a grey picture count as coloured.
        if (a == 0) r = g = b = 0;
        if (a != 255) opaque = false;
        if (r != g || g != b) grey = false;
        px[i] = (r << 24) | (g << 16) | (b << 8) | a;
    }

    std::vector<std::uint32_t> palette;
    std::unordered_map<std::uint32_t, std::uint8_t> slot;
    bool usePalette = true;
    for (std::uint32_t c : px) {
        if (slot.count(c)) continue;
        // Tested before a colour is added, so slot numbers stop at 255 and fit a byte. The 257th
        // distinct colour rules the palette out.
        if (palette.size() == 256) {
            usePalette = false;
            break;
        }
        slot.emplace(c, std::uint8_t(palette.size()));
        palette.push_back(c);
    }
    // A grey picture with few levels is often as small as grey bytes; keep the palette only
    // where it saves bytes per pixel.
    if (grey && opaque) usePalette = usePalette && palette.size() <= 16;

    // Without a palette, channels the picture does not need are dropped: opaque colour takes 3
    // bytes a pixel, translucent grey 2.
    int colorType;
    int channels;
    if (usePalette) {
        colorType = PNG_COLOR_TYPE_PALETTE;
        channels = 1;
    } else if (grey) {
        colorType = opaque ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_GRAY_ALPHA;
        channels = opaque ? 1 : 2;
    } else {
        colorType = opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA;
        channels = opaque ? 3 : 4;
    }
    // A palette of up to 2, 4 or 16 colours needs only 1, 2 or 4 bits a pixel; from 17 on it takes
    // a whole byte.
    int depth = 8;
    if (usePalette) {
        if (palette.size() <= 2) depth = 1;
        else if (palette.size() <= 4) depth = 2;
        else if (palette.size() <= 16) depth = 4;
    }

    std::vector<png_color> plte(palette.size());
    std::vector<png_byte> trns(palette.size());
    int trnsCount = 0;
    // Splits each packed colour into palette and alpha tables. Alphas of 255, 0, 255 give a count
    // of 2, since the last entry is opaque.
    for (std::size_t i = 0; i < palette.size(); ++i) {
        plte[i].red = png_byte(palette[i] >> 24);
        plte[i].green = png_byte(palette[i] >> 16);
        plte[i].blue = png_byte(palette[i] >> 8);
        trns[i] = png_byte(palette[i]);
        // Entries after the last translucent one may be left out of tRNS.
        if (trns[i] != 255) trnsCount = int(i) + 1;
    }
    // Each row fills whole bytes: 5 pixels of 2 bits are 10 bits, and (10 + 7) / 8 = 2 bytes.
    const std::size_t stride =
        depth == 8 ? std::size_t(w) * std::size_t(channels) : (std::size_t(w) * std::size_t(depth) + 7) / 8;
    // Must start as zeros, because packed pixels are merged in with OR and spare bits at a row's
    // end are left as they are.
    std::vector<std::uint8_t> rows(stride * std::size_t(h), 0);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = &rows[stride * std::size_t(y)];
        for (int x = 0; x < w; ++x) {
            std::uint32_t c = px[std::size_t(y) * std::size_t(w) + std::size_t(x)];
            std::uint8_t r = std::uint8_t(c >> 24), g = std::uint8_t(c >> 16), b = std::uint8_t(c >> 8),
                         a = std::uint8_t(c);
            if (usePalette) {
                std::uint8_t index = slot[c];
                if (depth == 8) {
                    row[x] = index;
                } else {
                    int perByte = 8 / depth;
                    // The leftmost pixel takes the highest bits. At depth 2, x = 5 falls in byte 1
                    // as its second pixel, with shift 8 - 2 × 2 = 4.
                    int shift = 8 - depth * (x % perByte + 1);
                    row[x / perByte] = std::uint8_t(row[x / perByte] | (index << shift));
                }
            } else if (channels == 1) {
                row[x] = r;
            } else if (channels == 2) {
                row[x * 2] = r;
                row[x * 2 + 1] = a;
            } else {
                row[x * channels] = r;
                row[x * channels + 1] = g;
                row[x * channels + 2] = b;
                if (channels == 4) row[x * 4 + 3] = a;
            }
        }
    }
    std::vector<png_bytep> rowPointers(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) rowPointers[std::size_t(y)] = &rows[stride * std::size_t(y)];

    std::vector<std::uint8_t> out;
    WriteSpec desc{w, h, depth, colorType, plte.data(), int(plte.size()), trns.data(), trnsCount, rowPointers.data(), &out};
    if (!writeSpec(desc)) return {};
    return out;
}

std::optional<Image> decodePng(const std::vector<std::uint8_t>& bytes, std::string* error) {
    png_image image;
    // libpng's simplified reader expects a zeroed structure with only the version filled in.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        if (error) *error = image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    // Checked from the header, before memory for the pixels is set aside: at the limit of 16384
    // each way, four bytes a pixel come to 1 GiB.
    if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384) {
        if (error) *error = "picture size out of range";
        png_image_free(&image);
        return std::nullopt;
    }
    // Has libpng convert whatever the file holds, palette and grey included, to 8-bit RGBA.
    image.format = PNG_FORMAT_RGBA;
    Image out(int(image.width), int(image.height));
    // A row stride of 0 means rows without gaps, which is how encodePng indexes the pixels too.
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        if (error) *error = image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

std::optional<Image> decodePng(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + file.string();
        return std::nullopt;
    }
    // The extra parentheses keep this from being read as a function declaration. An empty file
    // passes here and is refused when decoded.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decodePng(bytes, error);
}

} // namespace assetgen
