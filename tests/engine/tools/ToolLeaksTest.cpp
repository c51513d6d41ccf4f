/*
 * Runs a thousand strokes through each of four drawing tools on one shared layer and canvas, and
 * checks that texture memory, the layer and the pools end up as they began or within a bound. Each
 * tool is used only through IDrawTool, with a bake after every sample.
 */
#include <gtest/gtest.h>

#include "ToolFixture.h"
#include "engine/tools/BitmapBrushTool.h"
#include "engine/tools/EraserTool.h"
#include "engine/tools/ScrapeTool.h"
#include "engine/tools/StampTool.h"

using namespace engine::tools;
using toolstest::ToolFixture;

namespace {

// The board's order for each stroke: apply and bake per sample, then take the record.
void strokes(IDrawTool& tool, ToolFixture& f, int count) {
    for (int s = 0; s < count; ++s) {
        // The factors spread the strokes over the canvas, and some run off it: s = 97 starts at x
        // 1889 and ends at 2049, past the right edge.
        const double x = 100 + (s * 37) % 1800, y = 100 + (s * 53) % 1300;
        for (const auto& t : ToolFixture::growing({{x, y}, {x + 7.5, y + 3}, {x + 150, y + 20}, {x + 160, y + 40}})) {
            tool.apply(*f.layer, {t});
            tool.bake(*f.canvas, *f.layer);
        }
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(tool.getRecord());
        tool.setRecord(nullptr);
    }
}

TEST(ToolLeaks, AThousandStrokesOfEachToolLeaveNothingBehind) {
    ToolFixture f;
    auto tip = rt::gpu::Texture::fromColor(16, 16, 0xFFFFFFFF);
    BitmapBrushTool brush{16, 0x3366CC, 0.8};
    brush.setBitmap(tip);
    brush.setSpacing(4);
    EraserTool eraser{12, 0, 1};
    eraser.buildTip();
    StampTool stamp{4, 16777215, 1};
    stamp.setBitmap(tip);
    ScrapeTool scrape{48, 16777215, 1};
    scrape.setBitmap(tip);

    // Taken after the tips exist, so the comparison sees only what the strokes themselves keep.
    const std::size_t used = rt::gpu::TextureMemory::used();
    for (IDrawTool* tool : std::initializer_list<IDrawTool*>{&brush, &eraser, &stamp, &scrape}) {
        strokes(*tool, f, 1000);
        EXPECT_EQ(f.layer->numChildren(), 0);
        EXPECT_TRUE(f.layer->graphics().empty());
        // The tools share the layer, so a blend mode left behind by one would affect the next.
        EXPECT_EQ(f.layer->blendMode(), "auto");
        EXPECT_EQ(rt::gpu::TextureMemory::used(), used);
    }
    // The pools hold what one sample needed at most, not what the strokes placed.
    EXPECT_LE(brush.pool()->size(), 64u);
    EXPECT_LE(eraser.kit().pool().size(), 64u);
    EXPECT_TRUE(stamp.copies().empty());
}

} // namespace
