#pragma once
// GET of an address, the answer handed on as raw bytes.
#include <string>

#include "engine/loader/AnswerLoader.h"

namespace engine::loader {

class BinaryLoader : public AnswerLoader<Bytes> {
public:
    explicit BinaryLoader(Callback callback = {}, std::string sign = {});

    // timeout in ms, 0 for none.
    void load(const std::string& url, double timeout = 0);
    // Not supported: throws rt::Error "不能使用".
    void loadFromBytes(const Bytes& bytes);
};

} // namespace engine::loader
