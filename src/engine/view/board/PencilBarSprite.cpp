/*
 * Builds a row of thickness buttons above a grid of owned brushes and turns the two selections
 * into the tip the board draws with. The selections are plain button names; brush code, variant
 * name, texture and parameters are derived from them afresh on each request. A tap changes a
 * selection, derives the tip, hands it to the board and moves the tick. The selections outlive a
 * rebuild, while the row, the grid and the tap names are made anew.
 */
#include "engine/view/board/PencilBarSprite.h"

#include <cmath>

#include "core/Value.h"
#include "engine/asset/LoadToolResItem.h"
#include "engine/display/TouchScroller.h"
#include "engine/display/VTouchScroller.h"
#include "engine/view/board/BoardArt.h"
#include "engine/view/board/DrawBoard.h"
#include "engine/view/board/IBoardPanel.h"

namespace engine::view::board {

RT_DEFINE_CLASS(PencilBarSprite, "engine::view::board::PencilBarSprite", ItemBarSprite)

using asset::LoadToolResItem;
using asset::ToolEntry;

namespace {

// The result points into the shared table and holds only as long as the entry stays there; null
// for an empty or unlisted name.
const ToolEntry* entryOf(const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = LoadToolResItem::toolAttributeDataObject.find(name);
    return it == LoadToolResItem::toolAttributeDataObject.end() ? nullptr : &it->second;
}

double number(const std::string& text) { return rt::Value(text).toNumber(); }

} // namespace

const std::vector<std::pair<const char*, PencilBarSprite::Thickness>>& PencilBarSprite::thicknessTable() {
    static const std::vector<std::pair<const char*, Thickness>> table = {
        {"imgThick1", {"a", 2}}, {"imgThick2", {"b", 4}}, {"imgThick3", {"c", 6}}};
    return table;
}

PencilBarSprite::PencilBarSprite() : ItemBarSprite("PencilBarSprite") {
    // Both ticks must exist before the first build, because resetView places them.
    currentPencilGou = makeTick("imgPencilGou");
    currentThickGou = makeTick("imgPencilGou");
    resetView();
}

PencilBarSprite::~PencilBarSprite() = default;

void PencilBarSprite::resetView() {
    emptyBar();
    addArt("imgThickBG", 0, 0);

    row_ = std::make_shared<display::ListSprite>(1, 91, 0);
    row_->setName("rowThick");
    row_->offsetx = 28;
    row_->offsety = 28;
    for (const auto& [name, thickness] : thicknessTable()) {
        imgThickDic[name] = thickness;
        auto button = BoardArt::image(name);
        if (!button) continue;
        button->setName(name);
        row_->append(button);
        registerTap(name, THICK);
        // An earlier choice survives a rebuild; an empty one falls back to the first button whose
        // image was found.
        if (currentSelectThickName.empty()) currentSelectThickName = name;
    }
    auto rowView = std::make_shared<display::TouchScroller>(0, 430, 90);
    rowView->setName("scrollThick");
    rowView->setX(30);
    rowView->setY(140);
    rowView->setContent(row_);
    addChild(rowView);

    addArt("imgPencilBG", 0, 223.15);
    grid_ = std::make_shared<display::GridSprite>(4, 32, 0);
    grid_->setName("gridPencil");
    fillItems(*grid_, "penbutton", PREFIX, currentSelectPencilName, BRUSH);
    auto gridView = std::make_shared<display::VTouchScroller>(0, 500, 235);
    gridView->setName("scrollPencil");
    gridView->setX(30);
    gridView->setY(280);
    gridView->setContent(grid_);
    addChild(gridView);

    addBuyButton("imgBBtnGouMai", 511.05, "imgGouMai", BUY);

    // The ticks go in after the buttons so that they draw over them. Each is hidden first and
    // stays hidden when its selected button is not in the new build.
    if (currentThickGou) {
        currentThickGou->setVisible(false);
        tickThickness(currentSelectThickName);
        row_->addChild(currentThickGou);
    }
    if (currentPencilGou) {
        currentPencilGou->setVisible(false);
        if (!tickCentre(currentPencilGou, *grid_, currentSelectPencilName)) grid_->addChild(currentPencilGou);
    }
    // Runs after the tick has its parent and the row its buttons, since it tests for both.
    updateThicknessMark();
    listen();
}

void PencilBarSprite::tickThickness(const std::string& name) {
    auto button = name.empty() || !row_ ? nullptr : row_->getChildByName(name);
    if (!button || !currentThickGou) return;
    // On the button's own position: the tick marks its corner.
    currentThickGou->setX(button->x());
    currentThickGou->setY(button->y());
    currentThickGou->setVisible(true);
    row_->addChild(currentThickGou);
}

// Cuts the first "imgB" out of the selected name, so "imgB07" gives "07"; an empty selection gives
// an empty code.
std::string PencilBarSprite::brushCode() const {
    const std::string prefix = PREFIX;
    std::string code = currentSelectPencilName;
    if (auto at = code.find(prefix); at != std::string::npos) code.erase(at, prefix.size());
    return code;
}

// Looks for a tool entry named code plus letter: code "07" with "imgThick2" asks for "07b".
bool PencilBarSprite::hasThicknessVariant(const std::string& thickName) const {
    auto t = imgThickDic.find(thickName);
    const std::string code = brushCode();
    return t != imgThickDic.end() && !code.empty() && entryOf(code + t->second.letter) != nullptr;
}

// Falls back to the bare code where the variant has no entry, so "07b" becomes "07".
std::string PencilBarSprite::brushVariantName() const {
    const std::string code = brushCode();
    if (hasThicknessVariant(currentSelectThickName)) return code + imgThickDic.at(currentSelectThickName).letter;
    return code;
}

std::pair<rt::gpu::TexturePtr, std::string> PencilBarSprite::selectedBrushTexture() const {
    const std::string name = brushVariantName();
    return {name.empty() ? nullptr : LoadToolResItem::getToolTexture(name), name};
}

// The thickness sets the spacing first and the brush's own "space" replaces it: imgThick2 gives 4,
// but an entry with a space of 7 makes it 7. Rotation is read only alongside "space" and otherwise
// stays unset.
PencilBarSprite::BrushParams PencilBarSprite::selectedBrushParams() const {
    BrushParams p;
    auto t = imgThickDic.find(currentSelectThickName);
    if (t != imgThickDic.end()) {
        p.scale = t->second.letter;
        p.midu = t->second.spacing;
    }
    const ToolEntry* e = entryOf(brushVariantName());
    if (e && e->has("space")) {
        p.midu = number(e->get("space"));
        if (e->has("rotate")) p.rotate = number(e->get("rotate"));
    }
    return p;
}

double PencilBarSprite::alphaForBrush(double level) const {
    const ToolEntry* e = entryOf(brushVariantName());
    if (!e) return 1;
    // Exact comparison works because these three levels have exact binary values; another level,
    // such as 0.3 or 1, gives 1.
    const char* key = level == 0.25 ? "a25" : level == 0.5 ? "a50" : level == 0.75 ? "a75" : nullptr;
    if (!key || !e->has(key)) return 1;
    return number(e->get(key));
}

void PencilBarSprite::updateThicknessMark() {
    if (!currentThickGou) return;
    currentThickGou->setVisible(hasThicknessVariant(currentSelectThickName) && currentThickGou->parent() &&
                                row_ && row_->getChildByName(currentSelectThickName));
}

void PencilBarSprite::onTap(const std::string& name, int kind) {
    click();
    if (auto p = panel()) p->closeSubBar();
    auto b = board();
    switch (kind) {
    case THICK: {
        // A thickness the current brush has no variant for is refused before the selection
        // changes.
        if (!b || !hasThicknessVariant(name)) break;
        currentSelectThickName = name;
        auto [texture, variant] = selectedBrushTexture();
        if (!texture) break;
        b->setBrushTip(texture, variant, selectedBrushParams().midu);
        tickThickness(name);
        break;
    }
    case BRUSH: {
        if (!b) break;
        currentSelectPencilName = name;
        auto [texture, variant] = selectedBrushTexture();
        if (!texture) break;
        const BrushParams params = selectedBrushParams();
        // An absent rotation counts as 0, and so does one that is not finite, since converting NaN
        // or infinity to int is undefined.
        const double rotate = params.rotate.value_or(0);
        b->useBrush(texture, variant, params.midu, std::isfinite(rotate) ? int(rotate) : 0);
        tickCentre(currentPencilGou, *grid_, name);
        // The new brush may lack the chosen thickness. The name stays selected and its tick hides,
        // to return with a brush that has the variant.
        updateThicknessMark();
        break;
    }
    case BUY:
        if (auto p = panel()) p->openShop("Brush");
        break;
    }
}

void PencilBarSprite::release() {
    currentPencilGou.reset();
    currentThickGou.reset();
    // With the map empty, hasThicknessVariant answers false until resetView fills it again.
    imgThickDic.clear();
    grid_.reset();
    row_.reset();
    ItemBarSprite::release();
}

} // namespace engine::view::board
