#pragma once
// The stamp and scrape bar: two tabs, the owned stamps and the owned scrapes, only the open one
// built; a tapped item becomes the board's tool. The open tab and each tab's selection live as
// long as the bar. Built at its first opening.
#include <memory>
#include <string>

#include "engine/display/GridSprite.h"
#include "engine/view/board/ItemBarSprite.h"

namespace engine::view::board {

class GuaYingBarSprite : public ItemBarSprite {
    RT_CLASS(GuaYingBarSprite)
public:
    static constexpr const char* STAMPS = "yinzhang";
    static constexpr const char* SCRAPES = "guazhi";

    GuaYingBarSprite();
    ~GuaYingBarSprite() override;

    void resetView() override;
    void release() override;
    void buildStampTab();
    void buildScrapeTab();

    std::string currentOpen = STAMPS;
    std::string currentSelectYinZhangName;
    std::string currentSelectGuaZhiName;
    rt::gpu::ImagePtr currentYinZhangkGou;
    rt::gpu::ImagePtr currentGuaZhiGou;

    const std::shared_ptr<display::GridSprite>& grid() const { return grid_; }

private:
    enum Kind { STAMP, SCRAPE, TO_STAMPS, TO_SCRAPES, BUY_STAMP, BUY_SCRAPE };
    struct Tab;
    void build(const Tab& tab);
    void onTap(const std::string& name, int kind) override;

    std::shared_ptr<display::GridSprite> grid_;
};

} // namespace engine::view::board
