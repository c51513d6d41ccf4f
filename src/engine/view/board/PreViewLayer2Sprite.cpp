/*
 * Lays a clear image over the window and, above it, a clipped strip whose content is moved from
 * outside. The constructor makes the images and the strip, createChildren puts them on display,
 * and addView fills the strip. release() disposes the textures and drops the parts, after which
 * addView and scrollTo do nothing.
 */
#include "engine/view/board/PreViewLayer2Sprite.h"

#include "gpu/Texture.h"

namespace engine::view::board {

RT_DEFINE_CLASS(PreViewLayer2Sprite, "engine::view::board::PreViewLayer2Sprite", common::SViewSprite)

namespace {

void disposeTexture(const std::shared_ptr<rt::gpu::Image>& image) {
    if (image && image->texture()) image->texture()->dispose();
}

} // namespace

PreViewLayer2Sprite::PreViewLayer2Sprite()
    : bg_(std::make_shared<rt::gpu::Image>(rt::gpu::Texture::fromColor(2048, 1536, 0x00000000))),
      bbg_(std::make_shared<rt::gpu::Image>(rt::gpu::Texture::fromColor(1024, 768, 0xFFFFFFFF))),
      scrollPanel_(std::make_shared<common::SViewSprite>()) {
    setName(NAME);
}

PreViewLayer2Sprite::~PreViewLayer2Sprite() = default;

void PreViewLayer2Sprite::createChildren() {
    addChild(bg_);
    // Only the clip of the window is wanted: the strip's x is left to scrollTo.
    window_ = std::make_shared<display::TouchScroller>(0, 2048, 768);
    window_->setContent(scrollPanel_);
    window_->setTouchable(false);
    window_->setX(0);
    window_->setY(512);
    addChild(window_);
}

void PreViewLayer2Sprite::addView(const rt::gpu::DisplayObjectPtr& view) {
    if (!view || !scrollPanel_) return;
    // The name is how release() finds the snapshot again to dispose its texture.
    if (std::dynamic_pointer_cast<rt::gpu::Image>(view)) view->setName("scrollview");
    bbg_->setX(view->x());
    scrollPanel_->addChild(bbg_);
    scrollPanel_->addChild(view);
}

void PreViewLayer2Sprite::scrollTo(double x) {
    if (scrollPanel_) scrollPanel_->setX(x);
}

void PreViewLayer2Sprite::release() {
    // The textures go while the strip still holds its children; the lookup by name needs the
    // snapshot to be there.
    if (scrollPanel_)
        disposeTexture(std::dynamic_pointer_cast<rt::gpu::Image>(scrollPanel_->getChildByName("scrollview")));
    disposeTexture(bbg_);
    disposeTexture(bg_);
    if (scrollPanel_) scrollPanel_->release();
    SViewSprite::release();
    scrollPanel_.reset();
    window_.reset();
    bg_.reset();
    bbg_.reset();
}

} // namespace engine::view::board
