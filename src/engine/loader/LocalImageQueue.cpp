#include "engine/loader/LocalImageQueue.h"

namespace engine::loader {

LocalImageQueue::~LocalImageQueue() = default;

void LocalImageQueue::startItem(const std::shared_ptr<rt::File>& file) {
    file_.read(*file, [this](std::optional<std::vector<std::uint8_t>> bytes) {
        if (bytes) {
            picture().loadFromBytes(std::move(*bytes));
        } else {
            itemFailed();
        }
    });
}

void LocalImageQueue::stopItem() {
    PictureQueue::stopItem();
    file_.close();
}

} // namespace engine::loader
