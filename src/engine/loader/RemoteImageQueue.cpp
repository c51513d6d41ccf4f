#include "engine/loader/RemoteImageQueue.h"

namespace engine::loader {

RemoteImageQueue::~RemoteImageQueue() = default;

void RemoteImageQueue::startItem(const std::string& url) { picture().load(url); }

} // namespace engine::loader
