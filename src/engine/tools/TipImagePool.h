#pragma once
// Images of one tip texture, lent to a live layer and taken back all at once after the bake, so
// that stamping creates no image per stamp. The record player asks for one image at a time too.
//
// Decisions: the pool keeps every image it made (lent or free) until dispose; a lent image comes
// reset: the pool's current texture at its size, pivot at the centre, white tint, alpha 1, no
// turn, scale 1 (its position is the stamper's to set).
#include <memory>
#include <span>
#include <vector>

#include "engine/common/SImage.h"

namespace engine::tools {

class TipImagePool {
public:
    explicit TipImagePool(rt::gpu::TexturePtr texture = nullptr);
    ~TipImagePool();
    TipImagePool(const TipImagePool&) = delete;
    TipImagePool& operator=(const TipImagePool&) = delete;

    const rt::gpu::TexturePtr& texture() const { return texture_; }
    void setTexture(rt::gpu::TexturePtr texture);

    // An image of the current texture, reset as above, lent until recycleAll; null once disposed
    // or without a texture.
    std::shared_ptr<common::SImage> getInstance();
    // Takes back every lent image (they stay where they are: the caller removes them).
    void recycleAll();
    // Disposes every image and forgets the texture (not disposed: it is not the pool's).
    void dispose();
    bool disposed() const { return disposed_; }

    std::size_t lentCount() const { return lent_; }
    // The images lent since the last recycleAll.
    std::span<const std::shared_ptr<common::SImage>> lent() const { return {images_.data(), lent_}; }
    std::size_t size() const { return images_.size(); }

private:
    rt::gpu::TexturePtr texture_;
    std::vector<std::shared_ptr<common::SImage>> images_; // the first lent_ ones are lent
    std::size_t lent_ = 0;
    bool disposed_ = false;
};

} // namespace engine::tools
