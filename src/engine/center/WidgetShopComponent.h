#pragma once
// The gold exchange panel over the drawing board: the widgets on offer in up to five sections of an
// accordion, each a grid of item cells; the user ticks items of a section, sees their total and
// exchanges them for gold. Built once when first added; the price list is asked for then and after
// each successful exchange, so reopening shows the sections with their ticks and totals.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/Value.h"
#include "display/DisplayObjectContainer.h"
#include "engine/center/ShopItemCell.h"
#include "engine/common/ViewSprite.h"
#include "engine/display/FoldList.h"
#include "engine/display/GridBox.h"
#include "engine/view/board/DrawBoard.h"

namespace engine::center {

class WidgetShopComponent : public common::ViewSprite {
    RT_CLASS(WidgetShopComponent)
public:
    struct Section {
        const char* sign;
        int num;
        double spacex;
        double spacey;
    };
    // In build order.
    static const std::vector<Section>& sections();

    struct Selection {
        int count = 0;
        double price = 0;
        std::string codes;
    };

    WidgetShopComponent();

    // Unlocked on close; a weak reference.
    std::weak_ptr<view::board::DrawBoard> drawboard;
    std::string openSign;

    // Stores the sign; with a sign and a built list shows the exchange page and unfolds it alone.
    // While no section is built and no price list runs, the price list is asked for again.
    void openSection(const std::string& sign = "");
    // The ticked items of a section in price-list order: count, summed Price (0 for an item
    // without a numeric one) and codes joined by ","; (0, 0, "") for a section not in the price list.
    Selection sumSelection(const std::string& section) const;
    void resetView() override;
    void release() override;

    // What the draw panel does to open it: bottom-most in the container, grown in 0.4 s, the board
    // locked at once.
    void openIn(const std::shared_ptr<rt::DisplayObjectContainer>& window,
                const std::shared_ptr<view::board::DrawBoard>& board, const std::string& sign = "");
    // Shrinks away in 0.4 s, then leaves its parent and unlocks the board.
    void close();

    static constexpr const char* CLICK_SOUND = "assets/musics/click3.mp3";
    static constexpr const char* LIST_NAME = "duihuanvftc";

    const std::shared_ptr<display::FoldList>& list() const { return list_; }
    const std::shared_ptr<common::ViewSprite>& duihuanpanel() const { return duihuanpanel_; }
    std::shared_ptr<ShopItemCell> cell(const std::string& code) const;
    std::shared_ptr<rt::DisplayObject> totalLabel(const std::string& section) const;
    std::string balanceText() const;
    const std::shared_ptr<rt::DisplayObject>& topBar() const { return topbar_; }
    std::shared_ptr<display::GridBox> grid(const std::string& section) const;

protected:
    void createChildren() override;

private:
    void onPriceList(rt::Event& e);
    void onExchange(rt::Event& e);
    void onPicture(rt::Event& e);
    void onTap(rt::Event& e);
    void onListTap(const std::string& sign, const std::string& name);
    void buildSection(const Section& s, const rt::Value& data, const std::vector<std::string>& owned);
    void showBalance(const std::string& amount);
    void showTotal(const std::string& section);
    static void click();

    std::map<std::string, std::set<std::string>> hasSelet;
    std::map<std::string, std::shared_ptr<rt::DisplayObject>> countMoney;
    std::map<std::string, std::shared_ptr<ShopItemCell>> gouwuUnits;
    std::map<std::string, std::shared_ptr<display::GridBox>> grids_;
    std::shared_ptr<common::ViewSprite> duihuanpanel_;
    std::shared_ptr<rt::DisplayObject> jinbishou;
    std::shared_ptr<rt::DisplayObject> topbar_;
    std::shared_ptr<display::FoldList> list_;
    bool built_ = false;
    bool priceListRunning_ = false;
};

} // namespace engine::center
