// The board's layers, its canvas touches and the choice of tools.
#include <gtest/gtest.h>

#include "engine/tools/BitmapBrushTool.h"
#include "engine/tools/EraserTool.h"
#include "engine/tools/ScrapeTool.h"
#include "engine/tools/StampTool.h"
#include "engine/view/board/BoardFixture.h"

using namespace boardtest;
using engine::tools::BitmapBrushTool;
using engine::tools::EraserTool;
using engine::tools::ScrapeTool;
using engine::tools::StampTool;

namespace {

using DrawBoardTest = BoardFixture;

// Checks the board's layer tree, the tools it creates and what a touch sets off. A stroke passes
// through the current tool to the canvas, its record goes to the recorder, a history point is
// pushed and the panel's buttons follow. The panel counts the calls it receives, and since it
// outlives a rebuilt board, tests compare against a count taken just before the action. Tests that
// need another set-up release the fixture's board first and build again.
TEST_F(DrawBoardTest, BuildsItsLayersInOrderWithOnePointAndBothButtonsOff) {
    ASSERT_EQ(board->numChildren(), 1);
    auto& container = *board->container();
    EXPECT_EQ(container.name(), "container");
    // Listed from bottom to top: the unnamed background, the drawing, the stroke in progress, then
    // the stickers.
    EXPECT_EQ(childNames(container), (std::vector<std::string>{"", "canvas", "drawing_layer", "object_layer"}));
    EXPECT_EQ(container.getChildAt(0), board->backgroundImage());
    // Both the container and the sticker layer are cut to the board's size, so a sticker pushed
    // over the edge does not show outside the board.
    const rt::render::RectF clip{0, 0, 2048, 1536};
    EXPECT_EQ(container.clipRect(), clip);
    EXPECT_EQ(board->objectLayer()->clipRect(), clip);
    EXPECT_EQ(board->backgroundImage()->texture()->getPixel(5, 5), 0xFFFFFFFFu);
    // The blank state is a point of its own, which is what the first stroke's undo goes back to.
    EXPECT_EQ(board->history().size(), 1u);
    EXPECT_EQ(board->historyPosition(), 0u);
    EXPECT_EQ(panel->undoOn, false);
    EXPECT_EQ(panel->redoOn, false);
    EXPECT_FALSE(board->iscustomStyle);
    EXPECT_EQ(board->drawmethod, "draw");
}

TEST_F(DrawBoardTest, CustomModePutsUntouchableGuideLinesOnTop) {
    board->enterCustomSkinMode();
    auto& container = *board->container();
    ASSERT_EQ(container.numChildren(), 5);
    auto guide = container.getChildAt(4);
    EXPECT_EQ(guide, board->guideOverlay());
    // The overlay lies above every other layer, so it would catch the canvas touches if it were
    // touchable.
    EXPECT_FALSE(guide->touchable());
    EXPECT_TRUE(board->iscustomStyle);
    // Entered again: still one overlay.
    board->enterCustomSkinMode();
    EXPECT_EQ(container.numChildren(), 5);
}

TEST_F(DrawBoardTest, CustomModeWithoutTheGuidePictureIsStillSet) {
    board->release();
    // The atlas is changed before build(), so the new board never has the guide picture at hand.
    loadAtlas(false);
    build();
    board->enterCustomSkinMode();
    EXPECT_TRUE(board->iscustomStyle);
    EXPECT_FALSE(board->guideOverlay());
    EXPECT_EQ(board->container()->numChildren(), 4);
}

TEST_F(DrawBoardTest, ABrushTapDrawsRecordsAndPushesAPoint) {
    brush(0xFF0000);
    tap(500, 400);
    EXPECT_EQ(recording(), (std::vector<std::string>{"bitmapBrush"}));
    // The blank state and the tap.
    EXPECT_EQ(board->history().size(), 2u);
    EXPECT_TRUE(board->hadDraw);
    EXPECT_GE(panel->closeSubBars, 1);
    EXPECT_GT(canvasPixel(500, 400) >> 24, 0u) << "the tap stamps its point";
    EXPECT_EQ(panel->undoOn, true);
    EXPECT_EQ(board->drawingLayer()->numChildren(), 0) << "baked on every move";
    // The tool's record went to the manager; the next stroke starts its own.
    EXPECT_FALSE(board->_tool->getRecord());
}

TEST_F(DrawBoardTest, NothingIsDrawnInObjectModeOrWithoutATool) {
    struct Case {
        const char* name;
        bool withTool;
        const char* method;
    };
    // Each case gets a new board, so an empty recording and a single history point can be expected
    // every time.
    for (const Case& c : {Case{"object mode", true, "object"}, Case{"no tool", false, "draw"}}) {
        SCOPED_TRACE(c.name);
        board->release();
        build();
        if (c.withTool) brush();
        // Set after brush(), so the choice of a tool cannot change the mode under test.
        board->drawmethod = c.method;
        const int closes = panel->closeSubBars;
        stroke();
        EXPECT_TRUE(board->rdmanager->playerDataV().empty());
        EXPECT_EQ(board->history().size(), 1u);
        EXPECT_FALSE(board->hadDraw);
        EXPECT_TRUE(canvasEmpty());
        EXPECT_GT(panel->closeSubBars, closes) << "a canvas move still closes the open bar";
    }
}

TEST_F(DrawBoardTest, ColourAlphaAndTipGoToTheCurrentBrush) {
    board->setColor(0xFF0000);
    EXPECT_FALSE(board->_tool) << "no tool: nothing";
    // Without a tool the panel is not asked for a brush either, unlike when an eraser, stamp or
    // scrape tool is current.
    EXPECT_EQ(panel->restoreBrushes, 0);

    brush();
    auto* before = board->_tool.get();
    auto tip2 = tip();
    board->setColor(0x00FF00);
    // Above the range on purpose: 1.4 has to end up as 1.
    board->setAlpha(1.4);
    board->setBrushTip(tip2, "B002a", 6);
    auto* b = dynamic_cast<BitmapBrushTool*>(board->_tool.get());
    ASSERT_TRUE(b);
    EXPECT_EQ(b, before) << "the same brush";
    EXPECT_EQ(b->color(), 0x00FF00u);
    EXPECT_EQ(b->alpha(), 1);
    EXPECT_EQ(b->bitmap(), tip2);
    EXPECT_EQ(b->bitmapname(), "B002a");
    EXPECT_EQ(b->spacing(), 6);
    EXPECT_EQ(b->direction(), 1) << "direction kept";
}

TEST_F(DrawBoardTest, ColourAlphaOrTipWhileAnotherToolIsCurrentAsksForABrush) {
    auto texture = tip();
    // Three tools against three calls give nine pairs. Each lambda captures by reference, so board
    // and texture have to outlive both lists.
    const std::vector<std::pair<const char*, std::function<void()>>> tools{
        {"eraser", [&] { board->useToolCha(); }},
        {"stamp", [&] { board->useStamp(texture, "Z003"); }},
        {"scrape", [&] { board->useScrape(texture, "G002"); }},
    };
    const std::vector<std::pair<const char*, std::function<void()>>> calls{
        {"colour", [&] { board->setColor(0xFF0000); }},
        {"alpha", [&] { board->setAlpha(0.5); }},
        {"tip", [&] { board->setBrushTip(texture, "B002a", 6); }},
    };
    for (const auto& [toolName, use] : tools)
        for (const auto& [callName, call] : calls) {
            SCOPED_TRACE(std::string(toolName) + " / " + callName);
            // Chosen again for every pair, so no call sees what the one before it left behind.
            use();
            auto* current = board->_tool.get();
            const int before = panel->restoreBrushes;
            call();
            EXPECT_EQ(panel->restoreBrushes, before + 1);
            EXPECT_EQ(board->_tool.get(), current) << "the tool itself is left alone";
        }
}

TEST_F(DrawBoardTest, TheEraserButtonTwiceKeepsTheSameEraser) {
    board->useToolCha();
    // A shared copy keeps the first eraser alive, so equality below means the same object and not
    // a new one at a reused address.
    auto eraser = board->_tool;
    ASSERT_TRUE(dynamic_cast<EraserTool*>(eraser.get()));
    EXPECT_TRUE(static_cast<EraserTool&>(*eraser).bitmap()) << "its round tip is built";
    board->useToolCha();
    EXPECT_EQ(board->_tool, eraser);
}

TEST_F(DrawBoardTest, UseBrushMakesANewBrushFromThePanelsChoiceAndReleasesTheOldTool) {
    board->useToolCha();
    // Held past the switch so that the released eraser can still be examined at the end.
    auto old = board->_tool;
    // Colour and alpha come from the panel, whereas tip, name, spacing and direction are passed in
    // the call.
    panel->color = 0x112233;
    panel->alpha = 0.5;
    auto t = tip();
    board->useBrush(t, "B001b", 4, 1);
    auto* b = dynamic_cast<BitmapBrushTool*>(board->_tool.get());
    ASSERT_TRUE(b);
    EXPECT_EQ(b->size(), 16);
    EXPECT_EQ(b->color(), 0x112233u);
    EXPECT_EQ(b->alpha(), 0.5);
    EXPECT_EQ(b->bitmap(), t);
    EXPECT_EQ(b->bitmapname(), "B001b");
    EXPECT_EQ(b->spacing(), 4);
    EXPECT_EQ(b->direction(), 1);
    EXPECT_FALSE(static_cast<EraserTool&>(*old).bitmap()) << "the eraser was released";
}

TEST_F(DrawBoardTest, StampAndScrapeTools) {
    auto t = tip();
    board->useStamp(t, "Z003", "0");
    auto* stamp = dynamic_cast<StampTool*>(board->_tool.get());
    ASSERT_TRUE(stamp);
    EXPECT_EQ(stamp->size(), 4);
    // 16777215 is 0xFFFFFF, plain white.
    EXPECT_EQ(stamp->color(), 16777215u);
    EXPECT_EQ(stamp->alpha(), 1);
    EXPECT_EQ(stamp->bitmapname(), "Z003");
    // The rotation setting is kept as the text it was passed as, not turned into a number.
    EXPECT_EQ(stamp->randomRotation(), "0");

    // Replaces the stamp, so the stamp pointer above must not be used from here on.
    board->useScrape(t, "G002");
    auto* scrape = dynamic_cast<ScrapeTool*>(board->_tool.get());
    ASSERT_TRUE(scrape);
    EXPECT_EQ(scrape->size(), 48);
    EXPECT_EQ(scrape->color(), 16777215u);
    EXPECT_EQ(scrape->alpha(), 1);
    EXPECT_EQ(scrape->bitmapname(), "G002");
}

TEST_F(DrawBoardTest, UseToolAnswersForTheBoardsOwnEntries) {
    // Nothing has been drawn, so "Finish" and "Back" run without opening a prompt.
    for (const char* rest : {"View", "Color", "Pencil", "YinZhang", "TieZhi", "Store", "Cha", "HisBack",
                             "HisAntiBack", "Finish", "Back"})
        EXPECT_TRUE(board->useTool(rest)) << rest;
    // False tells the caller that the board has no such entry, and the empty text counts as
    // unknown too.
    for (const char* rest : {"Up", "Down", "Scroll", ""}) EXPECT_FALSE(board->useTool(rest)) << rest;
    // "Cha" comes after the other tool entries in the list, and none of the entries behind it puts
    // the eraser away.
    EXPECT_TRUE(dynamic_cast<EraserTool*>(board->_tool.get())) << "\"Cha\" ran";
}

TEST_F(DrawBoardTest, BackgroundColourIsOpaqueAtIndexZeroUnderTheDrawing) {
    brush();
    stroke();
    const auto drawn = canvasPixel(500, 400);
    // The alpha in the argument is ignored: 0x123456 and 0xFF123456 both end as 0xFF123456.
    for (std::uint32_t colour : {0x123456u, 0xFF123456u, 0x00123456u}) {
        board->setBackgroundColor(colour);
        EXPECT_EQ(board->container()->getChildAt(0), board->backgroundImage());
        EXPECT_EQ(board->backgroundImage()->texture()->getPixel(100, 100), 0xFF123456u);
        // The old background is replaced, not covered, so repeated changes do not pile up layers.
        EXPECT_EQ(board->container()->numChildren(), 4);
    }
    EXPECT_EQ(canvasPixel(500, 400), drawn);

    // A default-made board has no layers, and the call has to return without creating a
    // background.
    DrawBoard unbuilt;
    unbuilt.setBackgroundColor(0x123456); // nothing to replace yet
    EXPECT_FALSE(unbuilt.backgroundImage());
}

TEST_F(DrawBoardTest, CaptureLeavesOutTheGuideLinesAndShowsThemAgain) {
    board->enterCustomSkinMode();
    board->setBackgroundColor(0x00FF00);
    // The overlay is out of the picture during the capture and visible again afterwards, so the
    // user keeps the guide lines.
    auto picture = board->captureImage();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 2048);
    EXPECT_EQ(picture->height(), 1536);
    EXPECT_EQ(picture->getPixel32(10, 10), 0xFF00FF00u) << "no guide lines over the background";
    EXPECT_TRUE(board->guideOverlay()->visible());

    // The board's own position does not move the picture.
    board->setX(-300);
    // If the position counted, the 2048 columns would start at -300 and end at 1747, leaving
    // column 2000 empty. The background's green there shows that it does not.
    EXPECT_EQ(board->captureImage()->getPixel32(2000, 10), 0xFF00FF00u);
}

TEST_F(DrawBoardTest, ASnapshotIsACopyThatLaterStrokesLeaveAlone) {
    brush();
    stroke(400);
    auto snapshot = board->snapshotCanvas();
    ASSERT_TRUE(snapshot);
    // Sharing the canvas texture would let the stroke at y = 800 appear in the snapshot.
    EXPECT_NE(snapshot->texture(), board->canvasTexture());
    stroke(800);
    EXPECT_NE(snapshot->texture()->getPixel(500, 400) >> 24, 0u);
    EXPECT_EQ(snapshot->texture()->getPixel(500, 800), 0u);
}

TEST_F(DrawBoardTest, LockedBoardsTakeNoTouchesAndLockTheToolbar) {
    brush();
    board->setLocked(true);
    // The panel logs each toolbar call, so the list shows that locking made exactly one.
    EXPECT_EQ(panel->toolbar, (std::vector<bool>{false}));
    stroke();
    EXPECT_TRUE(canvasEmpty());
    EXPECT_TRUE(board->rdmanager->playerDataV().empty());
    board->setLocked(false);
    EXPECT_EQ(panel->toolbar, (std::vector<bool>{false, true}));
    stroke();
    EXPECT_FALSE(canvasEmpty());
}

TEST_F(DrawBoardTest, BackAndFinishDependOnWhetherAnythingWasDrawn) {
    board->useToolBack();
    board->useToolFinish();
    // With nothing drawn, back leaves at once through the panel and finish does nothing.
    EXPECT_EQ(panel->goBacks, 1);
    EXPECT_EQ(board->leaves, 0);
    EXPECT_EQ(board->uploads, 0) << "finish prompts only with a drawing";

    // Fills the canvas without setting hadDraw, so back still leaves without asking.
    board->setCanvasImage(std::make_shared<rt::BitmapData>(100, 100, true, 0xFF00FF00));
    board->useToolBack();
    EXPECT_EQ(panel->goBacks, 2) << "a loaded picture is not a drawing";

    brush();
    stroke();
    board->clearCanvas();
    EXPECT_TRUE(board->hadDraw) << "clearing keeps it";
    board->useToolBack();
    board->useToolFinish();
    // Still 2, because back now goes to the board's own leave prompt, counted in leaves.
    EXPECT_EQ(panel->goBacks, 2);
    EXPECT_EQ(board->leaves, 1);
    EXPECT_EQ(board->uploads, 1);
}

} // namespace
