#pragma once
// The display-list half of the handscroll preview: the dimming over the drawing screen, the
// strip of the handscroll's thumbnails (half size, slot i at x = 1024 i) in a drag window 2048 by
// 768 at (0, 512), and a hole in the slot after the last thumbnail through which the GPU half's
// snapshot of the board shows. A click on the dimming itself closes both halves.
#include <memory>
#include <optional>
#include <vector>

#include "core/Event.h"
#include "display/Bitmap.h"
#include "engine/common/PunchHoleLayer.h"
#include "engine/common/ViewSprite.h"
#include "engine/display/HDragScroller.h"

namespace engine::view::board {

class DrawBoard;

class PreViewLayerSprite : public common::ViewSprite {
    RT_CLASS(PreViewLayerSprite)
public:
    static constexpr const char* NAME = "PreViewLayerSprite";
    static constexpr double SLOT_WIDTH = 1024;
    static constexpr double SLOT_HEIGHT = 768;

    PreViewLayerSprite();
    ~PreViewLayerSprite() override;

    // Lays the strip out; nothing while viewImages is none.
    void showImages();
    void release() override;

    // Removes both halves from their windows and releases them, when present.
    static void closeBoth();

    std::weak_ptr<DrawBoard> drawboard;
    // The thumbnails by link index (null for a failed one), copies owned by this overlay.
    std::optional<std::vector<std::shared_ptr<rt::Bitmap>>> viewImages;

    const std::shared_ptr<common::ViewSprite>& scrollPanel() const { return scrollPanel_; }
    const std::shared_ptr<display::HDragScroller>& scroller() const { return scroller_; }
    const std::shared_ptr<common::PunchHoleLayer>& rtps() const { return rtps_; }

private:
    void addCurrentBoard();
    void onClick(rt::Event& e);

    std::shared_ptr<common::ViewSprite> scrollPanel_;
    std::shared_ptr<display::HDragScroller> scroller_;
    std::shared_ptr<common::PunchHoleLayer> rtps_;
    int maxImg = -1;
};

} // namespace engine::view::board
