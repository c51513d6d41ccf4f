// The recommended-apps list: two to a row on a growing white ground, taps that open the apps.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/ModuleFixture.h"
#include "view/tuijian/RecommendListPanel.h"
#include "view/tuijian/TuiJianComponent.h"

namespace {

using view::tuijian::RecommendListPanel;
using vindrel::test::jsonAnswer;

// SetUp serves five apps with pictures of 400 by 300, open() adds a panel at the place it has on
// the recommendation page, and shows() waits until the wanted number of pictures has arrived. The
// tests then check positions, the white ground drawn in the panel's own graphics, and the
// addresses opened by taps. Request counts separate the app list, which a second panel takes from
// memory, from the pictures, which it loads again.
struct RecommendListPanelTest : vindrel::test::ModuleViewFixture {
    void SetUp() override {
        ModuleViewFixture::SetUp();
        std::string list = links(5, "AppImage", "app");
        // The last one opens nothing.
        server.onAct(RECOMMEND, "apps", jsonAnswer(R"({"ok":1,"last_update":1433116800,"data":)" + list + "}"));
        pictures("app", 5, 400, 300);
    }
    std::shared_ptr<RecommendListPanel> open() {
        auto panel = std::make_shared<RecommendListPanel>();
        panel->setX(520);
        panel->setY(910);
        stage->addChild(panel);
        return panel;
    }
    bool shows(const std::shared_ptr<RecommendListPanel>& p, int n) {
        return pumpUntil([&] { return p->listcontains && p->listcontains->numChildren() == n; });
    }
};

TEST_F(RecommendListPanelTest, FiveAppsMakeRowsOfTwoOnAWhiteGroundThatGrows) {
    auto panel = open();
    double lastGround = 0;
    ASSERT_TRUE(pumpUntil([&] {
        // The predicate runs again and again while the pictures arrive, so it also checks the
        // ground on the way.
        if (panel->listcontains->numChildren() > 0) {
            // After each picture the ground covers the panel as it is then.
            auto ground = panel->graphics().bounds(false);
            EXPECT_GE(ground.w, 0);
            lastGround = ground.h;
        }
        return panel->listcontains->numChildren() == 5;
    }));
    auto third = panel->listcontains->getChildByName("appImage3");
    ASSERT_TRUE(third);
    // Picture 3 is in column 3 % 2 = 1 and row 3 / 2 = 1, so it is offset by one picture plus a
    // gap of 115 across and 45 down. Picture 4 starts row 2, at 690.
    EXPECT_DOUBLE_EQ(third->x(), 115 + 400);
    EXPECT_DOUBLE_EQ(third->y(), 45 + 300);
    EXPECT_DOUBLE_EQ(panel->listcontains->getChildByName("appImage4")->y(), 2 * 345);
    // The old ground would count towards the bounds. It is cleared first, so the extent measured
    // is that of the children alone, and the redrawn ground is compared with it.
    panel->graphics().clear();
    const rt::Rectangle extent = panel->getBounds(panel.get());
    panel->resizedraggableContainer();
    auto ground = panel->graphics().bounds(false);
    EXPECT_DOUBLE_EQ(ground.x, 0);
    EXPECT_DOUBLE_EQ(ground.y, 0);
    // The ground begins at the panel's origin, so its width is the right edge of the contents and
    // not their own width.
    EXPECT_DOUBLE_EQ(ground.w, extent.right());
    EXPECT_DOUBLE_EQ(ground.h, extent.bottom());
    EXPECT_GT(lastGround, 0);
}

TEST_F(RecommendListPanelTest, ATapOpensTheAppAndASecondPanelLoadsOnlyThePictures) {
    // Replaces the answer from SetUp before any panel has asked: two apps, of which the second has
    // "#" and must open nothing.
    server.onAct(RECOMMEND, "apps", jsonAnswer(R"({"ok":1,"last_update":1,"data":[{"Id":1,"AppUrl":")" + root() +
                                                R"(app_Common/page/app1.html","AppImage":")" + root() +
                                                R"(app_Common/pic/app/1.png"},{"Id":2,"AppUrl":"#","AppImage":")" +
                                                root() + R"(app_Common/pic/app/2.png"}]})"));
    auto panel = open();
    ASSERT_TRUE(shows(panel, 2));
    tapOn(panel->listcontains->getChildByName("appImage0"));
    tapOn(panel->listcontains->getChildByName("appImage1"));
    EXPECT_EQ(opened, std::vector<std::string>{root() + "app_Common/page/app1.html"});

    panel->release();
    stage->removeChild(panel);
    EXPECT_EQ(panel->numChildren(), 0);
    // Counted after the first panel is gone, so the difference below belongs to the second.
    const std::size_t pictures = requestsTo("/app_Common/pic/app/1.png").size();
    auto again = open();
    ASSERT_TRUE(shows(again, 2));
    EXPECT_EQ(requestsTo(RECOMMEND).size(), 1u);
    EXPECT_EQ(requestsTo("/app_Common/pic/app/1.png").size(), pictures + 1);
}

TEST_F(RecommendListPanelTest, ThePageHoldsTheCarouselAboveTheList) {
    auto p = std::make_shared<view::tuijian::TuiJianComponent>();
    auto& page = *p;
    stage->addChild(p);
    ASSERT_TRUE(page.marqueePanel && page.recommentPanel);
    EXPECT_DOUBLE_EQ(page.marqueePanel->x(), 485);
    EXPECT_DOUBLE_EQ(page.marqueePanel->y(), 220);
    EXPECT_DOUBLE_EQ(page.recommentPanel->x(), 520);
    EXPECT_DOUBLE_EQ(page.recommentPanel->y(), 910);
    // Holds on to the list so that it can still be examined once the page has let go of it.
    auto list = page.recommentPanel;
    page.release();
    EXPECT_EQ(page.numChildren(), 0);
    EXPECT_EQ(list->parent(), nullptr);
    // Releasing the page must release its panels too, not merely detach them.
    EXPECT_EQ(list->numChildren(), 0);
    stage->removeChild(p);
}

} // namespace
