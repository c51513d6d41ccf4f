/*
 * Checks the plain geometry behind strokes with small figures that can be worked by hand, then the
 * pool that lends tip images. stampSegment joins the two: it takes images from the pool, places
 * them on a layer and returns the distance left over for the next segment. Callers hand that
 * remainder on so that spacing stays even across segments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ToolFixture.h"
#include "engine/tools/StrokeGeometry.h"

using namespace engine::tools;

namespace {

TEST(StrokeGeometry, CurvesAnglesAndCorners) {
    // A quadratic curve at 0.5 weighs its points 0.25, 0.5 and 0.25: x is 5 + 5 = 10 and y is 0.5
    // * 10 = 5.
    const Point mid = StrokeGeometry::curvePoint({Point{0, 0}, Point{10, 10}, Point{20, 0}}, 0.5);
    EXPECT_EQ(mid, (Point{10, 5}));
    EXPECT_EQ(StrokeGeometry::curvePoint({Point{0, 0}, Point{10, 10}, Point{20, 0}}, 1), (Point{20, 0}));
    EXPECT_DOUBLE_EQ(StrokeGeometry::turnAngle({0, 0}, {10, 0}, {20, 0}, {20, 10}), 90);
    // The line through the first two points is y = 0 and the line through the last two is x = 20,
    // so they meet at (20, 0).
    EXPECT_EQ(StrokeGeometry::cornerControlPoint({0, 0}, {10, 0}, {20, 10}, {20, 20}), (Point{20, 0}));
    // Parallel lines, or lines that meet behind a: the midpoint.
    EXPECT_EQ(StrokeGeometry::cornerControlPoint({0, 0}, {10, 0}, {20, 10}, {30, 10}), (Point{15, 5}));
    // The first line now runs towards smaller x, which puts the meeting point (20, 0) behind it,
    // and the midpoint of (10, 0) and (20, 10) is used.
    EXPECT_EQ(StrokeGeometry::cornerControlPoint({20, 0}, {10, 0}, {20, 10}, {20, 20}), (Point{15, 5}));
    EXPECT_EQ(StrokeGeometry::distance({0, 0}, {3, 4}), 5);
}

// One segment: carried is the distance covered since the last image, and returned is what the next
// segment has to carry.
struct StampCase {
    Point from, to;
    double carried;
    std::vector<Point> images;
    double returned;
};

TEST(StrokeGeometry, StampSegmentPlacesImagesEverySpacing) {
    auto tip = rt::gpu::Texture::fromColor(8, 8, 0xFF000000);
    TipImagePool pool(tip);
    toolstest::ToolFixture f;
    // With spacing 12, a length of 30 places images at 12 and 24 and leaves 6. The second case
    // carries that 6, so its image comes 6 further on, at 36, and leaves 4. A segment without
    // length keeps its 7.
    for (const StampCase& c : {StampCase{{0, 0}, {30, 0}, 0, {{12, 0}, {24, 0}}, 6},
                               StampCase{{30, 0}, {40, 0}, 6, {{36, 0}}, 4},
                               StampCase{{5, 5}, {5, 5}, 7, {}, 7}}) {
        const double back = StrokeGeometry::stampSegment(*f.layer, pool, c.from, c.to, c.carried, 12, 1, 0x112233,
                                                         true, 0.5, 1);
        EXPECT_DOUBLE_EQ(back, c.returned);
        EXPECT_EQ(f.centres(), c.images);
        for (const auto& child : f.layer->children()) {
            auto image = std::dynamic_pointer_cast<rt::gpu::Image>(child);
            EXPECT_EQ(image->color(), 0x112233u);
            EXPECT_EQ(image->alpha(), 0.5);
        }
        // Without this the next case would also find these images among the centres.
        f.layer->removeChildren();
        pool.recycleAll();
    }
}

TEST(StrokeGeometry, ASpacingThatIsNotAPositiveNumberPlacesNothing) {
    TipImagePool pool(rt::gpu::Texture::fromColor(8, 8));
    toolstest::ToolFixture f;
    for (double spacing : {std::numeric_limits<double>::quiet_NaN(), -4.0, 0.0,
                           std::numeric_limits<double>::infinity()}) {
        // The carried 3 comes back unchanged, so a bad spacing does not disturb the distance
        // count.
        EXPECT_EQ(StrokeGeometry::stampSegment(*f.layer, pool, {0, 0}, {100, 0}, 3, spacing, 1, 0, true, 1, 1), 3);
        EXPECT_EQ(f.layer->numChildren(), 0) << spacing;
    }
}

TEST(TipImagePool, LendsTakesBackAndFollowsItsTexture) {
    auto a = rt::gpu::Texture::fromColor(8, 8), b = rt::gpu::Texture::fromColor(16, 4);
    TipImagePool pool(a);
    auto first = pool.getInstance(), second = pool.getInstance();
    EXPECT_NE(first, second);
    EXPECT_EQ(pool.lentCount(), 2u);
    pool.recycleAll();
    pool.setTexture(b);
    auto again = pool.getInstance();
    // The image lent before is lent again, now with the new texture and its width of 16.
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->texture(), b);
    EXPECT_EQ(again->quadWidth(), 16);
    EXPECT_EQ(pool.size(), 2u);
    pool.dispose();
    EXPECT_EQ(pool.getInstance(), nullptr);
    // The pool's disposal leaves both textures to their owners.
    EXPECT_FALSE(a->disposed());
    EXPECT_FALSE(b->disposed());
}

} // namespace
