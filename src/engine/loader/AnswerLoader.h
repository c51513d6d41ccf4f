#pragma once
// The engine's loader callback on top of RequestLoader: (data or nothing, sign, 1 or 0), told at
// most once per request and forgotten right after, so a further request reports only when a
// callback is set again through func.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/loader/RequestLoader.h"

namespace engine::loader {

using Bytes = std::vector<std::uint8_t>;

template <class Data>
class AnswerLoader : public RequestLoader {
public:
    using Callback = std::function<void(std::optional<Data> data, const std::string& sign, int code)>;

    // Sets or replaces the callback.
    void func(Callback callback) { callback_ = std::move(callback); }

    void release() override {
        RequestLoader::release();
        callback_ = nullptr;
    }

protected:
    AnswerLoader(rt::URLLoaderDataFormat format, Callback callback, std::string sign)
        : RequestLoader(format, std::move(sign)), callback_(std::move(callback)) {}

    void finished(const rt::URLLoader* answer) override {
        if (!callback_) return;
        // Local copies: the callback may drop this loader.
        Callback callback = std::move(callback_);
        callback_ = nullptr;
        std::string tag = sign;
        if (!answer) {
            callback(std::nullopt, tag, 0);
            return;
        }
        if constexpr (std::is_same_v<Data, std::string>) {
            callback(answer->text(), tag, 1);
        } else {
            callback(answer->bytes(), tag, 1);
        }
    }

private:
    Callback callback_;
};

} // namespace engine::loader
