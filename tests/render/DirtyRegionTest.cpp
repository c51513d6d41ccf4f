// Dirty regions: clipping, merging and the bound on the number of rectangles.
#include <gtest/gtest.h>

#include <cairo.h>

#include "render/DirtyRegion.h"
#include "render/Surface.h"

using namespace rt::render;

TEST(DirtyRegion, MergesClipsAndIgnores) {
    struct Case {
        const char* what;
        std::vector<IRect> added;
        std::vector<IRect> expected;
    };
    // The results are compared as ordered lists, so the order of the kept rectangles counts too.
    // In the last case the first two start apart; the third spans x 5 to 45, joins the first into
    // 0 to 45, and that union now reaches the second at 40. Merging must therefore be repeated
    // until nothing touches, ending at {0, 0, 50, 10}.
    const Case cases[] = {
        {"overlapping merge", {{0, 0, 10, 10}, {5, 5, 10, 10}}, {{0, 0, 15, 15}}},
        {"disjoint stay apart", {{0, 0, 10, 10}, {50, 50, 10, 10}}, {{0, 0, 10, 10}, {50, 50, 10, 10}}},
        {"touching edges merge", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 20, 10}}},
        {"contained is absorbed", {{0, 0, 30, 30}, {5, 5, 5, 5}}, {{0, 0, 30, 30}}},
        {"clipped to the stage", {{-10, -10, 20, 20}, {90, 90, 50, 50}}, {{0, 0, 10, 10}, {90, 90, 10, 10}}},
        {"outside and empty ignored", {{200, 0, 10, 10}, {5, 5, 0, 10}}, {}},
        {"a union that reaches a third", {{0, 0, 10, 10}, {40, 0, 10, 10}, {5, 0, 40, 5}}, {{0, 0, 50, 10}}},
    };
    for (const auto& c : cases) {
        DirtyRegion d({0, 0, 100, 100});
        for (const auto& r : c.added) d.add(r);
        EXPECT_EQ(d.rects(), c.expected) << c.what;
    }
}

TEST(DirtyRegion, StaysSmallAndCoversEverything) {
    // The second argument is the most rectangles the region may hold. It is checked after every
    // add, not just at the end.
    DirtyRegion d({0, 0, 1000, 1000}, 4);
    std::vector<IRect> added;
    for (int i = 0; i < 30; ++i) {
        // The multipliers scatter the squares over the stage without randomness, and % 900 keeps
        // all of them fully inside it, so no clipping interferes with the coverage check.
        IRect r{(i * 137) % 900, (i * 311) % 900, 20, 20};
        added.push_back(r);
        d.add(r);
        ASSERT_LE(d.rects().size(), 4u);
    }
    for (const auto& r : added) {
        bool covered = false;
        // One kept rectangle must contain the whole added one; being covered by several together
        // does not count.
        for (const auto& e : d.rects()) covered |= e.contains(r);
        EXPECT_TRUE(covered) << r.x << "," << r.y;
    }
    // The kept rectangles never overlap (each pixel is redrawn once).
    for (size_t i = 0; i < d.rects().size(); ++i)
        for (size_t j = i + 1; j < d.rects().size(); ++j) EXPECT_FALSE(d.rects()[i].intersects(d.rects()[j]));
    // Rules out the cheap answer of redrawing the entire stage.
    EXPECT_LT(d.area(), 1000LL * 1000);
}

TEST(DirtyRegion, FloatRectsWidenAndClipLimitsDrawing) {
    DirtyRegion d({0, 0, 50, 50});
    // The edges 10.5 to 12.5 touch pixels 10 to 12, and one more pixel of margin on each side
    // gives 9 to 13, hence {9, 9, 5, 5}.
    d.add(RectF{10.5, 10.5, 2, 2});
    ASSERT_EQ(d.rects().size(), 1u);
    EXPECT_EQ(d.rects()[0], (IRect{9, 9, 5, 5}));
    EXPECT_TRUE(d.intersects(IRect{12, 12, 1, 1}));
    EXPECT_FALSE(d.intersects(IRect{30, 30, 5, 5}));

    Surface s = Surface::create(50, 50);
    CairoPtr cr = s.context();
    // The paint below has no bounds of its own, so this clip alone keeps it within pixels 9 to 13.
    d.clip(cr.get());
    cairo_set_source_rgb(cr.get(), 1, 0, 0);
    cairo_paint(cr.get());
    cr.reset();
    EXPECT_EQ(s.getPixel32(10, 10), 0xFFFF0000u);
    EXPECT_EQ(s.getPixel32(20, 20), 0u);

    d.setBounds({0, 0, 11, 11}); // shrinking the stage clips what is pending
    // Pixels 9 to 13 cut at the new edge 11 leave 9 and 10, a width of 2.
    EXPECT_EQ(d.rects()[0], (IRect{9, 9, 2, 2}));
    d.clear();
    EXPECT_TRUE(d.empty());
}
