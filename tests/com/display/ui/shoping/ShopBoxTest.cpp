// The shop boxes over their shipped skins: group D's running price, the gold check of the buy
// buttons, and the tabs that swap one box for another at the same place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "com/display/ui/AccountFixture.h"
#include "com/display/ui/shoping/Shop_Gold.h"
#include "com/display/ui/shoping/Shop_Huabi.h"
#include "com/display/ui/shoping/Shop_SeCai.h"
#include "com/event/vo/ShowBoxEventVO.h"
#include "display/MouseEvent.h"
#include "ui/Skins.h"

namespace accounttest {
namespace {

using com::display::ui::shoping::ShopBox;
using com::display::ui::shoping::Shop_Gold;
using com::display::ui::shoping::Shop_Huabi;
using com::display::ui::shoping::Shop_SeCai;

class ShopBoxTest : public AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        const char* assets = std::getenv("VINDREL_ASSETS");
        ASSERT_NE(assets, nullptr);
        ASSERT_TRUE(rt::ui::Skins::load(std::string(assets) + "/test/comp.skin.json").ok());
        for (const char* type : {MyEvent::SHOW_BOX}) {
            MyEventDispatcher::I()->addEventListener(type, rt::Listener(this, [this](rt::Event& e) {
                auto* my = dynamic_cast<MyEvent*>(&e);
                shown.push_back(my ? my->data.as<com::event::vo::ShowBoxEventVO>() : nullptr);
                trace.push_back(e.type());
            }, 13));
        }
    }
    void TearDown() override {
        MyEventDispatcher::I()->removeEventListener(MyEvent::SHOW_BOX, rt::Listener(this, {}, 13));
        rt::ui::Skins::clear();
        AccountFixture::TearDown();
    }
    static void tap(const std::shared_ptr<rt::DisplayObject>& control) {
        ASSERT_NE(control, nullptr);
        rt::MouseEvent e(rt::MouseEvent::CLICK);
        control->dispatchEvent(e);
    }
    std::shared_ptr<Shop_SeCai> colours() {
        auto box = rt::ui::build<Shop_SeCai>(Shop_SeCai::SKIN);
        box->setData(rt::Value(3));
        return box;
    }
    static std::string price(const std::shared_ptr<Shop_SeCai>& box) { return box->e_gold->text(); }
    static void setGold(const std::shared_ptr<ShopBox>& box, const std::string& text) {
        std::dynamic_pointer_cast<rt::TextField>(box->gold_num->getChildByName("_txt"))->setText(text);
    }

    std::vector<std::shared_ptr<com::event::vo::ShowBoxEventVO>> shown;
};

TEST_F(ShopBoxTest, ChosenColoursOfGroupDAddUpAndNeverGoBelowZero) {
    auto box = colours();
    ASSERT_GE(box->colorDList.size(), 16u);
    EXPECT_EQ(price(box), "0");
    tap(box->colorDList[0]);
    tap(box->colorDList[5]);
    EXPECT_EQ(price(box), "55");
    tap(box->colorDList[0]);
    EXPECT_EQ(price(box), "30");
    EXPECT_FALSE(box->colorDList[0]->selected());
    tap(box->colorDList[15]);
    EXPECT_EQ(price(box), "30") << "item 16 costs nothing";

    // Reopening shows 0 with the choices kept; unchoosing then cannot go below 0.
    box->setData(rt::Value(3));
    EXPECT_EQ(price(box), "0");
    EXPECT_TRUE(box->colorDList[5]->selected());
    tap(box->colorDList[5]);
    EXPECT_EQ(price(box), "0");

    EXPECT_EQ(Shop_SeCai::priceOf(5), 25);
    EXPECT_EQ(Shop_SeCai::priceOf(10), 30);
    EXPECT_EQ(Shop_SeCai::priceOf(15), 35);
    EXPECT_EQ(Shop_SeCai::priceOf(16), 0);
}

TEST_F(ShopBoxTest, OnlyTransparencyItemsToggle) {
    auto box = colours();
    ASSERT_FALSE(box->tmdList.empty());
    ASSERT_FALSE(box->colorAList.empty());
    tap(box->tmdList[0]);
    EXPECT_TRUE(box->tmdList[0]->selected());
    tap(box->tmdList[0]);
    EXPECT_FALSE(box->tmdList[0]->selected());
    for (auto* list : {&box->colorAList, &box->colorBList, &box->colorCList}) {
        ASSERT_FALSE(list->empty());
        tap(list->front());
        EXPECT_FALSE(list->front()->selected());
    }
    tap(box->buytmd);
    EXPECT_TRUE(toasts().empty());
}

TEST_F(ShopBoxTest, ABuyRefusesOnlyWhenTheShownGoldIsBelowThePrice) {
    auto box = colours();
    tap(box->colorDList[0]);
    tap(box->colorDList[5]);
    const struct {
        const char* gold;
        bool refused;
    } cases[] = {{"50", true}, {"55", false}, {"60", false}, {"abc", false}, {"", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gold);
        alerts.clearHistory();
        setGold(box, c.gold);
        tap(box->buyc4);
        runtime.runFrame();
        EXPECT_EQ(toasts(), c.refused ? std::vector<std::string>{ShopBox::NOT_ENOUGH} : std::vector<std::string>{});
    }
    // Groups A to C read the prices the skin shows.
    alerts.clearHistory();
    setGold(box, "0");
    box->b_gold->setText("20");
    tap(box->buyc1);
    runtime.runFrame();
    EXPECT_EQ(toasts().size(), 1u);
}

TEST_F(ShopBoxTest, ATabSwapsTheBoxForItsTabsBoxAtTheSamePlace) {
    auto box = colours();
    EXPECT_TRUE(box->secai->selected());
    EXPECT_FALSE(box->jinbi->selected());
    ASSERT_EQ(box->btnList.size(), 3u);
    EXPECT_EQ(box->btnList[0], box->jinbi);
    EXPECT_EQ(box->btnList[1], box->secai);
    EXPECT_EQ(box->btnList[2], box->huabi);

    tap(box->secai);
    EXPECT_TRUE(timeline().empty()) << "the own tab does nothing";

    const struct {
        std::shared_ptr<com::display::ui::button::MenuButton> tab;
        rt::ClassRef opens;
    } cases[] = {{box->jinbi, Shop_Gold::staticClass()}, {box->huabi, Shop_Huabi::staticClass()}};
    for (const auto& c : cases) {
        trace.clear(), seen.clear(), shown.clear();
        box->setData(rt::Value(3));
        tap(c.tab);
        ASSERT_EQ(timeline(), (std::vector<std::string>{MyEvent::HIDE_BOX, MyEvent::SHOW_BOX}));
        ASSERT_FALSE(seen.empty());
        EXPECT_FALSE(seen.front().data.isNullish()) << "closes at once";
        ASSERT_EQ(shown.size(), 1u);
        ASSERT_NE(shown[0], nullptr);
        EXPECT_EQ(shown[0]->boxClass, c.opens);
        EXPECT_EQ(shown[0]->data.toInt(), 3);
        ASSERT_TRUE(shown[0]->point.has_value());
        EXPECT_EQ(shown[0]->point->x, 434);
        EXPECT_EQ(shown[0]->point->y, 219);
        EXPECT_TRUE(shown[0]->black);
        EXPECT_FALSE(shown[0]->tween);
        EXPECT_TRUE(c.tab->selected());
    }
}

TEST_F(ShopBoxTest, TheGoldAndBrushBoxesSelectTheirOwnTabAndBuyNothing) {
    auto gold = rt::ui::build<Shop_Gold>(Shop_Gold::SKIN);
    gold->setData(rt::Value(3));
    EXPECT_TRUE(gold->jinbi->selected());
    EXPECT_FALSE(gold->secai->selected());
    auto brushes = rt::ui::build<Shop_Huabi>(Shop_Huabi::SKIN);
    brushes->setData(rt::Value(3));
    EXPECT_TRUE(brushes->huabi->selected());
    ASSERT_FALSE(brushes->huabiList.empty());
    for (const auto& control : std::vector<std::shared_ptr<rt::DisplayObject>>{gold->b1, gold->b2, gold->b3, brushes->b1,
                                                                               brushes->b4, brushes->hf_buy, brushes->huabiList[0]})
        tap(control);
    EXPECT_FALSE(brushes->huabiList[0]->selected());
    EXPECT_TRUE(timeline().empty());
    EXPECT_EQ(server.requests().size(), 0u);
}

} // namespace
} // namespace accounttest
