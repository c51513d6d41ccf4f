// Drafts saved by the draw panel, shown by the personal centre's drafts tab: one card per theme
// and parent, pictures that are the saved canvases, and a card that resumes its draft.
#include "PanelFixture.h"

#include "codec/Image.h"
#include "com/display/ui/pcenter/Drafts.h"
#include "com/manager/DrawManager_w.h"
#include "com/vo/GameVO.h"
#include "core/Json.h"
#include "display/Bitmap.h"
#include "display/MouseEvent.h"
#include "engine/TVQQuilletViewMain.h"
#include "support/PixelCompare.h"
#include "support/ScriptedQuilletView.h"

using namespace paneltest;

namespace {

using com::display::ui::pcenter::CardSp;
using com::display::ui::pcenter::Drafts;
using com::manager::DrawManager_w;
using vindrel::test::colourGap;
using vindrel::test::designPixel;

struct DraftsTabFromBoard : PanelFixture {
    void TearDown() override {
        if (tab) tab->clean();
        tab.reset();
        DrawManager_w::destory();
        DrawManager_w::setFacadeFactory({});
        com::vo::GameVO::de_obj();
        PanelFixture::TearDown();
    }
    // Draws one stroke at y and saves the draft through the board's leave prompt.
    void saveDraft(const std::string& theme, const std::string& parent, double y) {
        open(theme, parent);
        stroke(y);
        alerts.script().answerAll(0);
        panel->drawboard->useToolBack();
        ASSERT_TRUE(runUntil([&] { return panel->drawboard->busy(); }));
        ASSERT_TRUE(runUntil([&] { return !panel->drawboard->busy(); }));
        runtime.advance(300);
        panel->release();
        panel.reset();
    }
    std::size_t entries() const { return rt::json::parse(readText(indexPath())).value.asRecord().size(); }

    std::shared_ptr<Drafts> tab;
    std::shared_ptr<rt::Sprite> layer = std::make_shared<rt::Sprite>();
};

TEST_F(DraftsTabFromBoard, EachThemeAndParentHasOneCardShowingItsCanvas) {
    setWall(2015, 0, 11, 10, 0, 0);
    saveDraft("21", "1254", 400);
    setWall(2015, 0, 11, 10, 5, 0);
    saveDraft("22", "2201", 1000);
    setWall(2015, 0, 11, 10, 9, 0);
    saveDraft("21", "1254", 700); // the same pair again replaces its draft
    ASSERT_EQ(entries(), 2u);

    tab = std::make_shared<Drafts>(layer);
    runtime.advance(Drafts::START_MS + 20);
    ASSERT_TRUE(runUntil([&] { return tab->dir_arr.size() == 2; }, 5000));
    runtime.advance(300);
    ASSERT_EQ(tab->dir_arr.size(), 2u);

    for (const auto& card : tab->dir_arr) {
        const rt::Value entry = card->data();
        const std::string name = entry["savename"].toString();
        SCOPED_TRACE(name);
        auto saved = rt::codec::decodeJpeg(rt::codec::asBytes(readText(draftPath("zp_" + name + ".jpg"))));
        ASSERT_TRUE(saved.ok());
        auto picture = std::dynamic_pointer_cast<rt::Bitmap>(card->getChildAt(0));
        ASSERT_NE(picture, nullptr);
        rt::codec::Pixels shown = picture->bitmapData()->toCodecPixels();
        EXPECT_EQ(shown.width, 458);
        EXPECT_EQ(shown.height, 342);
        const double y = entry["themeID"].toString() == "21" ? 700 : 1000;
        // The stroke is there, unlike the empty canvas above it, in the file and on the card.
        EXPECT_GT(colourGap(designPixel(saved.value(), 500, y), designPixel(saved.value(), 500, 150)), 40);
        EXPECT_LT(colourGap(designPixel(shown, 500, y), designPixel(saved.value(), 500, y)), 40);
        EXPECT_LT(colourGap(designPixel(shown, 500, 150), designPixel(saved.value(), 500, 150)), 40);
    }

    // A tap hands the pair to the board, which finds and resumes that draft.
    auto engineView = std::make_shared<vindrel::test::ScriptedQuilletView>();
    DrawManager_w::setFacadeFactory([engineView] { return engineView; });
    DrawManager_w::I()->init();
    engineView->fire(engine::TVQQuilletViewMain::INITCOMPLETE);
    engineView->calls.clear();
    std::shared_ptr<CardSp> first;
    for (const auto& card : tab->dir_arr)
        if (card->data()["themeID"].toString() == "21") first = card;
    ASSERT_NE(first, nullptr);
    rt::MouseEvent down(rt::MouseEvent::MOUSE_DOWN), click(rt::MouseEvent::CLICK);
    first->dispatchEvent(down);
    first->dispatchEvent(click);
    EXPECT_EQ(engineView->calls, (std::vector<std::string>{"startDrawBoard(21,1254)", "setDrawDraft()"}));
    open("21", "1254");
    panel->loadDraft();
    EXPECT_EQ(panel->drawboard->saveName, first->data()["savename"].toString());
}

} // namespace
