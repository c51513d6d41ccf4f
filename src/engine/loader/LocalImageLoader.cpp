#include "engine/loader/LocalImageLoader.h"

#include "core/Error.h"
#include "fs/FileStream.h"

namespace engine::loader {

LocalImageLoader::LocalImageLoader(Callback callback, std::string sign)
    : sign(std::move(sign)), callback_(std::move(callback)) {}

void LocalImageLoader::loadFile(const rt::File& file) {
    file_.read(file, [this](std::optional<std::vector<std::uint8_t>> bytes) {
        // Unreadable: empty bytes fail in the decoder, so every failure takes one road.
        decode(bytes ? std::move(*bytes) : std::vector<std::uint8_t>{});
    });
}

void LocalImageLoader::loadDocument(const std::string& path) {
    file_.close();
    std::vector<std::uint8_t> bytes;
    try {
        std::string relative = path;
        while (!relative.empty() && relative.front() == '/') relative.erase(0, 1);
        auto file = rt::File::documentsDirectory()->resolvePath(relative);
        rt::FileStream stream;
        stream.open(*file, rt::FileMode::READ);
        if (stream.bytesAvailable() > 0) stream.readBytes(bytes);
        stream.close();
    } catch (const rt::Error&) {
        bytes.clear();
    }
    decode(std::move(bytes));
}

void LocalImageLoader::decode(std::vector<std::uint8_t> bytes) {
    if (inner_) inner_->release();
    inner_ = std::make_unique<ImageLoader>(
        [this](std::shared_ptr<rt::Bitmap> data, const std::string& tag, int code) {
            // The inner loader is done; it goes once this report returns to it.
            auto done = std::move(inner_);
            if (!callback_) return;
            Callback callback = std::move(callback_);
            callback_ = nullptr;
            callback(std::move(data), tag, code);
        },
        sign);
    inner_->loadFromBytes(std::move(bytes));
}

void LocalImageLoader::release() {
    file_.close();
    if (inner_) inner_->release();
    inner_.reset();
    callback_ = nullptr;
}

} // namespace engine::loader
