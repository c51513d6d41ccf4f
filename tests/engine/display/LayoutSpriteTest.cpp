// The bars' layout sprites: where each cell goes, names kept, later children on top.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/GridSprite.h"
#include "engine/display/ListSprite.h"
#include "engine/display/RowSprite.h"
#include "gpu/Quad.h"

using engine::display::GridSprite;
using engine::display::LayoutSprite;
using engine::display::ListSprite;
using engine::display::RowSprite;

namespace {

// Appends small quads to the grid, row and list layouts and compares where each one lands.
// append() assigns the next cell, while a plain addChild() puts a child on top without using one
// up. The first test runs one table through all layouts, and the others cover extra children and
// the height a row reports.
std::shared_ptr<rt::gpu::Quad> cell(const std::string& name, double w = 40, double h = 20) {
    auto q = std::make_shared<rt::gpu::Quad>(w, h);
    q->setName(name);
    return q;
}

TEST(LayoutSprite, CellsByLayout) {
    struct Case {
        const char* what;
        std::function<std::shared_ptr<LayoutSprite>()> make;
        std::vector<rt::gpu::Point> expected; // cells 0..4 of 40 x 20 children
    };
    // A grid adds its gaps to the child's size: 40 + 10 across and 20 + 5 down, so index 3 of 3
    // columns starts the second line at (0, 25). Rows and lists take their pitch as given,
    // whatever the child's size. A list of 2 rows fills downwards first, with 50 + 10 = 60 between
    // cells.
    const std::vector<Case> cases = {
        {"grid of 3, gaps 10 and 5", [] { return std::make_shared<GridSprite>(3, 10, 5); },
         {{0, 0}, {50, 0}, {100, 0}, {0, 25}, {50, 25}}},
        {"grid of 0 columns acts as 1", [] { return std::make_shared<GridSprite>(0, 10, 5); },
         {{0, 0}, {0, 25}, {0, 50}, {0, 75}, {0, 100}}},
        {"row from 5, pitch 106.5", [] { return std::make_shared<RowSprite>(5, 106.5, 159.75); },
         {{5, 0}, {111.5, 0}, {218, 0}, {324.5, 0}, {431, 0}}},
        {"list of 1 row, pitch 91, offsets 28",
         [] {
             // The offsets are set before the first append, so they count for each cell: 28, then
             // 28 + 91 = 119.
             auto l = std::make_shared<ListSprite>(1, 91, 0);
             l->offsetx = 28, l->offsety = 28;
             return l;
         },
         {{28, 28}, {119, 28}, {210, 28}, {301, 28}, {392, 28}}},
        {"list of 2 rows, pitch 50, gap 10", [] { return std::make_shared<ListSprite>(2, 50, 10); },
         {{0, 0}, {0, 60}, {60, 0}, {60, 60}, {120, 0}}},
    };
    for (const auto& c : cases) {
        auto layout = c.make();
        for (std::size_t i = 0; i < c.expected.size(); ++i) layout->append(cell("item" + std::to_string(i)));
        EXPECT_EQ(layout->count(), 5) << c.what;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            // Looked up by name, which also shows that append() leaves the child's name alone.
            auto child = layout->getChildByName("item" + std::to_string(i));
            ASSERT_TRUE(child) << c.what << " " << i;
            EXPECT_DOUBLE_EQ(child->x(), c.expected[i].x) << c.what << " " << i;
            EXPECT_DOUBLE_EQ(child->y(), c.expected[i].y) << c.what << " " << i;
        }
    }
}

TEST(LayoutSprite, AChildAddedLaterTakesNoCellAndLiesOnTop) {
    GridSprite grid(2, 10, 10);
    grid.append(cell("a"));
    auto tick = cell("tick", 8, 8);
    tick->setX(20);
    grid.addChild(tick);
    grid.append(cell("b"));
    EXPECT_EQ(grid.count(), 2);
    EXPECT_DOUBLE_EQ(grid.getChildByName("b")->x(), 50) << "the tick took no cell";
    // Cell b went in above the tick, so adding the tick again is what brings it back to the top.
    grid.addChild(tick);
    EXPECT_EQ(grid.getChildIndex(tick), grid.numChildren() - 1);
    // This point lies on both a and the tick, which spans x 20 to 28; the upper one has to win.
    EXPECT_EQ(grid.hitTest({24, 4}, true), tick);
}

TEST(LayoutSprite, ARowGivesItsOwnHeightWhenItHasOne) {
    RowSprite row(0, 106.5, 159.75);
    row.append(cell("a", 56, 56));
    // The height given to the constructor wins over the child's 56; a row made without one falls
    // back to its children.
    EXPECT_DOUBLE_EQ(row.naturalHeight(), 159.75);
    RowSprite bare;
    bare.append(cell("a", 56, 56));
    EXPECT_DOUBLE_EQ(bare.naturalHeight(), 56);
}

} // namespace
