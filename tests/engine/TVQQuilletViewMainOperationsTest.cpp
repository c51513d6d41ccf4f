// The facade's drawing and replay operations: the draw panel "spc" and the replay view "ppc"
// replace each other, the forwarders reach the panel only, the panel's exits become the
// facade's events inside its handlers, the network monitor, and the gold of the last upload.
#include <gtest/gtest.h>

#include "engine/net/NetMonitor.h"
#include "engine/view/board/DrawBoard.h"
#include "engine/view/board/DrawPanel.h"
#include "engine/view/player/ReplayFixture.h"

using namespace replaytest;
using engine::common::MainWindow;
using engine::common::SMainWindow;
using engine::net::NetMonitor;
using engine::view::board::DrawPanel;

namespace {

// The constructor subscribes to the four events a draw panel's exits can cause and appends each
// type to `events`, so a test can compare the whole sequence. The replay helpers it calls, such as
// `serve`, `view` and `server`, come from the base fixture.
struct TVQQuilletViewMainOperationsTest : ::testing::Test, ReplayFixture {
    TVQQuilletViewMainOperationsTest() {
        // The monitor is one shared instance. Dropping it first lets each test begin without one,
        // and the probe address then points at the local server before anything can create a
        // monitor.
        NetMonitor::release();
        NetMonitor::setProbeAddress(server.url("/probe"));
        for (const char* type : {TVQQuilletViewMain::DRAWBACK, TVQQuilletViewMain::UPLOADSUCCESS,
                                 TVQQuilletViewMain::SAVECOMPLETE, TVQQuilletViewMain::REQUESTLOGIN})
            facade->addEventListener(type, [this](rt::Event& e) { events.push_back(e.type()); });
    }
    ~TVQQuilletViewMainOperationsTest() override {
        // The destructor body runs while the base fixture's facade and server still exist. `stop`
        // therefore closes the open view first, and the shared monitor, its address and the static
        // gold count are put back for the next test.
        facade->stop();
        NetMonitor::release();
        NetMonitor::setProbeAddress(NetMonitor::DEFAULT_PROBE_ADDRESS);
        engine::view::board::IBoardPanel::drawjinbiNum = 0;
    }
    // Looks the panel up again on each call, so the result follows a replacement. It is null both
    // when no child is named "spc" and when that child is no `DrawPanel`.
    std::shared_ptr<DrawPanel> panel() const {
        return std::dynamic_pointer_cast<DrawPanel>(SMainWindow::instance()->getChildByName("spc"));
    }
    // Counts by walking the children, since a lookup by name gives one match and would hide a
    // leftover panel. Each comparison adds 0 or 1.
    int panels() const {
        int n = 0;
        for (int i = 0; i < SMainWindow::instance()->numChildren(); ++i)
            n += SMainWindow::instance()->getChildAt(i)->name() == "spc";
        return n;
    }
};

TEST_F(TVQQuilletViewMainOperationsTest, StartDrawBoardShowsOnePanelAndASecondReplacesTheFirst) {
    facade->startDrawBoard();
    auto first = panel();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->themeID, "");
    EXPECT_EQ(first->parentID, "");
    bool firstGoneBefore = false;
    // Runs while the second panel is being added, which is the moment to see whether the first was
    // already released. Once true the flag stays true, so later additions cannot change it.
    SMainWindow::instance()->addEventListener(rt::Event::ADDED, [&](rt::Event&) {
        if (!firstGoneBefore) firstGoneBefore = first->released();
    });
    facade->startDrawBoard("21", "1254");
    EXPECT_TRUE(firstGoneBefore);
    EXPECT_EQ(panels(), 1);
    EXPECT_EQ(panel()->themeID, "21");
    EXPECT_EQ(panel()->parentID, "1254");
    EXPECT_TRUE(events.empty());
}

TEST_F(TVQQuilletViewMainOperationsTest, EachKindOfViewReleasesTheOther) {
    facade->startDrawBoard("21", "1254");
    auto drawing = panel();
    // With the drawing marked as touched, a switch that saved a draft would leave a "tempImage"
    // folder under the documents folder. The check below finds none, so changing views discards
    // the drawing silently.
    drawing->drawboard->hadDraw = true; // something to lose
    facade->startPlayBoard(100, 200, 400, 300, serve("[null]"), screen);
    EXPECT_TRUE(drawing->released());
    EXPECT_FALSE(panel());
    EXPECT_TRUE(view());
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folders.documents) / "tempImage")) << "unsaved";
    auto replay = view();
    facade->startDrawBoard();
    EXPECT_TRUE(replay->released());
    EXPECT_FALSE(MainWindow::instance()->getChildByName("ppc"));
    EXPECT_TRUE(panel());
    // Gives the released replay twenty frames in which a leftover timer or frame listener would
    // still send an event.
    host.runFrames(20);
    EXPECT_TRUE(events.empty()) << "a released replay ends nothing";
}

TEST_F(TVQQuilletViewMainOperationsTest, ForwardersReachOnlyTheDrawPanel) {
    // Runs eight forwarders in a row. With no draw panel open each must return quietly, whether
    // the window is empty or shows a replay.
    auto poke = [&] {
        facade->setSampleImage(server.url("/sample.jpg"));
        facade->setViewImage({server.url("/a.jpg")});
        facade->setDrawColor(0xFF123456);
        facade->setCustomDraw();
        facade->setDraw(std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(40, 30)));
        facade->setDrawDraft();
        facade->pausePlayBoard();
        facade->resumPlayBoard();
    };
    poke(); // nothing open
    facade->startPlayBoard(100, 200, 400, 300, "", screen);
    poke(); // a replay open
    EXPECT_EQ(SMainWindow::instance()->current()->name(), "replayerPanel");
    facade->stop();
    poke();
    // Two of the forwarders were given addresses on this server, so a count of zero after three
    // rounds shows that neither began a download without a panel.
    EXPECT_EQ(server.requestCount(), 0u);

    facade->startDrawBoard();
    auto board = panel()->drawboard;
    ASSERT_TRUE(board);
    facade->setDrawColor(0xFF123456);
    const auto picture = board->captureImage();
    ASSERT_TRUE(picture);
    // The colour is ARGB: FF is full alpha, then 12 red, 34 green and 56 blue. A pixel far from
    // the origin carries exactly this value, so the colour fills the picture and isn't merely
    // stored for the next stroke.
    EXPECT_EQ(picture->getPixel32(1000, 700), 0xFF123456u);
    EXPECT_FALSE(board->guideOverlay());
    facade->setCustomDraw();
    ASSERT_TRUE(board->guideOverlay());
    EXPECT_EQ(board->guideOverlay()->parentPtr(), board->container().get());
    EXPECT_TRUE(board->iscustomStyle);
}

TEST_F(TVQQuilletViewMainOperationsTest, ThePanelsExitsSendTheirEventsBeforeReturning) {
    facade->startDrawBoard("21", "1254");
    auto p = panel();
    // Holds pointers to the panel's own callback members, valid as long as `p` keeps the panel
    // alive. Each is tested before the call because invoking an empty `std::function` throws.
    const std::pair<std::function<void()>*, const char*> exits[] = {
        {&p->backfun, "DRAWBACK"}, {&p->uploadFun, "UPLOADSUCCESS"}, {&p->loginFun, "REQUESTLOGIN"},
        {&p->saveFun, "SAVECOMPLETE"}};
    for (const auto& [fn, type] : exits) {
        events.clear();
        ASSERT_TRUE(*fn);
        (*fn)();
        // No frame runs between the call and this check, so the event must be sent inside the exit
        // itself. The list was cleared at the top of the loop, so exactly one event is expected
        // per exit.
        EXPECT_EQ(events, std::vector<std::string>{type});
    }
    // A listener that stops the engine inside the exit, as the shell's bridge does.
    facade->addEventListener(TVQQuilletViewMain::DRAWBACK, [this](rt::Event&) { facade->stop(); });
    // The listener releases the panel while its exit is still running. Calling a copy keeps the
    // closure alive for the whole call, even if the panel and its members go away, and resetting
    // `p` removes the test's own hold on it.
    auto back = p->backfun;
    p.reset();
    back();
    EXPECT_FALSE(panel());
    host.runFrames(3);
}

TEST_F(TVQQuilletViewMainOperationsTest, TheNetworkMonitorIsMadeOnceAndProbesWithoutACallback) {
    int heard = 0;
    // The monitor is made here first, with a callback that counts. Opening the panel twice must
    // reuse this instance, so any answer still reported to the old callback would raise `heard`.
    NetMonitor::initialize([&](int) { ++heard; });
    NetMonitor* made = NetMonitor::instance();
    facade->startDrawBoard();
    facade->startDrawBoard();
    EXPECT_EQ(NetMonitor::instance(), made);
    ASSERT_TRUE(runUntil([&] { return server.requestCount() >= 1; }, 5000));
    // A request reaching the server doesn't mean its answer has been handled, so more frames run
    // before the count is checked.
    host.runFrames(20);
    EXPECT_EQ(heard, 0) << "its callback was cleared";
    EXPECT_EQ(server.requests()[0].path, "/probe");
}

// The count is static and belongs to no single panel, so `stop` leaves it alone. The values run 0
// on opening, 5 after the upload, 5 after `stop`, and 0 once the next panel is built.
TEST_F(TVQQuilletViewMainOperationsTest, TheGoldOfTheLastUploadStaysUntilANewPanelBuilds) {
    facade->startDrawBoard("21", "1254");
    EXPECT_EQ(facade->getDrawSuccessGlodNumber(), 0);
    engine::view::board::IBoardPanel::drawjinbiNum = 5; // what an upload rewarding 5 leaves
    EXPECT_EQ(facade->getDrawSuccessGlodNumber(), 5);
    facade->stop();
    EXPECT_EQ(facade->getDrawSuccessGlodNumber(), 5);
    facade->startDrawBoard("21", "1254");
    EXPECT_EQ(facade->getDrawSuccessGlodNumber(), 0);
}

} // namespace
