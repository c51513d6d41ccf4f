#pragma once
// Images and sprites of the board atlas by symbol name; none when the atlas is not loaded or
// lacks the name, so every caller leaves the piece out.
#include <string>

#include "gpu/DisplayObjectContainer.h"
#include "gpu/Image.h"

namespace engine::view::board {

class BoardArt {
public:
    static rt::gpu::ImagePtr image(const std::string& name);
    static rt::gpu::SpritePtr sprite(const std::string& name);
    // The image, placed and named; none when the atlas lacks it.
    static rt::gpu::ImagePtr placed(const std::string& name, double x, double y, const std::string& as = "");
};

} // namespace engine::view::board
