/*
 * Shared workings of the item bars: listing owned items, placing ticks and turning touches into
 * taps. A subclass calls emptyBar, adds its art and items, which register their names with a kind,
 * and ends with listen. A touch that ends near the height where it began is looked up by its
 * target's name and handed to the subclass's onTap.
 */
#include "engine/view/board/ItemBarSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/asset/LoadToolResItem.h"
#include "engine/media/EffectSoundPlayer.h"
#include "engine/utils/Log.h"
#include "engine/view/board/BoardArt.h"
#include "engine/view/board/DrawBoard.h"
#include "engine/view/data/GouWuTemplete.h"
#include "gpu/Touch.h"

namespace engine::view::board {

RT_DEFINE_CLASS(ItemBarSprite, "engine::view::board::ItemBarSprite", common::SViewSprite)

using asset::LoadToolResItem;

ItemBarSprite::ItemBarSprite(std::string className) : className_(std::move(className)) {}
ItemBarSprite::~ItemBarSprite() = default;

std::optional<std::vector<std::string>> ItemBarSprite::owned() {
    return data::GouWuTemplete::instance()->ownedItems();
}

// The button picture is preferred for the list, with the tool's own texture as the fallback.
rt::gpu::TexturePtr ItemBarSprite::listTexture(const std::string& code) {
    if (auto t = LoadToolResItem::getButtonTexture(code)) return t;
    return LoadToolResItem::getToolTexture(code);
}

// Gives null once the board is gone or released, so callers must test the result.
std::shared_ptr<DrawBoard> ItemBarSprite::board() const {
    auto b = drawboard.lock();
    return b && !b->released() ? b : nullptr;
}

void ItemBarSprite::click() { media::EffectSoundPlayer::instance()->play(CLICK_SOUND); }

rt::gpu::ImagePtr ItemBarSprite::makeTick(const char* atlasName) {
    auto tick = BoardArt::image(atlasName);
    if (!tick) return nullptr;
    // A tick lies over part of its item: touches go through it to the item.
    tick->setTouchable(false);
    ticks_.push_back(tick);
    return tick;
}

// Must come first in every rebuild: it clears the old names and the listener, which listen adds
// again, and reads the owned items anew for fillItems.
void ItemBarSprite::emptyBar() {
    // The ticks live as long as the bar: take them out of the old layouts before those go.
    for (auto& tick : ticks_) tick->removeFromParent();
    removeChildren(0, -1, true);
    taps_.clear();
    removeEventListener(rt::gpu::TouchEvent::TOUCH, rt::Listener(this, &ItemBarSprite::onTouch));
    owned_ = owned();
}

void ItemBarSprite::listen() {
    addEventListener(rt::gpu::TouchEvent::TOUCH, rt::Listener(this, &ItemBarSprite::onTouch));
}

std::vector<std::string> ItemBarSprite::tapNames() const {
    std::vector<std::string> out;
    for (const auto& [name, kind] : taps_) out.push_back(name);
    return out;
}

// Lists the resource's items that are owned and have a texture, in the order of the group. Names
// are prefix plus code, and taps are found by them. An empty selection takes the first item
// listed; an existing one is kept, even if its item is not listed.
void ItemBarSprite::fillItems(display::LayoutSprite& layout, const std::string& resource, const std::string& prefix,
                              std::string& selection, int kind) {
    // No value means the owned list could not be had; nothing is listed then, as with an empty
    // one.
    if (!owned_) return;
    auto group = LoadToolResItem::toolObject.find(resource);
    if (group == LoadToolResItem::toolObject.end()) return;
    for (const auto& entry : group->second) {
        const std::string code = entry.get("name");
        if (code.empty() || std::find(owned_->begin(), owned_->end(), code) == owned_->end()) continue;
        auto texture = listTexture(code);
        if (!texture) {
            utils::Log::debug("图片空");
            continue;
        }
        auto img = std::make_shared<rt::gpu::Image>(texture);
        img->setName(prefix + code);
        layout.append(img);
        registerTap(img->name(), kind);
        if (selection.empty()) selection = img->name();
    }
}

rt::gpu::ImagePtr ItemBarSprite::addArt(const std::string& atlasName, double x, double y, const std::string& as) {
    auto img = BoardArt::placed(atlasName, x, y, as);
    if (img) addChild(img);
    return img;
}

void ItemBarSprite::addBuyButton(const std::string& atlasName, double y, const std::string& as, int kind) {
    // Without its picture the button is not registered either.
    if (addArt(atlasName, 0, y, as)) registerTap(as, kind);
}

// Moves the tick to the item's middle: an item at x 100 and 80 wide puts it at 140. It is added to
// the same layout, so the coordinates match, and last, so it lies on top. With no tick or no such
// item nothing moves and the result is false.
bool ItemBarSprite::tickCentre(const rt::gpu::ImagePtr& tick, display::LayoutSprite& layout, const std::string& name) {
    if (!tick) return false;
    auto item = name.empty() ? nullptr : layout.getChildByName(name);
    if (!item) return false;
    tick->setX(item->x() + item->width() / 2);
    tick->setY(item->y() + item->height() / 2);
    tick->setVisible(true);
    layout.addChild(tick);
    return true;
}

void ItemBarSprite::onTouch(rt::Event& e) {
    auto* te = dynamic_cast<rt::gpu::TouchEvent*>(&e);
    if (!te) return;
    if (auto began = te->getTouch(this, rt::gpu::TouchPhase::Began)) {
        utils::Log::debug(className_ + ":接触开始:");
        stary = began->globalY();
    }
    auto ended = te->getTouch(this, rt::gpu::TouchPhase::Ended);
    if (!ended) return;
    auto target = ended->target();
    // A copy, since onTap may rebuild the bar and clear both the target and the taps.
    const std::string name = target ? target->name() : "";
    utils::Log::debug(className_ + ":接触结束:" + name);
    // Just the vertical movement counts, so scrolling the list selects nothing; a distance equal
    // to TAP_DISTANCE is already no tap.
    if (!(std::abs(ended->globalY() - stary) < TAP_DISTANCE)) return;
    auto it = taps_.find(name);
    if (it == taps_.end()) return;
    // The tap may rebuild the bar: keep it alive through the call.
    auto self = sharedAs<ItemBarSprite>();
    onTap(name, it->second);
}

// Clearing the names first means a late touch finds no item, and board() gives null from here on.
void ItemBarSprite::release() {
    taps_.clear();
    for (auto& tick : ticks_) tick->removeFromParent();
    ticks_.clear();
    drawboard.reset();
    drawpanel.reset();
    SViewSprite::release();
}

} // namespace engine::view::board
