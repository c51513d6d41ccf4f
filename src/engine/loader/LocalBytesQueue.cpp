#include "engine/loader/LocalBytesQueue.h"

namespace engine::loader {

LocalBytesQueue::~LocalBytesQueue() = default;

void LocalBytesQueue::startItem(const std::shared_ptr<rt::File>& file) {
    file_.read(
        *file,
        [this](std::optional<std::vector<std::uint8_t>> bytes) {
            if (!bytes) {
                itemFailed();
            } else if (bytes->empty()) {
                itemDone(std::nullopt, 0);
            } else {
                itemDone(std::move(bytes), 1);
            }
        },
        [this](double loaded, double total) { itemProgress(total > 0 ? loaded / total : 0); });
}

} // namespace engine::loader
