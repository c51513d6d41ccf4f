#pragma once
// A sticker on the board's object layer: an image with the resource name of its picture. Its
// display name is "tietu" and the board's sticker number; its pivot is its centre.
#include <memory>
#include <string>

#include "engine/common/SImage.h"

namespace engine::view::board {

class StickerImage : public common::SImage {
    RT_CLASS(StickerImage)
public:
    static constexpr const char* PREFIX = "tietu";

    explicit StickerImage(rt::gpu::TexturePtr texture);
    ~StickerImage() override;

    // Pivot at the middle of the texture.
    void centrePivot();

    std::string mapindex;
};

using StickerImagePtr = std::shared_ptr<StickerImage>;

} // namespace engine::view::board
