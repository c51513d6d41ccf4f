// The replay view through the facade: where the canvas stands, the hole in the host, the end
// and what stays after it, a replay replacing another, and the traces and texture memory.
#include <gtest/gtest.h>

#include "ReplayFixture.h"
#include "engine/common/PunchHoleLayer.h"
#include "engine/player/RecordPlayer.h"
#include "gpu/Texture.h"

using namespace replaytest;
using engine::common::MainWindow;
using engine::common::PunchHoleLayer;
using engine::common::SMainWindow;

namespace {

// A stamp record of n copies (the shipped stamp Z001), far from the rectangles the tests look at.
std::string stamps(int n) {
    std::string data, params;
    for (int i = 0; i < n; ++i) {
        data += (i ? "," : "") + std::to_string(1500 + i % 10) + ",1400";
        params += std::string(i ? "," : "") + "0,1,1";
    }
    return R"([{"tooltype":"zhang","bitmapname":"Z001","drawingData":[)" + data + "],\"paramData\":[" + params + "]}]";
}

// Looks at direct children only and goes by type, so a hole nested deeper in the host would not be
// found.
bool holdsHole(const rt::DisplayObjectContainer& host) {
    for (int i = 0; i < host.numChildren(); ++i)
        if (std::dynamic_pointer_cast<PunchHoleLayer>(host.getChildAt(i))) return true;
    return false;
}

struct PlayBoardViewTest : ::testing::Test, ReplayFixture {};

TEST_F(PlayBoardViewTest, WithoutAHostTheCanvasStandsAtTheFourNumbers) {
    facade->startPlayBoard();
    auto v = view();
    ASSERT_TRUE(v);
    EXPECT_DOUBLE_EQ(v->canvas()->scaleX(), 0.7451171875);
    EXPECT_DOUBLE_EQ(v->canvas()->scaleY(), 0.875);
    EXPECT_EQ(v->canvas()->x(), 0);
    EXPECT_EQ(v->canvas()->y(), 0);

    // A view built directly, without the facade, has its own scale of 0.9. Switching the main
    // window to it also releases the view the facade had put there.
    auto own = std::make_shared<PlayBoardView>();
    MainWindow::switchTo(own);
    EXPECT_DOUBLE_EQ(own->canvas()->scaleX(), 0.9);
    EXPECT_DOUBLE_EQ(own->canvas()->scaleY(), 0.9);
    EXPECT_TRUE(v->released());
}

// With an empty address the panel and its canvas are still built, but the panel stays hidden, no
// transfer starts and the host keeps its normal blend mode.
TEST_F(PlayBoardViewTest, AnEmptyAddressBuildsTheHiddenPanelAndNothingElse) {
    facade->startPlayBoard(100, 200, 400, 300, "", screen);
    auto v = view();
    ASSERT_TRUE(v);
    auto panel = SMainWindow::instance()->current();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->name(), "replayerPanel");
    EXPECT_FALSE(panel->visible());
    EXPECT_EQ(panel->getChildByName("replayer"), v->canvas());
    EXPECT_EQ(rt::net::activeTransfers(), 0u);
    // No record player exists here, so pausing and resuming must be harmless and must not bring
    // one into being during the frames that follow.
    facade->pausePlayBoard();
    facade->resumPlayBoard();
    host.runFrames(50);
    EXPECT_FALSE(v->recordPlayer());
    EXPECT_FALSE(holdsHole(*screen));
    EXPECT_EQ(screen->blendMode(), "normal");
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(traces().empty());
}

TEST_F(PlayBoardViewTest, AtTheEndTheHoleIsClosedAndBothWindowsAreEmpty) {
    // The start value -1 tells a listener that never ran from one that found the windows empty,
    // which gives 0.
    int ppcAtEnd = -1, gpuAtEnd = -1;
    // Both windows are read inside the PLAYCOMPLETE listener, so the teardown has to be finished
    // before the event goes out, not merely some time after it.
    facade->addEventListener(TVQQuilletViewMain::PLAYCOMPLETE, [&](rt::Event&) {
        ppcAtEnd = MainWindow::instance()->getChildByName("ppc") != nullptr;
        gpuAtEnd = SMainWindow::instance()->numChildren();
    });
    facade->startPlayBoard(100, 200, 400, 300, serve(stamps(3)), screen);
    ASSERT_TRUE(untilPlaying());
    EXPECT_TRUE(holdsHole(*screen));
    EXPECT_EQ(screen->blendMode(), "layer");
    EXPECT_TRUE(view()->panel()->visible());
    ASSERT_TRUE(untilComplete());
    EXPECT_EQ(events, std::vector<std::string>{"PLAYCOMPLETE"});
    EXPECT_EQ(ppcAtEnd, 0);
    EXPECT_EQ(gpuAtEnd, 0);
    EXPECT_FALSE(holdsHole(*screen));
    EXPECT_EQ(screen->blendMode(), "normal");
    const auto t = traces();
    ASSERT_FALSE(t.empty());
    EXPECT_NE(std::find(t.begin(), t.end(), "播放结束"), t.end());
}

TEST_F(PlayBoardViewTest, AReplayStartedDuringAnotherEndsTheFirstBeforeTheNewShows) {
    // 200 stamps make the first replay long enough to be still running when the second one starts.
    const std::string url = serve(stamps(200));
    facade->startPlayBoard(100, 200, 400, 300, url, screen);
    ASSERT_TRUE(untilPlaying());
    // These pointers keep the first replay's objects alive after their release, so that their
    // final state can still be read.
    auto first = view();
    auto firstPlayer = first->recordPlayer();
    auto firstCanvas = first->canvas();
    auto firstHole = first->punchHole();
    bool canvasGoneFirst = false;
    // The flag latches: it turns true once something is added to the window while the first canvas
    // is already released, and later additions leave it alone.
    SMainWindow::instance()->addEventListener(rt::Event::ADDED, [&](rt::Event&) {
        if (!canvasGoneFirst) canvasGoneFirst = firstCanvas->released();
    });
    facade->startPlayBoard(100, 200, 400, 300, url, screen);
    EXPECT_TRUE(canvasGoneFirst);
    EXPECT_TRUE(first->released());
    EXPECT_FALSE(firstPlayer->playing());
    EXPECT_FALSE(firstHole->parent());
    // The old hole is gone at once, and the new one appears only when the second recording plays,
    // as the check after untilPlaying shows.
    EXPECT_FALSE(holdsHole(*screen));
    EXPECT_NE(view(), first);
    ASSERT_TRUE(untilPlaying());
    EXPECT_TRUE(holdsHole(*screen));
    EXPECT_EQ(SMainWindow::instance()->numChildren(), 1);
}

TEST_F(PlayBoardViewTest, AnAllNullRecordingTracesItsStepsAndGivesItsTexturesBack) {
    struct Case {
        const char* what;
        std::string text;
    };
    std::string erasers = "[";
    for (int i = 0; i < 100; ++i) erasers += std::string(i ? "," : "") + R"({"tooltype":"ca","drawingData":[10,10]})";
    erasers += "]";
    const Case cases[] = {{"all null", "[null,null,null]"}, {"100 eraser records", erasers}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The traces are compared as a whole list, so lines from the previous case must not remain
        // in the log.
        events.clear();
        log.clear();
        // Memory is measured anew for each case and compared two frames after the end, so textures
        // that a case leaves behind show up as a difference.
        const std::size_t before = rt::gpu::TextureMemory::used();
        facade->startPlayBoard(100, 200, 400, 300, serve(c.text), screen);
        ASSERT_TRUE(untilComplete());
        host.runFrames(2);
        // The order matters: three null records give three "jiesu hua" lines, the last of them
        // after the end line "播放结束", and "kaishi播放" comes last of all.
        if (std::string(c.what) == "all null") {
            EXPECT_EQ(traces(), (std::vector<std::string>{"jiesu hua", "jiesu hua", "播放结束", "jiesu hua",
                                                          "kaishi播放"}));
        }
        EXPECT_EQ(rt::gpu::TextureMemory::used(), before);
    }
}

TEST_F(PlayBoardViewTest, StopDuringAReplayLeavesNothingBehind) {
    // Loading the stamp first puts its cached texture into the count taken next; otherwise it
    // would look like memory that the replay failed to give back.
    ASSERT_TRUE(engine::asset::LoadToolResItem::getToolTexture("Z001")) << "cached for good";
    const std::size_t before = rt::gpu::TextureMemory::used();
    facade->startPlayBoard(100, 200, 400, 300, serve(stamps(100)), screen);
    ASSERT_TRUE(untilPlaying());
    host.runFrames(5);
    auto v = view();
    auto player = v->recordPlayer();
    facade->stop();
    EXPECT_TRUE(v->released());
    EXPECT_FALSE(player->playing());
    EXPECT_FALSE(holdsHole(*screen));
    EXPECT_EQ(screen->blendMode(), "normal");
    // Frames after the stop let a late completion surface; unlike a replay that ends by itself, a
    // stopped one must send no PLAYCOMPLETE.
    host.runFrames(5);
    EXPECT_TRUE(events.empty()) << "a stopped replay reports nothing";
    // The local pointers are dropped before measuring, because they would keep the view, the
    // player and any texture these own alive.
    v.reset();
    player.reset();
    EXPECT_EQ(rt::gpu::TextureMemory::used(), before);
}

} // namespace
