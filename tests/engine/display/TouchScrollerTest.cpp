// The bars' scroll views on a GPU stage: dragging along their axis only, held within the content,
// no inertia, clipping of drawing and touches, and every touch still reaching the bar around.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/display/GridSprite.h"
#include "engine/display/RowSprite.h"
#include "engine/display/TouchScroller.h"
#include "engine/display/VTouchScroller.h"
#include "gpu/Quad.h"
#include "gpu/Stage.h"
#include "gpu/Touch.h"

using engine::display::GridSprite;
using engine::display::RowSprite;
using engine::display::TouchScroller;
using engine::display::VTouchScroller;
using rt::gpu::TouchPhase;

namespace {

// Sends touches through a GPU stage to scroll views inside a bar and checks where their content
// ends up. The bar stands at (100, 100), so a stage point minus 100 on each axis is a point in the
// view. drag() plays one whole touch from Began to Ended, and the bar's listener notes each phase
// it hears in barHeard, which shows that a view does not swallow touches.
struct TouchScrollerTest : ::testing::Test {
    std::shared_ptr<rt::gpu::Stage> stage = std::make_shared<rt::gpu::Stage>(2048, 1536);
    std::shared_ptr<rt::gpu::Sprite> bar = std::make_shared<rt::gpu::Sprite>();
    std::vector<TouchPhase> barHeard;

    void SetUp() override {
        stage->addChild(bar);
        bar->setX(100);
        bar->setY(100);
        bar->addEventListener(rt::gpu::TouchEvent::TOUCH, [this](rt::Event& e) {
            for (auto& t : static_cast<rt::gpu::TouchEvent&>(e).touches()) barHeard.push_back(t->phase());
        });
    }
    // A grid of 2 x 6 cells of 90 x 90 with gaps of 10: 190 wide, 590 high.
    static std::shared_ptr<GridSprite> tallGrid() {
        // Cells fill row by row, two to a row, so c6 opens the fourth row at y 300, just past the
        // end of a 300 px view.
        auto grid = std::make_shared<GridSprite>(2, 10, 10);
        for (int i = 0; i < 12; ++i) {
            auto q = std::make_shared<rt::gpu::Quad>(90, 90);
            q->setName("c" + std::to_string(i));
            grid->append(q);
        }
        return grid;
    }
    void drag(double x, double y, double dx, double dy, int steps = 4) {
        stage->touch(0, TouchPhase::Began, x, y);
        // Each move is measured from the start, not from the last one: dy -120 in four steps gives
        // -30, -60, -90 and -120. The touch then ends where the last move left it.
        for (int i = 1; i <= steps; ++i) stage->touch(0, TouchPhase::Moved, x + dx * i / steps, y + dy * i / steps);
        stage->touch(0, TouchPhase::Ended, x + dx, y + dy);
    }
};

TEST_F(TouchScrollerTest, AVerticalDragFollowsTheFingerWithinTheContent) {
    auto view = std::make_shared<VTouchScroller>(0, 200, 300);
    bar->addChild(view);
    auto grid = tallGrid();
    view->setContent(grid);
    // 590 px of grid less 300 px of view.
    EXPECT_DOUBLE_EQ(view->maxScroll(), 290);
    ASSERT_TRUE(view->clipRect());
    EXPECT_EQ(*view->clipRect(), (rt::render::RectF{0, 0, 200, 300}));

    drag(150, 350, 40, -120);
    EXPECT_DOUBLE_EQ(grid->y(), -120);
    EXPECT_DOUBLE_EQ(grid->x(), 0) << "only its own axis";
    // The grid already stands at -120, so an unbounded drag would take it to -1120.
    drag(150, 350, 0, -1000);
    EXPECT_DOUBLE_EQ(grid->y(), -290) << "held at the content's end";
    // No inertia: frames after the release move nothing.
    stage->advanceTime(0.5);
    EXPECT_DOUBLE_EQ(grid->y(), -290);
    drag(150, 150, 0, 2000);
    EXPECT_DOUBLE_EQ(grid->y(), 0) << "held at the content's start";
}

TEST_F(TouchScrollerTest, AHorizontalViewWithoutAHeightTakesItsContents) {
    auto row = std::make_shared<RowSprite>(0, 106.5, 159.75);
    for (int i = 0; i < 8; ++i) row->append(std::make_shared<rt::gpu::Quad>(56, 56));
    auto view = std::make_shared<TouchScroller>(0, 300);
    bar->addChild(view);
    view->setContent(row);
    // The view was given no height, so it takes the row's 159.75 and not the 56 of the quads in
    // it.
    EXPECT_DOUBLE_EQ(view->viewHeight(), 159.75);
    drag(250, 120, -200, 30);
    EXPECT_DOUBLE_EQ(row->x(), -200);
    EXPECT_DOUBLE_EQ(row->y(), 0);

    auto plain = std::make_shared<TouchScroller>(0, 300);
    plain->setContent(std::make_shared<rt::gpu::Quad>(500, 70));
    // The height is there right after setContent(), though this view was never added to the stage.
    EXPECT_DOUBLE_EQ(plain->viewHeight(), 70);
}

TEST_F(TouchScrollerTest, ContentFittingTheViewDoesNotMove) {
    auto view = std::make_shared<VTouchScroller>(0, 200, 300);
    bar->addChild(view);
    auto q = std::make_shared<rt::gpu::Quad>(100, 100);
    view->setContent(q);
    drag(150, 150, 0, -80);
    // 100 px of content in a 300 px view leaves nothing to scroll, so the range is zero and the
    // drag has no effect.
    EXPECT_DOUBLE_EQ(q->y(), 0);
}

TEST_F(TouchScrollerTest, ClippedCellsTakeNoTouchAndTheBarHearsEveryTouch) {
    auto view = std::make_shared<VTouchScroller>(0, 200, 300);
    bar->addChild(view);
    view->setContent(tallGrid());
    // Below the view's 300 px the grid's cells (c6 and on) are clipped: the stage finds none there.
    EXPECT_EQ(stage->hitTest({150, 410}, true), stage);
    EXPECT_EQ(stage->hitTest({150, 110}, true)->name(), "c0");
    drag(150, 350, 0, -100);
    EXPECT_EQ(stage->hitTest({150, 410}, true), stage);
    // After scrolling by 100, c6 spans 200 to 290 in the view, and stage y 350 is 250 there.
    EXPECT_EQ(stage->hitTest({150, 350}, true)->name(), "c6") << "scrolled into view";
    ASSERT_GE(barHeard.size(), 3u);
    EXPECT_EQ(barHeard.front(), TouchPhase::Began);
    EXPECT_EQ(barHeard.back(), TouchPhase::Ended);
}

TEST_F(TouchScrollerTest, ADragFromBetweenTheCellsMovesTheContentToo) {
    auto view = std::make_shared<VTouchScroller>(0, 200, 300);
    bar->addChild(view);
    auto grid = tallGrid();
    view->setContent(grid);
    // The columns cover x 0 to 90 and 100 to 190, so x 95 in the view lies on no cell. The view
    // itself must answer the hit test, or a drag begun here would not reach it.
    EXPECT_EQ(stage->hitTest({195, 150}, true), view) << "the gap between the columns";
    drag(195, 350, 0, -60);
    EXPECT_DOUBLE_EQ(grid->y(), -60);
}

TEST_F(TouchScrollerTest, TheStartOffsetIsTheFirstScrollPosition) {
    auto view = std::make_shared<VTouchScroller>(50, 200, 300);
    auto grid = tallGrid();
    view->setContent(grid);
    EXPECT_DOUBLE_EQ(view->scrollPosition(), 50);
    // The scroll position counts up as the content moves up, so 50 puts the grid at -50.
    EXPECT_DOUBLE_EQ(grid->y(), -50);
}

} // namespace
