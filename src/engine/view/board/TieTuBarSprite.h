#pragma once
// The sticker bar: the owned stickers in a scrolling grid; a tapped sticker is added to the board
// as a new sticker. Built at its first opening.
#include <memory>
#include <string>

#include "engine/display/GridSprite.h"
#include "engine/view/board/ItemBarSprite.h"

namespace engine::view::board {

class TieTuBarSprite : public ItemBarSprite {
    RT_CLASS(TieTuBarSprite)
public:
    static constexpr const char* PREFIX = "imgTZ";

    TieTuBarSprite();
    ~TieTuBarSprite() override;

    void resetView() override;
    void release() override;

    std::string currentSelectTieZhiName;
    rt::gpu::ImagePtr currentTieZhiGou;

    const std::shared_ptr<display::GridSprite>& grid() const { return grid_; }

private:
    enum Kind { STICKER, BUY };
    void onTap(const std::string& name, int kind) override;

    std::shared_ptr<display::GridSprite> grid_;
};

} // namespace engine::view::board
