#include "engine/loader/LocalTextLoader.h"

namespace engine::loader {

LocalTextLoader::LocalTextLoader(Callback callback, std::string sign)
    : sign(std::move(sign)), callback_(std::move(callback)) {}

void LocalTextLoader::loadFile(const rt::File& file) {
    file_.read(file, [this](std::optional<std::vector<std::uint8_t>> bytes) {
        if (!callback_) return;
        Callback callback = std::move(callback_);
        callback_ = nullptr;
        std::string tag = sign;
        if (!bytes) {
            callback(std::nullopt, tag, 0);
            return;
        }
        std::size_t skip = bytes->size() >= 3 && (*bytes)[0] == 0xEF && (*bytes)[1] == 0xBB && (*bytes)[2] == 0xBF ? 3 : 0;
        callback(std::string(bytes->begin() + static_cast<std::ptrdiff_t>(skip), bytes->end()), tag, 1);
    });
}

void LocalTextLoader::release() {
    file_.close();
    callback_ = nullptr;
}

} // namespace engine::loader
