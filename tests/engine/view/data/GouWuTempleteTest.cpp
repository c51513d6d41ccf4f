// The shop data manager against a scripted server: the owned list from unsock.dat and the query,
// the three addresses, the shared request slot, the answers' fields and the item pictures.
#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "../../loader/LoaderFixture.h"
#include "core/Log.h"
#include "display/Bitmap.h"
#include "engine/common/EngineBaseTemplete.h"
#include "engine/common/EngineGlobals.h"
#include "engine/utils/ValidateUtil.h"
#include "engine/view/data/GouWuTemplete.h"
#include "engine/view/data/ShopDataEvent.h"

using engine::common::EngineGlobals;
using engine::view::data::GouWuTemplete;
using engine::view::data::ShopDataEvent;
using vindrel::test::Answer;
using Codes = std::vector<std::string>;

namespace {

// Runs the shop data manager against a local scripted server and collects the events it sends. A
// call starts a request, frames run until enough events or requests have been counted, and then
// the events' fields and the manager's lists are compared. The owned-items query sends no event,
// so its tests mostly wait on the server's count instead. The manager is a singleton that keeps
// lists and listeners, so it is reset after each test.
const std::string PHP = "/app_Oskendar/property.php";

struct GouWuTempleteTest : enginetest::LoaderTest {
    std::vector<ShopDataEvent> events;

    void SetUp() override {
        LoaderTest::SetUp();
        EngineGlobals::resetForTests();
        EngineGlobals::serverRoot = server.url("/");
    }
    void TearDown() override {
        // Drops the shared manager while the fixture still exists, since its listeners hold this
        // and write to events.
        GouWuTemplete::resetForTests();
        EngineGlobals::resetForTests();
        LoaderTest::TearDown();
    }
    void unsock(const std::string& text) { enginetest::writeFile(folders.application + "/unsock.dat", enginetest::bytes(text)); }
    GouWuTemplete& mgr() {
        auto& m = GouWuTemplete::instance();
        // The listeners go on once per manager, with the first of the three types standing for
        // them all. After a reset the new manager has none and gets them at the next call, so a
        // test that counts events must reach it through mgr() and not instance().
        if (!m->hasEventListener(GouWuTemplete::EVTgouwudatacomplete)) {
            for (const char* type : {GouWuTemplete::EVTgouwudatacomplete, GouWuTemplete::EVTgouwuDuiHuanComplete,
                                     GouWuTemplete::EVTgouwuMapcomplete})
                m->addEventListener(type, [this](rt::Event& e) {
                    events.push_back(static_cast<ShopDataEvent&>(e));
                });
        }
        return *m;
    }
    void act(const std::string& a, const std::string& body) { server.onAct(PHP, a, Answer{.body = body}); }
    bool untilEvents(std::size_t n) { return runUntil([&] { return events.size() >= n; }); }
    std::string suffix() const { return EngineGlobals::requestParams(); }
    // Frames until the server has this many requests, a real wait for its answers (its count
    // may trail the client), then frames to take them in.
    void answered(std::size_t n) {
        EXPECT_TRUE(runUntil([&] { return server.requestCount() >= n; }));
        EXPECT_TRUE(server.waitForAnswers(n, 5000));
        runtime.advance(300);
    }
};

TEST_F(GouWuTempleteTest, TheOwnedListStartsFromUnsockDatAsItIs) {
    struct Case {
        std::optional<std::string> file;
        std::optional<Codes> owned;
    };
    // The text is split at commas and not trimmed, so the second case keeps the space in " C002".
    // No file gives no list at all, which differs from an empty one.
    const std::vector<Case> cases = {
        {"C001,C002", Codes{"C001", "C002"}},
        {"C001, C002", Codes{"C001", " C002"}},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(folders.application + "/unsock.dat");
        if (c.file) unsock(*c.file);
        GouWuTemplete::resetForTests();
        EXPECT_EQ(GouWuTemplete::instance()->ownedItems(), c.owned) << c.file.value_or("(absent)");
    }
}

TEST_F(GouWuTempleteTest, TheQueryReplacesTheOwnedListWithItsCodes) {
    struct Case {
        std::string answer;
        Codes owned;
    };
    // An array and comma-separated text are both accepted. Empty text counts as present and splits
    // into one empty code, so the list has one element and is neither empty nor unset.
    const std::vector<Case> cases = {
        {R"({"data":{"WidgetOwned":""}})", Codes{""}},
        {R"({"data":{"WidgetOwned":["C1","C2"]}})", Codes{"C1", "C2"}},
        {R"({"data":{"WidgetOwned":"C1,C2"}})", Codes{"C1", "C2"}},
    };
    for (const auto& c : cases) {
        server.onAct(PHP, "query", Answer{.body = c.answer});
        const std::size_t before = server.answersFinished();
        mgr().queryOwnedItems();
        answered(before + 1);
        EXPECT_EQ(mgr().ownedItems(), c.owned) << c.answer;
    }
    auto r = server.requests().back();
    EXPECT_EQ(r.target, PHP + "?act=query" + suffix());
    EXPECT_TRUE(events.empty()) << "the query sends no event";
}

TEST_F(GouWuTempleteTest, AFailedOrEmptyQueryLeavesTheOwnedList) {
    unsock("C001");
    for (const std::string body : {"not json", R"({"ok":1})", R"({"data":{}})"}) {
        act("query", body);
        const std::size_t before = server.answersFinished();
        mgr().queryOwnedItems();
        answered(before + 1);
        EXPECT_EQ(mgr().ownedItems(), Codes{"C001"}) << body;
    }
    EngineGlobals::serverRoot = "http://127.0.0.1:" + std::to_string(vindrel::test::ScriptedServer::refusedPort()) + "/";
    mgr().queryOwnedItems();
    // A refused connection never reaches the scripted server, so there is no count to wait for and
    // a fixed stretch of time is run instead.
    runtime.advance(2000);
    EXPECT_EQ(mgr().ownedItems(), Codes{"C001"});
    EXPECT_TRUE(events.empty());
}

TEST_F(GouWuTempleteTest, AnUnforcedQueryGoesOnlyWithoutAnOwnedList) {
    unsock("C001");
    act("query", "{}");
    // With false the request goes out only if no list is known, and C001 from the file is one. The
    // call without an argument asks anyway, as the tests above show.
    mgr().queryOwnedItems(false);
    runtime.advance(200);
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(GouWuTempleteTest, TheAddressesAndTags) {
    act("pricelist", R"({"ok":1,"data":{}})");
    act("purchase", R"({"ok":1})");
    mgr().requestPriceList();
    // The price list has to finish before the exchange is asked for, because an exchange made
    // while it is running is dropped.
    ASSERT_TRUE(untilEvents(1));
    mgr().exchangeItems("C101,C102");
    ASSERT_TRUE(untilEvents(2));
    auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[0].method, "GET");
    EXPECT_EQ(reqs[0].target, PHP + "?act=pricelist" + suffix());
    EXPECT_EQ(reqs[1].target, PHP + "?act=purchase&purchase_code=C101,C102" + suffix());
    EXPECT_EQ(events[0].completetype, "gouwudata");
    EXPECT_EQ(events[0].type(), "ExpreessionDataMgr_event_gouwudatacomplete");
    EXPECT_EQ(events[1].completetype, "duihuan");
    EXPECT_EQ(events[1].type(), "ExpreessionDataMgr_event_gouwuDuiHuancomplete");
}

TEST_F(GouWuTempleteTest, PurchaseCodesAreEncodedOneByOne) {
    act("purchase", R"({"ok":1})");
    // A plain & would start a new parameter and # would end the query, so they become %26 and %23.
    // Encoding the joined text in one go would also turn the separating comma into %2C.
    mgr().exchangeItems("A&B,C#1");
    ASSERT_TRUE(untilEvents(1));
    auto r = server.requests().back();
    EXPECT_EQ(r.target, PHP + "?act=purchase&purchase_code=A%26B,C%231" + suffix());
    EXPECT_EQ(r.queryValue("purchase_code"), "A&B,C#1");
    EXPECT_EQ(r.queryValue("act"), "purchase");
}

TEST_F(GouWuTempleteTest, ASecondPriceListAbandonsTheFirstAndAnExchangeWaitsForNeither) {
    // The delay keeps the price list under way during the next three calls. The second list
    // request takes the place of the first, so one event comes, and the exchanges are dropped
    // without an event or a later retry.
    server.onAct(PHP, "pricelist", Answer{.body = R"({"ok":1,"GoldOwned":5,"data":{}})", .delayMs = 100});
    act("purchase", R"({"ok":1})");
    mgr().requestPriceList();
    mgr().requestPriceList();
    mgr().exchangeItems("C1");
    mgr().exchangeItems("");
    ASSERT_TRUE(untilEvents(1));
    runtime.advance(500);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].completetype, "gouwudata");
    for (auto& r : server.requests()) EXPECT_EQ(r.queryValue("act"), "pricelist") << "no exchange went";
}

TEST_F(GouWuTempleteTest, PriceListAnswers) {
    // The four answers below build on one another. In their events paramete carries the gold,
    // paramete2 the ok value and paramete3 the message.
    unsock("U");
    act("pricelist", R"({"ok":1,"WidgetOwned":"C1,C2","GoldOwned":120,"data":{"Color":{"Title":"t","data":[]}}})");
    mgr().requestPriceList();
    ASSERT_TRUE(untilEvents(1));
    EXPECT_EQ(events[0].code, 1);
    EXPECT_EQ(events[0].paramete, rt::Value(120));
    EXPECT_EQ(events[0].paramete2, rt::Value(1));
    EXPECT_TRUE(events[0].paramete3.isUndefined());
    EXPECT_EQ(mgr().priceListOwnedItems(), (Codes{"C1", "C2"}));
    EXPECT_EQ(mgr().ownedItems(), Codes{"U"}) << "the bars' list is the query's business";
    EXPECT_EQ(mgr().priceList()["Color"]["Title"], rt::Value("t"));

    // With ok 0 the message is passed on but the gold of 9 is not, and the price list and its
    // owned items stay as they were.
    act("pricelist", R"({"ok":0,"message":"m","GoldOwned":9,"data":{}})");
    mgr().requestPriceList();
    ASSERT_TRUE(untilEvents(2));
    EXPECT_EQ(events[1].paramete2, rt::Value(0));
    EXPECT_EQ(events[1].paramete3, rt::Value("m"));
    EXPECT_TRUE(events[1].paramete.isUndefined());
    EXPECT_EQ(mgr().priceListOwnedItems(), (Codes{"C1", "C2"}));
    EXPECT_TRUE(mgr().priceList()["Color"].isRecord()) << "unchanged";

    // The text "1" counts as success like the number 1, and WidgetOwned may be an array here too.
    act("pricelist", R"({"ok":"1","WidgetOwned":["C3"],"GoldOwned":7,"data":{"Brush":{}}})");
    mgr().requestPriceList();
    ASSERT_TRUE(untilEvents(3));
    EXPECT_EQ(events[2].paramete, rt::Value(7));
    EXPECT_EQ(mgr().priceListOwnedItems(), Codes{"C3"});
    EXPECT_TRUE(mgr().priceList()["Brush"].isRecord());

    act("pricelist", R"({"ok":1})");
    mgr().requestPriceList();
    ASSERT_TRUE(untilEvents(4));
    EXPECT_TRUE(mgr().priceList().isUndefined()) << "ok 1 without data unsets the price list";
    EXPECT_EQ(mgr().priceListOwnedItems(), Codes{"C3"}) << "no WidgetOwned keeps the earlier one";
}

TEST_F(GouWuTempleteTest, AnUnreadablePriceListIsTracedAndReportedWithoutFields) {
    rt::log::Capture capture;
    act("pricelist", "<html>");
    mgr().requestPriceList();
    ASSERT_TRUE(untilEvents(1));
    EXPECT_TRUE(capture.contains("GouWuTemplete:requestComplete"));
    // The load itself worked, so code is 1; the failed parse shows in the undefined fields.
    EXPECT_EQ(events[0].code, 1);
    EXPECT_TRUE(events[0].paramete2.isUndefined());
    EXPECT_TRUE(events[0].paramete.isUndefined());
    EXPECT_TRUE(events[0].paramete3.isUndefined());
}

TEST_F(GouWuTempleteTest, FailedLoadsAndExchangeAnswers) {
    server.onAct(PHP, "pricelist", Answer{.body = "{}", .dropAfter = 0});
    mgr().requestPriceList();
    ASSERT_TRUE(untilEvents(1));
    EXPECT_EQ(events[0].code, 0);
    EXPECT_TRUE(events[0].paramete2.isUndefined());

    // A code of 1 means that an answer came, whether it grants, refuses or cannot be read; the
    // outcome is in paramete2 and paramete3. The expected values are parsed from the same body, so
    // the unreadable "x" needs no case of its own.
    for (const std::string body : {R"({"ok":1,"message":"兑换成功"})", R"({"ok":0,"message":"金币不足"})", "x"}) {
        act("purchase", body);
        const std::size_t n = events.size();
        mgr().exchangeItems("C1");
        ASSERT_TRUE(untilEvents(n + 1));
        const auto& e = events.back();
        EXPECT_EQ(e.code, 1) << body;
        rt::Value answer = rt::Value::fromJsonText(body);
        EXPECT_EQ(e.paramete2, answer["ok"]) << body;
        EXPECT_EQ(e.paramete3, answer["message"]) << body;
    }
    server.onAct(PHP, "purchase", Answer{.body = "{}", .dropAfter = 0});
    mgr().exchangeItems("C1");
    ASSERT_TRUE(untilEvents(5));
    EXPECT_EQ(events.back().code, 0);
}

TEST_F(GouWuTempleteTest, ItemPictures) {
    server.on("/p/ok.png", Answer{.body = enginetest::text(enginetest::png(6, 4)), .contentType = "image/png"});
    act("pricelist", R"({"ok":1,"data":{"Color":{"data":[{"ItemCode":"C1","CartImage":")" + server.url("/p/ok.png") +
                         R"("},{"ItemCode":"C2","CartImage":")" + server.url("/p/none.png") + R"("}]}}})");
    mgr().requestPriceList();
    ASSERT_TRUE(untilEvents(1));
    const std::size_t before = server.requestCount();
    // Color holds two items, so 2 and -1 lie outside it, and Brush is not in the price list.
    mgr().loadItemImage("Color", 2);
    mgr().loadItemImage("Color", -1);
    mgr().loadItemImage("Brush", 0);
    runtime.advance(100);
    EXPECT_EQ(server.requestCount(), before) << "no such item, no request";
    mgr().loadItemImage("Color", 0);
    mgr().loadItemImage("Color", 1);
    // Both pictures arrive although they were asked for together, so picture loads do not displace
    // each other as price lists do. The test fixes no order between them, hence the lookup by
    // completetype, which is the item's code.
    ASSERT_TRUE(untilEvents(3));
    std::map<std::string, const ShopDataEvent*> by;
    // Pointers into events hold until the vector grows, so no frames may run between here and
    // their last use.
    for (auto& e : events) by[e.completetype] = &e;
    ASSERT_TRUE(by.count("C1") && by.count("C2"));
    EXPECT_EQ(by["C1"]->code, 1);
    auto bitmap = by["C1"]->paramete.as<rt::Bitmap>();
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->width(), 6);
    EXPECT_EQ(by["C2"]->code, 0);
    EXPECT_TRUE(by["C2"]->paramete.isUndefined());
    EXPECT_EQ(by["C2"]->type(), "ExpreessionDataMgr_event_gouwuMapcomplete");
}

TEST_F(GouWuTempleteTest, NoRequestHasATimeOut) {
    // A second a frame: answers a real second late come after minutes of the virtual clock, past
    // any deadline a request could have been given.
    runtime.setFrameRate(1);
    const int late = 1000;
    server.on("/p/ok.png", Answer{.body = enginetest::text(enginetest::png(6, 4)), .contentType = "image/png", .delayMs = late});
    server.onAct(PHP, "query", Answer{.body = R"({"data":{"WidgetOwned":"Q1"}})", .delayMs = late});
    server.onAct(PHP, "pricelist",
                 Answer{.body = R"({"ok":1,"data":{"Color":{"data":[{"ItemCode":"C1","CartImage":")" +
                                server.url("/p/ok.png") + R"("}]}}})",
                        .delayMs = late});
    server.onAct(PHP, "purchase", Answer{.body = R"({"ok":1})", .delayMs = late});
    const double week = 7 * 24 * 3600e3;
    int start = rt::getTimer();
    mgr().queryOwnedItems();
    mgr().requestPriceList();
    // The price list sends an event and the query does not, so both are checked. They run at the
    // same time, which shows that the query stays out of the slot that price list and exchange
    // share.
    ASSERT_TRUE(runUntil([&] { return events.size() >= 1 && mgr().ownedItems(); }, week));
    EXPECT_GE(rt::getTimer() - start, 60000);
    start = rt::getTimer();
    // Needs the price list from above to find the picture's address. The exchange goes out beside
    // it, as a picture load does not hold the slot either.
    mgr().loadItemImage("Color", 0);
    mgr().exchangeItems("C1");
    ASSERT_TRUE(runUntil([&] { return events.size() >= 3; }, week));
    EXPECT_GE(rt::getTimer() - start, 60000);
    EXPECT_EQ(mgr().ownedItems(), Codes{"Q1"});
    for (const auto& e : events) EXPECT_EQ(e.code, 1) << e.completetype;
}

TEST(EngineBaseTempleteTest, DatesAndTexts) {
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, so 115 and 5 mean June 2015; the text has no
    // leading zeros. tm_isdst = -1 leaves daylight saving to the library, and at noon an hour
    // either way keeps the date.
    local.tm_year = 115, local.tm_mon = 5, local.tm_mday = 1, local.tm_hour = 12, local.tm_isdst = -1;
    EXPECT_EQ(engine::common::EngineBaseTemplete::transDate(std::mktime(&local)), "2015-6-1");
    engine::common::EngineBaseTemplete base;
    EXPECT_EQ(base.EVTcomplete, "ExpreessionDataMgr_event_complete");
    EXPECT_EQ(engine::utils::ValidateUtil::nullToEmpty(rt::Value()), "");
    EXPECT_EQ(engine::utils::ValidateUtil::nullToEmpty(rt::Value(nullptr)), "");
    EXPECT_EQ(engine::utils::ValidateUtil::nullToEmpty(rt::Value("m")), "m");
}

} // namespace
