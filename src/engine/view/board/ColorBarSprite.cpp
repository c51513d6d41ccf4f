/*
 * Builds the colour grid and the transparency row from what the user owns and keeps the two
 * current selections as button names. A tap stores the new name first, then tells the panel, then
 * the board, and moves the tick. Colour and alpha are not stored as numbers: they are worked out
 * from the selected names through the tool data and imgADic. The constructor and any later reset
 * share resetView, which keeps selections already made.
 */
#include "engine/view/board/ColorBarSprite.h"

#include <algorithm>
#include <cmath>

#include "core/Value.h"
#include "engine/asset/LoadToolResItem.h"
#include "engine/view/board/BoardArt.h"
#include "engine/view/board/DrawBoard.h"
#include "engine/view/board/IBoardPanel.h"

namespace engine::view::board {

RT_DEFINE_CLASS(ColorBarSprite, "engine::view::board::ColorBarSprite", ItemBarSprite)

using asset::LoadToolResItem;

namespace {
constexpr double BUTTON_HALF = 28; // the middle of a 56-pixel transparency button
}

const std::vector<std::pair<const char*, double>>& ColorBarSprite::alphaTable() {
    static const std::vector<std::pair<const char*, double>> table = {
        {"imgA25", 0.25}, {"imgA50", 0.5}, {"imgA75", 0.75}, {"imgA100", 1}};
    return table;
}

ColorBarSprite::ColorBarSprite() : ItemBarSprite("ColorBarSprite") {
    // The ticks have to exist before resetView, which puts them into the grid and the row.
    currentColorGou = makeTick("imgColorGou");
    currentAlphaGou = makeTick("imgColorGou");
    resetView();
}

ColorBarSprite::~ColorBarSprite() = default;

void ColorBarSprite::resetView() {
    emptyBar();
    const auto& have = ownedList();
    addArt("imgAlphaBG", 0, 0);

    row_ = std::make_shared<display::RowSprite>(0, 106.5, 159.75);
    row_->setName("rowAlpha");
    imgADic.clear();
    // Without an owned list, or without the unlock code in it, only the full-opacity button is
    // offered.
    const bool partial = have && std::find(have->begin(), have->end(), UNLOCK) != have->end();
    for (const auto& [name, alpha] : alphaTable()) {
        if (!partial && std::string(name) != "imgA100") continue;
        // The level is entered before the picture is looked up, so selectedAlpha can resolve a
        // name whose button is missing.
        imgADic[name] = alpha;
        auto button = BoardArt::image(name);
        if (!button) continue;
        button->setName(name);
        row_->append(button);
        registerTap(name, ALPHA);
        // Only an empty selection is filled, with the first button that has a picture. When all
        // pictures are present that is "imgA25" with the partial levels unlocked, else "imgA100".
        if (currentSelectAlphaName.empty()) currentSelectAlphaName = name;
    }
    auto rowView = std::make_shared<display::TouchScroller>(0, 607.35);
    rowView->setName("scrollAlpha");
    rowView->setX(37.55);
    rowView->setY(135.6);
    rowView->setContent(row_);
    addChild(rowView);

    addArt("imgColorBG", 0, 262.9);
    grid_ = std::make_shared<display::GridSprite>(6, 53.25, 32.25);
    grid_->setName("gridColor");
    fillItems(*grid_, "color", PREFIX, currentSelectColorName, COLOR);
    auto gridView = std::make_shared<display::VTouchScroller>(0, 607.35, 295);
    gridView->setName("scrollColor");
    gridView->setX(36.85);
    gridView->setY(341.95);
    gridView->setContent(grid_);
    addChild(gridView);

    addBuyButton("imgCBtnGouMai", 652.05, "imgGouMai", BUY);

    // The tick is hidden first and shown only if the selected button is found in the row. It is
    // placed by the button's corner plus half its size: a button at x 100 puts the tick at 128.
    if (currentAlphaGou) {
        currentAlphaGou->setVisible(false);
        if (auto button = currentSelectAlphaName.empty() ? nullptr : row_->getChildByName(currentSelectAlphaName)) {
            currentAlphaGou->setX(button->x() + BUTTON_HALF);
            currentAlphaGou->setY(button->y() + BUTTON_HALF);
            currentAlphaGou->setVisible(true);
        }
        row_->addChild(currentAlphaGou);
    }
    if (currentColorGou) {
        currentColorGou->setVisible(false);
        // When no button matches the selected colour, the tick still joins the grid but stays
        // hidden.
        if (!tickCentre(currentColorGou, *grid_, currentSelectColorName)) grid_->addChild(currentColorGou);
    }
    listen();
}

std::uint32_t ColorBarSprite::colorValue(const std::string& text) {
    std::string t = text;
    // "#FF8000" becomes "0xFF8000", which reads as 16744448.
    if (auto hash = t.find('#'); hash != std::string::npos) t.replace(hash, 1, "0x");
    // The runtime's conversion to an unsigned 32-bit number: whole part, modulo 2^32.
    const double n = rt::Value(t).toNumber();
    if (!std::isfinite(n)) return 0;
    // fmod keeps the sign of its first argument, so a negative result is lifted by 2^32 to fit the
    // unsigned range: -1 gives 4294967295.
    double m = std::fmod(std::trunc(n), 4294967296.0);
    if (m < 0) m += 4294967296.0;
    return static_cast<std::uint32_t>(m);
}

std::uint32_t ColorBarSprite::selectedColor() const {
    const std::string prefix = PREFIX;
    std::string code = currentSelectColorName;
    // Button names are the prefix followed by the code: "imgCC12" leaves "C12", the key of the
    // tool data.
    if (auto at = code.find(prefix); at != std::string::npos) code.erase(at, prefix.size());
    auto it = LoadToolResItem::toolAttributeDataObject.find(code);
    if (it == LoadToolResItem::toolAttributeDataObject.end() || !it->second.has("value")) return 0;
    return colorValue(it->second.get("value"));
}

// Full opacity is the fallback for an empty or unknown name, and also after release has emptied
// the map.
double ColorBarSprite::selectedAlpha() const {
    auto it = imgADic.find(currentSelectAlphaName);
    return it == imgADic.end() ? 1 : it->second;
}

void ColorBarSprite::onTap(const std::string& name, int kind) {
    click();
    switch (kind) {
    case COLOR:
        // Must be stored before selectedColor is called, since that reads the name.
        currentSelectColorName = name;
        if (auto p = panel()) p->tintColorButton(selectedColor());
        if (auto b = board()) {
            b->setColor(selectedColor());
            tickCentre(currentColorGou, *grid_, name);
        }
        break;
    case ALPHA:
        currentSelectAlphaName = name;
        if (auto p = panel()) p->setColorButtonAlpha(selectedAlpha());
        if (auto b = board()) {
            // The board gets the panel's current alpha, not this bar's, so the panel has to be
            // told of the new level first.
            if (auto p = panel()) b->setAlpha(p->currentAlpha());
            if (auto button = row_->getChildByName(name); button && currentAlphaGou) {
                currentAlphaGou->setX(button->x() + BUTTON_HALF);
                currentAlphaGou->setY(button->y() + BUTTON_HALF);
                currentAlphaGou->setVisible(true);
                row_->addChild(currentAlphaGou);
            }
        }
        break;
    case BUY:
        if (auto p = panel()) p->closeSubBar();
        // The panel is fetched again because closing the bar comes in between; if it is gone by
        // then, the shop is not opened.
        if (auto p = panel()) p->openShop("Color");
        break;
    }
}

void ColorBarSprite::release() {
    currentColorGou.reset();
    currentAlphaGou.reset();
    imgADic.clear();
    grid_.reset();
    row_.reset();
    ItemBarSprite::release();
}

} // namespace engine::view::board
