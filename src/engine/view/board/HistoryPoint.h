#pragma once
// One state of the board: a copy of the canvas and the stickers on it as their XML.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/common/SRenderTexture.h"

namespace engine::view::board {

class HistoryPoint {
public:
    // entries: how many recording entries the step to this point added, which undo and redo move.
    HistoryPoint(common::SRenderTexturePtr canvas, std::string stickers, int entries);
    ~HistoryPoint();

    const common::SRenderTexturePtr& canvas() const { return canvas_; }
    const std::string& stickers() const { return stickers_; }
    int entries() const { return entries_; }
    // Pixels of the copy plus the XML.
    std::size_t bytes() const;

    void dispose();

private:
    common::SRenderTexturePtr canvas_;
    std::string stickers_;
    int entries_;
};

} // namespace engine::view::board
