// Recordings from other users' devices: broken points and values keep their frames and draw
// nothing, lists are never read past their end, caches stay within the design size and the
// texture budget, eraser tips do not pile up, and oversized texts are refused.
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "gpu/Texture.h"

using namespace playertest;

namespace {

// Each test gets its own player, canvas and stage from the fixture.
struct RecordPlayerHostileTest : ::testing::Test, PlayerFixture {};

TEST_F(RecordPlayerHostileTest, BrokenPointsDrawNothingButKeepTheirFrames) {
    struct Case {
        const char* what;
        std::string record;
        int frame;
        // Pixels that must carry paint, and pixels that must still be 0.
        std::vector<std::pair<int, int>> drawn, blank;
    };
    // The frame numbers show that a broken point still takes its turn: three stamp points end at
    // frame 4 although the third has only two of its three values. A lone last coordinate is no
    // point, so [100,400,300] ends at frame 2, and data that is no list has no points and ends at
    // frame 1.
    const Case cases[] = {
        {"a stamp point without its triple",
         R"({"tooltype":"zhang","bitmapname":"stamp64","drawingData":[100,400,300,400,500,400],"paramData":[0,1,1,0,1,1,0,1]})",
         4, {{100, 400}, {300, 400}}, {{500, 400}}},
        {"a stamp triple with a text in it",
         R"({"tooltype":"zhang","bitmapname":"stamp64","drawingData":[100,400,300,400],"paramData":[0,"1",1,0,1,1]})",
         3, {{300, 400}}, {{100, 400}}},
        {"coordinates that are no numbers",
         R"({"tooltype":"zhang","bitmapname":"stamp64","drawingData":["x",400,300,null,500,true,700,400],"paramData":[0,1,1,0,1,1,0,1,1,0,1,1]})",
         5, {{700, 400}}, {{300, 400}}},
        {"an odd drawingData",
         R"({"tooltype":"zhang","bitmapname":"stamp64","drawingData":[100,400,300],"paramData":[0,1,1,0,1,1]})", 2,
         {{100, 400}}, {{300, 400}}},
        {"a scrape point without its triple",
         R"({"tooltype":"guatu","bitmapname":"scrape32","drawingData":[100,700,200,700],"paramData":[48,16777215,1]})",
         3, {{100, 700}}, {{150, 700}}},
        {"drawingData that is no list", R"({"tooltype":"zhang","bitmapname":"stamp64","drawingData":"100,400"})", 1,
         {}, {{100, 400}}},
        {"a brush without paramData tints with its colour",
         R"({"tooltype":"bitmapBrush","bitmapname":"tip8","color":255,"midu":4,"drawingData":[100,100]})", 2,
         {{100, 100}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Otherwise framesToComplete would stop at its first frame on the previous case's
        // completion.
        completed = 0;
        load(list({c.record}));
        // Play empties the canvas, so the blank checks are not disturbed by the case before.
        player->play();
        EXPECT_EQ(framesToComplete(), c.frame);
        for (auto [x, y] : c.drawn) EXPECT_NE(pixel(x, y), 0u) << x << "," << y;
        for (auto [x, y] : c.blank) EXPECT_EQ(pixel(x, y), 0u) << x << "," << y;
    }
    // Relies on the last case's picture still being there: colour 255 is pure blue, read as
    // 0xFF0000FF with its alpha.
    EXPECT_EQ(pixel(100, 100), 0xFF0000FFu) << "the record's colour";
}

TEST_F(RecordPlayerHostileTest, FarAwayPointsAndTinySpacingsStayCheap) {
    // Without the bounds this asks for some 1e13 stamps.
    load(R"([{"tooltype":"bitmapBrush","bitmapname":"tip8","midu":1e-9,"drawingData":[-1e12,100,1e12,100,1e12,100]}])");
    player->play();
    // Three points and one closing frame, however long the line between them is.
    EXPECT_EQ(framesToComplete(), 4);
    // The part of the line that crosses the canvas is still painted.
    EXPECT_NE(pixel(1000, 100), 0u);
}

TEST_F(RecordPlayerHostileTest, DualCachesStayWithinTheDesignSizeOrTheRecordIsSkipped) {
    player->atlas["dualA"] = rt::gpu::Texture::fromColor(8, 8, 0xFFFF0000);
    player->atlas["dualB"] = rt::gpu::Texture::fromColor(8, 8, 0xFF0000FF);
    const std::string dual =
        R"({"tooltype":"DualbitmapBrush","bitmapname":"dualA","bitmapname2":"dualB","width":1e9,"height":-5,"midu":4,"drawingData":[100,0,140,0]})";
    load(list({dual}));
    player->play();
    const auto& assist = player->advanceAssist();
    ASSERT_TRUE(assist.chacheBitmapdata1);
    // The width of 1e9 is cut to the stage's 2048 and the height of -5 is raised to 1. With a
    // cache one row high only y = 0 can show paint, which is why the points lie there.
    EXPECT_EQ(assist.chacheBitmapdata1->textureWidth(), 2048);
    EXPECT_EQ(assist.chacheBitmapdata1->textureHeight(), 1);
    EXPECT_EQ(assist.chacheBitmapdata2->textureHeight(), 1);
    EXPECT_EQ(framesToComplete(), 3);
    EXPECT_NE(pixel(100, 0), 0u) << "baked at the record's end";
    // Gives its textures back before the memory in use is measured for the budget below.
    player->release();

    // A budget too small for the caches skips the record.
    const auto budget = rt::gpu::TextureMemory::budget();
    auto starved = std::make_shared<TestPlayer>();
    starved->atlas = player->atlas;
    starved->setBoard(canvas);
    starved->setData(list({R"({"tooltype":"DualbitmapBrush","bitmapname":"dualA","bitmapname2":"dualB","width":2048,"height":1536,"drawingData":[1,1]})"}));
    int done = 0;
    starved->complete = [&] { ++done; };
    // Leaves 1 MiB free, while a single cache of 2048 x 1536 at 4 bytes a pixel needs 12 MiB.
    rt::gpu::TextureMemory::setBudget(rt::gpu::TextureMemory::used() + (std::size_t(1) << 20));
    starved->play();
    // The budget is a global setting, so it is put back right after the one call that needs it
    // small.
    rt::gpu::TextureMemory::setBudget(budget);
    EXPECT_EQ(done, 1) << "inside play";
    EXPECT_FALSE(starved->advanceAssist().hasDualCaches());
    starved->release();
}

TEST_F(RecordPlayerHostileTest, EraserTipsGoWhenReplacedAndTheCanvasLosesPaint) {
    // Taken after the fixture has made its own textures, so only what the player adds shows up as
    // a difference.
    const std::size_t before = rt::gpu::TextureMemory::used();
    std::vector<std::string> records{stamp(1, 300, 300)};
    for (int i = 0; i < 100; ++i)
        records.push_back(R"({"tooltype":"ca","midu":5,"direction":1,"drawingData":[300,300]})");
    load(list(records));
    player->play();
    // One point and one closing frame for the stamp, then the same two frames for each of the 100
    // erasers.
    ASSERT_EQ(framesToComplete(), 2 + 200);
    EXPECT_EQ(pixel(300, 300), 0u) << "erased";
    // The 64 x 64 stamp around (300, 300) reaches past (328, 328), which lies outside the eraser
    // tip.
    EXPECT_NE(pixel(300 + 28, 300 + 28), 0u) << "only around the point";
    // A tip of 20 x 20 at 4 bytes a pixel is 1600 bytes; a hundred kept tips would go far beyond
    // that.
    EXPECT_LE(rt::gpu::TextureMemory::used(), before + 20 * 20 * 4) << "one tip at most";
    player->release();
    EXPECT_EQ(rt::gpu::TextureMemory::used(), before);
}

TEST_F(RecordPlayerHostileTest, ATextOverSixteenMebibytesGivesNoRecordList) {
    const std::size_t max = engine::player::RecordPlayer::MAX_TEXT_BYTES;
    std::string text = list({stamp(1)});
    // The blanks go in before the closing bracket, so the text remains a valid list of exactly the
    // allowed length.
    text.insert(text.size() - 1, std::string(max - text.size(), ' '));
    ASSERT_EQ(text.size(), max);
    player->setData(text);
    EXPECT_TRUE(player->hasRecords()) << "at the limit";
    auto other = std::make_shared<TestPlayer>();
    // A trailing blank is harmless in JSON, so the length alone decides. A second player is used
    // because the first already has its records.
    other->setData(text + " ");
    EXPECT_FALSE(other->hasRecords());
    other->release();
}

} // namespace
