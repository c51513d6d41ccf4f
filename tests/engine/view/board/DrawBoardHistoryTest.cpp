// The board's history: undo and redo of strokes, clears and stickers, the recording that
// follows them, and what happens when texture memory runs short.
#include <gtest/gtest.h>

#include <numbers>

#include "engine/view/board/BoardFixture.h"

using namespace boardtest;
using rt::gpu::TextureMemory;

namespace {

// Drives a board through drawing, stickers and clears, then compares what undo and redo leave in
// four places: the canvas pixels, the history points, the recorder's lists and the panel's button
// flags. History position and recording have to move together, so most tests check both after a
// step. The texture memory tests set a budget relative to what is used at that moment, which makes
// the order of build(), brush() and setBudget() part of each test.
constexpr double PI = std::numbers::pi;

struct DrawBoardHistoryTest : BoardFixture {
    // Stroke i draws a line at y = 100 + 50 i.
    void strokes(int n, int from = 0) {
        // strokes(5) draws at y = 100, 150, 200, 250 and 300. The tip has to reach less far than
        // the 50 pixels between lines, or drawnAt() would see a neighbour's stroke.
        for (int i = from; i < from + n; ++i) stroke(100 + 50 * i);
    }
    // Looks only at the alpha byte at x = 500, so the brush's colour does not matter but the
    // stroke must cross that column.
    bool drawnAt(int i) const { return (canvasPixel(500, 100 + 50 * i) >> 24) != 0; }
    // Reads the copy held by a history point instead of the live canvas. The index is not checked,
    // so assert the history's size first.
    bool pointHas(std::size_t point, int i) const {
        return (board->history()[point]->canvas()->getPixel32(500, 100 + 50 * i) >> 24) != 0;
    }
    // Counts the steps back to position 0. The limit of 100 ends the loop when an undo leaves the
    // position where it was.
    int undos() {
        int n = 0;
        while (board->historyPosition() > 0 && n < 100) board->undo(), ++n;
        return n;
    }
};

TEST_F(DrawBoardHistoryTest, SevenStrokesAllowFiveUndos) {
    brush();
    strokes(7);
    // Seven strokes make eight states with the blank one. Only the six newest stay, those with 2
    // to 7 strokes, which leaves five steps back.
    EXPECT_EQ(board->history().size(), 6u);
    EXPECT_EQ(undos(), 5);
    EXPECT_EQ(panel->undoOn, false);
    EXPECT_EQ(panel->redoOn, true);
    EXPECT_TRUE(drawnAt(0) && drawnAt(1)) << "the oldest kept state";
    EXPECT_FALSE(drawnAt(2));
    // Seven records less five undone ones leave two, matching the two lines still on the canvas.
    EXPECT_EQ(board->rdmanager->playerDataV().size(), 2u);
    board->undo();
    EXPECT_EQ(board->rdmanager->playerDataV().size(), 2u) << "nothing further back";
}

TEST_F(DrawBoardHistoryTest, UndoAndRedoOfAStrokeMoveItsRecord) {
    brush();
    stroke();
    // Copied before the undo, because the list it comes from is empty afterwards.
    const auto record = board->rdmanager->playerDataV().at(0);
    board->undo();
    EXPECT_TRUE(canvasEmpty());
    EXPECT_TRUE(board->rdmanager->playerDataV().empty());
    // An undone record is parked in this second list, and redo moves the same record back instead
    // of making a new one.
    EXPECT_EQ(board->rdmanager->deletePlayerDataV(), (std::vector<engine::player::RecordManager::Entry>{record}));
    EXPECT_EQ(panel->undoOn, false);
    EXPECT_EQ(panel->redoOn, true);
    board->redo();
    EXPECT_FALSE(canvasEmpty());
    EXPECT_EQ(board->rdmanager->playerDataV(), (std::vector<engine::player::RecordManager::Entry>{record}));
    EXPECT_EQ(panel->redoOn, false);

    board->undo();
    // The history is now the blank state and this stroke, hence two points: the undone stroke's
    // point was replaced.
    stroke(600);
    EXPECT_EQ(panel->redoOn, false) << "a new step drops the redo points";
    EXPECT_EQ(board->history().size(), 2u);
    board->redo();
    // drawnAt(6) probes y = 100 + 50 * 6 = 400.
    EXPECT_FALSE(drawnAt(6) && (canvasPixel(500, 400) >> 24)) << "the undone state is gone";
    EXPECT_TRUE(board->hadDraw) << "undo never clears it";
}

TEST_F(DrawBoardHistoryTest, ClearIsUndoableAndKeepsTheBackground) {
    brush();
    stroke();
    addSticker();
    board->setBackgroundColor(0x123456);
    board->clearCanvas();
    EXPECT_TRUE(canvasEmpty());
    EXPECT_TRUE(board->stickerManager()->objects().empty());
    EXPECT_EQ(board->drawmethod, "draw");
    // Stroke, sticker and clear leave one entry each, while the background colour leaves none.
    EXPECT_EQ(recording(), (std::vector<std::string>{"bitmapBrush", "null", "cleardraw"}));
    EXPECT_EQ(board->backgroundImage()->texture()->getPixel(0, 0), 0xFF123456u);

    // One step brings back both the drawing and the sticker, and takes only the "cleardraw" entry
    // off the recording.
    board->undo();
    EXPECT_FALSE(canvasEmpty());
    ASSERT_EQ(board->stickerManager()->objects().size(), 1u);
    EXPECT_EQ(sticker(0)->name(), "tietu0");
    EXPECT_EQ(recording(), (std::vector<std::string>{"bitmapBrush", "null"}));
    EXPECT_EQ(board->backgroundImage()->texture()->getPixel(0, 0), 0xFF123456u) << "outside history";
}

TEST_F(DrawBoardHistoryTest, AStickerMovedTwiceAndUndoneOnceStandsAfterTheFirstMove) {
    addSticker();
    tap(100, 1400);
    // Held across the undo so that the object on the layer can be compared by identity afterwards.
    auto s = sticker(0);
    drag({1024, 768}, {1100, 768});
    // Starts at (1100, 768) because the first drag left the sticker there.
    drag({1100, 768}, {1200, 700});
    EXPECT_EQ(s->x(), 1200);
    board->undo();
    ASSERT_EQ(board->stickerManager()->objects().size(), 1u);
    EXPECT_EQ(sticker(0), s) << "the sticker on the layer is reused";
    EXPECT_EQ(s->x(), 1100);
    EXPECT_EQ(s->y(), 768);
    EXPECT_EQ(board->drawmethod, "draw");
    EXPECT_FALSE(board->stickerManager()->currentSelectSB);
    EXPECT_EQ(childNames(*board->objectLayer()), (std::vector<std::string>{"hotSbm", "btn", "tietu0"}));
    // Adding the sticker and moving it twice made three entries, and the undo took the last one.
    // The tap made none.
    EXPECT_EQ(recording(), (std::vector<std::string>{"null", "null"}));
}

TEST_F(DrawBoardHistoryTest, RotationAndScaleComeBackBitForBit) {
    addSticker();
    auto s = sticker(0);
    // None of these values has a short decimal form, so a history that rounded them when writing
    // text would fail the exact comparisons below.
    const double turn = 0.1 + PI / 7, scale = 1.0 / 3;
    s->setRotation(turn);
    s->setScale(scale);
    s->setAlpha(0.3);
    // The setters change the sticker directly, so the test pushes the point and adds the matching
    // record itself. Without the record, the following undos would find history and recording out
    // of step.
    board->pushHistory();
    board->rdmanager->addData(nullptr);
    addSticker();
    board->undo();
    ASSERT_EQ(board->stickerManager()->objects().size(), 1u);
    EXPECT_EQ(sticker(0)->rotation(), turn);
    EXPECT_EQ(sticker(0)->scaleX(), scale);
    EXPECT_EQ(sticker(0)->alpha(), 0.3);
    // Goes back to the sticker as first placed and forward again, so the turn has to come from the
    // stored point.
    board->undo();
    board->redo();
    EXPECT_EQ(sticker(0)->rotation(), turn) << "made anew from the XML";
}

TEST_F(DrawBoardHistoryTest, SetCanvasImageDrawsAtTheOriginAndRestartsHistory) {
    brush();
    strokes(2);
    addSticker();
    const auto entries = board->rdmanager->playerDataV().size();
    // The picture covers pixels 0 to 99 of a far larger canvas, so (100, 50) is the first column
    // outside it and must be empty.
    board->setCanvasImage(std::make_shared<rt::BitmapData>(100, 100, true, 0xFF00FF00));
    EXPECT_EQ(canvasPixel(0, 0), 0xFF00FF00u);
    EXPECT_EQ(canvasPixel(99, 99), 0xFF00FF00u);
    EXPECT_EQ(canvasPixel(100, 50), 0u);
    EXPECT_EQ(canvasPixel(500, 100), 0u) << "the old drawing went";
    // The single point is the new picture itself, so undo cannot lead back to the two strokes.
    EXPECT_EQ(board->history().size(), 1u);
    EXPECT_EQ(panel->undoOn, false);
    EXPECT_EQ(panel->redoOn, false);
    EXPECT_EQ(board->stickerManager()->objects().size(), 1u) << "stickers stay";
    EXPECT_EQ(board->rdmanager->playerDataV().size(), entries) << "the recording stays";

    // An unreadable picture leaves the drawing as it is.
    auto gone = std::make_shared<rt::BitmapData>(10, 10);
    gone->dispose();
    board->setCanvasImage(gone);
    EXPECT_EQ(canvasPixel(0, 0), 0xFF00FF00u);
}

TEST_F(DrawBoardHistoryTest, ABoardWithoutHistoryPushesAndStepsNothing) {
    board->release();
    // Zero history points. Strokes must still be drawn and recorded, and undo must not take
    // records away when there is no state to go back to.
    build(0);
    brush();
    strokes(2);
    EXPECT_TRUE(board->history().empty());
    EXPECT_EQ(board->historyPosition(), 0u);
    board->undo();
    board->redo();
    EXPECT_TRUE(drawnAt(0) && drawnAt(1));
    EXPECT_EQ(board->rdmanager->playerDataV().size(), 2u);
}

// --- texture memory ---

TEST_F(DrawBoardHistoryTest, ABudgetForThreeCopiesKeepsTheThreeNewestStates) {
    brush();
    // The first point is one copy already.
    TextureMemory::setBudget(TextureMemory::used() + 2 * CANVAS_BYTES);
    strokes(5);
    // Six states existed, from blank to five strokes. The three kept hold 3, 4 and 5 strokes, so
    // point 0 has stroke 2 but not stroke 3.
    ASSERT_EQ(board->history().size(), 3u);
    EXPECT_EQ(board->historyPosition(), 2u);
    EXPECT_TRUE(pointHas(0, 2) && !pointHas(0, 3));
    EXPECT_TRUE(pointHas(2, 4));

    // The undo's copy does not fit: the oldest point goes, the right state shows.
    board->undo();
    EXPECT_EQ(board->history().size(), 2u);
    // The target was index 1, the state with four strokes. Dropping the oldest point shifts it to
    // index 0, where nothing is left to undo.
    EXPECT_EQ(board->historyPosition(), 0u);
    EXPECT_TRUE(drawnAt(3));
    EXPECT_FALSE(drawnAt(4));
    EXPECT_EQ(board->rdmanager->playerDataV().size(), 4u);
    EXPECT_EQ(panel->undoOn, false);
}

TEST_F(DrawBoardHistoryTest, AnUndoWithoutRoomAndNoOlderPointFails) {
    brush();
    stroke();
    // Leaves no spare byte. The target is itself the oldest point, so nothing can be dropped to
    // make room, and the step must fail before it touches canvas, position or recording.
    TextureMemory::setBudget(TextureMemory::used());
    board->undo();
    EXPECT_EQ(board->historyPosition(), 1u);
    EXPECT_FALSE(canvasEmpty());
    EXPECT_EQ(board->rdmanager->playerDataV().size(), 1u);
    EXPECT_EQ(panel->undoOn, true);
}

TEST_F(DrawBoardHistoryTest, NoRoomForAnyCopyLeavesAnEmptyHistory) {
    board->release();
    // The canvas, the background and the brush's tip, but no copy.
    TextureMemory::setBudget(TextureMemory::used() + 2 * CANVAS_BYTES + 65536);
    // Built after the budget is set, so that even the board's first point finds no room.
    build();
    brush();
    EXPECT_TRUE(board->history().empty());
    stroke();
    EXPECT_TRUE(board->history().empty());
    EXPECT_EQ(board->historyPosition(), 0u);
    EXPECT_EQ(panel->undoOn, false);
    EXPECT_EQ(panel->redoOn, false);
    board->undo();
    EXPECT_FALSE(canvasEmpty());

    TextureMemory::setBudget(TextureMemory::used() + 3 * CANVAS_BYTES);
    stroke(600);
    // The first copy that fits becomes point 0 and already contains this stroke, so undo only
    // becomes possible with the next one.
    EXPECT_EQ(board->history().size(), 1u);
    EXPECT_EQ(board->historyPosition(), 0u);
    stroke(700);
    EXPECT_EQ(board->history().size(), 2u);
    EXPECT_EQ(panel->undoOn, true);
}

TEST_F(DrawBoardHistoryTest, APointOfTheWrongSizeIsNotRestored) {
    board->release();
    board = std::make_shared<PromptBoard>(200, 100, 6);
    board->drawpanel = panel;
    stage->addChild(board);
    brush();
    drag({20, 50}, {180, 50});
    // A point the size of another board.
    auto& point = const_cast<std::unique_ptr<engine::view::board::HistoryPoint>&>(board->history()[0]);
    // Swaps the blank state for a 100 by 100 canvas, while the board is 200 by 100. The undo has
    // to notice the difference and leave position, drawing and record alone.
    point = std::make_unique<engine::view::board::HistoryPoint>(
        std::make_shared<engine::common::SRenderTexture>(100, 100), "<Surface/>", 0);
    board->undo();
    EXPECT_EQ(board->historyPosition(), 1u);
    EXPECT_NE(canvasPixel(100, 50), 0u);
    EXPECT_EQ(board->rdmanager->playerDataV().size(), 1u);
}

TEST_F(DrawBoardHistoryTest, ReleaseGivesBackEveryTexture) {
    brush();
    strokes(3);
    addSticker();
    board->enterCustomSkinMode();
    // Makes sure that textures are really held, since the comparison after the release would
    // otherwise prove nothing.
    EXPECT_GT(TextureMemory::used(), usedBefore + 5 * CANVAS_BYTES);
    board->release();
    board.reset();
    EXPECT_EQ(TextureMemory::used(), usedBefore);
}

} // namespace
