// The accordion list: elastic dragging with its snap back, taps told from drags, section stacking
// and folding; and the grid's placement by index and by real sizes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/MovieClip.h"
#include "display/Shape.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "engine/common/EngineGlobals.h"
#include "engine/display/FoldItem.h"
#include "engine/display/FoldList.h"
#include "engine/display/GridBox.h"
#include "runtime/Runtime.h"
#include "tween/Tween.h"

using engine::common::EngineGlobals;
using engine::display::FoldItem;
using engine::display::FoldList;
using engine::display::GridBox;

namespace {

// Drives an accordion list with injected touches on a virtual clock and reads back the content's
// position, the section positions and the forwarded taps. box() and section() build parts of known
// height and name. The fixture's press(), step() and up() send one touch and carry its y along, so
// a step is relative to the one before. Snap-backs are tweens and progress as a test advances the
// runtime. EngineGlobals is reset around each test because the scale it holds changes how far a
// step moves the content.
std::shared_ptr<rt::Sprite> box(double w, double h, const std::string& name = "") {
    auto s = std::make_shared<rt::Sprite>();
    s->graphics().beginFill(0x336699);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setName(name);
    return s;
}

std::shared_ptr<FoldItem> section(const std::string& sign, double titleH, double contentH) {
    auto item = std::make_shared<FoldItem>();
    item->itemSign = sign;
    item->setTitle(box(400, titleH, "title" + sign));
    item->setContent(box(400, contentH, "body" + sign));
    return item;
}

struct FoldListTest : ::testing::Test {
    // Declared first, so the clock exists before the stage and the list and outlives them.
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 100};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(2048, 1536);
    std::shared_ptr<FoldList> list = std::make_shared<FoldList>(0, 500, 800);
    std::vector<std::pair<std::string, std::string>> taps;
    double y = 300;

    FoldListTest() {
        EngineGlobals::resetForTests();
        stage->addChild(list);
        list->callBack = [this](const std::string& s, const std::string& n) { taps.emplace_back(s, n); };
    }
    ~FoldListTest() override { EngineGlobals::resetForTests(); }
    void press(double at = 300) {
        y = at;
        stage->injectTouch(0, rt::TouchPhase::Down, 100, y);
    }
    void step(double d) {
        y += d;
        stage->injectTouch(0, rt::TouchPhase::Move, 100, y);
    }
    void up() { stage->injectTouch(0, rt::TouchPhase::Up, 100, y); }
    double contentY() const { return list->content()->y(); }
};

TEST_F(FoldListTest, PointerStepsAreDampedBeyondTheRestPositions) {
    list->addItem(section("a", 990, 10)); // content 1000 high, rest positions 0 and -500
    ASSERT_DOUBLE_EQ(list->content()->height(), 1000);
    EngineGlobals::scale = 0.5;
    struct Case {
        double from, step, to;
    };
    // At scale 0.5 a step of 4 is 8 design units. Past a rest position it shrinks in proportion to
    // the way left to a limit of 120: from 60 half remains, giving 64; from 100 a step of 20 is 40
    // units, of which a sixth remains, giving 106.6667; at 120 nothing moves. The lower end
    // mirrors this: -560 is 60 past -500, giving -564.
    for (const Case c : std::vector<Case>{{0, 4, 8}, {60, 4, 64}, {100, 20, 106.6667}, {120, 4, 120}, {-560, -4, -564}}) {
        list->content()->setY(c.from);
        press();
        step(c.step);
        EXPECT_NEAR(contentY(), c.to, 1e-3) << "from " << c.from;
        rt::tween::Tween::killTweensOf(list->content());
        up();
        // Letting go beyond a rest position starts a snap back; it is ended here so that it cannot
        // pull on the position set for the next case.
        rt::tween::Tween::killTweensOf(list->content());
    }
}

TEST_F(FoldListTest, AReleaseBeyondARestPositionSnapsBack) {
    list->addItem(section("a", 990, 10));
    list->content()->setY(60);
    press();
    up();
    runtime.advance(100);
    // The snap takes 200 ms, and half way a quarter of the distance is left: 60 x 0.25 = 15.
    EXPECT_NEAR(contentY(), 15, 1e-6) << "quadratic out, half way in time";
    runtime.advance(100);
    EXPECT_DOUBLE_EQ(contentY(), 0);

    list->content()->setY(0.5);
    press();
    up();
    runtime.advance(300);
    EXPECT_DOUBLE_EQ(contentY(), 0.5) << "0.9 or less stays";
}

TEST_F(FoldListTest, APressStopsARunningSnap) {
    list->addItem(section("a", 990, 10));
    list->content()->setY(100);
    press();
    up();
    runtime.advance(100);
    const double at = contentY();
    press();
    // Long enough for the whole snap, so an unstopped one would have reached 0 by now.
    runtime.advance(200);
    EXPECT_DOUBLE_EQ(contentY(), at);
    up();
}

TEST_F(FoldListTest, ContentNoTallerThanTheWindowNeverMoves) {
    // The content is 390 + 10 = 400 high in a window of 500, so there is no second rest position
    // to drag towards.
    list->addItem(section("a", 390, 10));
    press();
    for (int i = 0; i < 5; ++i) step(30);
    up();
    runtime.advance(300);
    EXPECT_DOUBLE_EQ(contentY(), 0);
}

TEST_F(FoldListTest, AStepOfMoreThanNineIsADragAndForwardsNoTap) {
    list->addItem(section("a", 100, 100));
    press(50);
    // The finger returns to where it started, yet one step of 10 is enough to make this a drag.
    step(10);
    step(-10);
    up();
    EXPECT_TRUE(taps.empty());
    press(50);
    // Four steps of 9 take the finger 18 away and back. Steps are judged singly and not by their
    // sum, so this remains a tap, and it ends over the title, whose name is forwarded.
    step(9);
    step(9);
    step(-9);
    step(-9);
    up();
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], std::make_pair(std::string("a"), std::string("titlea")));
}

TEST_F(FoldListTest, SectionsStackAndFold) {
    for (const char* s : {"a", "b", "c"}) list->addItem(section(s, 60, 300));
    auto ys = [&] {
        std::vector<double> out;
        for (auto& item : list->sections()) out.push_back(item->y());
        return out;
    };
    // The first section starts open and takes 60 + 300 plus a gap of 20, so b lies at 380. A
    // folded section takes 60 + 20, which puts c at 460.
    EXPECT_EQ(ys(), (std::vector<double>{0, 380, 460}));
    list->openOnly("b");
    EXPECT_EQ(ys(), (std::vector<double>{0, 80, 460}));
    list->toggleSection("b");
    for (auto& item : list->sections()) EXPECT_TRUE(item->isFolded()) << item->itemSign;
    // An unknown sign opens nothing, and a section whose sign is already in the list is not added
    // a second time.
    list->openOnly("zz");
    list->addItem(section("a", 500, 500));
    EXPECT_EQ(list->sections().size(), 3u);
    for (auto& item : list->sections()) EXPECT_TRUE(item->isFolded());
}

TEST_F(FoldListTest, TheTitleClipShowsTheFoldState) {
    auto item = std::make_shared<FoldItem>();
    item->itemSign = "a";
    item->useTitleStats = true;
    std::vector<rt::MovieClip::Frame> frames(2);
    frames[0].children.emplace_back(box(10, 10));
    frames[1].children.emplace_back(box(10, 20));
    auto clip = std::make_shared<rt::MovieClip>(std::move(frames));
    item->setTitle(clip);
    item->setContent(box(10, 30));
    list->addItem(item);
    // Frames count from 1: the second stands for the open state, which a list's first section has,
    // and the first for the folded one.
    EXPECT_EQ(clip->currentFrame(), 2);
    list->toggleSection("a");
    EXPECT_EQ(clip->currentFrame(), 1);
}

TEST(GridBox, PlacesByIndexAndBySize) {
    GridBox grid(10, 30, 30);
    std::vector<std::shared_ptr<rt::Sprite>> cells;
    for (int i = 0; i < 11; ++i) {
        cells.push_back(box(100, 100));
        grid.placeAt(cells.back(), i);
    }
    // Ten cells to a row with a pitch of 100 + 30: index 3 lies at 3 x 130 = 390, and index 10
    // wraps to the second row at y 130.
    EXPECT_DOUBLE_EQ(cells[3]->x(), 390);
    EXPECT_DOUBLE_EQ(cells[3]->y(), 0);
    EXPECT_DOUBLE_EQ(cells[10]->x(), 0);
    EXPECT_DOUBLE_EQ(cells[10]->y(), 130);
    cells[0]->setWidth(200);
    cells[4]->setVisible(false);
    grid.relayoutBySize();
    // Cell 0 is now 200 wide, so its neighbour moves to 200 + 30 and the ones after it follow at
    // 130 each.
    EXPECT_DOUBLE_EQ(cells[1]->x(), 230);
    EXPECT_DOUBLE_EQ(cells[2]->x(), 360);
    EXPECT_DOUBLE_EQ(cells[5]->x(), 750) << "a hidden cell keeps its place";

    GridBox none(0);
    // With zero columns there is no cell to compute, and the child is not added at all.
    none.placeAt(box(10, 10), 0);
    EXPECT_EQ(none.numChildren(), 0);
}

} // namespace
