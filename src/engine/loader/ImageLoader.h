#pragma once
// A picture from an address (GET), from bytes in memory or from a file, decoded by the runtime's
// picture decoder and handed on as a Bitmap: (bitmap, sign, 1), or (null, sign, 0) after an I/O
// error of the transfer, the file or the decoding, and for content that is no bitmap. The callback
// is told once and forgotten, as with the other engine loaders; the bitmap belongs to the caller.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/Bitmap.h"
#include "engine/loader/LocalFileReader.h"
#include "fs/File.h"
#include "net/Loader.h"

namespace engine::loader {

class ImageLoader {
public:
    using Callback = std::function<void(std::shared_ptr<rt::Bitmap> data, const std::string& sign, int code)>;
    // (bytes so far / total bytes, sign): the ratio comes first.
    using Progress = std::function<void(double ratio, const std::string& sign)>;

    explicit ImageLoader(Callback callback = {}, std::string sign = {});
    ~ImageLoader();
    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

    // A load while one runs replaces it; the replaced one is never reported.
    void load(const std::string& url);
    void loadFromBytes(std::vector<std::uint8_t> bytes);
    // The platform has no file promise: the file itself, read without blocking.
    void loadFromPromise(const rt::File& file);

    void onProgress(Progress progress) { progress_ = std::move(progress); }
    void func(Callback callback) { callback_ = std::move(callback); }
    std::string sign;

    bool available() const { return !busy_; }
    bool isLoading() const { return busy_; }
    // Ends a running load unreported and forgets both callbacks.
    void release();

private:
    // A fresh runtime Loader, listened to.
    std::shared_ptr<rt::Loader> begin();
    void detach();
    void end(bool ok);

    Callback callback_;
    Progress progress_;
    std::shared_ptr<rt::Loader> loader_;
    LocalFileReader file_;
    bool busy_ = false;
};

} // namespace engine::loader
