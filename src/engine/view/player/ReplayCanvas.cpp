/*
 * Builds a fixed stack of layers around one render texture and empties or tears it down. The
 * constructor's addChild order is the drawing order, so moving a block there changes what covers
 * what. clear keeps the layers for another replay, while release disposes them and ends the
 * canvas's use.
 */
#include "engine/view/player/ReplayCanvas.h"

namespace engine::view::player {

RT_DEFINE_CLASS(ReplayCanvas, "engine::view::player::ReplayCanvas", common::SViewSprite)

ReplayCanvas::ReplayCanvas(unsigned width, unsigned height) : width_(width), height_(height) {
    boardbg_ = std::make_shared<rt::gpu::Quad>(width, height, 0xFFFFFF);
    boardbg_->setName("boardbg");
    addChild(boardbg_);
    container_ = std::make_shared<rt::gpu::Sprite>();
    container_->setName("container");
    // Strokes and objects that reach past the canvas edge are cut off here, so they do not spill
    // outside the white ground.
    container_->setClipRect(rt::render::RectF{0, 0, double(width), double(height)});
    addChild(container_);
    underlay_ = std::make_shared<rt::gpu::Sprite>();
    container_->addChild(underlay_);
    texture_ = std::make_shared<common::SRenderTexture>(int(width), int(height));
    canvasImage_ = std::make_shared<common::SImage>(texture_);
    canvasImage_->setName("canvas");
    container_->addChild(canvasImage_);
    drawingLayer_ = std::make_shared<rt::gpu::Shape>();
    drawingLayer_->setName("drawing_layer");
    container_->addChild(drawingLayer_);
    objectLayer_ = std::make_shared<rt::gpu::Sprite>();
    objectLayer_->setName("object_layer");
    container_->addChild(objectLayer_);
    overlay_ = std::make_shared<rt::gpu::Sprite>();
    container_->addChild(overlay_);
}

ReplayCanvas::~ReplayCanvas() = default;

void ReplayCanvas::clear() {
    if (released()) return;
    // The casts give Shape and Sprite pointers one common type, which the braced list needs.
    for (const auto& layer : {std::static_pointer_cast<rt::gpu::DisplayObjectContainer>(drawingLayer_),
                              std::static_pointer_cast<rt::gpu::DisplayObjectContainer>(objectLayer_),
                              std::static_pointer_cast<rt::gpu::DisplayObjectContainer>(overlay_),
                              std::static_pointer_cast<rt::gpu::DisplayObjectContainer>(underlay_)})
        layer->removeChildren(0, -1, true);
    // Shapes drawn through graphics() are not children, so removeChildren leaves them behind.
    drawingLayer_->graphics().clear();
    // Baked strokes live in the texture rather than in a layer, and an invalid texture is skipped.
    if (texture_->valid()) texture_->clear();
}

void ReplayCanvas::release() {
    if (released()) return;
    boardbg_->removeFromParent(true);
    // The layers go one by one before their container. The members keep their pointers afterwards,
    // so clear tests released() before touching them.
    for (const auto& layer : {std::static_pointer_cast<rt::gpu::DisplayObjectContainer>(drawingLayer_),
                              std::static_pointer_cast<rt::gpu::DisplayObjectContainer>(objectLayer_),
                              std::static_pointer_cast<rt::gpu::DisplayObjectContainer>(overlay_),
                              std::static_pointer_cast<rt::gpu::DisplayObjectContainer>(underlay_)})
        layer->removeFromParent(true);
    texture_->dispose();
    canvasImage_->removeFromParent(true);
    container_->removeFromParent(true);
    setTouchable(false);
    SViewSprite::release();
}

} // namespace engine::view::player
