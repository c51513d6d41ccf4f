// The about page: the text from the manager, icons four to a row, taps that open links.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/ModuleFixture.h"
#include "view/about/AboutComponent.h"

namespace {

using view::about::AboutComponent;
using vindrel::test::jsonAnswer;

// Each test sets its server answer with serve(), puts a page on the stage with open(), and waits
// with iconsIn() until the pictures have become children of the list. Taps on icons end up in the
// fixture's list of opened addresses, which is compared with the served links. The fetched text
// and links outlive a page, so some tests count requests to tell what came from memory and what
// was asked for again.
struct AboutComponentTest : vindrel::test::ModuleViewFixture {
    // n links; link i opens <root>page/i.html, except those listed as "#".
    void serve(int n, std::initializer_list<int> none = {}) {
        // Ids and picture files count from 1, pages and the iconImage names from 0: i = 5 gives Id
        // 6, 6.png and page/5.html.
        std::string list = "[";
        for (int i = 0; i < n; ++i) {
            bool hash = std::find(none.begin(), none.end(), i) != none.end();
            list += (i ? "," : "") + std::string(R"({"Id":)") + std::to_string(i + 1) + R"(,"RedirectUrl":")" +
                    (hash ? "#" : root() + "page/" + std::to_string(i) + ".html") + R"(","BannerImage":")" + root() +
                    "app_Common/pic/about/" + std::to_string(i + 1) + R"(.png"})";
        }
        server.onAct(RECOMMEND, "info", jsonAnswer(R"({"ok":1,"info":"画卷接龙是一款接龙画画的应用。","links":)" + list + "]}"));
        pictures("about", n, 160, 160);
    }
    std::shared_ptr<AboutComponent> open() {
        auto page = std::make_shared<AboutComponent>();
        stage->addChild(page);
        return page;
    }
    bool iconsIn(const std::shared_ptr<AboutComponent>& page, int n) {
        // The pointer is tested before the count because the predicate must not go through a list
        // that is null.
        return pumpUntil([&] { return page->listcontains && page->listcontains->numChildren() == n; });
    }
};

TEST_F(AboutComponentTest, NineLinksMakeRowsOfFourAndTapsOpenTheirPages) {
    serve(9, {2});
    auto page = open();
    EXPECT_DOUBLE_EQ(page->draggableContainer->x(), 266);
    EXPECT_DOUBLE_EQ(page->draggableContainer->y(), 388);
    EXPECT_DOUBLE_EQ(page->draggableContainer->width(), 1564);
    EXPECT_DOUBLE_EQ(page->draggableContainer->height(), 675);
    ASSERT_TRUE(iconsIn(page, 9));
    EXPECT_EQ(page->txt->text(), "画卷接龙是一款接龙画画的应用。");
    EXPECT_EQ(page->txt->parent(), page->draggableContainer->content());
    EXPECT_DOUBLE_EQ(page->listcontains->x(), 390);
    EXPECT_DOUBLE_EQ(page->listcontains->y(), 1162);
    auto icon5 = page->listcontains->getChildByName("iconImage5");
    ASSERT_TRUE(icon5);
    // Icon 5 is in column 5 % 4 = 1 and row 5 / 4 = 1, one step of 160 picture plus 40 gap each
    // way. Icon 8 starts row 2, at 400.
    EXPECT_DOUBLE_EQ(icon5->x(), 40 + 160);
    EXPECT_DOUBLE_EQ(icon5->y(), 40 + 160);
    EXPECT_DOUBLE_EQ(page->listcontains->getChildByName("iconImage8")->y(), 2 * 200);

    tapOn(icon5);
    EXPECT_EQ(opened, std::vector<std::string>{root() + "page/5.html"});
    tapOn(page->listcontains->getChildByName("iconImage2"));
    tapOn(page->txt);
    EXPECT_EQ(opened.size(), 1u) << "\"#\" and the text open nothing";
}

TEST_F(AboutComponentTest, OnlyChineseOfChinaAsksInChinese) {
    serve(1);
    rt::Capabilities::setLanguage("zh-TW");
    auto page = open();
    ASSERT_TRUE(pumpUntil([&] { return server.requestCount() >= 1; }));
    // zh-TW is Chinese too, but its region is not China, so the query must carry en.
    EXPECT_EQ(requestsTo(RECOMMEND).at(0).queryValue("app_lang"), "en");
}

TEST_F(AboutComponentTest, ASecondPageShowsTheCachedTextAtOnceAndLoadsTheIconsAgain) {
    serve(6, {4, 5});
    auto first = open();
    ASSERT_TRUE(iconsIn(first, 6));
    first->release();
    stage->removeChild(first);
    EXPECT_EQ(first->numChildren(), 0);
    // Counted before the second page opens, so the later comparison sees just the requests that
    // page adds.
    const std::size_t icons = requestsTo("/app_Common/pic/about/1.png").size();

    auto second = open();
    EXPECT_EQ(second->txt->text(), "画卷接龙是一款接龙画画的应用。") << "inside the build, from memory";
    ASSERT_TRUE(iconsIn(second, 6));
    // One request over both pages shows that the links were reused, while the picture count below
    // rises by one.
    EXPECT_EQ(requestsTo(RECOMMEND).size(), 1u);
    EXPECT_EQ(requestsTo("/app_Common/pic/about/1.png").size(), icons + 1);
}

TEST_F(AboutComponentTest, ARefusedAnswerLeavesThePageEmptyAndAReleasedPageHearsNothing) {
    server.onAct(RECOMMEND, "info", jsonAnswer(R"({"ok":0,"message":"无"})"));
    auto page = open();
    // Not loading is also true before the request has begun, so a request must have reached the
    // server as well.
    ASSERT_TRUE(runUntil([&] { return !all()->aboutDataMgr->ql.currentLoading() && server.requestCount() >= 1; }));
    EXPECT_EQ(page->txt->text(), "");
    EXPECT_EQ(page->listcontains->numChildren(), 0);

    serve(2);
    auto second = open();
    second->release();
    stage->removeChild(second);
    ASSERT_TRUE(runUntil([&] { return !all()->aboutDataMgr->ql.currentLoading(); }));
    // release() has dropped the text field, so the answer has nothing to write into.
    EXPECT_EQ(second->txt, nullptr);
    EXPECT_EQ(second->numChildren(), 0);
}

} // namespace
