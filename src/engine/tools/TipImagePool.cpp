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
    if (image->texture() != texture_) {
        image->setTexture(texture_);
        image->readjustSize();
    }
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
