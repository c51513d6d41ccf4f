/*
 * Runs the exchange panel from the price list to the finished exchange. createChildren builds the
 * frame, listens to the shared data holder and asks for the price list; onPriceList turns the
 * answer into sections of cells, and onPicture fills a cell when its picture arrives. Taps in the
 * list change hasSelet, from which both the totals and the codes to exchange are summed. A
 * successful exchange empties the panel through resetView and asks for the list again. The maps
 * keyed by section or item code describe the same build as the list, so they are cleared whenever
 * it is replaced.
 */
#include "engine/center/WidgetShopComponent.h"

#include <algorithm>

#include "display/MouseEvent.h"
#include "display/MovieClip.h"
#include "display/TextField.h"
#include "engine/asset/EngineTexts.h"
#include "engine/center/ShopArt.h"
#include "engine/common/EngineGlobals.h"
#include "engine/display/FoldItem.h"
#include "engine/display/ToastTip.h"
#include "engine/media/EffectSoundPlayer.h"
#include "engine/utils/ValidateUtil.h"
#include "engine/view/data/GouWuTemplete.h"
#include "engine/view/data/ShopDataEvent.h"
#include "tween/Tween.h"

namespace engine::center {

RT_DEFINE_CLASS(WidgetShopComponent, "engine::center::WidgetShopComponent", common::ViewSprite)

namespace {

using view::data::GouWuTemplete;
using view::data::ShopDataEvent;

// The height is what remains between the list's top and 1304, that is 977.5; moving LIST_Y means
// changing both places.
constexpr double LIST_X = 164.6, LIST_Y = 326.5, LIST_W = 1712.7, LIST_H = 1304 - 326.5;
constexpr double BALANCE_X = 1480, BALANCE_Y = 170;
constexpr double GRID_X = 40, GRID_Y = 24;
constexpr double TOTAL_X = LIST_W - 440, BUTTON_X = LIST_W - 220, ROW_Y = 24;
constexpr double TWEEN_SECONDS = 0.4, SMALL = 0.1;

// Without the translated text the amount stands alone.
std::string gold(const std::string& amount) { return asset::EngineTexts::getText("glod").value_or("") + amount; }

void setMoney(const std::shared_ptr<rt::DisplayObject>& art, const std::string& text) {
    if (auto t = ShopArt::text(art)) t->setText(text);
}

// Null for an event of another class, which the handlers test before they read a field.
const ShopDataEvent* asShop(rt::Event& e) { return dynamic_cast<const ShopDataEvent*>(&e); }

} // namespace

// The sign is also the section's key in the price list; the three numbers go to its GridBox.
// Sections are stacked in this order, whatever the order in the answer.
const std::vector<WidgetShopComponent::Section>& WidgetShopComponent::sections() {
    static const std::vector<Section> all = {
        {"Color", 10, 30, 30}, {"Brush", 8, 70, 30}, {"Sticker", 7, 35, 35}, {"Stamp", 8, 40, 40}, {"Scrape", 7, 35, 35},
    };
    return all;
}

WidgetShopComponent::WidgetShopComponent() = default;

void WidgetShopComponent::click() { media::EffectSoundPlayer::instance()->play(CLICK_SOUND); }

void WidgetShopComponent::createChildren() {
    addChild(ShopArt::make("imgGouWuBG"));
    duihuanpanel_ = std::make_shared<common::ViewSprite>();
    addChild(duihuanpanel_);
    // Must exist before resetView, which puts it on the page and writes "0" into it.
    jinbishou = ShopArt::make("sprJinbiShow");
    jinbishou->setX(BALANCE_X);
    jinbishou->setY(BALANCE_Y);
    built_ = true;
    resetView();
    auto& m = GouWuTemplete::instance();
    m->addEventListener(GouWuTemplete::EVTgouwudatacomplete, rt::Listener(this, &WidgetShopComponent::onPriceList));
    m->addEventListener(GouWuTemplete::EVTgouwuDuiHuanComplete, rt::Listener(this, &WidgetShopComponent::onExchange));
    m->addEventListener(GouWuTemplete::EVTgouwuMapcomplete, rt::Listener(this, &WidgetShopComponent::onPicture));
    addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &WidgetShopComponent::onTap));
    duihuanpanel_->setVisible(true);
    // Set before the request, so that an answer delivered during the call can still clear it.
    priceListRunning_ = true;
    m->requestPriceList();
}

void WidgetShopComponent::resetView() {
    // There is no page before createChildren and after release, so nothing needs resetting.
    if (!duihuanpanel_) return;
    // buildSection skips a sign found in hasSelet, so a new price list builds nothing unless this
    // is emptied.
    hasSelet.clear();
    countMoney.clear();
    gouwuUnits.clear();
    grids_.clear();
    // The balance display lives as long as the panel; everything else is built anew.
    if (duihuanpanel_->contains(jinbishou)) duihuanpanel_->removeChild(jinbishou);
    duihuanpanel_->release();
    topbar_ = ShopArt::make("sprDuiHuanTopbarApp");
    if (auto tab = std::dynamic_pointer_cast<rt::MovieClip>(ShopArt::part(topbar_, "btn_duihuan"))) tab->gotoAndStop(1);
    duihuanpanel_->addChild(topbar_);
    list_ = std::make_shared<display::FoldList>(0, LIST_H, LIST_W);
    list_->setName(LIST_NAME);
    list_->setX(LIST_X);
    list_->setY(LIST_Y);
    // Captures this without ownership; an owning pointer would form a cycle, as the panel holds
    // the list and the list holds the callback.
    list_->callBack = [this](const std::string& sign, const std::string& name) { onListTap(sign, name); };
    duihuanpanel_->addChild(list_);
    // Added after the list, so the balance is drawn above it.
    duihuanpanel_->addChild(jinbishou);
    showBalance("0");
}

void WidgetShopComponent::showBalance(const std::string& amount) { setMoney(jinbishou, gold(amount)); }

// Gives the text as shown, with the prefix from gold(), not the bare amount.
std::string WidgetShopComponent::balanceText() const {
    auto t = ShopArt::text(jinbishou);
    return t ? t->text() : std::string();
}

void WidgetShopComponent::openSection(const std::string& sign) {
    // Stored even while no section exists: onPriceList unfolds this sign once the sections are
    // built.
    openSign = sign;
    if (!sign.empty() && list_) {
        duihuanpanel_->setVisible(true);
        list_->openOnly(sign);
    }
    // A first price list that failed would otherwise leave the panel empty for good.
    if (built_ && list_ && list_->sections().empty() && !priceListRunning_) {
        priceListRunning_ = true;
        GouWuTemplete::instance()->requestPriceList();
    }
}

void WidgetShopComponent::onPriceList(rt::Event& e) {
    const ShopDataEvent* ev = asShop(e);
    if (!ev || ev->completetype != "gouwudata") return;
    // Cleared before the failure returns below, so that openSection may ask again after a failed
    // answer.
    priceListRunning_ = false;
    if (ev->code != 1) {
        display::ToastTip::showTip("购物车没有数据");
        return;
    }
    // Code 1 alone is not enough: paramete2 must pass as well, otherwise paramete3 holds the text
    // for the user.
    if (!GouWuTemplete::isOk(ev->paramete2)) {
        display::ToastTip::showTip(utils::ValidateUtil::nullToEmpty(ev->paramete3));
        return;
    }
    // An answer without a balance leaves the displayed one as it is.
    if (!ev->paramete.isUndefined()) showBalance(ev->paramete.toString());
    auto& m = GouWuTemplete::instance();
    const std::vector<std::string> owned = m->priceListOwnedItems().value_or(std::vector<std::string>{});
    const rt::Value& data = m->priceList();
    if (!data.isRecord()) return;
    // Walking the fixed table ignores unknown sections in the answer and skips those it lacks.
    for (const Section& s : sections())
        if (data.has(s.sign)) buildSection(s, data[s.sign], owned);
    list_->openOnly(openSign);
}

// Makes one fold of a title bar and a body with grid, total and exchange button, then fills the
// grid with a cell per item. The total, grid and cells are also entered in the maps, through which
// later events find them. The list receives the fold last, when it is complete.
void WidgetShopComponent::buildSection(const Section& s, const rt::Value& section, const std::vector<std::string>& owned) {
    const std::string sign = s.sign;
    if (hasSelet.count(sign)) return; // already built from an earlier answer of this build
    hasSelet[sign] = {};
    auto bar = ShopArt::make("sprTitleExtendBar");
    if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(bar)) clip->gotoAndStop(1);
    if (auto title = ShopArt::text(bar, "txt_title")) {
        if (!section["Title"].isNullish()) title->setText(section["Title"].toString());
        // Keeps the title text from becoming the target, so a tap there names the bar behind it.
        title->setMouseEnabled(false);
    }
    // onListTap recognises a title bar by this prefix: "extColor" folds or unfolds the Color
    // section.
    bar->setName("ext" + sign);

    auto body = std::make_shared<common::ViewSprite>();
    auto grid = std::make_shared<display::GridBox>(s.num, s.spacex, s.spacey);
    grid->setX(GRID_X);
    grid->setY(GRID_Y);
    body->addChild(grid);
    auto total = ShopArt::make("sprbMoneyTitle");
    setMoney(total, "0");
    total->setX(TOTAL_X);
    total->setY(ROW_Y);
    body->addChild(total);
    countMoney[sign] = total;
    auto button = ShopArt::make("btnDuiHuanCN");
    button->setName("btnDuiHuan");
    // A tap on the button's inner parts then reports the button itself, whose name onListTap
    // compares.
    if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(button)) c->setMouseChildren(false);
    button->setX(BUTTON_X);
    button->setY(ROW_Y);
    body->addChild(button);
    grids_[sign] = grid;

    const rt::Value items = section["data"];
    // Missing or malformed data counts as no items; the section is still built, with an empty
    // grid.
    const int n = items.isArray() ? int(items.asArray().size()) : 0;
    auto& m = GouWuTemplete::instance();
    for (int i = 0; i < n; ++i) {
        const rt::Value item = items[i];
        const std::string code = item["ItemCode"].toString();
        auto cell = std::make_shared<ShopItemCell>();
        // Hidden until onPicture delivers its picture; an item whose picture never comes stays
        // hidden.
        cell->setVisible(false);
        cell->setName("gouwu" + code);
        m->loadItemImage(sign, i);
        gouwuUnits[code] = cell;
        cell->ItemId = code;
        cell->section = sign;
        cell->index = i;
        // Must come before setPrice, which makes the label transparent for an owned item.
        cell->hasGouMai = std::find(owned.begin(), owned.end(), code) != owned.end();
        if (!item["Price"].isUndefined()) cell->setPrice(item["Price"].toString());
        grid->placeAt(cell, i);
    }

    auto fold = std::make_shared<display::FoldItem>();
    fold->itemSign = sign;
    fold->useTitleStats = true;
    fold->setTitle(bar);
    fold->setContent(body);
    list_->addItem(fold);
}

// For pictures completetype carries the item code, the key of gouwuUnits.
void WidgetShopComponent::onPicture(rt::Event& e) {
    const ShopDataEvent* ev = asShop(e);
    if (!ev || ev->code != 1) return;
    auto it = gouwuUnits.find(ev->completetype);
    auto picture = ev->paramete.as<rt::Bitmap>();
    // Drops a picture whose item is not in the present build, for example one arriving after
    // resetView emptied the map.
    if (it == gouwuUnits.end() || !picture) return;
    auto& cell = it->second;
    cell->setVisible(true);
    cell->setThumb(picture);
    // The picture changes the cell's size, so the grid is laid out first and the list then
    // restacks its sections around the new height.
    if (auto g = grids_.find(cell->section); g != grids_.end()) g->second->relayoutBySize();
    list_->restack();
}

std::shared_ptr<ShopItemCell> WidgetShopComponent::cell(const std::string& code) const {
    auto it = gouwuUnits.find(code);
    return it == gouwuUnits.end() ? nullptr : it->second;
}

std::shared_ptr<display::GridBox> WidgetShopComponent::grid(const std::string& section) const {
    auto it = grids_.find(section);
    return it == grids_.end() ? nullptr : it->second;
}

std::shared_ptr<rt::DisplayObject> WidgetShopComponent::totalLabel(const std::string& section) const {
    auto it = countMoney.find(section);
    return it == countMoney.end() ? nullptr : it->second;
}

// Prices come from the data holder's price list, not from the cells. With items A at 30, B at 50
// and C at 20, and C then A ticked, the result is count 2, price 50 and codes "A,C".
WidgetShopComponent::Selection WidgetShopComponent::sumSelection(const std::string& section) const {
    Selection out;
    const rt::Value items = GouWuTemplete::instance()->priceList()[section]["data"];
    auto ticks = hasSelet.find(section);
    if (!items.isArray() || ticks == hasSelet.end()) return out;
    for (const rt::Value& item : items.asArray()) {
        const std::string code = item["ItemCode"].toString();
        if (!ticks->second.count(code)) continue;
        ++out.count;
        // The server gives every item a numeric Price; one without counts 0.
        if (item["Price"].isNumber()) out.price += item["Price"].asNumber();
        out.codes += (out.codes.empty() ? "" : ",") + code;
    }
    return out;
}

void WidgetShopComponent::showTotal(const std::string& section) {
    auto it = countMoney.find(section);
    if (it != countMoney.end()) setMoney(it->second, rt::numberToString(sumSelection(section).price));
}

// Handles the two named buttons by the tap's target; other names are ignored here, and taps on
// list rows arrive through onListTap.
void WidgetShopComponent::onTap(rt::Event& e) {
    auto target = std::dynamic_pointer_cast<rt::DisplayObject>(e.target());
    if (!target) return;
    if (target->name() == "btn_duihuan") {
        click();
        if (duihuanpanel_) duihuanpanel_->setVisible(true);
    } else if (target->name() == "img_goumaiComplete") {
        click();
        close();
    }
}

void WidgetShopComponent::onListTap(const std::string& sign, const std::string& name) {
    // The item code is what follows the five letters: "gouwu123" gives "123". A code without a
    // cell falls through to the tests below.
    if (auto at = name.find("gouwu"); at != std::string::npos) {
        if (auto c = cell(name.substr(at + 5))) {
            click();
            // An owned item answers with the sound but cannot be ticked.
            if (c->hasGouMai) return;
            auto& ticks = hasSelet[c->section];
            // A tap inverts the state. The red tick and the set both follow this one value, so
            // they agree.
            const bool tick = !ticks.count(c->ItemId);
            c->setSelected(tick);
            if (tick) ticks.insert(c->ItemId);
            else ticks.erase(c->ItemId);
            // Comes after the set has changed, because the total is summed from it.
            showTotal(c->section);
            return;
        }
    }
    if (name.find("ext") != std::string::npos) {
        click();
        list_->toggleSection(sign);
    } else if (name == "btnDuiHuan") {
        click();
        // The button has the same name in each section, so the sign tells which section's ticks
        // are exchanged.
        const Selection chosen = sumSelection(sign);
        if (chosen.codes.empty()) display::ToastTip::showTip("没有选择");
        else GouWuTemplete::instance()->exchangeItems(chosen.codes);
    }
}

void WidgetShopComponent::onExchange(rt::Event& e) {
    const ShopDataEvent* ev = asShop(e);
    if (!ev || ev->completetype != "duihuan") return;
    // A failed exchange keeps the ticks, so the user can try again without choosing anew.
    if (ev->code != 1) {
        display::ToastTip::showTip("兑换失败");
        return;
    }
    if (!ev->paramete3.isUndefined()) display::ToastTip::showTip(utils::ValidateUtil::nullToEmpty(ev->paramete3));
    if (GouWuTemplete::isOk(ev->paramete2)) {
        // Must precede the new request: the sections have to be gone before the answer can build
        // them with the new ownership.
        resetView();
        priceListRunning_ = true;
        GouWuTemplete::instance()->requestPriceList();
        // So that the pop-up bars offer the new items when they next build their lists.
        GouWuTemplete::instance()->queryOwnedItems();
    }
}

void WidgetShopComponent::openIn(const std::shared_ptr<rt::DisplayObjectContainer>& window,
                                 const std::shared_ptr<view::board::DrawBoard>& board, const std::string& sign) {
    if (!window) return;
    // shared_from_this needs the panel to be owned by a shared_ptr already.
    auto self = std::static_pointer_cast<WidgetShopComponent>(shared_from_this());
    // A closing tween still running would shrink the panel and take it off again after this
    // opening.
    rt::tween::Tween::killTweensOf(self);
    // The first adding builds the children, so openSection below finds a list to work with.
    window->addChildAt(self, 0);
    drawboard = board;
    openSection(sign);
    // Starts at a tenth of the size in the middle, (1024, 768) for the default design size, and
    // grows towards the top left corner at full scale.
    setScaleX(SMALL), setScaleY(SMALL), setAlpha(SMALL);
    setX(common::EngineGlobals::visulWidth / 2), setY(common::EngineGlobals::visulHeight / 2);
    rt::tween::Tween::to(self, TWEEN_SECONDS, {{"scaleX", 1}, {"scaleY", 1}, {"alpha", 1}, {"x", 0}, {"y", 0}});
    if (board) board->setLocked(true);
}

void WidgetShopComponent::close() {
    auto self = std::static_pointer_cast<WidgetShopComponent>(shared_from_this());
    // The completion step holds the panel weakly and does nothing once it is gone.
    std::weak_ptr<WidgetShopComponent> weak = self;
    rt::tween::Tween::to(self, TWEEN_SECONDS,
                         {{"scaleX", SMALL}, {"scaleY", SMALL}, {"x", common::EngineGlobals::visulWidth / 2},
                          {"y", common::EngineGlobals::visulHeight / 2}, {"alpha", SMALL}},
                         {.onComplete = [weak] {
                             auto panel = weak.lock();
                             if (!panel) return;
                             if (auto parent = panel->parent()) parent->removeChild(panel);
                             // Restored only after leaving the parent, so the panel does not flash
                             // at full size; it is then ready to be added again.
                             panel->setScaleX(1), panel->setScaleY(1), panel->setX(0), panel->setY(0), panel->setAlpha(1);
                             if (auto board = panel->drawboard.lock()) board->setLocked(false);
                             panel->openSign = "";
                         }});
}

void WidgetShopComponent::release() {
    auto& m = GouWuTemplete::instance();
    // The data holder is shared and outlives this view, so its listeners go first; a late answer
    // must not reach a panel without list or page.
    m->removeEventListener(GouWuTemplete::EVTgouwudatacomplete, rt::Listener(this, &WidgetShopComponent::onPriceList));
    m->removeEventListener(GouWuTemplete::EVTgouwuDuiHuanComplete, rt::Listener(this, &WidgetShopComponent::onExchange));
    m->removeEventListener(GouWuTemplete::EVTgouwuMapcomplete, rt::Listener(this, &WidgetShopComponent::onPicture));
    removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &WidgetShopComponent::onTap));
    // Stops an opening or closing that would go on changing the released panel.
    rt::tween::Tween::killTweensOf(std::static_pointer_cast<rt::DisplayObject>(shared_from_this()));
    hasSelet.clear();
    countMoney.clear();
    gouwuUnits.clear();
    grids_.clear();
    list_.reset();
    topbar_.reset();
    ViewSprite::release();
    jinbishou.reset();
    duihuanpanel_.reset();
}

} // namespace engine::center
