/*
 * Feeds touch tracks that grow by one sample at a time to a bitmap brush and checks where the tip
 * images land and what is recorded. apply() places tinted images on the layer and extends the
 * record; bake() then draws the layer into the canvas and gives the images back to the pool. A
 * stroke is thus a series of apply and bake calls on one brush, which keeps the leftover spacing
 * between them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "ToolFixture.h"
#include "engine/tools/BitmapBrushTool.h"
#include "engine/tools/StrokeGeometry.h"

using namespace engine::tools;
using toolstest::ToolFixture;

namespace {

struct BitmapBrushToolTest : ::testing::Test, ToolFixture {
    // A white tip takes on the brush colour unchanged, so the baked pixels can be compared with
    // that colour directly.
    rt::gpu::TexturePtr tip = rt::gpu::Texture::fromColor(8, 8, 0xFFFFFFFF);
    BitmapBrushTool brush{16, 0x3366CC, 0.5};

    BitmapBrushToolTest() {
        brush.setBitmap(tip);
        brush.setBitmapname("b1_2");
        brush.setSpacing(12);
    }

    // Applies each growing track in turn, baking after each; the centres drawn by the last one.
    std::vector<Point> strokeUpTo(BitmapBrushTool& tool, const std::vector<Point>& samples) {
        const auto tracks = growing(samples);
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            tool.apply(*layer, {tracks[i]});
            // The last track is not baked, because baking empties the layer whose images are read
            // below. The caller has to bake before it starts another stroke.
            if (i + 1 < tracks.size()) tool.bake(*canvas, *layer);
        }
        return centres();
    }
};

TEST_F(BitmapBrushToolTest, ATapStampsOneImageOnItsPointAndRecordsIt) {
    brush.apply(*layer, growing({{100, 100}}));
    EXPECT_EQ(centres(), (std::vector<Point>{{100, 100}}));
    // The lead-in was exactly one spacing long: nothing is carried.
    EXPECT_EQ(brush.currSpace, 0);
    auto record = brush.playerdata;
    ASSERT_TRUE(record);
    EXPECT_EQ(record->tooltype, "bitmapBrush");
    EXPECT_EQ(record->midu, 12);
    EXPECT_EQ(record->color, 0x3366CCu);
    EXPECT_EQ(record->alpha, 0.5);
    EXPECT_EQ(record->bitmapname, "b1_2");
    EXPECT_EQ(record->drawingData, (std::vector<double>{100, 100}));
    // The colour 0x3366CC in decimal: 51 * 65536 + 102 * 256 + 204 = 3368652.
    EXPECT_EQ(record->paramData, (std::vector<double>{3368652}));
    EXPECT_EQ(brush.getRecord(), record);
}

TEST_F(BitmapBrushToolTest, BakeTintsTheCanvasAndGivesTheImagesBackToThePool) {
    canvas->clear();
    brush.apply(*layer, growing({{100, 100}}));
    auto image = layer->getChildAt(0);
    bool heard = false;
    image->addEventListener("probe", [&](rt::Event&) { heard = true; });
    brush.bake(*canvas, *layer);

    const uint32_t px = canvas->getPixel32(100, 100);
    // An alpha of 0.5 is 127.5 of 255, so 128 with a slack of 1; the colour channels get 2, since
    // blending rounds them too.
    EXPECT_NEAR(int(px >> 24), 128, 1);
    EXPECT_NEAR(int((px >> 16) & 0xFF), 0x33, 2);
    EXPECT_NEAR(int((px >> 8) & 0xFF), 0x66, 2);
    EXPECT_NEAR(int(px & 0xFF), 0xCC, 2);
    EXPECT_EQ(canvas->getPixel32(110, 100), 0u);
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_EQ(layer->blendMode(), "auto");
    // Nothing lent and a size of 1 mean that the one image is back in the pool, ready for the next
    // stroke.
    EXPECT_EQ(brush.pool()->lentCount(), 0u);
    EXPECT_EQ(brush.pool()->size(), 1u);
    image->dispatchEventWith("probe"); // not disposed: its listeners are still there
    EXPECT_TRUE(heard);

    // Taking the tip away does not drop the pool, which still holds the old texture.
    brush.setBitmap(nullptr);
    EXPECT_EQ(brush.bitmap(), nullptr);
    ASSERT_NE(brush.pool(), nullptr);
    EXPECT_EQ(brush.pool()->texture(), tip);
}

TEST_F(BitmapBrushToolTest, SamplesAreDrawnInCyclesOfThree) {
    struct Case {
        std::size_t n;
        std::vector<Point> drawn;
    };
    const std::vector<Point> samples{{100, 100}, {110, 100}, {120, 100}, {130, 100}, {140, 100}};
    // The centres follow at 12 px steps from the first sample, 112 and then 124. The second and
    // fourth samples draw nothing of their own, and only the last track's images are compared.
    for (const Case& c : {Case{2, {}}, Case{3, {{112, 100}}}, Case{4, {}}, Case{5, {{124, 100}}}}) {
        BitmapBrushTool fresh{16, 0, 1};
        fresh.setBitmap(tip);
        EXPECT_EQ(strokeUpTo(fresh, {samples.begin(), samples.begin() + long(c.n)}), c.drawn) << "n = " << c.n;
        fresh.bake(*canvas, *layer);
    }
}

TEST_F(BitmapBrushToolTest, BridgesCurveOnlyBetweenFortyAndOneHundredSeventyDegrees) {
    struct Case {
        double turn;
        bool curved;
    };
    for (const Case& c : {Case{40, false}, Case{41, true}, Case{169, true}, Case{170, false}}) {
        // z -> a and b -> c turn by the angle, symmetric about a -> b (40 px, more than the spacing).
        const double h = c.turn / 2 * std::numbers::pi / 180;
        const Point a{500, 500}, b{540, 500};
        const Point z{a.x - 10 * std::cos(h), a.y + 10 * std::sin(h)};
        const Point c4{b.x + 10 * std::cos(h), b.y + 10 * std::sin(h)};
        // The cases sit right on the limits, so the angle must come out as intended before the
        // drawing is judged. Both limits themselves count as straight.
        ASSERT_DOUBLE_EQ(StrokeGeometry::turnAngle(z, a, b, c4), c.turn);
        const auto drawn = strokeUpTo(brush, {{z.x - 30, z.y}, z, a, b, c4});
        ASSERT_FALSE(drawn.empty());
        bool off = false;
        // A straight bridge keeps every centre at y = 500, so one more than half a pixel away
        // shows a curve.
        for (Point p : drawn) off |= std::abs(p.y - 500) > 0.5;
        EXPECT_EQ(off, c.curved) << c.turn << " degrees";
        brush.bake(*canvas, *layer);
    }
}

TEST_F(BitmapBrushToolTest, AnUnusableSpacingBecomesAQuarterOfTheTipWidth) {
    auto wide = rt::gpu::Texture::fromColor(32, 32);
    // NaN needs a case of its own, because it compares false with everything and a plain "not
    // above zero" test lets it through.
    for (double spacing : {0.0, std::numeric_limits<double>::quiet_NaN(), -4.0}) {
        BitmapBrushTool b{16, 0, 1};
        b.setBitmap(wide);
        b.setSpacing(spacing);
        b.apply(*layer, growing({{100, 100}}));
        // A quarter of the 32 px tip is 8, and the record gets this corrected value, not the one
        // that was set.
        EXPECT_EQ(b.playerdata->midu, 8) << spacing;
        EXPECT_EQ(b.spacing(), 8);
        b.apply(*layer, growing({{300, 300}})); // a later stroke keeps it
        EXPECT_EQ(b.playerdata->midu, 8);
        b.bake(*canvas, *layer);
    }
}

TEST_F(BitmapBrushToolTest, AColourChangeTintsLaterImagesButNotTheRecordedColour) {
    const auto tracks = growing({{100, 100}, {110, 100}, {120, 100}});
    brush.apply(*layer, {tracks[0]});
    brush.bake(*canvas, *layer);
    brush.setColor(0xFF0000);
    brush.apply(*layer, {tracks[1]});
    brush.apply(*layer, {tracks[2]});
    // The first image was baked away and the second sample draws none, so the only child is the
    // one from the third sample.
    ASSERT_EQ(layer->numChildren(), 1);
    EXPECT_EQ(std::dynamic_pointer_cast<rt::gpu::Image>(layer->getChildAt(0))->color(), 0xFF0000u);
    // Each apply() adds the colour in use at that moment, while the record's own colour stays as
    // it was when the stroke began.
    EXPECT_EQ(brush.playerdata->paramData, (std::vector<double>{0x3366CC, 0xFF0000, 0xFF0000}));
    EXPECT_EQ(brush.playerdata->color, 0x3366CCu);
}

TEST_F(BitmapBrushToolTest, ASecondTrackIsNeitherDrawnNorRecorded) {
    TouchTrack first({{100, 100}}), second({{600, 600}});
    brush.apply(*layer, {first, second});
    EXPECT_EQ(centres(), (std::vector<Point>{{100, 100}}));
    EXPECT_EQ(brush.playerdata->drawingData, (std::vector<double>{100, 100}));
    // The second finger is still counted as an interaction, though it leaves no image and no
    // coordinates.
    EXPECT_EQ(brush.numberInteractions(), 2);
}

TEST_F(BitmapBrushToolTest, WithoutATipNothingIsDrawnAndTheRecordIsWritten) {
    BitmapBrushTool bare{16, 0, 1};
    for (const auto& t : growing({{100, 100}, {110, 100}, {130, 100}})) {
        bare.apply(*layer, {t});
        bare.bake(*canvas, *layer);
    }
    EXPECT_EQ(layer->numChildren(), 0);
    // Three samples of two coordinates each: recording does not depend on having a tip.
    EXPECT_EQ(bare.playerdata->drawingData.size(), 6u);
    bare.release();
    EXPECT_EQ(bare.pool(), nullptr);
}

TEST_F(BitmapBrushToolTest, ReleaseKeepsTheTipTextureAndDisposesThePool) {
    brush.apply(*layer, growing({{100, 100}}));
    brush.bake(*canvas, *layer);
    brush.release();
    // The tip was handed in from outside, so release() only lets go of it and the caller can go on
    // using the texture.
    EXPECT_FALSE(tip->disposed());
    EXPECT_EQ(brush.bitmap(), nullptr);
    EXPECT_EQ(brush.pool(), nullptr);
    EXPECT_EQ(brush.cacheType(), std::nullopt);
}

} // namespace
