#pragma once
// A queue of named files handed on as their bytes, read without blocking, with the reading's
// progress. An empty file is a failed item (nothing, 0); the batch goes on.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/loader/LoadQueue.h"
#include "engine/loader/LocalFileReader.h"
#include "fs/File.h"

namespace engine::loader {

class LocalBytesQueue : public LoadQueue<std::shared_ptr<rt::File>, std::optional<std::vector<std::uint8_t>>> {
public:
    LocalBytesQueue() = default;
    ~LocalBytesQueue() override;

protected:
    void startItem(const std::shared_ptr<rt::File>& file) override;
    void stopItem() override { file_.close(); }

private:
    LocalFileReader file_;
};

} // namespace engine::loader
