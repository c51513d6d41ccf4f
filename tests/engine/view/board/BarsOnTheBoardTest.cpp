// The toolbar, the clear bar and the sticker bar over a real drawing board: the eraser button and
// the clear button together, undo at the oldest point, and stickers added from the bar.
#include "BarFixture.h"
#include "Recorders.h"
#include "engine/tools/EraserTool.h"
#include "engine/view/board/ClearBarSprite.h"
#include "engine/view/board/DrawBoard.h"
#include "engine/view/board/SToolBarComponent.h"
#include "engine/view/board/TieTuBarSprite.h"
#include "gpu/Texture.h"

using bartest::RecordingPanel;
using engine::view::board::ClearBarSprite;
using engine::view::board::DrawBoard;
using engine::view::board::SToolBarComponent;
using engine::view::board::TieTuBarSprite;

namespace {

// The board and the bars share one panel, so its list of calls holds what they all asked for, in
// order.
struct BarsOnTheBoardTest : bartest::BarFixture {
    std::shared_ptr<RecordingPanel> panel = std::make_shared<RecordingPanel>();
    std::shared_ptr<DrawBoard> board;
    std::shared_ptr<SToolBarComponent> toolbar = std::make_shared<SToolBarComponent>();
    std::shared_ptr<ClearBarSprite> clearBar;

    void SetUp() override {
        // The base has to come first: it resets the tool resources and the owned list that
        // widgets() then fills.
        BarFixture::SetUp();
        widgets();
        board = std::make_shared<DrawBoard>(2048, 1536, 6);
        board->drawpanel = panel;
        stage->addChild(board);
        // The board gets a brush here so that stroke() has something to draw with.
        board->useBrush(rt::gpu::Texture::fromColor(16, 16, 0xFFFFFFFF), "B1", 4, 0);
        toolbar->drawpanel = panel;
        toolbar->drawboard = board;
        stage->addChild(toolbar);
        clearBar = std::make_shared<ClearBarSprite>();
        clearBar->drawpanel = panel;
        clearBar->drawboard = board;
        stage->addChild(clearBar);
    }
    // The bars and the board are released before the base clears the stage and resets the atlas
    // and tool resources.
    void TearDown() override {
        clearBar->release();
        toolbar->release();
        board->release();
        BarFixture::TearDown();
    }
    // A level stroke from x 300 to 700 in four moves of 100. It uses finger 1, while taps use
    // finger 0.
    void stroke(double y = 900) {
        stage->touch(1, rt::gpu::TouchPhase::Began, 300, y);
        for (int i = 1; i <= 4; ++i) stage->touch(1, rt::gpu::TouchPhase::Moved, 300 + 100 * i, y);
        stage->touch(1, rt::gpu::TouchPhase::Ended, 700, y);
    }
    // tapOn also checks that the button is what a touch at its centre hits, so a covered button
    // fails the test.
    void press(const std::string& name) { tapOn(toolbar->button(name)); }
    // Reads every fourth pixel both ways, 512 x 384 values instead of about three million, which
    // keeps comparing whole pictures cheap.
    std::vector<std::uint32_t> pixels() const {
        const auto s = board->canvasTexture()->toSurface();
        std::vector<std::uint32_t> out;
        for (int y = 0; y < s.height(); y += 4)
            for (int x = 0; x < s.width(); x += 4) out.push_back(s.getPixel32(x, y));
        return out;
    }
    // Zero means fully transparent, so a canvas painted white would not count as blank.
    bool blank() const {
        for (auto p : pixels())
            if (p != 0) return false;
        return true;
    }
};

TEST_F(BarsOnTheBoardTest, TheEraserButtonThenTheClearButtonClearAndKeepTheEraser) {
    stroke();
    ASSERT_FALSE(blank());
    press("btnToolCha");
    // The pointer is kept to show later that the board still holds this same eraser, not a new one
    // of the same kind.
    auto eraser = std::dynamic_pointer_cast<engine::tools::EraserTool>(board->_tool);
    ASSERT_TRUE(eraser) << "the eraser is the tool in the same tap";
    tapOn(clearBar->getChildByName("btnclear"));
    EXPECT_TRUE(blank());
    EXPECT_EQ(board->_tool, eraser) << "clearing keeps the eraser";
    EXPECT_EQ(panel->calls->back(), "closeSubBar");
}

TEST_F(BarsOnTheBoardTest, UndoAtTheOldestPointChangesNoPixel) {
    stroke();
    press("btnToolHisBack");
    // The picture after the first undo is the reference, because the single stroke leaves nothing
    // older to go back to.
    const auto oldest = pixels();
    EXPECT_TRUE(blank()) << "the stroke is undone";
    press("btnToolHisBack");
    EXPECT_EQ(pixels(), oldest);
}

TEST_F(BarsOnTheBoardTest, EveryStickerTapAddsAStickerAtTheCentreAndKeepsTheTool) {
    auto bar = std::make_shared<TieTuBarSprite>();
    bar->drawpanel = panel;
    bar->drawboard = board;
    bar->setX(435);
    bar->setY(120);
    stage->addChild(bar);
    const auto tool = board->_tool;
    for (int i = 0; i < 2; ++i) {
        bar->resetView();
        tapOn(bar->grid()->getChildByName("imgTZS001"));
    }
    const auto& stickers = board->stickerManager()->objects();
    ASSERT_EQ(stickers.size(), 2u);
    for (const auto& s : stickers) {
        // Half of the 2048 x 1536 board: stickers land at the centre wherever the bar was touched.
        EXPECT_EQ(s->x(), 1024);
        EXPECT_EQ(s->y(), 768);
    }
    EXPECT_EQ(board->_tool, tool);

    // Listed by its button picture, the sticker without a full-size one adds nothing.
    bar->resetView();
    // widgets() gives S002 a button picture but no widget picture, so the tap finds an entry yet
    // the count stays at 2.
    tapOn(bar->grid()->getChildByName("imgTZS002"));
    EXPECT_EQ(stickers.size(), 2u);
    // TearDown knows only the bars held by the fixture, so this one is released here.
    bar->release();
}

} // namespace
