#pragma once
// A local file's whole content as text (UTF-8, a leading byte-order mark dropped), read without
// blocking: (text, sign, 1) or (nothing, sign, 0), told once and forgotten.
#include <functional>
#include <optional>
#include <string>

#include "engine/loader/LocalFileReader.h"
#include "fs/File.h"

namespace engine::loader {

class LocalTextLoader {
public:
    using Callback = std::function<void(std::optional<std::string> data, const std::string& sign, int code)>;

    explicit LocalTextLoader(Callback callback = {}, std::string sign = {});
    LocalTextLoader(const LocalTextLoader&) = delete;
    LocalTextLoader& operator=(const LocalTextLoader&) = delete;

    void loadFile(const rt::File& file);

    void func(Callback callback) { callback_ = std::move(callback); }
    std::string sign;
    bool available() const { return !file_.reading(); }
    bool isLoading() const { return file_.reading(); }
    // Closes the file unreported and forgets the callback.
    void release();

private:
    Callback callback_;
    LocalFileReader file_;
};

} // namespace engine::loader
