#pragma once
// A bitmap kept as raw pixels in a file of its own: one zlib stream of a big-endian 32-bit width
// followed by the pixels as A, R, G, B bytes, row by row from the top (straight alpha). The height
// is what the length leaves. Files lie in the application storage folder, as LocalFile's do.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/BitmapData.h"
#include "fs/File.h"

namespace com {

class LocalBitmapFile {
public:
    // Fixed at start, as LocalFile's.
    static const bool& isIPHONE;
    static const bool& isANDROID;
    static const bool& isDESKTOP;
    // The most a file may expand to; a larger one is refused before anything of its size exists.
    static constexpr std::size_t MAX_INFLATED = std::size_t(64) << 20;

    explicit LocalBitmapFile(const std::string& url);

    // The decompressed bytes (the width word, then the pixels), or nothing when the file is
    // missing, refused, broken, of width 0, expands beyond MAX_INFLATED or leaves a part row. The
    // argument is not used: the constructor's file is read.
    std::optional<std::vector<std::uint8_t>> read(const std::string& url = "");
    // Replaces the file's content with the whole bitmap; false when it cannot be written (the old
    // content then stays).
    bool save(const std::shared_ptr<rt::BitmapData>& bitmap);

    // The file; null when the path was refused.
    const std::shared_ptr<rt::File>& file() const { return file_; }

private:
    std::shared_ptr<rt::File> file_;
};

} // namespace com
