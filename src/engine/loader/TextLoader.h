#pragma once
// GET of an address, the answer handed on as text (UTF-8, a leading byte-order mark dropped).
#include <string>

#include "engine/loader/AnswerLoader.h"

namespace engine::loader {

class TextLoader : public AnswerLoader<std::string> {
public:
    explicit TextLoader(Callback callback = {}, std::string sign = {});

    // timeout in ms, 0 for none.
    void load(const std::string& url, double timeout = 0);
    // Not supported: throws rt::Error "不能使用".
    void loadFromBytes(const Bytes& bytes);
};

} // namespace engine::loader
