/*
 * Builds a scrolling grid of sticker buttons and sends taps on it to the board or the shop.
 * resetView() empties the bar and builds it anew, so it can run again, and ticks the remembered
 * selection once the grid is filled. Taps reach onTap() with the button's name and kind; either
 * kind first clicks and closes the sub bar.
 */
#include "engine/view/board/TieTuBarSprite.h"

#include "engine/asset/LoadToolResItem.h"
#include "engine/display/VTouchScroller.h"
#include "engine/view/board/DrawBoard.h"
#include "engine/view/board/IBoardPanel.h"

namespace engine::view::board {

RT_DEFINE_CLASS(TieTuBarSprite, "engine::view::board::TieTuBarSprite", ItemBarSprite)

using asset::LoadToolResItem;

TieTuBarSprite::TieTuBarSprite() : ItemBarSprite("TieTuBarSprite") { currentTieZhiGou = makeTick("imgPencilGou"); }

TieTuBarSprite::~TieTuBarSprite() = default;

void TieTuBarSprite::resetView() {
    emptyBar();
    addArt("imgTieZhiBG", 0, 0);
    grid_ = std::make_shared<display::GridSprite>(5, 32, 32);
    grid_->setName("gridSticker");
    fillItems(*grid_, "sticker", PREFIX, currentSelectTieZhiName, STICKER);
    auto view = std::make_shared<display::VTouchScroller>(0, 840, 550);
    view->setName("scrollSticker");
    view->setX(43);
    view->setY(167);
    view->setContent(grid_);
    addChild(view);
    addBuyButton("imgTBtnGouMai", 722.85, "imgGouMai", BUY);
    tickCentre(currentTieZhiGou, *grid_, currentSelectTieZhiName);
    listen();
}

void TieTuBarSprite::onTap(const std::string& name, int kind) {
    click();
    if (auto p = panel()) p->closeSubBar();
    if (kind == BUY) {
        if (auto p = panel()) p->openShop("Sticker");
        return;
    }
    auto b = board();
    if (!b) return;
    currentSelectTieZhiName = name;
    // The name is the prefix plus the picture code, so "imgTZ12" gives "12".
    const std::string code = name.substr(std::string(PREFIX).size());
    // The board gets the full-size sticker, whatever the list shows.
    auto texture = LoadToolResItem::getToolTexture(code);
    // Without a texture nothing is added and the tick stays where it was.
    if (!texture) return;
    b->addSticker(texture, code);
    tickCentre(currentTieZhiGou, *grid_, name);
}

void TieTuBarSprite::release() {
    currentTieZhiGou.reset();
    grid_.reset();
    ItemBarSprite::release();
}

} // namespace engine::view::board
