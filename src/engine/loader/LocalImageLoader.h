#pragma once
// A picture from a local file: the bytes are read, the file closed, and a new inner ImageLoader
// decodes them under this loader's sign; its report (bitmap or null, sign, code) is handed on
// unchanged, on a later frame, never inside the call.
#include <functional>
#include <memory>
#include <string>

#include "engine/loader/ImageLoader.h"
#include "engine/loader/LocalFileReader.h"
#include "fs/File.h"

namespace engine::loader {

class LocalImageLoader {
public:
    using Callback = ImageLoader::Callback;

    explicit LocalImageLoader(Callback callback = {}, std::string sign = {});
    LocalImageLoader(const LocalImageLoader&) = delete;
    LocalImageLoader& operator=(const LocalImageLoader&) = delete;

    // Reads the file without blocking.
    void loadFile(const rt::File& file);
    // Reads <documents>/<path> at once; a file that cannot be read reports (null, sign, 0) like a
    // picture that cannot be decoded. A path that would climb out of the documents folder is refused
    // in the same way.
    void loadDocument(const std::string& path);

    void func(Callback callback) { callback_ = std::move(callback); }
    std::string sign;
    // Ends the reading or decoding unreported and forgets the callback.
    void release();

private:
    void decode(std::vector<std::uint8_t> bytes);

    Callback callback_;
    LocalFileReader file_;
    std::unique_ptr<ImageLoader> inner_;
};

} // namespace engine::loader
