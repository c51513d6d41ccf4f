#include "engine/tools/TipImagePool.h"

namespace engine::tools {

TipImagePool::TipImagePool(rt::gpu::TexturePtr texture) : texture_(std::move(texture)) {}

TipImagePool::~TipImagePool() = default;

void TipImagePool::setTexture(rt::gpu::TexturePtr texture) {
    if (!disposed_) texture_ = std::move(texture);
}

std::shared_ptr<common::SImage> TipImagePool::getInstance() {
    if (disposed_ || !texture_ || texture_->disposed()) return nullptr;
    if (lent_ == images_.size()) images_.push_back(std::make_shared<common::SImage>(texture_));
    const auto& image = images_[lent_++];
    // An image comes back as a fresh one would be: an earlier borrower's tint, turn or size
    // must not reach the next stamp.
    if (image->texture() != texture_) image->setTexture(texture_);
    image->readjustSize();
    image->setScale(1);
    image->setRotation(0);
    image->setPivotX(image->quadWidth() / 2);
    image->setPivotY(image->quadHeight() / 2);
    image->setColor(0xFFFFFF);
    image->setAlpha(1);
    return image;
}

void TipImagePool::recycleAll() { lent_ = 0; }

void TipImagePool::dispose() {
    for (auto& image : images_) {
        image->removeFromParent();
        image->dispose();
    }
    images_.clear();
    lent_ = 0;
    texture_.reset();
    disposed_ = true;
}

} // namespace engine::tools
