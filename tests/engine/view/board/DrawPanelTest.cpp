// The draw panel: the sample picture with its progress and the split, the guest check, the
// thumbnails, the bars one at a time, the shop, the Back key and the release.
#include "PanelFixture.h"

#include <cmath>

#include "codec/Image.h"
#include "display/TextField.h"
#include "engine/center/WidgetShopComponent.h"
#include "engine/view/board/ClearBarSprite.h"
#include "engine/view/board/ColorBarSprite.h"
#include "engine/view/board/PencilBarSprite.h"
#include "engine/view/board/PreViewLayer2Sprite.h"
#include "engine/view/board/PreViewLayerSprite.h"
#include "engine/view/board/SToolBarComponent.h"

using namespace paneltest;

namespace {

std::string pngText(int w, int h) { return enginetest::text(enginetest::png(w, h)); }

// Every test gets a server that knows /sample.png. Addresses without an answer, such as
// /missing.png or /t1.png, stand for failed loads.
struct DrawPanelTest : PanelFixture {
    void SetUp() override {
        PanelFixture::SetUp();
        server.on("/sample.png", Answer{.body = pngText(64, 48), .contentType = "image/png"});
    }
    std::shared_ptr<rt::gpu::DisplayObject> tip() const { return panel->getChildByName("showtip"); }
    // The named picture inside the strip is the sign that loading is over, so callers start with
    // the split already in place.
    void sampleArrives() {
        open();
        panel->loadSampleImage(server.url("/sample.png"));
        ASSERT_TRUE(runUntil([&] { return panel->drawsample->getChildByName("imgSample") != nullptr; }));
    }
    double boardX() const { return panel->drawboard->x(); }
    double stripX() const { return panel->drawsample->x(); }
};

} // namespace

TEST_F(DrawPanelTest, TheSampleSplitsTheScreenAndTheButtonsSwitchIt) {
    open();
    // The lock and the progress text are checked right after the call, before the clock moves, so
    // they must be set up by the call and not by the first progress report.
    panel->loadSampleImage(server.url("/sample.png"));
    EXPECT_TRUE(panel->drawboard->locked());
    ASSERT_TRUE(panel->progressTXT);
    EXPECT_EQ(panel->progressTXT->parent(), engine::common::MainWindow::instance());
    EXPECT_EQ(panel->progressTXT->defaultTextFormat().font.value_or(""), "雅黑");
    EXPECT_EQ(panel->progressTXT->defaultTextFormat().size.value_or(0), 45);
    struct Step {
        double ratio;
        // 0.009 is 0.9 percent and must show 0, so the percentage is cut off and not rounded.
        const char* text;
    } steps[] = {{0.009, "正在加载:0%"}, {0.42, "正在加载:42%"}, {1, "正在加载:100%"}};
    for (const auto& s : steps) {
        panel->onSampleProgress(s.ratio);
        EXPECT_EQ(panel->progressTXT->text(), s.text);
        // The text grows from 0% to 100%, so x has to be worked out again at each report to keep
        // the middle at 1024, half of the 2048 wide stage.
        EXPECT_NEAR(panel->progressTXT->x() + panel->progressTXT->width() / 2, 1024, 1);
        EXPECT_NEAR(panel->progressTXT->y(), 768, 1);
    }
    ASSERT_TRUE(runUntil([&] { return panel->drawsample->getChildByName("imgSample") != nullptr; }));
    EXPECT_FALSE(panel->progressTXT);
    EXPECT_EQ(engine::common::MainWindow::instance()->numChildren(), 0) << "the progress text is gone";
    EXPECT_FALSE(panel->drawboard->locked());

    // The board moves right by a fifth of the width, 2048 * 0.2 = 409.6, and the strip stays one
    // full width to its left: 409.6 - 2048 = -1638.4. This distance of 2048 holds in each position
    // checked below.
    EXPECT_NEAR(boardX(), 409.6, 1e-9);
    EXPECT_NEAR(stripX(), -1638.4, 1e-9);
    EXPECT_TRUE(panel->btnleft->visible());
    EXPECT_FALSE(panel->btnright->visible());
    ASSERT_TRUE(tip());
    EXPECT_DOUBLE_EQ(tip()->x(), 198);
    EXPECT_DOUBLE_EQ(tip()->y(), 1111);

    // The left button closes the split: the board returns to 0 and the strip lies wholly off the
    // screen. The tip goes with this first tap, and opening the split again does not bring it
    // back.
    tapOn(panel->btnleft);
    EXPECT_NEAR(boardX(), 0, 1e-9);
    EXPECT_NEAR(stripX(), -2048, 1e-9);
    EXPECT_FALSE(panel->btnleft->visible());
    EXPECT_TRUE(panel->btnright->visible());
    EXPECT_FALSE(tip());
    tapOn(panel->btnright);
    EXPECT_NEAR(boardX(), 409.6, 1e-9);
    EXPECT_NEAR(stripX(), -1638.4, 1e-9);
    EXPECT_TRUE(panel->btnleft->visible());
    EXPECT_FALSE(tip());
}

// The rows run on one panel, so the second drag starts where the first stopped. From 409.6 a move
// of 3000 would give 3409.6 and is held at 2048; from there -5000 would give -2952 and is held at
// 0.
TEST_F(DrawPanelTest, DraggingTheSampleStopsAtBothEnds) {
    sampleArrives();
    struct Case {
        double dx, board, strip;
    } cases[] = {{3000, 2048, 0}, {-5000, 0, -2048}};
    for (const auto& c : cases) {
        gpuStage->touch(0, TouchPhase::Began, 200, 700);
        // Ten moves per drag, 300 px each in the first row, so the limit has to hold while the
        // finger goes on past it and not only at the end.
        for (int i = 1; i <= 10; ++i) gpuStage->touch(0, TouchPhase::Moved, 200 + c.dx * i / 10, 700);
        gpuStage->touch(0, TouchPhase::Ended, 200 + c.dx, 700);
        EXPECT_DOUBLE_EQ(boardX(), c.board) << c.dx;
        EXPECT_DOUBLE_EQ(stripX(), c.strip) << c.dx;
        EXPECT_TRUE(panel->btnleft->visible()) << "dragging leaves the buttons";
        EXPECT_FALSE(panel->btnright->visible());
        EXPECT_FALSE(tip());
    }
}

// A failed sample is final: the lock and the progress text stay, and the only button of the
// question leads out through the back callback.
TEST_F(DrawPanelTest, AMissingSampleAsksToLeaveAndStaysLocked) {
    open();
    panel->loadSampleImage(server.url("/missing.png"));
    ASSERT_TRUE(runUntil([&] { return !alerts.shown().empty(); }));
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"参考图加载失败,即将退出|确定"});
    EXPECT_TRUE(panel->drawboard->locked());
    EXPECT_TRUE(panel->progressTXT);
    alerts.script().answerNext(0);
    runtime.advance(100);
    EXPECT_EQ(backs, 1);
}

// Only a number 0 in `ok` brings up the question, with or without a message. A 1, the text "1", a
// body that is no JSON and a 500 all pass silently, so a failing server does not hold up the user.
TEST_F(DrawPanelTest, TheGuestCheckOffersALoginOnlyToGuests) {
    struct Case {
        Answer answer;
        std::optional<int> press;
        int logins;
    } cases[] = {
        {Answer{.body = R"({"ok":0,"message":"游客账户"})"}, 1, 1}, {Answer{.body = R"({"ok":0})"}, 0, 0},
        {Answer{.body = R"({"ok":1})"}, std::nullopt, 0},         {Answer{.body = R"({"ok":"1"})"}, std::nullopt, 0},
        {Answer{.body = "<html>"}, std::nullopt, 0},               {Answer{.status = 500, .body = "{}"}, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.body);
        alerts.clearHistory();
        logins = 0;
        // Set before the panel opens, because opening is what sends the check.
        server.onAct(PHP, "guest_check", c.answer);
        // The server keeps the requests of earlier rows too; only those from this index on belong
        // to the current one.
        const auto before = server.requestCount();
        open();
        ASSERT_TRUE(runUntil([&] { return !panel->checklogin; }));
        settle(server.requestCount());
        auto sent = server.requests();
        bool asked = false;
        for (std::size_t i = before; i < sent.size(); ++i)
            if (sent[i].queryValue("act") == "guest_check") {
                asked = true;
                EXPECT_EQ(sent[i].method, "GET");
                EXPECT_EQ(sent[i].target, "/app_Oskendar/handscroll.php?act=guest_check" +
                                              engine::common::EngineGlobals::requestParams());
            }
        EXPECT_TRUE(asked);
        if (c.press) {
            ASSERT_EQ(alertTexts(), std::vector<std::string>{"要使用游客帐号上传作品吗？|继续|注册/登录"});
            // Button 0 goes on as a guest and button 1 asks for the login, which is why only the
            // first row expects one.
            alerts.script().answerNext(*c.press);
            runtime.advance(100);
        } else {
            EXPECT_TRUE(alerts.shown().empty());
        }
        EXPECT_EQ(logins, c.logins);
        panel->release();
        panel.reset();
    }
}

// /t1.png has no answer and fails. Its slot stays empty and is not closed up, so index 2 still
// means the third address; the failure also counts as finished, or the view button would wait
// forever.
TEST_F(DrawPanelTest, ThumbnailsKeepTheirIndexAndTheViewButtonWaitsForAll) {
    server.on("/t0.png", Answer{.body = pngText(40, 30), .contentType = "image/png"});
    server.on("/t2.png", Answer{.body = pngText(40, 30), .contentType = "image/png"});
    open();
    auto view = panel->toolbar->button("btnToolView");
    ASSERT_TRUE(view);
    const double dimmed = view->alpha();
    EXPECT_LT(dimmed, 1);
    panel->loadParentImages({server.url("/t0.png"), server.url("/t1.png"), server.url("/t2.png")});
    EXPECT_DOUBLE_EQ(view->alpha(), dimmed);
    // limg is empty again once the last of the three loads has ended, whether it succeeded or not.
    ASSERT_TRUE(runUntil([&] { return !panel->limg; }));
    ASSERT_TRUE(panel->imgarr);
    ASSERT_EQ(panel->imgarr->size(), 3u);
    EXPECT_TRUE((*panel->imgarr)[0]);
    EXPECT_FALSE((*panel->imgarr)[1]);
    EXPECT_TRUE((*panel->imgarr)[2]);
    EXPECT_DOUBLE_EQ(view->alpha(), 1);
}

// Runs once as a theme panel and once in custom skin mode. In both the board fills the screen at 0
// and the strip stays hidden at -2048, with the view button dimmed since there are no thumbnails.
TEST_F(DrawPanelTest, WithoutASampleNothingWaitsOrLocks) {
    for (bool custom : {false, true}) {
        SCOPED_TRACE(custom);
        open(custom ? "" : "21", custom ? "" : "125");
        if (custom) panel->enterCustomSkinMode();
        runtime.advance(200);
        EXPECT_DOUBLE_EQ(stripX(), -2048);
        EXPECT_DOUBLE_EQ(boardX(), 0);
        EXPECT_FALSE(panel->progressTXT);
        EXPECT_FALSE(panel->drawboard->locked());
        EXPECT_LT(panel->toolbar->button("btnToolView")->alpha(), 1);
        panel->release();
        panel.reset();
    }
}

TEST_F(DrawPanelTest, OneBarAtATime) {
    open();
    panel->useTool("Color");
    EXPECT_TRUE(panel->colorbar->visible());
    EXPECT_EQ(panel->currentStyle, panel->colorbar);
    // A second press on the same tool closes its bar and clears currentStyle, which otherwise
    // points at the open one.
    panel->useTool("Color");
    EXPECT_FALSE(panel->colorbar->visible());
    EXPECT_FALSE(panel->currentStyle);

    // The colour bar is opened again so that the next press has to swap two bars and not merely
    // open one.
    panel->useTool("Color");
    const auto grid = panel->pencilbar->brushGrid();
    panel->useTool("Pencil");
    EXPECT_FALSE(panel->colorbar->visible());
    EXPECT_TRUE(panel->pencilbar->visible());
    EXPECT_NE(panel->pencilbar->brushGrid(), grid) << "opened rebuilt";
    // The clear bar opens without a rebuild, and the board's eraser comes in the same tap.
    panel->useTool("Cha");
    EXPECT_FALSE(panel->pencilbar->visible());
    EXPECT_TRUE(panel->clearbar->visible());
    // A tool without a bar of its own still closes the open one. A name that is no tool is
    // reported with false.
    panel->useTool("HisBack");
    EXPECT_FALSE(panel->clearbar->visible());
    EXPECT_FALSE(panel->useTool("Nothing"));
}

// The shop lies in the main window and not in the panel, so it covers the whole screen. It is
// created once: the panel keeps hold of it after it is taken out of the window, and the next
// opening shows the same object.
TEST_F(DrawPanelTest, TheShopOpensOverEverythingAndLocksTheBoard) {
    open();
    panel->useTool("Store");
    auto shop = panel->goumaiComp;
    ASSERT_TRUE(shop);
    auto window = engine::common::MainWindow::instance();
    EXPECT_EQ(window->getChildAt(0), shop);
    EXPECT_TRUE(panel->drawboard->locked());
    EXPECT_EQ(shop->openSign, "");
    // Scale, position and alpha are compared only after the clock has moved on, when the shop has
    // reached its resting place.
    runtime.advance(450);
    EXPECT_EQ(shop->scaleX(), 1);
    EXPECT_EQ(shop->scaleY(), 1);
    EXPECT_EQ(shop->x(), 0);
    EXPECT_EQ(shop->y(), 0);
    EXPECT_EQ(shop->alpha(), 1);
    window->removeChild(shop);
    panel->openShop("Color");
    EXPECT_EQ(panel->goumaiComp, shop) << "reused";
}

// The result tells whether the key was taken: false with nothing drawn, so the caller may act on
// it, and true while a question or a save is due.
TEST_F(DrawPanelTest, TheBackKeyAsksOnlyWithSomethingDrawn) {
    open();
    EXPECT_FALSE(panel->handleBackKey());
    stroke();
    // Queued before the key, so that the question closes without a button and neither saves nor
    // leaves.
    alerts.script().cancelNext();
    EXPECT_TRUE(panel->handleBackKey());
    runtime.advance(100);
    ASSERT_EQ(alertTexts(), std::vector<std::string>{"你的画作还没保存哦，要保存吗？|保存|返回主题"});
    // Closed unanswered by the key: the key asks again.
    EXPECT_TRUE(panel->handleBackKey());
    // The history counts every question ever shown, so 2 proves that the key asked anew, and the
    // same 2 further down proves that it stayed quiet during the save.
    EXPECT_EQ(alerts.shown().size(), 2u);
    alerts.script().answerNext(0);
    runtime.advance(100);
    ASSERT_TRUE(panel->drawboard->busy());
    // During the save the key is taken and does nothing.
    EXPECT_TRUE(panel->handleBackKey());
    EXPECT_EQ(alerts.shown().size(), 2u);
    ASSERT_TRUE(runUntil([&] { return !panel->drawboard->busy(); }));
}

TEST_F(DrawPanelTest, ReleaseLeavesNothingBehind) {
    // Taken before the panel exists, so every texture made by the panel, its thumbnails, the
    // sample and the windows must be given back to reach this figure again.
    const auto before = rt::gpu::TextureMemory::used();
    server.on("/t0.png", Answer{.body = pngText(40, 30), .contentType = "image/png"});
    open();
    panel->loadParentImages({server.url("/t0.png")});
    ASSERT_TRUE(runUntil([&] { return !panel->limg; }));
    panel->loadSampleImage(server.url("/sample.png"));
    ASSERT_TRUE(runUntil([&] { return panel->drawsample->getChildByName("imgSample") != nullptr; }));
    panel->useTool("View");
    panel->useTool("Store");
    // Starts a second load that is still under way when the panel is released; its late answer
    // must not bring back the progress text or a texture.
    panel->loadSampleImage(server.url("/sample.png"));
    panel->release();
    panel.reset();
    engine::common::SMainWindow::instance()->release();
    // Gives late callbacks time to run before the windows and the texture memory are checked.
    runtime.advance(500);
    EXPECT_EQ(engine::common::MainWindow::instance()->numChildren(), 0);
    // Holds if the window is gone as well as if it is there without the preview. Asking exists()
    // first means instance() is called only on a window that exists.
    EXPECT_FALSE(engine::common::SMainWindow::exists() &&
                 engine::common::SMainWindow::instance()->getChildByName(engine::view::board::PreViewLayer2Sprite::NAME));
    EXPECT_EQ(rt::gpu::TextureMemory::used(), before);
}
