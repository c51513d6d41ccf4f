// The record player: one point per frame after play, records skipped that have nothing to draw
// with, pause and resume keeping the place, restarts, the trace line, and where tips come from.
#include <gtest/gtest.h>

#include <fstream>
#include <cctype>

#include "PlayerFixture.h"
#include "gpu/AssetManager.h"

using namespace playertest;

namespace {

struct RecordPlayerTest : ::testing::Test, PlayerFixture {};

TEST_F(RecordPlayerTest, PacingIsOnePointAFrameAndOneFrameToEndEachDrawableRecord) {
    struct Case {
        const char* what;
        std::vector<std::string> records;
        // Each drawable record costs its points plus one frame, even with no points: 11 + 1 + 6 =
        // 18 for the first case. Skipped records and clears cost none, so the third case is 4 + 3
        // = 7 and the last 3 + 3 = 6.
        int frame; // of the completion; 0: inside play
    };
    const Case cases[] = {
        {"brush 10, brush 0, stamp 5", {brush(10), brush(0), stamp(5)}, 18},
        {"all null", {"null", "null", "null"}, 0},
        {"brush 3, unknown kind, stamp without texture, element 7, scrape 2",
         {brush(3), R"({"tooltype":"pencil","drawingData":[1,2,3,4]})", stamp(4, 100, 400, "nowhere"), "7",
          scrape(2)},
         7},
        {"brush 2, clear, brush 2", {brush(2), R"({"tooltype":"cleardraw"})", brush(2, 100, 900)}, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        completed = 0;
        load(list(c.records));
        ASSERT_TRUE(player->hasRecords());
        player->play();
        if (c.frame == 0) {
            // With nothing to draw, the completion comes before play returns and no frame is
            // needed.
            EXPECT_EQ(completed, 1) << "inside play";
            EXPECT_FALSE(player->playing());
            host.runFrames(3);
        } else {
            EXPECT_EQ(completed, 0);
            EXPECT_EQ(framesToComplete(), c.frame);
            // Further frames would show a completion that is called again.
            host.runFrames(20);
        }
        EXPECT_EQ(completed, 1) << "once";
    }
}

TEST_F(RecordPlayerTest, AClearingRecordLeavesOnlyTheStrokeAfterIt) {
    load(list({brush(3), R"({"tooltype":"cleardraw"})", brush(3, 100, 900)}));
    player->play();
    // Three frames draw the three points. The fourth closes the stroke and the clear takes no
    // frame of its own, so 8 - 3 = 5 frames remain until the completion.
    host.runFrames(3);
    EXPECT_EQ(pixel(120, 100) >> 24, 0xFFu) << "the first stroke is drawn";
    ASSERT_EQ(framesToComplete(), 5);
    EXPECT_EQ(pixel(100, 100), 0u) << "and cleared";
    EXPECT_EQ(pixel(120, 100), 0u);
    EXPECT_EQ(pixel(100, 900), 0xFFFF0000u);
    EXPECT_EQ(pixel(120, 900), 0xFFFF0000u);
}

TEST_F(RecordPlayerTest, PauseKeepsThePlaceAndResumeGoesOnWithTheNextPoint) {
    load(list({stamp(10)}));
    player->play();
    host.runFrames(4);
    // Four stamps are down, at x = 100 to 400; the next belongs at x = 500.
    EXPECT_EQ(player->currentDataIndex, 4u);
    player->pause();
    // A copy of the pixels, so that any drawing during the pause would show.
    const auto before = canvas->canvasTexture()->toSurface();
    host.runFrames(100);
    EXPECT_EQ(player->currentDataIndex, 4u);
    EXPECT_EQ(pixel(100 + 400, 400), 0u) << "point 5 waits";
    EXPECT_TRUE(canvas->canvasTexture()->toSurface().samePixels(before));
    player->resume();
    // A second resume must not hook the player to the frames twice, or it would advance two points
    // per frame.
    player->resume();
    host.runFrames(1);
    EXPECT_EQ(player->currentDataIndex, 5u);
    EXPECT_EQ(pixel(100 + 400, 400), 0xFFFFFFFFu);
    EXPECT_EQ(pixel(100 + 500, 400), 0u);
    host.runFrames(1);
    EXPECT_EQ(player->currentDataIndex, 6u) << "one point a frame, not two";
    EXPECT_EQ(pixel(100 + 500, 400), 0xFFFFFFFFu);
}

TEST_F(RecordPlayerTest, PlayRestartsOnAnEmptiedCanvasAndCompletesAgainOnlyWhenSetAgain) {
    load(list({brush(3), stamp(2)}));
    player->play();
    // Frames 1 to 4 belong to the brush and 5 and 6 draw both stamps; only the closing frame is
    // left, so the next play interrupts a running replay.
    host.runFrames(6);
    EXPECT_NE(pixel(100, 400), 0u);
    player->play(); // while playing
    EXPECT_EQ(pixel(100, 400), 0u) << "emptied";
    EXPECT_EQ(pixel(100, 100), 0u);
    // The full 4 + 3 frames again: the restart begins at the first record, and the completion is
    // still waiting because the first run never reached its end.
    EXPECT_EQ(framesToComplete(), 7);
    EXPECT_NE(pixel(100, 400), 0u) << "the finished picture stays";

    player->play(); // finished, and no completion set again
    EXPECT_EQ(pixel(100, 400), 0u);
    host.runFrames(20);
    // The picture was drawn again, but the completion was used up by the run before.
    EXPECT_EQ(completed, 1);
    EXPECT_NE(pixel(100, 400), 0u);
    completed = 0;
    player->complete = [this] { ++completed; };
    player->play();
    EXPECT_EQ(framesToComplete(), 7);
    host.runFrames(5);
    EXPECT_EQ(completed, 1);
}

TEST_F(RecordPlayerTest, EveryStopTracesItsLine) {
    load(list({stamp(1)}));
    player->play();
    // Play stops any earlier replay before it starts, so the line is there before the first frame.
    // The end of the recording adds the second and release the third.
    EXPECT_EQ(traces("jiesu hua"), 1);
    framesToComplete();
    EXPECT_EQ(traces("jiesu hua"), 2);
    player->release();
    EXPECT_EQ(traces("jiesu hua"), 3);
    // A second release has nothing left to stop and adds no line.
    player->release();
    player->play();
    player->resume();
    host.runFrames(3);
    EXPECT_EQ(traces("jiesu hua"), 3) << "a released player does nothing";
    EXPECT_EQ(log.lines(rt::LogLevel::Trace).size(), 3u) << "the only trace line";
}

TEST_F(RecordPlayerTest, NothingPlaysWithoutRecordsOrCanvasAndResumeNeedsAPlay) {
    // None of these is a list with at least one element; the empty list counts as no records as
    // well.
    for (const char* text : {"", "not json", "{}", "[]", "\"x\"", "7"}) {
        SCOPED_TRACE(text);
        auto other = std::make_shared<TestPlayer>();
        other->setData(std::string(text));
        EXPECT_FALSE(other->hasRecords());
        other->setBoard(canvas);
        other->complete = [this] { ++completed; };
        other->play();
        other->resume();
        host.runFrames(2);
        // No records means no completion at all, unlike a list of nulls, which completes inside
        // play.
        EXPECT_EQ(completed, 0);
        EXPECT_FALSE(other->playing());
        other->release();
    }
    player->setData(std::nullopt);
    EXPECT_FALSE(player->hasRecords());
    auto noCanvas = std::make_shared<TestPlayer>();
    // With a canvas this list would complete inside play, so the missing completion is due to the
    // missing canvas.
    noCanvas->setData(list({"null"}));
    noCanvas->complete = [this] { ++completed; };
    noCanvas->play();
    EXPECT_EQ(completed, 0);
    noCanvas->release();
}

TEST_F(RecordPlayerTest, ACompletionThatReleasesThePlayerIsTheLastThingItDoes) {
    load(list({stamp(2)}));
    // Watches the player without keeping it alive.
    std::weak_ptr<TestPlayer> weak = player;
    player->complete = [this] {
        ++completed;
        player->release();
        // Drops the fixture's pointer while the player is still inside its own callback. The
        // player has to last until the callback returns and must then be gone, so nothing else may
        // hold on to it. The fixture's destructor allows for the empty pointer.
        player.reset();
    };
    player->play();
    EXPECT_EQ(framesToComplete(), 3);
    EXPECT_TRUE(weak.expired());
    host.runFrames(2);
}

TEST_F(RecordPlayerTest, BrushTipsComeFromTheAtlasThenItsStyleNameThenTheWidgets) {
    player->atlas["imgBStyle0012"] = rt::gpu::Texture::fromColor(6, 6, 0xFFFFFFFF);
    struct Case {
        const char* name;
        // Names expected in order. "xximgBStyle12" is asked for as written, then as
        // "imgBStyle0012": the text before the style name is dropped and the number is filled up
        // to four digits. The widget textures are asked only when the atlas has nothing.
        std::vector<std::string> atlasAsks, toolAsks;
        rt::gpu::TexturePtr used;
    };
    const Case cases[] = {
        {"atlasTip", {"atlasTip"}, {}, player->atlas["atlasTip"]},
        {"xximgBStyle12", {"xximgBStyle12", "imgBStyle0012"}, {}, player->atlas["imgBStyle0012"]},
        {"tip8", {"tip8"}, {"tip8"}, player->tools["tip8"]},
        {"nowhere", {"nowhere"}, {"nowhere"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player->atlasAsks.clear();
        player->toolAsks.clear();
        completed = 0;
        load(list({brush(1, 100, 100, c.name)}));
        player->play();
        // Checked before any frame has run: play itself looks up the tip of the first record, and
        // asks once per name.
        EXPECT_EQ(player->atlasAsks, c.atlasAsks);
        EXPECT_EQ(player->toolAsks, c.toolAsks);
        if (c.used) {
            // Compares pointers, so it has to be the very texture from the map and not one that
            // looks alike.
            EXPECT_EQ(player->currenttoolMapPool()->texture(), c.used);
            EXPECT_EQ(framesToComplete(), 2);
        } else {
            EXPECT_EQ(completed, 1) << "skipped: nothing to draw with";
        }
    }
}

TEST_F(RecordPlayerTest, MultiColourBrushAsksForItsTextureOnlyWhenTheColourChanges) {
    player->atlas["imgBStyleCaiSha2"] = rt::gpu::Texture::fromColor(8, 8, 0xFF00FF00);
    player->atlas["imgBStyleCaiSha3"] = rt::gpu::Texture::fromColor(8, 8, 0xFF0000FF);
    // The colour numbers are cut to whole ones: 2 and 2.7 both mean style 2, and only the third
    // point needs style 3.
    load(R"([{"tooltype":"MutilbitmapBrush","midu":4,"drawingData":[100,100,300,100,500,100],"paramData":[2,2.7,3]}])");
    player->play();
    host.runFrames(2);
    // Two points are drawn by now, yet there has been only one lookup.
    EXPECT_EQ(player->atlasAsks, std::vector<std::string>{"imgBStyleCaiSha2"});
    EXPECT_EQ(pixel(100, 100), 0xFF00FF00u) << "untinted";
    host.runFrames(1);
    EXPECT_EQ(player->atlasAsks, (std::vector<std::string>{"imgBStyleCaiSha2", "imgBStyleCaiSha3"}));
    EXPECT_EQ(pixel(500, 100), 0xFF0000FFu);
}

TEST_F(RecordPlayerTest, ALentImageComesBackResetForTheNextRecord) {
    // A red 8 x 8 brush tap, then a 64 x 64 stamp from the same pool.
    load(list({brush(1, 1000, 1000, "tip8", 0xFF0000), stamp(1, 500, 500)}));
    player->play();
    ASSERT_EQ(framesToComplete(), 4);
    EXPECT_EQ(pixel(1000, 1000), 0xFFFF0000u);
    // A 64 x 64 stamp centred on 500 covers about 468 to 531, so 469 and 530 lie just inside and
    // 466 and 534 just outside. A leftover 8 x 8 size would leave the corners blank, and a
    // leftover tint would turn the stamp red.
    for (auto [x, y] : {std::pair{469, 469}, {530, 530}, {500, 500}})
        EXPECT_EQ(pixel(x, y), 0xFFFFFFFFu) << x << "," << y << ": 64 x 64, untinted";
    EXPECT_EQ(pixel(466, 500), 0u);
    EXPECT_EQ(pixel(534, 500), 0u);
}

} // namespace

namespace {

// Checks the shipped files rather than the fixture's textures, so it needs the assets folder named
// by the environment variable and fails without it.
TEST(RecordPlayerShippedTips, NoShippedBrushCodeIsAnAtlasSymbol) {
    const char* env = std::getenv("VINDREL_ASSETS");
    ASSERT_TRUE(env);
    rt::gpu::AssetManager atlas;
    ASSERT_TRUE(atlas.loadFolder(std::string(env) + "/QuilletBoardUI"));
    std::ifstream in(std::string(env) + "/widget_config.xml");
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Every entry named B and three digits (and a thickness letter): the brushes and their tips.
    int codes = 0;
    for (std::size_t at = xml.find("name=\"B"); at != std::string::npos; at = xml.find("name=\"B", at + 1)) {
        // The B stands six characters after the match, behind name=" and its quote; the code runs
        // up to the closing quote.
        const std::size_t from = at + 6, to = xml.find('"', from);
        const std::string code = xml.substr(from, to - from);
        // Drops names that merely begin with B: a code has at least four characters and a digit in
        // second place.
        if (code.size() < 4 || !std::isdigit(static_cast<unsigned char>(code[1]))) continue;
        ++codes;
        // The atlas is asked before the widget textures, so a code found there would replace the
        // brush's own tip.
        EXPECT_FALSE(atlas.getTexture(code)) << code << ": a replay would take the atlas image";
    }
    // An unreadable or changed configuration would give no codes and let the loop pass without
    // checking anything.
    EXPECT_GT(codes, 20);
}

} // namespace
