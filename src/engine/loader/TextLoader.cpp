#include "engine/loader/TextLoader.h"

namespace engine::loader {

TextLoader::TextLoader(Callback callback, std::string sign)
    : AnswerLoader(rt::URLLoaderDataFormat::TEXT, std::move(callback), std::move(sign)) {}

void TextLoader::load(const std::string& url, double timeout) { get(url, timeout); }

void TextLoader::loadFromBytes(const Bytes&) { refuseBytes(); }

} // namespace engine::loader
