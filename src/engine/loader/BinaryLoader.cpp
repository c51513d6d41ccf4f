#include "engine/loader/BinaryLoader.h"

namespace engine::loader {

BinaryLoader::BinaryLoader(Callback callback, std::string sign)
    : AnswerLoader(rt::URLLoaderDataFormat::BINARY, std::move(callback), std::move(sign)) {}

void BinaryLoader::load(const std::string& url, double timeout) { get(url, timeout); }

void BinaryLoader::loadFromBytes(const Bytes&) { refuseBytes(); }

} // namespace engine::loader
