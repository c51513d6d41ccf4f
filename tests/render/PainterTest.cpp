// Painter: paths, strokes, bitmaps, layers (with and without groups), masks and clips.
#include <gtest/gtest.h>

#include <cairo.h>

#include "render/Painter.h"

using namespace rt::render;

namespace {

// Reading the straight colour is fine here, since premultiplication leaves alpha itself unchanged.
uint32_t alphaAt(const Surface& s, int x, int y) { return s.getPixel32(x, y) >> 24; }

} // namespace

TEST(Path, ShapesHitTestAndBounds) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; each gets a
        // fresh Path.
        void (*build)(Path&);
        double inX, inY, outX, outY;
    };
    // The probe points sit close to the outline. For the circle of radius 10, (57, 57) is 7 *
    // 1.414 = 9.9 from the centre and inside, while (58, 58) is 11.3 away and outside.
    const Case cases[] = {
        {"rect", [](Path& p) { p.rect(10, 10, 20, 10); }, 29, 19, 31, 15},
        {"round rect corner is cut", [](Path& p) { p.roundRect(0, 0, 40, 40, 20, 20); }, 20, 1, 1, 1},
        {"circle", [](Path& p) { p.circle(50, 50, 10); }, 57, 57, 58, 58},
        {"ellipse", [](Path& p) { p.ellipse(0, 0, 40, 10); }, 38, 5, 38, 1},
        {"quadratic curve bulges", [](Path& p) {
             p.moveTo(0, 0);
             // The control point comes first, then the end point. A quadratic curve rises to half
             // the height of its control point, 20 here, so y = 18 is inside and 22 is outside.
             p.curveTo(20, 40, 40, 0);
             p.close();
         }, 20, 18, 20, 22},
        {"lines from the origin", [](Path& p) {
             // Without a moveTo the path begins at (0, 0). The triangle is not closed explicitly,
             // yet contains treats it as if it were.
             p.lineTo(10, 0);
             p.lineTo(10, 10);
         }, 8, 2, 2, 8},
    };
    for (const auto& c : cases) {
        Path p;
        c.build(p);
        EXPECT_TRUE(p.contains(c.inX, c.inY)) << c.what;
        EXPECT_FALSE(p.contains(c.outX, c.outY)) << c.what;
    }
    Path r;
    r.rect(10, 10, 20, 10);
    EXPECT_EQ(r.bounds(), (RectF{10, 10, 20, 10}));
    // Even-odd leaves a hole where two rectangles overlap; non-zero does not.
    Path two;
    // Both rectangles run in the same direction, so the winding number at (10, 10) is 2: not zero,
    // but even, and the two rules disagree.
    two.rect(0, 0, 20, 20);
    two.rect(5, 5, 10, 10);
    EXPECT_FALSE(two.contains(10, 10, FillRule::EvenOdd));
    EXPECT_TRUE(two.contains(10, 10, FillRule::NonZero));
}

TEST(Painter, FillsStrokesAndMatrix) {
    Surface s = Surface::create(100, 100);
    {
        // The inner scope ends the Painter before the pixels are read, here and in the tests
        // below.
        Painter p(s);
        p.fillRect({0, 0, 10, 10}, 0xFF0000, 1);
        p.translate(50, 50);
        // The scale acts inside the earlier translation: a local 5 becomes 50 + 2 * 5 = 60, so the
        // next fill covers device pixels 50 to 59.
        p.transform(Affine::scaling(2, 2));
        p.fillRect({0, 0, 5, 5}, 0x00FF00, 0.5);
        StrokeStyle st;
        st.width = 2;
        st.color = 0x0000FF;
        st.cap = LineCap::None;
        Path line;
        // In device space the line runs along y = 50 + 2 * 20 = 90 from x = 50 to 90. Four pixels
        // of width cover rows 88 to 91, so 88 is full and 92 is empty.
        line.moveTo(0, 20);
        line.lineTo(20, 20);
        p.strokePath(line, st); // 4 device px wide after the scale
    }
    EXPECT_EQ(s.getPixel32(5, 5), 0xFFFF0000u);
    EXPECT_NEAR(double(alphaAt(s, 59, 59)), 128, 1);
    EXPECT_EQ(s.getPixel32(61, 61), 0u);
    EXPECT_EQ(s.getPixel32(70, 88), 0xFF0000FFu);
    EXPECT_EQ(s.getPixel32(70, 92), 0u);
    EXPECT_EQ(s.getPixel32(49, 90), 0u); // butt caps do not reach back
}

TEST(Painter, AlphaLayersGroupOnlyWhenChildrenOverlap) {
    auto draw = [](bool overlapping, Painter::Stats& stats) {
        Surface s = Surface::create(40, 20);
        Painter p(s);
        LayerOptions o;
        o.alpha = 0.5;
        // overlapping is the caller's statement about the children, not something the painter
        // finds out: both runs draw the same two rectangles, which share x 10 to 19.
        o.overlapping = overlapping;
        p.pushLayer(o);
        p.fillRect({0, 0, 20, 20}, 0xFF0000, 1);
        p.fillRect({10, 0, 20, 20}, 0xFF0000, 1);
        p.popLayer();
        stats = p.stats();
        return s;
    };
    Painter::Stats grouped, direct;
    Surface g = draw(true, grouped);
    Surface d = draw(false, direct);
    EXPECT_EQ(grouped.groups, 1);
    EXPECT_EQ(direct.groups, 0);
    // In a group the overlap is as light as the rest; without one it shows through.
    EXPECT_NEAR(double(alphaAt(g, 15, 10)), 128, 1);
    EXPECT_NEAR(double(alphaAt(g, 5, 10)), 128, 1);
    // Without a group the half alpha goes into each fill, so the overlap gets 0.5 + 0.5 * 0.5 =
    // 0.75, or 191 of 255. The group applies 0.5 once to the finished picture and stays at 128.
    EXPECT_NEAR(double(alphaAt(d, 15, 10)), 191, 1);
    EXPECT_FALSE(Painter::layerNeedsGroup({}));
}

TEST(Painter, EraseInsideALayerCutsOnlyThatLayer) {
    Surface s = Surface::create(30, 10);
    {
        Painter p(s);
        p.fillRect({0, 0, 30, 10}, 0x0000FF, 1); // background outside the layer
        LayerOptions layer;
        // Layer gives the content a surface of its own. Without it the erase below would cut into
        // the blue background as well.
        layer.blend = BlendMode::Layer;
        p.pushLayer(layer);
        p.fillRect({0, 0, 20, 10}, 0xFF0000, 1);
        LayerOptions erase;
        erase.blend = BlendMode::Erase;
        p.pushLayer(erase);
        // The colour is irrelevant in an erase layer; the opaque alpha is what removes the red at
        // x 5 to 14.
        p.fillRect({5, 0, 10, 10}, 0x000000, 1);
        // The inner pop cuts the hole into the outer layer, and the outer pop then puts the
        // finished layer onto the background. Layers have to be closed in this reverse order.
        p.popLayer();
        p.popLayer();
    }
    EXPECT_EQ(s.getPixel32(2, 5), 0xFFFF0000u);
    EXPECT_EQ(s.getPixel32(10, 5), 0xFF0000FFu); // the hole shows the background
    EXPECT_EQ(s.getPixel32(25, 5), 0xFF0000FFu);
}

TEST(Painter, MaskClipAndColourTransform) {
    Surface s = Surface::create(40, 40);
    {
        Painter p(s);
        // Drawing between beginMask and endMask goes into the mask rather than onto the surface,
        // so the white circle never shows up. The mask must be finished before a layer with
        // useMask refers to it.
        p.beginMask();
        Path circle;
        circle.circle(20, 20, 10);
        p.fillPath(circle, 0xFFFFFF, 1);
        p.endMask();
        LayerOptions masked;
        masked.useMask = true;
        ColorTransform red;
        // With all factors at 0 and a red offset of 255, the green fill comes out red, which
        // proves that the transform ran.
        red.redMultiplier = red.greenMultiplier = red.blueMultiplier = 0;
        red.redOffset = 255;
        masked.colorTransform = red;
        p.pushLayer(masked);
        p.fillRect({0, 0, 40, 40}, 0x00FF00, 1);
        p.popLayer();
        p.save();
        p.clipRect({0, 0, 5, 5});
        p.fillRect({0, 0, 40, 40}, 0x0000FF, 1);
        p.restore();
        p.fillRect({35, 35, 5, 5}, 0xFFFFFF, 1); // the clip ended with restore
    }
    EXPECT_EQ(s.getPixel32(20, 20), 0xFFFF0000u); // inside the mask, recoloured
    // 15 pixels above the centre, against a radius of 10.
    EXPECT_EQ(s.getPixel32(20, 5), 0u);           // outside the circle
    EXPECT_EQ(s.getPixel32(2, 2), 0xFF0000FFu);
    EXPECT_EQ(s.getPixel32(8, 2), 0u);
    EXPECT_EQ(s.getPixel32(37, 37), 0xFFFFFFFFu);
}

TEST(Painter, FiltersInALayerSpreadBeyondTheContent) {
    Surface s = Surface::create(60, 60);
    {
        Painter p(s);
        LayerOptions o;
        // The values are positional, so they depend on the order of GlowFilter's fields, beginning
        // with the colour.
        o.filters.push_back(GlowFilter{0xFF0000, 1, 8, 8, 2, 1, false, false});
        p.pushLayer(o);
        p.fillRect({20, 20, 20, 20}, 0x0000FF, 1);
        p.popLayer();
    }
    EXPECT_EQ(s.getPixel32(30, 30), 0xFF0000FFu);
    // The square starts at x = 20, so two pixels to its left there is nothing but glow.
    EXPECT_GT(alphaAt(s, 18, 30), 0u);
    EXPECT_EQ(s.getPixel32(18, 30) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(s.getPixel32(5, 5), 0u);
}

TEST(Painter, BitmapsAndBitmapFills) {
    // Red on the diagonal, transparent elsewhere, so neighbouring pixels tell whether the right
    // tile pixel was picked.
    Surface tile = Surface::create(2, 2);
    tile.setPixel32(0, 0, 0xFFFF0000);
    tile.setPixel32(1, 1, 0xFFFF0000);
    Surface s = Surface::create(20, 20);
    {
        Painter p(s);
        Path area;
        area.rect(0, 0, 10, 10);
        p.fillPath(area, BitmapFill{tile, Affine{}, true, false});
        DrawOptions o;
        o.alpha = 0.5;
        // Limits the drawing to tile pixel (0, 0). Scaled by 3 it covers 15 to 17. Tile pixel (1,
        // 1) would have put red on (19, 19), so that check fails if the rectangle is ignored.
        o.sourceRect = IRect{0, 0, 1, 1};
        // The right-hand matrix acts first: the tile is scaled by 3 and then moved, so its corner
        // stays at (15, 15).
        p.drawSurface(tile, Affine::translation(15, 15) * Affine::scaling(3, 3), o);
    }
    // 4 is a multiple of 2 and falls on tile pixel (0, 0); x = 5 falls on (1, 0), which is
    // transparent.
    EXPECT_EQ(s.getPixel32(4, 4), 0xFFFF0000u); // the tile repeats
    EXPECT_EQ(s.getPixel32(5, 4), 0u);
    EXPECT_EQ(s.getPixel32(11, 11), 0u);
    EXPECT_NEAR(double(alphaAt(s, 16, 16)), 128, 1);
    EXPECT_EQ(s.getPixel32(19, 19), 0u); // outside the source rectangle
}

TEST(Painter, SingularMatrixDrawsNothingAndRecovers) {
    Surface s = Surface::create(10, 10);
    {
        Painter p(s);
        p.save();
        // An x scale of 0 has no inverse. Cairo puts a context that is given such a matrix into a
        // lasting error state, after which it draws nothing more, so the painter has to keep the
        // matrix away from it.
        p.transform(Affine::scaling(0, 1));
        p.fillRect({0, 0, 10, 10}, 0xFF0000, 1);
        p.drawSurface(s, Affine{});
        p.restore();
        p.fillRect({0, 0, 2, 2}, 0x00FF00, 1);
        // The fill after restore and this status together show that the context is still usable.
        EXPECT_EQ(cairo_status(p.cairo()), CAIRO_STATUS_SUCCESS);
    }
    EXPECT_EQ(s.getPixel32(5, 5), 0u);
    EXPECT_EQ(s.getPixel32(1, 1), 0xFF00FF00u);
}

TEST(Painter, ScratchSurfacesAreReused) {
    Surface s = Surface::create(200, 200);
    // A new Painter for every frame, so a second frame without allocations means that the scratch
    // surfaces outlive the painter that made them.
    auto frame = [&] {
        Painter p(s);
        for (int i = 0; i < 5; ++i) {
            LayerOptions o;
            o.blend = BlendMode::Screen;
            p.pushLayer(o);
            p.fillRect({double(i * 10), 0, 50, 50}, 0x204080, 1);
            p.popLayer();
        }
        return p.stats();
    };
    // Starts from an empty pool. Surfaces left by earlier tests could otherwise satisfy the first
    // frame and break the check for at least one allocation.
    releaseScratchSurfaces();
    Painter::Stats first = frame();
    Painter::Stats second = frame();
    EXPECT_EQ(first.groups, 5);
    EXPECT_GE(first.scratchAllocations, 1);
    EXPECT_EQ(second.scratchAllocations, 0);
}

TEST(Painter, DrawsThroughAForeignContextAndLeavesItAsGiven) {
    Surface s = Surface::create(10, 10);
    CairoPtr cr = s.context();
    cairo_translate(cr.get(), 3, 3);
    {
        Painter p(cr.get());
        // The painter starts from the matrix already on the context instead of resetting it, so
        // its own translate adds up to (5, 5).
        EXPECT_EQ(p.matrix(), Affine::translation(3, 3));
        p.translate(2, 2);
        // In device space the clip covers pixels 5 and 6, so (6, 6) is painted and (8, 8) is not,
        // although the fill is larger.
        p.clipRect({0, 0, 2, 2});
        p.fillRect({0, 0, 10, 10}, 0xFFFFFF, 1);
    }
    cairo_matrix_t m;
    cairo_get_matrix(cr.get(), &m);
    EXPECT_EQ(Affine::fromCairo(m), Affine::translation(3, 3));
    double x1, y1, x2, y2;
    cairo_clip_extents(cr.get(), &x1, &y1, &x2, &y2);
    // The extents are in user space, but a pure translation keeps widths, so the full surface
    // still measures 10. A leaked clip would give 2.
    EXPECT_EQ(x2 - x1, 10); // the painter's clip did not leak out
    cr.reset();
    EXPECT_EQ(s.getPixel32(6, 6), 0xFFFFFFFFu);
    EXPECT_EQ(s.getPixel32(8, 8), 0u);
}

TEST(Painter, NoneLayerReplacesOnlyItsBounds) {
    Surface s = Surface::create(20, 20);
    {
        Painter p(s);
        p.fillRect({0, 0, 20, 20}, 0x0000FF, 1);
        LayerOptions o;
        o.blend = BlendMode::None;
        // None also copies the transparent parts of its layer. These bounds confine the
        // replacement; without them the blue around the square would be wiped out.
        o.deviceBounds = RectF{5, 5, 10, 10};
        p.pushLayer(o);
        p.fillRect({5, 5, 10, 10}, 0xFF0000, 0.5);
        p.popLayer();
    }
    EXPECT_EQ(s.getPixel32(2, 2), 0xFF0000FFu);
    const uint32_t inside = s.getPixel32(10, 10); // replaced, not blended: half-transparent red
    // Normal blending over the opaque blue would have ended with alpha 255 and a mix of both
    // colours.
    EXPECT_NEAR(double(inside >> 24), 128, 1);
    EXPECT_EQ(inside & 0xFFFFFF, 0xFF0000u);
}

// A matrix whose inverse overflows (an object scaled almost to nothing) must draw nothing, not abort
// inside cairo; edges that are not finite cover no pixels.
TEST(Painter, VanishingAndInfiniteScalesDrawNothing) {
    Surface s = Surface::create(20, 20);
    {
        Painter p(s);
        // 3e-320 is a subnormal double. Its inverse, about 3.3e319, lies beyond the largest double
        // of about 1.8e308 and becomes infinite, although the scale itself is not zero.
        p.transform(Affine::scaling(3e-320, 3e-320));
        p.fillRect({0, 0, 1e300, 1e300}, 0xFF0000, 1);
    }
    EXPECT_EQ(s.getPixel32(0, 0), 0u);
    // The third rectangle has a right edge of -INFINITY + INFINITY, which is NaN, so checking the
    // origin and size alone for NaN would miss it.
    for (RectF r : {RectF{NAN, 0, 10, 10}, RectF{0, 0, INFINITY, 10}, RectF{-INFINITY, 0, INFINITY, 5}})
        EXPECT_TRUE(r.covering().empty());
    // The ordinary case rounds outwards: 0.5 to 2.5 touches pixels 0 to 2.
    EXPECT_EQ((RectF{0.5, 0.5, 2, 2}.covering()), (IRect{0, 0, 3, 3}));
}
