#pragma once
// A queue of named picture files: each file read without blocking, closed, and its bytes decoded.
// Only the decoding reports progress; the reading reports none.
#include <memory>

#include "engine/loader/LocalFileReader.h"
#include "engine/loader/PictureQueue.h"
#include "fs/File.h"

namespace engine::loader {

class LocalImageQueue : public PictureQueue<std::shared_ptr<rt::File>> {
public:
    LocalImageQueue() = default;
    ~LocalImageQueue() override;

protected:
    void startItem(const std::shared_ptr<rt::File>& file) override;
    void stopItem() override;

private:
    LocalFileReader file_;
};

} // namespace engine::loader
