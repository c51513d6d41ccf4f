// The period strip: labels, selection, list buttons and their bus events, with the shipped skin.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "com/display/ui/NperContainer.h"
#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "fs/File.h"
#include "support/shell/ShellStage.h"
#include "ui/Skins.h"

using com::display::ui::NperContainer;
using com::event::MyEvent;
using com::event::MyEventDispatcher;

namespace {

// Lays four period items side by side, presses them at stage coordinates and checks their labels,
// their look and the events they send. The skin is loaded before the items are built, since they
// take their parts from it. Both bus event types are recorded with their data in bus: choosing a
// period sends NPER_CHANGE_EVENT and pressing a list button sends SHOW_LIST_CONTENT. The items
// share strip as their parent, and choosing one clears the choice of the others.
struct NperStrip : shelltest::ShellStage {
    std::shared_ptr<rt::Sprite> strip = std::make_shared<rt::Sprite>();
    std::vector<std::shared_ptr<NperContainer>> items;
    std::vector<std::pair<std::string, rt::Value>> bus;
    // The cast relies on this listener being registered for the two MyEvent types alone. The data
    // is stored because the event itself does not outlast its dispatch.
    rt::Listener heard{[this](rt::Event& e) { bus.emplace_back(e.type(), static_cast<MyEvent&>(e).data); }};

    NperStrip() {
        const auto loaded = rt::ui::Skins::load(rt::File::applicationDirectory()->resolvePath("test/comp.skin.json")->nativePath());
        EXPECT_TRUE(loaded.ok()) << loaded.error();
        for (const char* type : {MyEvent::NPER_CHANGE_EVENT, MyEvent::SHOW_LIST_CONTENT})
            MyEventDispatcher::I()->addEventListener(type, heard);
        stage->addChild(strip);
        for (int i = 1; i <= 4; ++i) {
            auto item = rt::ui::build<NperContainer>(i);
            // Item i starts at (i - 1) * 250, so period 3 begins at x 500. The taps below add
            // their offsets within the item to that.
            item->setX((i - 1) * 250);
            strip->addChild(item);
            items.push_back(item);
        }
    }
    ~NperStrip() override {
        // heard captures this and the dispatcher outlives the fixture, so it must be removed for
        // the same types the constructor used.
        for (const char* type : {MyEvent::NPER_CHANGE_EVENT, MyEvent::SHOW_LIST_CONTENT})
            MyEventDispatcher::I()->removeEventListener(type, heard);
        rt::ui::Skins::remove("comp");
    }
    void tap(double x, double y) {
        // Down and up share touch id 1 and one point, so no touch is left open for the next call.
        stage->injectTouch(1, rt::TouchPhase::Down, x, y);
        stage->injectTouch(1, rt::TouchPhase::Up, x, y);
    }
    int visibleMarkers() const {
        int n = 0;
        for (const auto& item : items) n += item->quyu->visible();
        return n;
    }
};

TEST_F(NperStrip, LabelsAndTheUnchosenLook) {
    const char* labels[] = {"第一期", "第二期", "第三期", "第四期"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i]->_txt->text(), labels[i]);
        EXPECT_FALSE(items[i]->quyu->visible());
        EXPECT_FALSE(items[i]->_txt1->visible());
        EXPECT_FALSE(items[i]->_txt2->visible());
        ASSERT_TRUE(items[i]->newBtn && items[i]->popBtn);
    }
    EXPECT_EQ(rt::ui::build<NperContainer>(10)->_txt->text(), "第十期");
    // The labels end at ten: 11 gives the same text as 10.
    EXPECT_EQ(rt::ui::build<NperContainer>(11)->_txt->text(), "第十期");
}

TEST_F(NperStrip, PressingAPeriodChoosesItAlone) {
    // Period 1 is chosen first so that the press on period 3 has a choice to take away.
    // setSelected itself sends nothing, as bus holds a single entry at the end.
    items[0]->setSelected(true);
    // x 620 is 120 inside the third item, and y 30 is well above the list buttons, which are
    // pressed at y 110.
    tap(500 + 120, 30);
    EXPECT_EQ(sounds->playedNames(), (std::vector<std::string>{"click"}));
    EXPECT_EQ(visibleMarkers(), 1);
    EXPECT_TRUE(items[2]->quyu->visible());
    EXPECT_TRUE(items[2]->_txt1->visible());
    EXPECT_EQ(items[2]->_txt1->textColor(), NperContainer::CHOSEN_COLOR);
    EXPECT_EQ(items[2]->_txt2->textColor(), NperContainer::UNCHOSEN_COLOR);
    ASSERT_EQ(bus.size(), 1u);
    EXPECT_EQ(bus[0].first, MyEvent::NPER_CHANGE_EVENT);
    EXPECT_EQ(bus[0].second.asRecord().get("qishu").toNumber(), 3);
}

TEST_F(NperStrip, AListButtonAsksForItsListOnly) {
    tap(500 + 120, 30);
    // Choosing the period has put its own event on the bus. Clearing it leaves just what the
    // button sends.
    bus.clear();
    // Its shape cannot take the press: the button is the target.
    rt::EventDispatcher* target = nullptr;
    rt::Listener down([&](rt::Event& e) { target = e.targetPtr(); });
    stage->addEventListener(rt::MouseEvent::MOUSE_DOWN, down);
    // Item at 500, button at 124 and 84 within it, then 50 and 26 into the button: the press lands
    // at (674, 110).
    tap(500 + 124 + 50, 84 + 26);
    EXPECT_EQ(target, items[2]->popBtn.get());
    EXPECT_EQ(items[2]->_txt2->textColor(), NperContainer::CHOSEN_COLOR);
    EXPECT_EQ(items[2]->_txt1->textColor(), NperContainer::UNCHOSEN_COLOR);
    ASSERT_EQ(bus.size(), 1u);
    EXPECT_EQ(bus[0].first, MyEvent::SHOW_LIST_CONTENT);
    const rt::Record data = bus[0].second.asRecord();
    // qishu is 2 here although the item was built with 3 and reports 3 in its change event, so a
    // listener cannot read the key the same way in both events.
    EXPECT_EQ(data.get("qishu").toNumber(), 2);
    EXPECT_EQ(data.get("name").asString(), "popBtn");
    EXPECT_EQ(visibleMarkers(), 1);

    tap(500 + 16 + 50, 84 + 26);
    EXPECT_EQ(items[2]->_txt1->textColor(), NperContainer::CHOSEN_COLOR);
    EXPECT_EQ(items[2]->_txt2->textColor(), NperContainer::UNCHOSEN_COLOR);
    EXPECT_EQ(bus.back().second.asRecord().get("name").asString(), "newBtn");
    EXPECT_EQ(sounds->playedNames().size(), 3u);
    // down captures the local target by reference, so it has to leave the stage before the
    // function returns.
    stage->removeEventListener(rt::MouseEvent::MOUSE_DOWN, down);
}

TEST_F(NperStrip, DestoryTwiceIsSafeAndSilencesTheItem) {
    auto item = items[1];
    item->destory();
    item->destory();
    EXPECT_TRUE(item->destoryed());
    EXPECT_EQ(item->parent(), nullptr);
    // Back on the strip, a press could reach the bus again if a listener were left. The empty bus
    // therefore shows that the item is silent, not merely off the stage.
    strip->addChild(item);
    item->dispatchEvent(rt::MouseEvent(rt::MouseEvent::MOUSE_DOWN, true));
    EXPECT_TRUE(bus.empty());
}

} // namespace
