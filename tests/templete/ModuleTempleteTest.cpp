// The module's data managers against the scripted server: addresses, cache, refusals, busy
// queues and the image table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/ModuleFixture.h"

namespace {

using vindrel::test::Answer;
using vindrel::test::jsonAnswer;
using vindrel::test::ModuleFixture;

// Runs the four data managers that all() hands out against a scripted HTTP server and checks both
// the requests they send and the events they raise. A test registers answers on the server, calls
// a request method and then pumps the loop until a queue is idle or an event has been recorded. A
// Recorder has to be watching before the request, because an answer from memory is reported inside
// the call itself. The item name in an event, such as data_aboutdata or bannerImage0, ties it to
// the download it belongs to.
constexpr const char* COMPLETE = "ExpreessionDataMgr_event_complete";
constexpr const char* ERROR = "ExpreessionDataMgr_event_error";

struct ModuleTempleteTest : ModuleFixture {
    // A later call replaces the earlier answer, which lets one test serve a refusal first and a
    // good answer afterwards.
    void aboutAnswer(const Answer& a) { server.onAct(RECOMMEND, "info", a); }
    std::string aboutOk(int n = 2) const { return R"({"ok":1,"info":"关于","links":)" + links(n, "BannerImage", "about") + "}"; }
};

TEST_F(ModuleTempleteTest, EachRequestGoesOutWithItsKeysInOrderAndEncodedValues) {
    // The space and the Chinese character make the encoding visible: the space has to become %20
    // rather than a plus sign, and 中 its three UTF-8 bytes, %E4%B8%AD.
    rt::Capabilities::setOs("Linux 中");
    server.onAct(RECOMMEND, "info", jsonAnswer(R"({"ok":0})"));
    all()->aboutDataMgr->requestAboutData(210, 1234567, "scn");
    all()->famkuiDataMgr->requestFanKuiData(210, "en");
    all()->marqueeDataMgr->requestmarqueeData(210, "scn");
    all()->tuijianlistMgr->requestrecommentData(210, 1234567, "scn");
    ASSERT_TRUE(pumpUntil([&] { return server.requestCount() >= 4; }));
    // Three of the queries append a version text to the OS name, with its commas sent as %2C. The
    // act=apps query stops at the OS name and carries last_update=0 while no list has been loaded.
    const std::string full = "Linux%20%E4%B8%ADLNX%2050%2C0%2C0%2C0";
    std::vector<std::string> wanted = {
        "act=info&app_id=210&apple_id=1234567&app_lang=scn&sys_ver=" + full,
        "act=query&app_id=210&app_lang=en&sys_ver=" + full,
        "act=banner&app_id=210&app_lang=scn&sys_ver=" + full,
        "act=apps&app_id=210&apple_id=1234567&last_update=0&app_lang=scn&sys_ver=Linux%20%E4%B8%AD",
    };
    // Each manager loads through its own queue, so the arrival order is not fixed and each query
    // is searched for. Comparing the whole raw query still catches a swapped key or a missing
    // encoding.
    std::vector<std::string> seen;
    for (const auto& r : server.requests()) seen.push_back(r.rawQuery);
    for (const auto& w : wanted) EXPECT_NE(std::find(seen.begin(), seen.end(), w), seen.end()) << w;
    EXPECT_TRUE(logged("发送跑马灯请求：" + root() + "app_Common/app_recommend.php?act=banner"));
    EXPECT_TRUE(logged("发送推送列表请求：" + root() + "app_Common/app_recommend.php?act=apps"));
}

TEST_F(ModuleTempleteTest, ASecondAboutRequestIsAnsweredFromMemoryInsideTheCall) {
    aboutAnswer(jsonAnswer(aboutOk()));
    Recorder rec;
    rec.watch(all()->aboutDataMgr);
    auto& about = *all()->aboutDataMgr;
    EXPECT_EQ(about.linksA(), nullptr);
    ASSERT_TRUE(about.requestAboutData(210, 1, "scn"));
    // linksA() is set inside the request, before the answer has come, so a non-null result means
    // asked for and not yet loaded.
    ASSERT_NE(about.linksA(), nullptr) << "marked at once";
    ASSERT_TRUE(runUntil([&] { return !rec.completes().empty(); }));
    EXPECT_EQ(rec.completes(), std::vector<std::string>{"data_aboutdata"});
    EXPECT_EQ(about.info(), "关于");
    ASSERT_EQ(about.getDatas().size(), 2u);
    // Indexes count from 0 while the scripted Ids count from 1, so index 1 holds Id 2.
    EXPECT_EQ(about.getDataByIndex(1)->Id, 2);

    // With the record emptied and no pumping before the next check, the event found there can only
    // have been raised inside the second call. The single request on the server confirms that
    // nothing was downloaded again.
    rec.events.clear();
    EXPECT_TRUE(about.requestAboutData(210, 1, "scn"));
    EXPECT_EQ(rec.completes(), std::vector<std::string>{"data_aboutdata"});
    EXPECT_EQ(requestsTo(RECOMMEND).size(), 1u);
}

TEST_F(ModuleTempleteTest, AFailedOrRefusedAnswerIsAskedForAgain) {
    // The error flag separates two kinds of failure. The HTTP 500 raises an error event with the
    // item's name, while an answer that arrives but cannot be used raises a complete event with an
    // empty name.
    struct Case {
        const char* what;
        Answer answer;
        bool error;
    } cases[] = {
        {"ok 0", jsonAnswer(R"({"ok":0,"message":"no"})"), false},
        {"ok \"0\"", jsonAnswer(R"({"ok":"0","info":"x","links":[]})"), false},
        {"not JSON", jsonAnswer("<html>busy</html>"), false},
        {"no list", jsonAnswer(R"({"ok":1,"info":"x"})"), false},
        {"HTTP 500", Answer{.status = 500, .body = "oops"}, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs new managers. The previous round ended with a good answer in memory,
        // which would otherwise serve this request before the bad answer was ever fetched.
        common::AllTemplete::resetForTests();
        aboutAnswer(c.answer);
        Recorder rec;
        rec.watch(all()->aboutDataMgr);
        auto& about = *all()->aboutDataMgr;
        // The server's request list keeps growing over the cases, so the check at the end compares
        // against this count: one request for the bad answer and one for the repeat.
        const std::size_t before = requestsTo(RECOMMEND).size();
        ASSERT_TRUE(about.requestAboutData(210, 1, "scn"));
        // Waiting for the queue to go idle works for each case, whichever kind of event it raises.
        ASSERT_TRUE(runUntil([&] { return !about.ql.currentLoading(); }));
        EXPECT_EQ(rec.has(ERROR, "data_aboutdata"), c.error);
        if (!c.error) {
            EXPECT_EQ(rec.completes(), std::vector<std::string>{""}) << "a refusal names no item";
        }
        // Two of the unusable answers do carry the info text x, so this also shows that nothing is
        // taken over from an answer that is turned down.
        EXPECT_EQ(about.info(), "");
        EXPECT_TRUE(about.getDatas().empty());

        aboutAnswer(jsonAnswer(aboutOk()));
        rec.events.clear();
        ASSERT_TRUE(about.requestAboutData(210, 1, "scn"));
        EXPECT_TRUE(rec.events.empty()) << "not from memory";
        ASSERT_TRUE(runUntil([&] { return !rec.completes().empty(); }));
        EXPECT_EQ(rec.completes(), std::vector<std::string>{"data_aboutdata"});
        EXPECT_EQ(requestsTo(RECOMMEND).size(), before + 2);
    }
}

TEST_F(ModuleTempleteTest, ABusyQueueRefusesAndTheFeedbackListsEmptyBeforeTheirDownload) {
    aboutAnswer(jsonAnswer(aboutOk(2)));
    pictures("about", 2, 16, 16, 300);
    auto& about = *all()->aboutDataMgr;
    Recorder rec;
    rec.watch(all()->aboutDataMgr);
    about.requestAboutData(210, 1, "scn");
    ASSERT_TRUE(runUntil([&] { return !rec.completes().empty(); }));
    about.requestIcons();
    rec.events.clear();
    // The about data is already in memory here, yet the request is refused because the icons
    // occupy the queue: the busy check wins over the cache. The caller learns this from the return
    // value alone, since the completes that follow belong to the two icons.
    EXPECT_FALSE(about.requestAboutData(210, 1, "scn"));
    EXPECT_TRUE(rec.events.empty());
    ASSERT_TRUE(pumpUntil([&] { return !about.ql.currentLoading(); }));
    auto icons = rec.completes();
    // The icons load side by side and may end in either order.
    std::sort(icons.begin(), icons.end());
    EXPECT_EQ(icons, (std::vector<std::string>{"iconImage0", "iconImage1"}));

    const std::string one = R"({"Question":"q","QuestionTime":0,"Reply":"","ReplyTime":0,"Replier":""})";
    // One question and two faqs give the lists different lengths, so swapped lists would show.
    server.onAct(FEEDBACK, "query", jsonAnswer(R"({"ok":1,"questions":[)" + one + R"(],"faqs":[)" + one + "," + one + "]}"));
    auto& fb = *all()->famkuiDataMgr;
    ASSERT_TRUE(fb.requestFanKuiData(210, "scn"));
    EXPECT_FALSE(fb.requestFanKuiData(210, "scn")) << "still loading";
    ASSERT_TRUE(runUntil([&] { return !fb.ql.currentLoading(); }));
    EXPECT_EQ(fb.getQAAs().size(), 1u);
    EXPECT_EQ(fb.getFAQs().size(), 2u);
    // A new request empties both lists inside the call, so code that reads them before the answer
    // arrives finds nothing.
    ASSERT_TRUE(fb.requestFanKuiData(210, "scn"));
    EXPECT_TRUE(fb.getQAAs().empty());
    EXPECT_TRUE(fb.getFAQs().empty());
    ASSERT_TRUE(runUntil([&] { return !fb.ql.currentLoading(); }));
    EXPECT_EQ(fb.getFAQs().size(), 2u) << "never cached: loaded again";
}

TEST_F(ModuleTempleteTest, ImagesQueueInOrderAndSingleRefreshesUseTheTable) {
    server.onAct(RECOMMEND, "banner",
                 jsonAnswer(R"({"ok":1,"banners":)" + links(3, "BannerImage", "banner", R"(,"ShowTime":1000)") + "}"));
    server.onAct(RECOMMEND, "apps",
                 jsonAnswer(R"({"ok":1,"last_update":1433116800,"data":)" + links(3, "AppImage", "app") + "}"));
    pictures("banner", 3, 24, 13);
    pictures("app", 3, 40, 30);
    auto& banners = *all()->marqueeDataMgr;
    auto& apps = *all()->tuijianlistMgr;
    banners.requestmarqueeData(210, "scn");
    apps.requestrecommentData(210, 1, "scn");
    ASSERT_TRUE(runUntil([&] { return banners.getDatas().size() == 3 && apps.getDatas().size() == 3; }));
    EXPECT_EQ(apps.tuijianUpdatatime, 1433116800);

    banners.requestImages();
    // The names are read before the loop is pumped, while all three items are still in the queue.
    // Each name is a prefix plus the index in the list.
    EXPECT_EQ(banners.ql.queuedNames(), (std::vector<std::string>{"bannerImage0", "bannerImage1", "bannerImage2"}));
    ASSERT_TRUE(runUntil([&] { return !banners.ql.currentLoading(); }));
    auto image = banners.getImageByIndex(2);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->name(), "bannerImage2");
    EXPECT_FALSE(image->mouseChildren());
    // The image comes without a parent, so whoever asked for it has to attach it.
    EXPECT_EQ(image->parent(), nullptr);

    apps.requestImages();
    ASSERT_TRUE(runUntil([&] { return !apps.ql.currentLoading(); }));
    Recorder rec;
    rec.watch(all()->tuijianlistMgr);
    // Item names count from 0 and the picture files from 1, so appImage2 is loaded from 3.png.
    const std::size_t hits = requestsTo("/app_Common/pic/app/3.png").size();
    apps.requestImage(2);
    EXPECT_EQ(rec.completes(), std::vector<std::string>{"appImage2"}) << "at once";
    // Indexes outside the three entries are ignored: no complete event follows and the count stays
    // at 1.
    apps.requestImage(-1);
    apps.requestImage(7);
    EXPECT_EQ(rec.completes().size(), 1u);
    // Passing true downloads the picture again although the table has it. The server's count rises
    // by exactly one, which also proves that the first requestImage(2) did not reach the server.
    apps.requestImage(2, true);
    ASSERT_TRUE(runUntil([&] { return rec.completes().size() == 2; }));
    EXPECT_EQ(requestsTo("/app_Common/pic/app/3.png").size(), hits + 1);

    EXPECT_EQ(apps.getDataByIndex(-1), nullptr);
    EXPECT_EQ(apps.getDataByIndex(3), nullptr);
    EXPECT_EQ(banners.getDataByIndex(3), nullptr);
    EXPECT_EQ(banners.getDataByIndex(0)->ShowTime, 1000);
}

TEST_F(ModuleTempleteTest, AFailedPictureIsAnErrorAndLeavesTheOthers) {
    server.onAct(RECOMMEND, "banner", jsonAnswer(R"({"ok":1,"banners":)" + links(2, "BannerImage", "banner") + "}"));
    pictures("banner", 1, 24, 13);
    // The content type claims a picture, so the failure has to be found in the body.
    server.on("/app_Common/pic/banner/2.png", Answer{.body = "<html>not a picture</html>", .contentType = "image/png"});
    auto& banners = *all()->marqueeDataMgr;
    Recorder rec;
    rec.watch(all()->marqueeDataMgr);
    banners.requestmarqueeData(210, "scn");
    ASSERT_TRUE(runUntil([&] { return banners.getDatas().size() == 2; }));
    banners.requestImages();
    // The queue still becomes idle although one of its items failed.
    ASSERT_TRUE(runUntil([&] { return !banners.ql.currentLoading(); }));
    EXPECT_TRUE(rec.has(COMPLETE, "bannerImage0"));
    EXPECT_TRUE(rec.has(ERROR, "bannerImage1"));
    EXPECT_TRUE(banners.getImageByIndex(0));
    // A failed picture leaves no image behind, so callers must test the result before using it.
    EXPECT_FALSE(banners.getImageByIndex(1));
}

} // namespace
