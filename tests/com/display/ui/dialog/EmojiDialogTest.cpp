// The emoji panel: its grid, what a tap sends, the answers, and the clean-up after a close.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "../AccountFixture.h"
#include "com/display/ui/dialog/EmojiAddress.h"
#include "com/display/ui/dialog/EmojiDialog.h"
#include "display/Stage.h"
#include "render/Png.h"
#include "render/Surface.h"
#include "tavrin/framework/manager/Tavrin_Load.h"
#include "ui/Skins.h"

using com::display::ui::dialog::EmojiAddress;
using com::display::ui::dialog::EmojiDialog;
using tavrin::framework::manager::Tavrin_Load;

namespace {

const std::string kComment = "/app_Oskendar/comment.php";

class EmojiDialogTest : public accounttest::AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        const char* assets = std::getenv("VINDREL_ASSETS");
        ASSERT_TRUE(assets);
        for (const char* lib : {"pinglun", "biaoqing"})
            ASSERT_TRUE(rt::ui::Skins::load(std::string(assets) + "/test/" + lib + ".skin.json").ok());
        panel = std::make_shared<EmojiDialog>(77);
        panel->setX(100);
        panel->setY(100);
        stage->addChild(panel);
        panel->addEventListener(EmojiDialog::SEND_EMOJI_COMPLETE, [this](rt::Event&) { ++completions; });
        panel->onSendStart = [this] { ++starts; };
        runtime.advance(100);
    }
    void TearDown() override {
        if (panel->isOpen() || panel->gridLayer()) panel->close("cleanEmojiDialog");
        panel.reset();
        rt::ui::Skins::clear();
        AccountFixture::TearDown();
    }
    // The stage point of the middle of emoji `id`.
    rt::Point middleOf(int id) const {
        auto p = panel->pictures()[std::size_t(id - 1)];
        return p->localToGlobal(rt::Point(48, 48));
    }
    void tap(rt::Point p) {
        stage->injectTouch(1, rt::TouchPhase::Down, p.x, p.y);
        stage->injectTouch(1, rt::TouchPhase::Up, p.x, p.y);
    }
    void answerWith(const std::string& body) { server.onAct(kComment, "comment_submit", accounttest::json(body)); }
    void waitForTheLoader() { ASSERT_TRUE(runUntil([] { return !Tavrin_Load::I().isLoading(); })); }
    std::vector<vindrel::test::RecordedRequest> submits() const { return requestsTo(kComment); }

    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(2048, 1536);
    std::shared_ptr<EmojiDialog> panel;
    int completions = 0;
    int starts = 0;
};

TEST_F(EmojiDialogTest, TwentySevenPicturesFlowInIdOrderSevenARow) {
    ASSERT_EQ(panel->pictures().size(), 27u);
    EXPECT_FALSE(panel->di);
    EXPECT_EQ(panel->gridArea(), rt::Rectangle(8, 25, 726, 301));
    for (int id = 1; id <= 27; ++id) {
        auto p = panel->pictures()[std::size_t(id - 1)];
        EXPECT_EQ(p->skin(), "png.biaoqing." + std::to_string(id));
        EXPECT_EQ(p->x(), ((id - 1) % 7) * 101) << id;
        EXPECT_EQ(p->y(), ((id - 1) / 7) * 101) << id;
    }
    EXPECT_EQ(panel->pictures()[7]->x(), 0);
    EXPECT_EQ(panel->pictures()[7]->y(), 101);
    EXPECT_EQ(panel->pictures()[26]->x(), 505);
    EXPECT_EQ(panel->pictures()[26]->y(), 303);
    EXPECT_EQ(panel->scrollController()->contentRect(), rt::Rectangle(0, 0, 726, 399));
    EXPECT_EQ(panel->gridLayer()->scrollRect(), rt::Rectangle(0, 0, 726, 301));
}

TEST_F(EmojiDialogTest, ATapSendsTheEmojiAsACommentOrAnAnswer) {
    answerWith(R"({"ok":1,"message":"评论成功"})");
    tap(middleOf(12));
    EXPECT_FALSE(panel->visible());
    EXPECT_EQ(starts, 1);
    waitForTheLoader();
    ASSERT_EQ(submits().size(), 1u);
    auto first = submits()[0];
    EXPECT_EQ(first.formValue("drawingId"), "77");
    EXPECT_EQ(first.formValue("type"), "2");
    EXPECT_EQ(first.formValue("emoji_id"), "12");
    EXPECT_EQ(first.formValue("app_id"), "210");
    for (const auto& [k, v] : first.form) EXPECT_NE(k, "replyId");
    EXPECT_EQ(toasts(), std::vector<std::string>{"评论成功"});
    EXPECT_EQ(completions, 1);

    panel->setVisible(true);
    panel->huifuTarget = 2;
    panel->currReplayID = 345;
    tap(middleOf(12));
    waitForTheLoader();
    ASSERT_EQ(submits().size(), 2u);
    EXPECT_EQ(submits()[1].formValue("replyId"), "345");
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(panel->huifuTarget, 1);
}

TEST_F(EmojiDialogTest, ARefusedOrUnansweredSendGivesNoEvent) {
    answerWith(R"({"ok":0,"message":"评论失败"})");
    tap(middleOf(3));
    waitForTheLoader();
    EXPECT_EQ(toasts(), std::vector<std::string>{"评论失败"});
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(panel->visible());

    server.onAct(kComment, "comment_submit", vindrel::test::Answer{.body = "{\"ok\":1}", .dropAfter = 0});
    panel->setVisible(true);
    tap(middleOf(4));
    waitForTheLoader();
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(panel->visible());
}

TEST_F(EmojiDialogTest, TapsOffThePicturesOrOnAGlideSendNothing) {
    answerWith(R"({"ok":1,"message":"x"})");
    tap(panel->localToGlobal(rt::Point(3, 3)));                          // the frame
    tap(panel->pictures()[0]->localToGlobal(rt::Point(98.5, 48)));       // the gap after emoji 1
    EXPECT_TRUE(panel->visible());
    // A throw up the grid, then a tap while it glides.
    rt::Point start = middleOf(15);
    stage->injectTouch(1, rt::TouchPhase::Down, start.x, start.y);
    for (int i = 1; i <= 4; ++i) {
        runtime.advance(20);
        stage->injectTouch(1, rt::TouchPhase::Move, start.x, start.y - 20 * i);
    }
    stage->injectTouch(1, rt::TouchPhase::Up, start.x, start.y - 80);
    runtime.advance(20);
    ASSERT_NE(panel->scrollController()->speed().y, 0);
    tap(middleOf(9));
    runtime.advance(100);
    EXPECT_TRUE(panel->visible());
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(submits().empty());
}

TEST_F(EmojiDialogTest, CloseCleansUp) {
    auto grid = panel->gridLayer();
    auto container = panel->gridContainer();
    auto twelve = panel->pictures()[11];
    rt::Point at = middleOf(12);
    panel->close("cleanEmojiDialog");
    // Shown again by mistake, with a picture put back: a tap sends nothing.
    stage->addChild(panel);
    panel->addChild(twelve);
    twelve->setX(at.x - 100 - 48);
    twelve->setY(at.y - 100 - 48);
    tap(at);
    runtime.advance(100);
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(submits().empty());
    EXPECT_FALSE(container->hasEventListener(rt::MouseEvent::MOUSE_DOWN));
    EXPECT_FALSE(grid->scrollRect());
    EXPECT_EQ(grid->numChildren(), 0);
    EXPECT_FALSE(panel->gridLayer());
    EXPECT_FALSE(panel->closeHandler());
}

// What the user sees: the frame, the faces in the grid area, the bottom rows clipped away.
TEST_F(EmojiDialogTest, PanelShowsItsFrameAndTheFirstThreeRowsOfFaces) {
    auto surface = rt::render::Surface::create(2048, 1536);
    stage->render(surface);
    if (const char* dir = std::getenv("VINDREL_SHOT_DIR"); dir && *dir)
        rt::render::writePng(surface, std::string(dir) + "/emoji_panel.png");
    auto alpha = [&](int x, int y) { return surface.getPixel32(x, y) >> 24; };
    auto colourful = [&](int x, int y) {
        std::uint32_t c = surface.getPixel32(x, y);
        int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
        return std::max({r, g, b}) - std::min({r, g, b}) > 40;
    };
    EXPECT_EQ(alpha(100 + 371, 100 + 5), 255u);  // the frame
    // The middle of emoji 1, 8 and 15 shows a face; the fourth row lies below the grid area.
    for (int row = 0; row < 3; ++row) EXPECT_TRUE(colourful(100 + 8 + 48, 100 + 25 + row * 101 + 30)) << row;
    EXPECT_FALSE(colourful(100 + 8 + 48, 100 + 25 + 303 + 40));
}

TEST(EmojiAddressTest, IdsSkinsAndStoredAddressesMapBothWays) {
    com::util::GlobalConstants::setServerRoot("http://h:1/");
    EXPECT_EQ(EmojiAddress::skinOf(12), "png.biaoqing.12");
    EXPECT_EQ(EmojiAddress::addressOf(12), "http://h:1/app_Selvane/comment/emoji/12.png");
    EXPECT_EQ(EmojiAddress::idOfAddress("http://h:1/app_Selvane/comment/emoji/12.png"), 12);
    EXPECT_EQ(EmojiAddress::idOfAddress("http://other/app_Selvane/comment/emoji/12.png"), std::nullopt);
    EXPECT_EQ(EmojiAddress::idOfAddress("http://h:1/app_Selvane/comment/emoji/x.png"), std::nullopt);
    EXPECT_EQ(EmojiAddress::idOfSkin("png.biaoqing.27"), 27);
    EXPECT_EQ(EmojiAddress::idOfSkin("png.pinglun.di"), std::nullopt);
    com::util::GlobalConstants::setServerRoot(com::util::GlobalConstants::DEFAULT_SERVER_ROOT);
}

} // namespace
