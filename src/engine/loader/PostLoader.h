#pragma once
// POST of a body (the body first, the address second); the answer handed on as raw bytes, which the
// callers decode as UTF-8 JSON.
#include <string>

#include "core/Value.h"
#include "engine/loader/AnswerLoader.h"

namespace engine::loader {

class PostLoader : public AnswerLoader<Bytes> {
public:
    explicit PostLoader(Callback callback = {}, std::string sign = {});

    // The bytes unchanged, as "application/octet-stream". timeout in ms, 0 for none.
    void postBytes(const Bytes& data, const std::string& url, double timeout = 0);
    // The text as UTF-8, as "text/plain; charset=UTF-8".
    void postText(const std::string& data, const std::string& url, double timeout = 0);
    // Every field of data as one form variable of the same name (its text form), URL-encoded.
    void postForm(const rt::Record& data, const std::string& url, double timeout = 0);
};

} // namespace engine::loader
