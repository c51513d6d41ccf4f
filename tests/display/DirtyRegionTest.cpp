// Only changed regions are redrawn, and redrawing them gives the same picture as a full redraw.
#include <functional>
#include <vector>

#include "DisplayFixture.h"
#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/BlurFilter.h"

using namespace rt;
using displaytest::DisplayFixture;

namespace {

// Checks which parts of the stage count as changed, and that repainting just those parts keeps an
// old surface equal to a fresh full render. The fixture lays out thirty boxes, half on the stage
// and half in a group, plus one bitmap. Each test first calls renderDirty to use up the changes
// made by that setup, so what the region holds afterwards comes from the test's own steps.
struct Dirty : DisplayFixture {
    std::vector<std::shared_ptr<Sprite>> sprites;
    // Declared before bitmap because members are initialized in order and bitmap is built from it.
    // Keeping the pointer lets a test change the pixels behind the bitmap's back.
    std::shared_ptr<BitmapData> pixels = std::make_shared<BitmapData>(16, 16, true, 0xFF00AA00);
    std::shared_ptr<Bitmap> bitmap = std::make_shared<Bitmap>(pixels);
    std::shared_ptr<Sprite> group = std::make_shared<Sprite>();

    void SetUp() override {
        stage->setColor(0xFFFFFF);
        for (int i = 0; i < 30; ++i) {
            // Six columns 60 apart and five rows 55 apart: box 8 is in column 2, row 1, at (125,
            // 60). The colour is multiplied first and masked second, since from i = 15 on the
            // product no longer fits in 24 bits.
            auto s = box("s" + std::to_string(i), (i % 6) * 60 + 5, (i / 6) * 55 + 5, 30, 30,
                         0x102030u * uint32_t(i + 1) & 0xFFFFFF);
            // Odd boxes go into the group and even ones onto the stage. The cast gives both
            // branches of the conditional one common type.
            DisplayObjectContainer& parent = i % 2 ? static_cast<DisplayObjectContainer&>(*group) : *stage;
            parent.addChild(s);
            sprites.push_back(s);
        }
        // Added after the even boxes, so the group's boxes are above them in the stacking order.
        stage->addChild(group);
        bitmap->setX(300);
        bitmap->setY(250);
        stage->addChild(bitmap);
    }
};

TEST_F(Dirty, MovingOneSmallSpriteDirtiesItsOldAndNewBoundsOnly) {
    auto target = render::Surface::create(400, 300);
    stage->renderDirty(target);
    ASSERT_TRUE(stage->dirtyRegion().empty());

    auto s = sprites[0]; // 30 x 30 at (5, 5)
    s->setX(100);
    s->setY(120);
    const render::DirtyRegion& region = stage->dirtyRegion();
    EXPECT_TRUE(region.intersects(render::IRect{5, 5, 30, 30}));
    EXPECT_TRUE(region.intersects(render::IRect{100, 120, 30, 30}));
    // An intersection may be partial, so the outermost pixels are checked too: a 30 px box at 5
    // ends at pixel 34, one at 100 at pixel 129.
    for (auto corner : {std::pair{5, 5}, std::pair{34, 34}, std::pair{100, 120}, std::pair{129, 149}}) {
        bool covered = false;
        for (auto& r : region.rects()) covered = covered || r.contains(corner.first, corner.second);
        EXPECT_TRUE(covered) << corner.first << "," << corner.second;
    }
    // Two bare boxes cover 1800 pixels. The limit of 2712 allows each a margin of 2 pixels per
    // side, and 400 more.
    EXPECT_LT(region.area(), 2 * 34 * 34 + 400) << "not the whole stage";
    EXPECT_FALSE(region.intersects(render::IRect{300, 250, 16, 16}));
}

TEST_F(Dirty, RedrawingTheDirtyRegionMatchesAFullRedraw) {
    auto incremental = render::Surface::create(400, 300);
    stage->renderDirty(incremental);
    struct Change {
        const char* what;
        std::function<void()> apply;
        long long maxArea = 400LL * 300 / 4; // most changes touch a small part
    };
    // With most as its limit a change may repaint nearly everything, but not all 120000 pixels;
    // the default limit is 30000.
    const long long all = 400LL * 300, most = all - 1;
    // The changes build on one another and must keep this order: "scroll it" shifts the rectangle
    // set just before it, and "move the mask" looks up the box that "mask" added.
    std::vector<Change> changes = {
        {"move", [&] { sprites[2]->setX(sprites[2]->x() + 17); }},
        {"move a group", [&] { group->setY(group->y() + 9); }, most},
        {"alpha", [&] { sprites[3]->setAlpha(0.3); }},
        {"hide", [&] { sprites[4]->setVisible(false); }},
        {"rotate", [&] { sprites[5]->setRotation(33); }},
        {"redraw graphics",
         [&] {
             sprites[6]->graphics().clear();
             sprites[6]->graphics().beginFill(0x0000FF);
             // Reaches from -10 to 40 on both axes, so the new drawing extends 10 pixels beyond
             // the old box on every side.
             sprites[6]->graphics().drawCircle(15, 15, 25);
         }},
        {"remove", [&] { stage->removeChild(sprites[8]); }},
        {"add at the bottom", [&] { stage->addChildAt(box("new", 150, 100, 80, 40, 0x00FFFF), 0); }},
        {"reorder", [&] { stage->setChildIndex(sprites[10], stage->numChildren() - 1); }},
        {"bitmap pixels", [&] { pixels->fillRect(Rectangle(4, 4, 8, 8), 0xFFFF00FF); }},
        {"filter", [&] { sprites[12]->setFilters({std::make_shared<BlurFilter>(8, 8)}); }},
        {"scrollRect", [&] { group->setScrollRect(Rectangle(20, 0, 300, 200)); }, most},
        {"scroll it", [&] { group->setScrollRect(Rectangle(40, 10, 300, 200)); }, most},
        {"mask", [&] {
             auto m = box("m", 0, 0, 120, 120);
             stage->addChild(m);
             // Box 14 is at (125, 115) and the mask ends at 120, so the box vanishes completely.
             // Moving the mask to x = 40 stretches it to 160 and brings back the box's top 5 rows.
             sprites[14]->setMask(m);
         }},
        {"move the mask", [&] { stage->getChildByName("m")->setX(40); }},
        {"stage colour", [&] { stage->setColor(0xEEEEEE); }, all},
    };
    for (auto& c : changes) {
        c.apply();
        // The same surface is used for all changes and never cleared, so a region that is too
        // small leaves stale pixels that the comparison below finds.
        render::DirtyRegion painted = stage->renderDirty(incremental);
        EXPECT_LE(painted.area(), c.maxArea) << c.what << " redrew too much";
        EXPECT_GT(painted.area(), 0) << c.what << " redrew nothing";
        auto full = render::Surface::create(400, 300);
        stage->render(full);
        // Cairo antialiases an edge a few levels differently under a clip than without one.
        EXPECT_LE(incremental.maxChannelDifference(full), 8) << c.what;
    }
}

TEST_F(Dirty, ACopiedDrawingRedrawsTheObjectItWasCopiedInto) {
    auto target = render::Surface::create(400, 300);
    stage->renderDirty(target);
    auto copy = std::make_shared<Sprite>();
    copy->setX(200);
    stage->addChild(copy);
    stage->renderDirty(target);
    // The change has to be reported by the object assigned to: the drawing now appears at (200,
    // 0), where copy stands.
    copy->graphics() = sprites[0]->graphics(); // 30 x 30 at the origin
    EXPECT_EQ(copy->width(), 30);
    EXPECT_TRUE(stage->dirtyRegion().intersects(render::IRect{200, 0, 30, 30}));
    EXPECT_FALSE(stage->dirtyRegion().intersects(render::IRect{5, 5, 30, 30})) << "the source did not change";

    Graphics loose;
    {
        // Holds the only reference to the sprite, which is destroyed at the closing brace while
        // loose lives on. Drawing into loose afterwards must not reach for that sprite.
        auto gone = box("gone", 0, 0, 10, 10);
        loose = gone->graphics();
    }
    loose.drawRect(0, 0, 5, 5); // belongs to no object any more
    EXPECT_FALSE(loose.empty());
}

TEST_F(Dirty, AnObjectMovedToAnotherStageIsRedrawnThere) {
    auto other = std::make_shared<Stage>(400, 300);
    auto first = render::Surface::create(400, 300), second = render::Surface::create(400, 300);
    stage->renderDirty(first);
    other->renderDirty(second);
    auto s = sprites[0];
    s->setX(50);          // waits for this stage's next pass
    other->addChild(s);   // and now for the other stage's
    // The sprite was already waiting for this pass when it moved away. The pass must not use up
    // the change that the other stage still has to paint.
    stage->renderDirty(first);
    EXPECT_TRUE(other->dirtyRegion().intersects(render::IRect{50, 5, 30, 30}));
}

} // namespace
