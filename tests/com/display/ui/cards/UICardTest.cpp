// The handscroll card on the shipped skin against the scripted server: the shared thumbnail cache,
// the avatar, taps and the candidate's snapshot, the praise heart, the preview and the dimming.
#include <gtest/gtest.h>

#include "../BrowsingFixture.h"
#include "com/display/ui/cards/UICard.h"
#include "com/manager/aniManager/AniManager.h"
#include "core/Json.h"
#include "display/Sprite.h"
#include "jorvTools/debug/DebugText.h"

using com::display::ui::cards::UICard;
using com::vo::GameVO;
using com::vo::UserVO;

namespace browsingtest {
namespace {

const std::string kScript = "/app_Oskendar/handscroll.php";

// Forwards four more event types to the shared bus and defines the two sounds a praise can play,
// so tests can read a tap's effects in order. Cards lie on a plain list on the stage.
struct UICardTest : BrowsingFixture {
    std::shared_ptr<rt::Sprite> list = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> debugRoot = std::make_shared<rt::Sprite>();

    UICardTest() {
        stage->addChild(list);
        // The sounds are 100 of silence: enough for the player to find and log them by name. They
        // live in a global library, so the destructor removes them again.
        for (const char* name : {"good", "money"}) rt::SoundLibrary::define(name, shelltest::silentWav(100));
        for (const char* type : {MyEvent::RESET_CARD_CLICK_EVENT, MyEvent::CARD_CLONE_EVENT, MyEvent::HIDE_XIN, MyEvent::SEQUENCER_UI})
            MyEventDispatcher::I()->addEventListener(type, rt::Listener(this, [this](rt::Event& e) { onBus(e); }, 32));
    }
    ~UICardTest() override {
        // The types and the number 32 must match the constructor's; a listener left behind would
        // call into a destroyed fixture.
        for (const char* type : {MyEvent::RESET_CARD_CLICK_EVENT, MyEvent::CARD_CLONE_EVENT, MyEvent::HIDE_XIN, MyEvent::SEQUENCER_UI})
            MyEventDispatcher::I()->removeEventListener(type, rt::Listener(this, {}, 32));
        jorvTools::debug::DebugText::I().destroy();
        for (const char* name : {"good", "money"}) rt::SoundLibrary::remove(name);
    }

    // The extra text follows the default fields, so a key repeated in it, such as Avatar or
    // Praise_state, appears twice in the JSON, and the tests count on the later value winning.
    rt::Value record(const std::string& extra = "") {
        return rt::json::parse(R"({"Id":1201,"ParentId":1200,"ThumbImage":")" + server.url("/t/a.png") +
                               R"(","Avatar":0,"PraiseTotal":7,"Praise_state":0)" + extra + "}")
            .value;
    }
    std::shared_ptr<UICard> card(const char* skin = "ui_card", double x = 100, double y = 100) {
        auto c = rt::ui::build<UICard>(rt::ui::Skin(skin));
        c->setX(x);
        c->setY(y);
        list->addChild(c);
        return c;
    }
    // The record is stored by initImageVars before initImage loads from it, and initTaoxin then
    // sets up the count and the heart from the same record.
    std::shared_ptr<UICard> candidate(const rt::Value& item) {
        auto c = card();
        c->initImageVars(item);
        c->initImage();
        c->initTaoxin(item);
        return c;
    }
    static bool shows(const UICard& c) { return c.ImageLayer && c.ImageLayer->numChildren() > 0; }
    std::vector<std::string> types() const {
        std::vector<std::string> out;
        for (const auto& b : bus) out.push_back(b.first);
        return out;
    }
    // Searches from the newest event back. With no event of that type the result is undefined, so
    // a check on it fails instead of reading an older one.
    rt::Value last(const std::string& type) const {
        for (auto it = bus.rbegin(); it != bus.rend(); ++it)
            if (it->first == type) return it->second;
        return {};
    }
    std::string countText(const UICard& c) const {
        return std::dynamic_pointer_cast<rt::TextField>(c._taoxin->getChildByName("_txt"))->text();
    }
};

TEST_F(UICardTest, ThumbnailsAreSharedByDrawingAndParent) {
    server.on("/t/a.png", picture(300, 225, 0xFF3366CC, 100));
    auto a = candidate(record());
    ASSERT_TRUE(pump([&] { return shows(*a); }));
    // Set on the card that did the loading and left empty on the one served from the cache; the
    // tap test below depends on this difference.
    EXPECT_TRUE(a->loader_content);
    // The ids differ and the parent is given as text instead of a number, yet the thumbnail must
    // be found: the key is made of the address and the parent, whatever the parent's type.
    auto b = candidate(rt::json::parse(R"({"Id":1202,"ParentId":"1200","ThumbImage":")" + server.url("/t/a.png") +
                                       R"(","Avatar":0})")
                           .value);
    EXPECT_TRUE(shows(*b));
    EXPECT_FALSE(b->loader_content);
    EXPECT_EQ(requestsTo("/t/a.png").size(), 1u);
    auto pixelsOf = [](const UICard& c) {
        return std::dynamic_pointer_cast<rt::Bitmap>(c.ImageLayer->getChildAt(0))->bitmapData()->getPixel32(5, 5);
    };
    EXPECT_EQ(pixelsOf(*a), 0xFF3366CCu);
    EXPECT_EQ(pixelsOf(*b), 0xFF3366CCu);
    // Each card shows the pixels in a bitmap of its own.
    EXPECT_NE(a->ImageLayer->getChildAt(0), b->ImageLayer->getChildAt(0));

    // A parent of 0, an empty one, a null and a missing one must give the same key. Otherwise one
    // picture would be loaded once for each way of writing "no parent".
    const std::string none = UICard::cacheKey(rt::json::parse(R"({"ThumbImage":"t","ParentId":0})").value);
    for (const char* parent : {R"("ParentId":"",)", R"("ParentId":null,)", ""})
        EXPECT_EQ(UICard::cacheKey(rt::json::parse(std::string("{") + parent + R"("ThumbImage":"t"})").value), none) << parent;
    EXPECT_NE(UICard::cacheKey(rt::json::parse(R"({"ThumbImage":"t","ParentId":5})").value), none);
}

TEST_F(UICardTest, ACardTornDownBeforeItsThumbnailShowsAndCachesNothing) {
    server.on("/t/a.png", picture(300, 225, 0xFF3366CC, 300));
    auto c = candidate(record());
    // The request has reached the server but its answer is held back by 300, so the tear-down
    // falls in the middle of the load.
    ASSERT_TRUE(pump([&] { return server.requestCount() >= 1; }));
    c->de_fun();
    pumpFor(600);
    EXPECT_TRUE(c->destoryed());
    EXPECT_FALSE(c->ImageLayer);
    EXPECT_TRUE(GameVO::I()->imageDictionary().empty());
}

TEST_F(UICardTest, ImageSizeAndAvatarRules) {
    server.on("/t/a.png", picture(300, 225, 0xFF3366CC));
    server.on("/h/1.png", picture(90, 90, 0xFFCC3333));
    auto chain = card("ui_Npercard");
    // The size travels in a point and is applied to each axis by itself: 300 by 225 becomes 553 by
    // 415.1.
    chain->initImageVars(record(), rt::Point{553, 415.1});
    chain->initSizeImage();
    ASSERT_TRUE(pump([&] { return shows(*chain); }));
    EXPECT_NEAR(chain->ImageLayer->width(), 553, 0.01);
    EXPECT_NEAR(chain->ImageLayer->height(), 415.1, 0.01);

    // No avatar request for 0, "0" or the skipped address; one for a real address.
    const std::string skipped = server.url("/" + UICard::SKIPPED_AVATAR);
    for (const std::string& avatar : {std::string("0"), std::string("\"0\""), "\"" + skipped + "\""}) {
        auto c = candidate(record(R"(,"Avatar":)" + avatar));
        ASSERT_TRUE(pump([&] { return shows(*c); }));
        // Time for an unwanted avatar request to reach the server. The thumbnail comes from the
        // cache in all three rounds, so the total must stay at the one request made by the first
        // card.
        pumpFor(50);
    }
    EXPECT_EQ(server.requestCount(), 1u);
    auto c = candidate(record(R"(,"Avatar":")" + server.url("/h/1.png") + "\""));
    ASSERT_TRUE(pump([&] { return c->headImage && c->headImage->numChildren() == 1; }));
    EXPECT_EQ(c->_head->getChildIndex(c->headImage.get()), 1);
    EXPECT_EQ(c->_head->mask(), c->_head_zhezhao);
}

TEST_F(UICardTest, AFailedPictureLeavesItsPlaceEmptyAndRaisesTheFlag) {
    jorvTools::debug::DebugText::I().create(debugRoot);
    server.on("/t/a.png", Answer{.status = 404, .body = "no"});
    auto c = candidate(record());
    // The raised flag marks the end of the failed load. The reason goes to the debug text and not
    // to an alert.
    ASSERT_TRUE(pump([&] { return GameVO::I()->tiping; }));
    EXPECT_FALSE(shows(*c));
    EXPECT_NE(jorvTools::debug::DebugText::I().textBox()->text().find("thumbnail failed"), std::string::npos);
    EXPECT_TRUE(alerts.shown().empty());
}

TEST_F(UICardTest, TapsAllowTenUnitsOfTravel) {
    auto c = card("ui_Npercard");
    c->ID = 2;
    // The limit is inclusive and holds for each axis alone, so -10,10 is a tap although the
    // pointer covers about 14 units.
    struct Case {
        double dx, dy;
        bool tap;
    } cases[] = {{10, 0, true}, {0, 10, true}, {-10, 10, true}, {11, 0, false}, {0, 11, false}, {0, -11, false}};
    for (const auto& k : cases) {
        bus.clear();
        host.mouseDown(300, 300);
        host.mouseMove(300 + k.dx, 300 + k.dy);
        host.mouseUp(300 + k.dx, 300 + k.dy);
        EXPECT_EQ(count(MyEvent::SEQUENCER_UI), k.tap ? 1u : 0u) << k.dx << "," << k.dy;
        if (k.tap) {
            EXPECT_EQ(last(MyEvent::SEQUENCER_UI)["ID"].toNumber(), 2);
        }
    }
    bus.clear();
    host.click(300, 300);
    // A card whose maxID was not set reports -1, which tells it apart from the slot below, where
    // both numbers are 4.
    EXPECT_EQ(last(MyEvent::SEQUENCER_UI)["maxID"].toNumber(), -1);

    // Stands at 800, away from the first card at 100, so the click at 1000,300 reaches this one.
    auto slot = card("ui_newCard", 800, 100);
    slot->ID = slot->maxID = 4;
    bus.clear();
    host.click(1000, 300);
    EXPECT_EQ(last(MyEvent::SEQUENCER_UI)["ID"].toNumber(), 4);
    EXPECT_EQ(last(MyEvent::SEQUENCER_UI)["maxID"].toNumber(), 4);
}

TEST_F(UICardTest, ACandidateTapResetsFliesAndShowsItsHeart) {
    server.on("/t/a.png", picture(300, 225, 0xFF3366CC));
    // This card is here to fill the cache. The next one is added at the same place and therefore
    // on top, so it is the one that gets the click.
    auto first = candidate(record());
    ASSERT_TRUE(pump([&] { return shows(*first); }));
    // From the cache: no oriImage.
    auto c = candidate(record());
    c->isCanCloneBit = true;
    c->ruxuan = true;
    EXPECT_FALSE(c->TopLayer->visible());
    host.click(200, 160);
    // The order is part of the contract as well as the set: the reset goes out first, then the
    // copy, then HIDE_XIN. The card's own heart layer must still be visible after all three.
    EXPECT_EQ(types(), (std::vector<std::string>{MyEvent::RESET_CARD_CLICK_EVENT, MyEvent::CARD_CLONE_EVENT, MyEvent::HIDE_XIN}));
    EXPECT_TRUE(c->TopLayer->visible());
    EXPECT_FALSE(c->tapArmed());
    const rt::Value fly = last(MyEvent::CARD_CLONE_EVENT);
    EXPECT_TRUE(fly["oriImage"].isUndefined());
    // The start of the flight is the pointer's place on the stage, not a place inside the card,
    // which stands at 100,100.
    EXPECT_EQ(fly["stageX"].toNumber(), 200);
    EXPECT_EQ(fly["stageY"].toNumber(), 160);
    EXPECT_EQ(fly["ruxuan"], rt::Value(true));
    EXPECT_TRUE(fly["key"].asRecord().sameAs(c->key.asRecord()));
    auto snap = fly["image"].as<rt::BitmapData>();
    ASSERT_TRUE(snap);
    EXPECT_EQ(snap->width(), int(c->width()));
    // The count box and the heart are not in the picture, and are shown again after it.
    EXPECT_NE(snap->getPixel32(150 + 20 - 1, 240 + 22 - 1), 0xFFFF7B6Bu);
    // A pixel from the thumbnail shows that the snapshot holds the picture, so the check before it
    // cannot pass on an empty bitmap.
    EXPECT_EQ(snap->getPixel32(10, 10), 0xFF3366CCu);
    EXPECT_TRUE(c->_taoxin->visible() && c->_ruxuan->visible());
    // Disarmed until re-armed.
    bus.clear();
    host.click(200, 160);
    EXPECT_TRUE(bus.empty());
    // A tap disarms the card, and addListenerFun arms it again. With isCanCloneBit off, the second
    // tap sends the same events without the copy.
    c->addListenerFun();
    c->isCanCloneBit = false;
    host.click(200, 160);
    EXPECT_EQ(types(), (std::vector<std::string>{MyEvent::RESET_CARD_CLICK_EVENT, MyEvent::HIDE_XIN}));
}

TEST_F(UICardTest, TheHeartPraisesAsTheAnswerSays) {
    struct Case {
        const char* name;
        const char* state;
        const char* answer; // null: no press
        // The frame is 0 when no praise is offered, 1 when one can be given and 2 once it has
        // been. Gold alone does not move it: the third case pays 5 and stays at 1, with the count
        // still at 7.
        int heart;          // after
        bool pressable;
        const char* text;
        double gold;
        bool money;
    } cases[] = {
        {"none offered", "-1", nullptr, 0, true, "7", 0, false},
        {"praised", "1", nullptr, 2, false, "7", 0, false},
        {"gold only", "0", R"({"ok":1,"gold_reward":5,"praise_state":0})", 1, true, "7", 5, true},
        {"counted", "0", R"({"ok":1,"gold_reward":0,"praise_state":1})", 2, false, "8", 0, false},
        {"refused", "0", R"({"ok":0,"message":"x"})", 1, true, "7", 0, false},
        {"no json", "0", "busy", 1, true, "7", 0, false},
    };
    for (const auto& k : cases) {
        server.onAct(kScript, "praise", json(k.answer ? k.answer : "{}"));
        UserVO::I()->gold_reward = 0;
        sounds->clear();
        auto c = candidate(record(std::string(R"(,"Praise_state":)") + k.state));
        // Holds the card's record, not a copy, so the change made by a counted praise can be read
        // through it afterwards.
        const rt::Value key = c->key;
        const auto before = requestsTo(kScript).size();
        c->pressHeart();
        if (k.answer) {
            // settled() can already be true before the press has led to a request, so the wait
            // also asks for one more request than before.
            ASSERT_TRUE(pump([&] { return requestsTo(kScript).size() > before && settled(); })) << k.name;
            pumpFor(30);
            const auto sent = requestsTo(kScript).back();
            EXPECT_EQ(sent.queryValue("id"), "1201");
            EXPECT_EQ(sent.formValue("app_id"), "210") << k.name;
        } else {
            // With no answer to wait for, this gives a request that should not exist time to show
            // up in the count.
            pumpFor(30);
            EXPECT_EQ(requestsTo(kScript).size(), before) << k.name;
        }
        EXPECT_EQ(c->heartFrame(), k.heart) << k.name;
        EXPECT_EQ(c->isCanClickPraise, k.pressable) << k.name;
        EXPECT_EQ(countText(*c), k.text) << k.name;
        EXPECT_EQ(UserVO::I()->gold_reward, k.gold) << k.name;
        const auto p = played();
        EXPECT_EQ(std::count(p.begin(), p.end(), "money"), k.money ? 1 : 0) << k.name;
        if (std::string(k.name) == "counted") {
            // The list's own record changes with the card.
            EXPECT_EQ(key["Praise_state"].toNumber(), 1);
            EXPECT_EQ(key["PraiseTotal"].toNumber(), 8);
        }
        c->de_fun();
    }
}

TEST_F(UICardTest, APraiseAnsweredAfterTearDownPaysItsGoldOnly) {
    // Held back by 200 so that the card can be torn down and let go before the answer comes.
    server.onAct(kScript, "praise", json(R"({"ok":1,"gold_reward":3,"praise_state":1})", 200));
    auto c = candidate(record());
    c->pressHeart();
    ASSERT_TRUE(pump([&] { return server.requestCount() >= 1; }));
    c->de_fun();
    c.reset();
    // The gold goes to the user's total and not to the card, so the answer's handler has to work
    // without touching the card it came from.
    ASSERT_TRUE(pump([&] { return UserVO::I()->gold_reward == 3; }));
}

TEST_F(UICardTest, PreviewAndDimming) {
    auto c = card("ui_Npercard");
    // Makes new pixels on each call, because the card takes over the preview it is given and
    // disposes of it.
    auto pic = [] { return std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(100, 80, true, 0xFF00FF00)); };
    auto one = pic();
    c->addCardBit(one);
    // A second preview replaces the first: the layer is still in the card just once, and the first
    // one's pixels are freed.
    c->addCardBit(pic());
    int layers = 0;
    for (int i = 0; i < c->numChildren(); ++i) layers += c->getChildAt(i) == c->crossLayer;
    EXPECT_EQ(layers, 1);
    EXPECT_TRUE(one->bitmapData()->disposed());
    EXPECT_EQ(c->getChildIndex(c->crossLayer.get()), c->numChildren() - 1);
    EXPECT_EQ(c->crossLayer->y(), 1);
    EXPECT_NEAR(c->crossLayer->width(), c->width() - 0, 2);
    c->removeCardBit();
    EXPECT_FALSE(c->hasCardBit());

    c->onMengceng();
    EXPECT_TRUE(c->_meng->visible());
    auto holder = c->_meng->parent();
    // Dimming lifts the mask above its siblings, so it covers whatever was added since, and the
    // card ignores taps until offMengceng.
    EXPECT_EQ(holder->getChildIndex(c->_meng.get()), holder->numChildren() - 1);
    bus.clear();
    host.click(300, 300);
    EXPECT_EQ(count(MyEvent::SEQUENCER_UI), 0u);
    c->offMengceng();
    EXPECT_FALSE(c->_meng->visible());
    host.click(300, 300);
    EXPECT_EQ(count(MyEvent::SEQUENCER_UI), 1u);
}

} // namespace
} // namespace browsingtest
