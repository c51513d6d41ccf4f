// PNG through libpng's classic interface. libpng reports errors by longjmp, so every C++ object
// the decoder fills lives in the caller's frame and no destructor is skipped by a jump.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "codec/Image.h"

namespace rt::codec {
namespace {

// State shared between the public functions and libpng's callbacks, registered as both the error
// and the I/O pointer. It lives in the caller's frame, so message and pixelsDone keep their values
// across a longjmp.
struct PngIo {
    ByteView in;
    std::size_t pos = 0;
    Bytes* out = nullptr;
    char message[200] = {};
    std::string sizeError;
    bool pixelsDone = false;
};

// libpng requires that an error handler never returns, so this one stores the text, cut to 199
// characters if longer, and jumps to the setjmp in readPng or writePng.
void onError(png_structp png, png_const_charp message) {
    auto* io = static_cast<PngIo*>(png_get_error_ptr(png));
    std::snprintf(io->message, sizeof io->message, "%s", message ? message : "error");
    png_longjmp(png, 1);
}

// Passing an empty handler keeps libpng from using its default one, which prints to stderr.
void onWarning(png_structp, png_const_charp) {}

void onRead(png_structp png, png_bytep data, png_size_t length) {
    auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
    // libpng expects exactly length bytes, so a short read has to be an error. pos never exceeds
    // the input size, and the subtraction cannot wrap.
    if (io->in.size() - io->pos < length) png_error(png, "truncated data");
    std::memcpy(data, io->in.data() + io->pos, length);
    io->pos += length;
}

void onWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
    try {
        io->out->insert(io->out->end(), data, data + length);
    } catch (...) {
        png_error(png, "out of memory");
    }
}

// Output goes to memory, so there is nothing to flush. A null callback would make libpng install
// its stdio flush, which takes the I/O pointer for a FILE.
void onFlush(png_structp) {}

// Owns a read or write struct and its info; both are null when libpng had no memory for them.
template <bool Write>
struct Session {
    png_structp png = nullptr;
    png_infop info = nullptr;
    explicit Session(PngIo& io) {
        png = Write ? png_create_write_struct(PNG_LIBPNG_VER_STRING, &io, onError, onWarning)
                    : png_create_read_struct(PNG_LIBPNG_VER_STRING, &io, onError, onWarning);
        if (png) info = png_create_info_struct(png);
    }
    // Also runs after a partly failed constructor body: the destroy calls accept a null struct,
    // and a missing info is passed as null.
    ~Session() {
        if constexpr (Write)
            png_destroy_write_struct(&png, info ? &info : nullptr);
        else
            png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
    // A copy would destroy the same libpng structs twice.
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
};

// Returns an error text, empty on success. out and rows are sized here but owned by the caller.
std::string readPng(PngIo& io, const ImageLimits& limits, Pixels& out, std::vector<png_bytep>& rows) {
    // Constructed before setjmp, so a jump lands where the session is still alive and the return
    // that follows destroys it normally.
    Session<false> session(io);
    if (!session.info) return "png: out of memory";
    png_structp png = session.png;
    png_infop info = session.info;
    if (setjmp(png_jmpbuf(png))) return std::string("png: ") + io.message;

    png_set_read_fn(png, &io, onRead);
    // Makes libpng refuse oversized sides while it reads the header. checkSize below adds the cap
    // on total bytes, still before any pixel memory is taken.
    png_set_user_limits(png, static_cast<png_uint_32>(limits.maxWidth), static_cast<png_uint_32>(limits.maxHeight));
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, &interlace, nullptr, nullptr);
    io.sizeError = detail::checkSize("png", width, height, limits);
    if (!io.sizeError.empty()) return io.sizeError;

    // The transforms bring every colour type to four 8-bit channels in A, R, G, B order. A 4-bit
    // gray picture without tRNS is widened to 8 bits, spread to RGB and given a 0xFF byte in
    // front; a palette with tRNS becomes RGBA and has its alpha moved to the front.
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    else
        png_set_swap_alpha(png);
    // Must precede png_read_update_info; it lets png_read_image run all passes of an interlaced
    // file.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The row pointers below are spaced width * 4 bytes apart, so any other row size would overrun
    // them.
    if (png_get_rowbytes(png, info) != std::size_t(width) * 4) return "png: unexpected row layout";

    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.argb.assign(std::size_t(width) * height, 0);
    rows.resize(height);
    auto* base = reinterpret_cast<png_bytep>(out.argb.data());
    // libpng writes straight into out.argb, which must not be resized until the read is over.
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = base + std::size_t(y) * width * 4;
    png_read_image(png, rows.data());
    // Set before png_read_end, which may still jump back with an error text. decodePng then sees
    // the flag and keeps the picture.
    io.pixelsDone = true;
    // A damaged tail after the pixel data loses nothing, so it is not an error.
    png_read_end(png, nullptr);
    return {};
}

} // namespace

Result<Pixels> decodePng(ByteView data, const ImageLimits& limits) {
    PngIo io;
    io.in = data;
    // The length test comes first because png_sig_cmp reads 8 bytes.
    if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0) return fail("png: not a PNG file");
    Pixels out;
    std::vector<png_bytep> rows;
    std::string error;
    try {
        error = readPng(io, limits, out, rows);
    } catch (const std::bad_alloc&) {
        return fail("png: out of memory");
    }
    if (!error.empty() && !io.pixelsDone) return fail(error);
    // Rows hold A, R, G, B bytes; make them native 32-bit words.
    for (std::uint32_t& px : out.argb) {
        // Going through bytes makes the result independent of the machine's byte order: FF 12 34
        // 56 becomes 0xFF123456.
        std::uint8_t b[4];
        std::memcpy(b, &px, 4);
        px = (std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) | (std::uint32_t(b[2]) << 8) | b[3];
    }
    return out;
}

namespace {

// row is a scratch line allocated by the caller, with 3 bytes per pixel when opaque and 4
// otherwise. Like io, it sits outside this frame so that a jump cannot skip its destructor.
std::string writePng(PngIo& io, const Pixels& pixels, bool opaque, std::vector<png_byte>& row) {
    Session<true> session(io);
    if (!session.info) return "png: out of memory";
    png_structp png = session.png;
    png_infop info = session.info;
    if (setjmp(png_jmpbuf(png))) return std::string("png: ") + io.message;

    png_set_write_fn(png, &io, onWrite, onFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.width), static_cast<png_uint_32>(pixels.height), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::size_t w = static_cast<std::size_t>(pixels.width);
    for (int y = 0; y < pixels.height; ++y) {
        const std::uint32_t* src = pixels.argb.data() + std::size_t(y) * w;
        png_bytep p = row.data();
        for (std::size_t x = 0; x < w; ++x) {
            // PNG wants R, G, B, A, so 0x80123456 is written as 12 34 56 80.
            std::uint32_t c = src[x];
            *p++ = static_cast<png_byte>(c >> 16);
            *p++ = static_cast<png_byte>(c >> 8);
            *p++ = static_cast<png_byte>(c);
            if (!opaque) *p++ = static_cast<png_byte>(c >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    return {};
}

} // namespace

Result<Bytes> encodePng(const Pixels& pixels) {
    if (!pixels.valid()) return fail("png: invalid picture");
    // Keeps a row of 4 bytes per pixel within 31 bits, so at most 536870911 pixels.
    if (pixels.width > 0x7FFFFFFF / 4) return fail("png: picture too wide");
    // A single pixel with alpha below 255 selects RGBA for the whole picture. Otherwise the alpha
    // channel can be dropped without loss.
    bool opaque = true;
    for (std::uint32_t c : pixels.argb)
        if ((c >> 24) != 0xFF) {
            opaque = false;
            break;
        }
    Bytes out;
    PngIo io;
    io.out = &out;
    std::vector<png_byte> row(std::size_t(pixels.width) * (opaque ? 3 : 4));
    std::string error;
    try {
        error = writePng(io, pixels, opaque, row);
    } catch (const std::bad_alloc&) {
        return fail("png: out of memory");
    }
    // Bytes already gathered in out are discarded on an error, so callers never receive a partial
    // file.
    if (!error.empty()) return fail(error);
    return out;
}

} // namespace rt::codec
