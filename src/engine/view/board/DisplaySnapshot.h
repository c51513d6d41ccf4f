#pragma once
// A picture of a GPU object as it is shown: drawn at identity into a new render texture of the
// given size and read back into bitmap data.
#include <memory>

#include "display/BitmapData.h"
#include "gpu/DisplayObject.h"

namespace engine::view::board {

class DisplaySnapshot {
public:
    // Null when no texture of that size fits in texture memory.
    static std::shared_ptr<rt::BitmapData> capture(const rt::gpu::DisplayObject& object, int width, int height);
};

} // namespace engine::view::board
