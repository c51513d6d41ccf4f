// GIF through giflib: the first frame only, with its transparent index.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "codec/Image.h"

namespace rt::codec {
namespace {

// Read cursor over the caller's bytes, which are viewed and not copied. pos never passes
// data.size(), so the subtraction in onRead cannot wrap.
struct GifSource {
    ByteView data;
    std::size_t pos = 0;
};

// Input callback for giflib, which hands back the GifSource through UserData. Near the end it
// copies only what is left and returns that smaller count, which giflib takes as a failed read. A
// negative length is clamped to 0 before the unsigned cast, where it would otherwise become huge.
int onRead(GifFileType* gif, GifByteType* buffer, int length) {
    auto* src = static_cast<GifSource*>(gif->UserData);
    std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(length, 0)), src->data.size() - src->pos);
    std::memcpy(buffer, src->data.data() + src->pos, n);
    src->pos += n;
    return static_cast<int>(n);
}

// Lets unique_ptr close the decoder on every return path and on exceptions. The close error is
// dropped, since a deleter has no way to report it.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// Builds "gif: what: reason"; the reason is left out when giflib has no text for the code.
std::string gifError(const char* what, int code) {
    const char* text = GifErrorString(code);
    return std::string("gif: ") + what + (text ? std::string(": ") + text : std::string());
}

// Walks the records until the first image and returns from inside the loop, so later frames are
// never read. The buffers allocated here may throw std::bad_alloc, which decodeGif turns into a
// failed Result.
Result<Pixels> decodeGifFrame(ByteView data, const ImageLimits& limits) {
    if (data.size() < 6 || (std::memcmp(data.data(), "GIF87a", 6) != 0 && std::memcmp(data.data(), "GIF89a", 6) != 0))
        return fail("gif: not a GIF file");
    // Declared before gif so that it outlives the decoder, which keeps a pointer to it. DGifOpen
    // already calls onRead for the header.
    GifSource source{data, 0};
    int code = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, onRead, &code));
    if (!gif) return fail(gifError("cannot open", code));

    // -1 means no transparent index. A graphic control block comes before its image, so the value
    // has to survive loop rounds; with several blocks the last one wins.
    int transparent = -1;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) return fail(gifError("broken file", gif->Error));
        if (type == TERMINATE_RECORD_TYPE) return fail("gif: no picture in the file");
        if (type == EXTENSION_RECORD_TYPE) {
            int extCode = 0;
            GifByteType* ext = nullptr;
            if (DGifGetExtension(gif.get(), &extCode, &ext) == GIF_ERROR)
                return fail(gifError("broken extension", gif->Error));
            // Graphic control: flags, delay (2 bytes), transparent index.
            if (extCode == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4)
                transparent = (ext[1] & 1) ? ext[4] : -1;
            // The remaining sub-blocks must be consumed until ext turns null, or the next record
            // type would be read from the middle of this extension.
            while (ext) {
                if (DGifGetExtensionNext(gif.get(), &ext) == GIF_ERROR)
                    return fail(gifError("broken extension", gif->Error));
            }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) continue;

        if (DGifGetImageDesc(gif.get()) == GIF_ERROR) return fail(gifError("broken image descriptor", gif->Error));
        // Two sizes are checked because two buffers depend on them: the frame's for indices, the
        // screen's for out. The first check also guarantees that w and h are above zero.
        const GifImageDesc& desc = gif->Image;
        std::string sizeError = detail::checkSize("gif", static_cast<std::uint64_t>(std::max(desc.Width, 0)),
                                                  static_cast<std::uint64_t>(std::max(desc.Height, 0)), limits);
        if (!sizeError.empty()) return fail(sizeError);
        // The frame sits on the logical screen; a screen of no size takes the frame's.
        int screenW = gif->SWidth > 0 ? gif->SWidth : desc.Left + desc.Width;
        int screenH = gif->SHeight > 0 ? gif->SHeight : desc.Top + desc.Height;
        sizeError = detail::checkSize("gif", static_cast<std::uint64_t>(screenW), static_cast<std::uint64_t>(screenH), limits);
        if (!sizeError.empty()) return fail(sizeError);
        // A frame's own colour table takes precedence over the file's global one.
        const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
        if (!map || !map->Colors || map->ColorCount <= 0) return fail("gif: no colour table");

        // Always 256 entries, so any byte in the picture data is a valid index. Those beyond the
        // colour table become opaque black.
        std::uint32_t palette[256];
        for (int i = 0; i < 256; ++i) {
            if (i < map->ColorCount) {
                const GifColorType& c = map->Colors[i];
                palette[i] = 0xFF000000u | (std::uint32_t(c.Red) << 16) | (std::uint32_t(c.Green) << 8) | c.Blue;
            } else {
                palette[i] = 0xFF000000u;
            }
        }
        if (transparent >= 0) palette[transparent] = 0;

        const int w = desc.Width;
        const int h = desc.Height;
        std::vector<GifPixelType> indices(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        // Interlaced rows arrive in four passes. With h = 10 the order is 0, 8, then 4, then 2, 6,
        // then 1, 3, 5, 7, 9; each row is stored at its final place.
        if (desc.Interlace) {
            static const int start[4] = {0, 4, 2, 1};
            static const int step[4] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (int y = start[pass]; y < h; y += step[pass])
                    if (DGifGetLine(gif.get(), indices.data() + std::size_t(y) * w, w) == GIF_ERROR)
                        return fail(gifError("broken picture data", gif->Error));
        } else {
            for (int y = 0; y < h; ++y)
                if (DGifGetLine(gif.get(), indices.data() + std::size_t(y) * w, w) == GIF_ERROR)
                    return fail(gifError("broken picture data", gif->Error));
        }

        // Starts fully transparent, so screen areas the frame does not cover keep alpha 0.
        Pixels out(screenW, screenH, 0);
        for (int y = 0; y < h; ++y) {
            int sy = desc.Top + y;
            // A frame may reach past the screen; the rows and columns outside are clipped.
            if (sy < 0 || sy >= screenH) continue;
            for (int x = 0; x < w; ++x) {
                int sx = desc.Left + x;
                if (sx < 0 || sx >= screenW) continue;
                out.at(sx, sy) = palette[indices[std::size_t(y) * w + x]];
            }
        }
        return out;
    }
}

} // namespace

Result<Pixels> decodeGif(ByteView data, const ImageLimits& limits) {
    try {
        return decodeGifFrame(data, limits);
    } catch (const std::bad_alloc&) {
        return fail("gif: out of memory");
    }
}

} // namespace rt::codec
