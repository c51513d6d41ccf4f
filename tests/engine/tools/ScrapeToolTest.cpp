/*
 * Drives the scrape tool through apply, bake and release, and reads back the live layer, the
 * canvas and the playerdata record. A sample given to apply becomes a textured stroke on the
 * layer's graphics, and bake moves it to the canvas and empties the layer. The shared fixture sets
 * the texture and name before each test and clears the canvas, so alpha checks start from nothing.
 */
#include <gtest/gtest.h>

#include <variant>

#include "ToolFixture.h"
#include "engine/tools/ScrapeTool.h"

using namespace engine::tools;
using toolstest::ToolFixture;

namespace {

struct ScrapeToolTest : ::testing::Test, ToolFixture {
    rt::gpu::TexturePtr texture = rt::gpu::Texture::fromColor(8, 8, 0xFFFFFFFF);
    // The first three numbers come back in this order as paramData, and 48 is also the stroke's
    // thickness.
    ScrapeTool scrape{48, 16777215, 1, "continuous", "auto"};
    ScrapeToolTest() {
        scrape.setBitmap(texture);
        scrape.setBitmapname("g1");
        canvas->clear();
    }
};

TEST_F(ScrapeToolTest, ATapDrawsOneTexturedSegmentAndRecordsIt) {
    scrape.apply(*layer, growing({{50, 60}}));
    const auto& commands = layer->graphics().commands();
    ASSERT_EQ(commands.size(), 1u);
    const auto* stroke = std::get_if<rt::gpu::Graphics::Stroke>(&commands[0]);
    ASSERT_TRUE(stroke);
    EXPECT_EQ(stroke->thickness, 48);
    EXPECT_EQ(stroke->style.texture, texture);
    ASSERT_EQ(stroke->polylines.size(), 1u);
    // A tap has no length, so the segment starts one pixel up and left of it: (50, 60) gives (49,
    // 59) to (50, 60).
    EXPECT_EQ(stroke->polylines[0], (std::vector<rt::gpu::Point>{{49, 59}, {50, 60}}));
    EXPECT_EQ(scrape.playerdata->tooltype, "guatu");
    EXPECT_EQ(scrape.playerdata->bitmapCacheRenderMode, "auto");
    EXPECT_EQ(scrape.playerdata->bitmapname, "g1");
    EXPECT_EQ(scrape.playerdata->drawingData, (std::vector<double>{50, 60}));
    EXPECT_EQ(scrape.playerdata->paramData, (std::vector<double>{48, 16777215, 1}));
}

TEST_F(ScrapeToolTest, SamplesBakedOneAfterTheOtherLeaveNoGap) {
    for (const auto& t : growing({{100.5, 200.25}, {160.5, 200.25}, {200.5, 240.25}})) {
        // Baking after each sample empties the layer, so the next segment has to start at the
        // previous sample or a gap shows on the canvas.
        scrape.apply(*layer, {t});
        scrape.bake(*canvas, *layer);
        EXPECT_TRUE(layer->graphics().empty());
    }
    for (int x = 100; x <= 160; ++x) EXPECT_EQ(canvas->getPixel32(x, 200) >> 24, 255u) << x;
    // The diagonal part: i = 40 ends at pixel (200, 240), the last sample.
    for (int i = 0; i <= 40; ++i) EXPECT_EQ(canvas->getPixel32(160 + i, 200 + i) >> 24, 255u) << i;
    EXPECT_EQ(scrape.playerdata->drawingData, (std::vector<double>{100.5, 200.25, 160.5, 200.25, 200.5, 240.25}));
}

TEST_F(ScrapeToolTest, ASecondFingerIsIgnoredAndNoTextureDrawsNothing) {
    scrape.apply(*layer, {TouchTrack({{50, 50}}), TouchTrack({{900, 900}})});
    EXPECT_EQ(layer->graphics().commands().size(), 1u);
    // Two numbers are one x, y pair, so the second track left nothing in the record.
    EXPECT_EQ(scrape.playerdata->drawingData.size(), 2u);
    scrape.bake(*canvas, *layer);
    EXPECT_EQ(canvas->getPixel32(900, 900), 0u);

    ScrapeTool bare{48, 16777215, 1};
    bare.apply(*layer, growing({{10, 10}}));
    EXPECT_TRUE(layer->graphics().empty());
    EXPECT_EQ(bare.playerdata->paramData, (std::vector<double>{48, 16777215, 1}));
    bare.release();
    EXPECT_FALSE(texture->disposed());
}

} // namespace
