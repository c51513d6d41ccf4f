// A replay whose download fails or brings no recording ends as a finished one would, after its
// toast, in the frame of the answer; an archive whose entry climbs out of its folder plays and
// writes nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "RecordFaults.h"
#include "ReplayFixture.h"
#include "engine/common/TopWindow.h"

using namespace replaytest;

namespace {

// Gives an empty string both when no toast field exists and when its text is empty, so the checks
// below can read an empty result as "no toast".
std::string toastText() {
    auto field = engine::display::ToastTip::textField();
    return field ? field->text() : std::string();
}

struct PlayBoardViewDownloadTest : ::testing::Test, ReplayFixture {
    std::string toastAtEnd;
    // A frame began between the toast and the end.
    bool frameBetween = false;
    // The base ReplayFixture is built before this body runs, so facade and stage already exist
    // when the listeners are added.
    PlayBoardViewDownloadTest() {
        // The text is copied while PLAYCOMPLETE is being dispatched: that ties the toast to the
        // moment of the end, whatever it shows a frame later.
        facade->addEventListener(TVQQuilletViewMain::PLAYCOMPLETE, [this](rt::Event&) { toastAtEnd = toastText(); });
        // A toast with no event recorded yet means that a frame has started before the end was
        // reported. The flag is never reset, so it stays set for the cases that follow.
        stage->addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event&) {
            if (events.empty() && !toastText().empty()) frameBetween = true;
        });
    }
};

TEST_F(PlayBoardViewDownloadTest, BrokenDownloadsToastAndEnd) {
    // Shorter than the 1500 ms delay of the stalled case, so that transfer is given up before its
    // answer comes.
    rt::net::setStallTimeoutMs(300);
    const std::string good = R"([{"tooltype":"zhang","bitmapname":"Z001","drawingData":[1500,1400],"paramData":[0,1,1]}])";
    const auto archive = engine::filesystem::ZipTextStore::saveZipText(good, std::nullopt, "1.zrk").value();
    const std::string zip(archive.begin(), archive.end());
    // Packs text into a well-formed archive, so these cases get past unpacking and fail on their
    // content.
    auto zipOf = [](const std::string& text) {
        auto a = engine::filesystem::ZipTextStore::saveZipText(text, std::nullopt, "1.zrk").value();
        return std::string(a.begin(), a.end());
    };
    // The first toast belongs to a transfer that failed, the second to one that finished but gave
    // no usable recording.
    const std::string fail = "回放加载失败", bad = "回放文件已损坏";
    using vindrel::test::Answer;
    struct Case {
        const char* what;
        Answer answer;
        std::string toast;
    };
    // "cut off mid-body" and "half an archive" differ in where the loss happens: the first breaks
    // the connection halfway, the second delivers a complete answer holding a damaged file, hence
    // the different toasts.
    const Case cases[] = {
        {"404", Answer{.status = 404, .body = "not found"}, fail},
        {"dropped", Answer{.body = zip, .dropAfter = 0}, fail},
        {"cut off mid-body", Answer{.body = zip, .dropAfter = zip.size() / 2}, fail},
        {"stalled past the limit", Answer{.body = zip, .delayMs = 1500}, fail},
        {"half an archive", Answer{.body = localserver::recordFault(zip, "halfzip")}, bad},
        {"HTML", Answer{.body = "<!DOCTYPE html><html><body>gone</body></html>", .contentType = "text/html"}, bad},
        {"random bytes", Answer{.body = localserver::recordFault(zip, "garbage")}, bad},
        {"bad CRC", Answer{.body = localserver::recordFault(zip, "badcrc")}, bad},
        {"an entry over 64 MiB", Answer{.body = localserver::recordFault(zip, "bomb")}, bad},
        {"a size field of 4 GiB", Answer{.body = localserver::recordFault(zip, "hugesize")}, bad},
        {"an archive of x", Answer{.body = zipOf("x")}, bad},
        {"an archive of {}", Answer{.body = zipOf("{}")}, bad},
        {"an archive of []", Answer{.body = zipOf("[]")}, bad},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The old toast has to go before events is cleared: a leftover text with no event would
        // satisfy the frame listener's condition and set frameBetween.
        engine::display::ToastTip::resetForTests();
        engine::display::ToastTip::initialize(engine::common::TopWindow::instance());
        events.clear();
        toastAtEnd.clear();
        // Each case gets its own path, 1.zrk, 2.zrk and so on, so an address never stands for two
        // answers.
        const std::string name = "/app_Oskendar/record/" + std::to_string(++n) + ".zrk";
        server.on(name, c.answer);
        facade->startPlayBoard(100, 200, 400, 300, server.url(name), screen);
        ASSERT_TRUE(untilComplete());
        EXPECT_EQ(events, std::vector<std::string>{"PLAYCOMPLETE"});
        EXPECT_EQ(toastAtEnd, c.toast);
        EXPECT_FALSE(frameBetween) << "the end comes in the frame of the answer";
        EXPECT_EQ(screen->blendMode(), "normal");
        EXPECT_EQ(engine::common::SMainWindow::instance()->numChildren(), 0);
        // Two more frames give a second PLAYCOMPLETE the chance to show itself; the count must
        // stay at one.
        host.runFrames(2);
        EXPECT_EQ(events.size(), 1u);
    }
}

TEST_F(PlayBoardViewDownloadTest, AnEntryNamedToClimbOutPlaysAndWritesNothing) {
    const std::string good = R"([{"tooltype":"zhang","bitmapname":"Z001","drawingData":[1500,1400],"paramData":[0,1,1]}])";
    const auto archive = engine::filesystem::ZipTextStore::saveZipText(good, std::nullopt, "1.zrk").value();
    server.on("/slip.zrk", vindrel::test::Answer{.body = localserver::recordFault(std::string(archive.begin(), archive.end()), "zipslip")});
    facade->startPlayBoard(100, 200, 400, 300, server.url("/slip.zrk"), screen);
    ASSERT_TRUE(untilPlaying());
    ASSERT_TRUE(untilComplete());
    // Nothing queued means that the odd entry name was not reported as a damaged file.
    EXPECT_TRUE(engine::display::ToastTip::queued() == 0);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folders.root))
        EXPECT_EQ(entry.path().filename().string().find("evil"), std::string::npos) << entry.path();
    // The walk above covers only what lies under the root; this looks one level higher, where a
    // climbing name would land.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folders.root).parent_path() / "evil.zrk"));
}

} // namespace
