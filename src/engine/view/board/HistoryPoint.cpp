/*
 * Keeps one undo state and reports its memory cost.
 */
#include "engine/view/board/HistoryPoint.h"

namespace engine::view::board {

HistoryPoint::HistoryPoint(common::SRenderTexturePtr canvas, std::string stickers, int entries)
    : canvas_(std::move(canvas)), stickers_(std::move(stickers)), entries_(entries) {}

HistoryPoint::~HistoryPoint() { dispose(); }

// Four bytes a pixel: a 100 by 50 canvas with 200 bytes of XML counts 20200; after dispose the
// result is 0.
std::size_t HistoryPoint::bytes() const {
    std::size_t pixels = canvas_ ? std::size_t(canvas_->textureWidth()) * std::size_t(canvas_->textureHeight()) * 4 : 0;
    return pixels + stickers_.size();
}

void HistoryPoint::dispose() {
    // Disposes the canvas itself, so the point must be its sole user; a second call finds nothing
    // left.
    if (canvas_) canvas_->dispose();
    canvas_.reset();
    std::string().swap(stickers_);
}

} // namespace engine::view::board
