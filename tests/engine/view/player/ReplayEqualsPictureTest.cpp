// What the board draws by touches, uploaded to the local server and replayed from the recording
// the server serves, is the picture it drew: at the frame of the last point the replay canvas
// matches the board's canvas, the replay over the background matches captureImage() and the
// server's picture; the end comes one frame later.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>

// The board's headers name engine::player as "player::": they come before the replay view's
// namespace engine::view::player is known.
#include "engine/view/board/DrawBoard.h"
#include "engine/view/board/DrawPanel.h"
#include "engine/view/board/IBoardPanel.h"

#include "../../loader/LocalServerSession.h"
#include "ReplayFixture.h"
#include "core/Json.h"
#include "core/Random.h"
#include "gpu/Stage.h"
#include "support/PixelCompare.h"

using namespace replaytest;
using engine::asset::LoadToolResItem;
using engine::view::board::DrawBoard;
using rt::gpu::TouchPhase;
using vindrel::test::comparePixels;
using vindrel::test::PixelRegion;

namespace {

// Used twice: as the board's background colour, and as the colour laid under the replay before it
// is compared with pictures that include the background.
constexpr std::uint32_t BACKGROUND = 0xF7C8A0;
// A theme of the local server and the drawing the uploads continue.
constexpr const char* THEME = "22";
constexpr const char* PARENT = "2201";

// A minimal panel for a board without the real draw panel: it supplies the colour, the opacity and
// the theme and parent ids that an upload continues.
struct Panel : engine::view::board::IBoardPanel {
    std::uint32_t color = 0x3366CC;
    double alpha = 1;
    int deletes = 0;
    Panel() {
        themeID = THEME;
        parentID = PARENT;
    }
    std::uint32_t currentColor() const override { return color; }
    double currentAlpha() const override { return alpha; }
    void deleteDraft() override { ++deletes; }
};

// Drives a DrawBoard by touches on its stage. It either makes its own stage, panel and board, or
// borrows the stage and board of a draw panel that is already shown; panel is null in the second
// case.
struct Board {
    std::shared_ptr<rt::gpu::Stage> stage;
    // None for the board of a draw panel.
    std::shared_ptr<Panel> panel;
    // The board refers to its panel weakly (upload has to lock it), so the panel member above is
    // what keeps a self-made panel alive.
    std::shared_ptr<DrawBoard> board;
    rt::render::IRect box{2048, 1536, 0, 0};

    Board()
        : stage(std::make_shared<rt::gpu::Stage>(2048, 1536)), panel(std::make_shared<Panel>()),
          board(std::make_shared<DrawBoard>(2048, 1536, 6)) {
        board->drawpanel = panel;
        stage->addChild(board);
        board->setBackgroundColor(BACKGROUND);
    }
    // The board of a draw panel shown on the facade's stage.
    Board(std::shared_ptr<rt::gpu::Stage> on, std::shared_ptr<DrawBoard> of) : stage(std::move(on)), board(std::move(of)) {}
    // Only a self-made board is released here. A borrowed one belongs to its draw panel and must
    // outlive this helper.
    ~Board() {
        if (panel) board->release();
    }

    void note(rt::gpu::Point p) {
        const int x0 = std::min(box.x, int(p.x) - 40), y0 = std::min(box.y, int(p.y) - 40);
        const int x1 = std::max(box.x + box.w, int(p.x) + 40), y1 = std::max(box.y + box.h, int(p.y) + 40);
        box = {x0, y0, x1 - x0, y1 - y0};
    }
    void brush(const char* tip = "B001a", double spacing = 4) {
        board->useBrush(LoadToolResItem::getToolTexture(tip), tip, spacing, 1);
    }
    // A finger at canvas point p, wherever the board stands on its stage.
    void touch(int id, TouchPhase phase, rt::gpu::Point p) {
        const auto at = board->localToGlobal(p);
        stage->touch(id, phase, at.x, at.y);
    }
    // One finger along the points; `during` runs after the sample of that index.
    void stroke(const std::vector<rt::gpu::Point>& points, const std::function<void(std::size_t)>& during = {}) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            touch(1, i == 0 ? TouchPhase::Began : TouchPhase::Moved, points[i]);
            note(points[i]);
            if (during) during(i);
        }
        touch(1, TouchPhase::Ended, points.back());
    }
    // Points on a sine of height 60, `step` apart. With whole arguments and no fraction they are
    // all whole: wave(300, 400, 30) starts 300,400 and 323,423. A fraction of 0.29 adds 0, 0.29 or
    // 0.58 to x in turn, and 0 or 0.29 to y.
    static std::vector<rt::gpu::Point> wave(double x, double y, int n, double step = 23, double fraction = 0) {
        std::vector<rt::gpu::Point> out;
        for (int i = 0; i < n; ++i)
            out.push_back({x + i * step + fraction * (i % 3), y + std::round(60 * std::sin(i * 0.4)) + fraction * (i % 2)});
        return out;
    }
};

struct ReplayEqualsPictureTest : ::testing::Test, ReplayFixture {
    // The three comparisons are the replay canvas with the board's canvas, the replay over the
    // background with captureImage(), and the same with the server's JPEG.
    struct Result {
        vindrel::test::PixelDifference canvas, captured, jpeg;
        bool completeOneFrameLater = false;
        // Drawable records of the recording the server served.
        int records = 0;
    };
    // What the server keeps of an uploaded drawing.
    struct Stored {
        std::string recordUrl, archive;
        rt::render::Surface picture;
    };

    enginetest::LocalServerCopy copy;
    // Borrowed from copy, so it must stay declared after it: members are initialised in order of
    // declaration.
    localserver::LocalServer* local = copy.server.get();

    // The engine's server root is pointed at the local server before the login and before any
    // upload or replay.
    void SetUp() override {
        engine::common::EngineGlobals::serverRoot = local->root();
        login();
    }
    void login() {
        // The login is handed runUntil as its way of waiting, so the fixture's own loop runs until
        // it is done.
        enginetest::loginThroughRuntime(local->root(), [&](const std::function<bool()>& until) { return runUntil(until); });
    }
    lstest::Client me() { return enginetest::testUser(local->port()); }

    // The board's own upload, picture then recording, and what the server then serves of it.
    std::optional<Stored> upload(DrawBoard& board) {
        auto panel = board.drawpanel.lock();
        if (!panel) return std::nullopt;
        // The board locks itself as soon as the upload starts and unlocks when it is over, so the
        // lock serves as the signal to wait for.
        board.startUpload();
        EXPECT_TRUE(board.locked());
        EXPECT_TRUE(runUntil([&] { return !board.locked(); }, 60000));
        // The id stays -1 until the server has given one; the chain is then asked for by this id.
        EXPECT_NE(panel->ssid, -1) << "the picture was taken";
        auto client = me();
        auto chain = client
                         .form("/app_Oskendar/handscroll.php?act=handscroll&type=view",
                               lstest::l6() + "&drawing_id=" + std::to_string(panel->ssid))
                         .json();
        // The emptiness check must come first, as the last entry is read right after it. The new
        // drawing has to be that last entry, since the upload continues the chain.
        if (chain["data"].empty() || chain["data"].back()["Id"] != panel->ssid) {
            ADD_FAILURE() << "the drawing is not in its chain";
            return std::nullopt;
        }
        const std::string record = chain["data"].back()["Record"], image = chain["data"].back()["Image"];
        const std::string root = local->root();
        // rfind with position 0 is a test for a prefix. The paths requested below are cut off
        // after root.size() characters, which is right only when both addresses begin with the
        // root.
        if (record.rfind(root + "app_Oskendar/record/", 0) != 0 || image.rfind(root, 0) != 0) {
            ADD_FAILURE() << "recording " << record << ", picture " << image;
            return std::nullopt;
        }
        Stored out;
        out.recordUrl = record;
        // Recording and picture are fetched from the server by their addresses, so what is
        // compared is what a client would receive.
        out.archive = client.get("/" + record.substr(root.size())).body;
        const std::string jpeg = client.get("/" + image.substr(root.size())).body;
        auto pixels = rt::codec::decodeJpeg(rt::codec::asBytes(jpeg));
        if (!pixels.ok()) {
            ADD_FAILURE() << "the stored picture is no JPEG";
            return std::nullopt;
        }
        out.picture = vindrel::test::opaqueSurface(pixels.value());
        return out;
    }

    // Uploads the board's drawing, replays the recording the server serves and compares at the
    // frame of its last point. An opaque canvas (a resumed draft's holds its picture, background
    // and all) is compared with the replay over the background.
    Result replay(Board& b, const PixelRegion& region, bool opaqueCanvas = false) {
        Result r;
        // Canvas and capture are taken before the upload, so nothing the upload does to the board
        // can change what the replay is measured against.
        const auto canvas = b.board->canvasTexture()->toSurface();
        const auto blank = rt::render::Surface::create(canvas.width(), canvas.height());
        // Two empty pictures would match perfectly; the drawing must differ from a blank surface
        // for the comparison to prove anything.
        EXPECT_GT(comparePixels(canvas, blank).meanChannel, 0.05) << "something was drawn";
        const auto captured = b.board->captureImage();
        const auto stored = upload(*b.board);
        if (!stored) return r;
        // N points in R drawable records.
        int points = 0, records = 0;
        const auto text = engine::filesystem::ZipTextStore::decodeArchive(
            rt::codec::Bytes(stored->archive.begin(), stored->archive.end()));
        for (const auto& e : rt::json::parse(text).value.asArray()) {
            // Null entries and "cleardraw" records draw nothing and are left out of both counts.
            if (!e.isRecord() || e["tooltype"] == rt::Value("cleardraw")) continue;
            ++records;
            // drawingData holds x and y in turn, so 60 numbers are 30 points.
            points += int(e["drawingData"].asArray().size() / 2);
        }
        EXPECT_GT(records, 0) << "the server serves the recording";
        r.records = records;
        int frame = 0;
        // Counting starts with the first frame that finds the player playing, and from then on
        // goes up each frame, even when the view or its player is gone.
        auto counting = [&](rt::Event&) {
            auto v = view();
            if (frame > 0 || (v && v->recordPlayer() && v->recordPlayer()->playing())) ++frame;
        };
        stage->addEventListener(rt::Event::ENTER_FRAME, counting);
        events.clear();
        facade->startPlayBoard(0, 0, 2048, 1536, stored->recordUrl);
        // Each point takes one frame, and each record after the first takes one more: records of
        // 10 and 15 points reach the last point at frame 10 + 15 + 2 - 1 = 26, and the end comes
        // at 27. An early event also stops the wait and then fails the check below.
        EXPECT_TRUE(runUntil([&] { return frame >= points + records - 1 || !events.empty(); }));
        EXPECT_EQ(frame, points + records - 1);
        EXPECT_TRUE(events.empty());
        // The pixels are read now, before the next frame ends the replay and takes its canvas
        // away.
        if (auto v = view()) {
            const auto replayed = v->canvas()->canvasTexture()->toSurface();
            // The replay canvas has no background of its own, while captureImage() and the stored
            // JPEG do, so the colour is put beneath it first.
            const auto shown = vindrel::test::overColour(replayed, BACKGROUND);
            r.canvas = comparePixels(opaqueCanvas ? shown : replayed, canvas, region);
            r.captured = comparePixels(shown, captured->surface(), region);
            r.jpeg = comparePixels(shown, stored->picture, region);
        }
        // Exactly one more frame: the end must be reported in it, neither earlier nor later.
        host.runFrames(1);
        r.completeOneFrameLater = events == std::vector<std::string>{"PLAYCOMPLETE"} && frame == points + records;
        stage->removeEventListener(rt::Event::ENTER_FRAME, counting);
        return r;
    }
    // Canvas and capture are held to a largest difference per channel, so a single wrong pixel
    // fails. The JPEG is lossy and is judged by its PSNR instead.
    static void within(const Result& r, int bound) {
        EXPECT_LE(r.canvas.maxChannel, bound) << "canvas at " << r.canvas.worstX << "," << r.canvas.worstY;
        EXPECT_LE(r.captured.maxChannel, bound) << "captured at " << r.captured.worstX << "," << r.captured.worstY;
        EXPECT_GE(r.jpeg.psnr, 35);
        EXPECT_TRUE(r.completeOneFrameLater);
    }
};

} // namespace

TEST_F(ReplayEqualsPictureTest, ABrushWhoseColourChangesMidStroke) {
    Board b;
    b.brush();
    b.stroke(Board::wave(300, 400, 30), [&](std::size_t i) {
        // The colour changes after the fifteenth of thirty samples, with the finger still down, so
        // the replay has to switch in the middle of the stroke too.
        if (i == 14) b.board->setColor(0xE8413C);
    });
    within(replay(b, {}), 2);
}

TEST_F(ReplayEqualsPictureTest, ABrushOfFractionalSamplesIsCloseInItsBox) {
    Board b;
    b.brush();
    b.stroke(Board::wave(300.37, 400.61, 30, 23, 0.29));
    const auto r = replay(b, {.within = b.box});
    // With fractional samples the mean difference is bounded, not the largest one, so single
    // pixels may differ more.
    EXPECT_LE(r.canvas.meanChannel, 2);
    EXPECT_LE(r.captured.meanChannel, 2);
    EXPECT_GE(r.jpeg.psnr, 35);
    EXPECT_TRUE(r.completeOneFrameLater);
}

TEST_F(ReplayEqualsPictureTest, AnEraserAcrossTwoStrokesDiffersOnlyAtItsFirstPoints) {
    Board b;
    b.brush();
    b.stroke(Board::wave(300, 400, 25));
    b.stroke(Board::wave(300, 480, 25));
    b.board->useToolCha();
    PixelRegion region;
    for (double x : {350.0, 600.0}) {
        std::vector<rt::gpu::Point> down;
        // Twelve points from y = 330 down to 550, which cross both waves: these range over 340 to
        // 460 and 420 to 540.
        for (int i = 0; i < 12; ++i) down.push_back({x + i * 3, 330.0 + i * 20});
        b.stroke(down);
        // Leaves out a 24 by 24 square around the eraser's first point: for x = 350 it covers 338
        // to 362 across and 318 to 342 down. Everywhere else the strict bound still holds.
        region.except.push_back({int(x) - 12, 330 - 12, 24, 24});
    }
    within(replay(b, region), 2);
}

TEST_F(ReplayEqualsPictureTest, StampsAndScrapes) {
    Board b;
    // A fixed seed makes the board draw the same picture in every run. It is not set again for the
    // replay, which must therefore match without that help.
    rt::seedRandom(1254);
    b.board->useStamp(LoadToolResItem::getToolTexture("Z003"), "Z003");
    b.stroke(Board::wave(300, 300, 20, 40));
    b.board->useScrape(LoadToolResItem::getToolTexture("G002"), "G002");
    // A scrape of a single point: the finger goes down and up without moving.
    b.stroke({{900, 900}});
    b.stroke(Board::wave(700, 1100, 20, 17));
    within(replay(b, {}), 2);
}

TEST_F(ReplayEqualsPictureTest, AStickerMovedTurnedScaledAndBaked) {
    Board b;
    b.brush();
    b.stroke(Board::wave(300, 400, 20));
    b.board->addSticker(LoadToolResItem::getToolTexture("S004"), "S004");
    auto* manager = b.board->stickerManager();
    ASSERT_EQ(manager->objects().size(), 1u);
    auto sticker = manager->objects().back();
    b.stage->touch(3, TouchPhase::Began, 100, 1400); // the placing sheet goes
    b.stage->touch(3, TouchPhase::Ended, 100, 1400);
    // Dragged by one finger, then turned and scaled about its centre.
    b.stage->touch(3, TouchPhase::Began, 1024, 768);
    // The sticker is picked up at the centre of the 2048 by 1536 stage and moved by 100,50.
    b.stage->touch(3, TouchPhase::Moved, 1124, 818);
    b.stage->touch(3, TouchPhase::Ended, 1124, 818);
    sticker->setRotation(std::numbers::pi / 3);
    sticker->setScale(1.5);
    // A tap at the sticker's present position selects it, and the button bar is then used for this
    // sticker.
    b.stage->touch(3, TouchPhase::Began, sticker->x(), sticker->y());
    b.stage->touch(3, TouchPhase::Ended, sticker->x(), sticker->y());
    ASSERT_EQ(manager->currentSelectSB, sticker);
    auto bake = manager->buttonBar()->getChildByName("brnEdit");
    ASSERT_TRUE(bake);
    // The button is touched in the middle of its actual bounds, so the test does not depend on
    // where the bar stands.
    const auto at = bake->getBounds(nullptr);
    b.stage->touch(4, TouchPhase::Began, at.x + at.w / 2, at.y + at.h / 2);
    b.stage->touch(4, TouchPhase::Ended, at.x + at.w / 2, at.y + at.h / 2);
    // Baking takes the sticker out of the manager's objects; from then on it is part of the canvas
    // that replay compares.
    ASSERT_TRUE(manager->objects().empty()) << "baked";
    within(replay(b, {}), 2);
}

// The first undo removes the stroke at 700. The sticker is baked, brought back by the second undo
// and then closed. Only the strokes at 300, 500 and 1000 may remain in the replay.
TEST_F(ReplayEqualsPictureTest, UndoneStepsAndAClosedStickerAreNotReplayed) {
    Board b;
    b.brush();
    for (double y : {300.0, 500.0, 700.0}) b.stroke(Board::wave(300, y, 15));
    b.board->undo();
    b.board->addSticker(LoadToolResItem::getToolTexture("S001"), "S001");
    auto* manager = b.board->stickerManager();
    auto tapAt = [&](double x, double y) {
        b.stage->touch(5, TouchPhase::Began, x, y);
        b.stage->touch(5, TouchPhase::Ended, x, y);
    };
    // A failed ASSERT leaves only this lambda, not the test, so the checks on the objects after
    // each tap also show whether the button did its work.
    auto tapButton = [&](const char* name) {
        auto button = manager->buttonBar()->getChildByName(name);
        ASSERT_TRUE(button) << name;
        const auto at = button->getBounds(nullptr);
        tapAt(at.x + at.w / 2, at.y + at.h / 2);
    };
    tapAt(100, 1400); // the placing sheet goes
    tapAt(1024, 768);
    tapButton("brnEdit");
    b.board->undo(); // the bake: the sticker is back
    ASSERT_EQ(manager->objects().size(), 1u);
    // The returned sticker is tapped first, so that the close button acts on it.
    tapAt(manager->objects().back()->x(), manager->objects().back()->y());
    tapButton("btnClose");
    ASSERT_TRUE(manager->objects().empty());
    b.brush();
    b.stroke(Board::wave(300, 1000, 15));
    within(replay(b, {}), 2);
}

TEST_F(ReplayEqualsPictureTest, AResumedDraftAndTwoStrokesReplayAsOneRecording) {
    using engine::view::board::DrawPanel;
    // Looks the panel up by name each time, so it gives whichever draw panel is shown now, or null
    // when there is none.
    auto panelShown = [] {
        return std::dynamic_pointer_cast<DrawPanel>(engine::common::SMainWindow::instance()->getChildByName(DrawPanel::NAME));
    };
    // Drawn and kept as a draft.
    facade->startDrawBoard(THEME, PARENT);
    auto first = panelShown();
    ASSERT_TRUE(first && first->drawboard);
    facade->setDrawColor(BACKGROUND);
    {
        // The scope ends this helper before the second panel is opened. It borrows the board, so
        // its destructor leaves that board alone.
        Board b(facade->gpuStage(), first->drawboard);
        b.brush();
        b.stroke(Board::wave(400, 500, 25));
        b.brush("B001a", 6);
        b.stroke(Board::wave(450, 700, 25));
        b.board->saveDraft();
        ASSERT_TRUE(runUntil([&] { return first->draftcnt.isRecord(); })) << "the draft was saved";
    }
    // Copied now, to show later that the new panel's board has taken up this very draft.
    const std::string savename = first->drawboard->saveName;
    ASSERT_FALSE(savename.empty());

    // Resumed on a new panel of the same theme and parent, and two strokes more.
    facade->startDrawBoard(THEME, PARENT);
    auto second = panelShown();
    // It must be a different panel: on the first one the strokes would simply still be there, and
    // resuming would prove nothing.
    ASSERT_TRUE(second && second->drawboard && second != first);
    facade->setDrawColor(BACKGROUND);
    facade->setDrawDraft();
    ASSERT_EQ(second->drawboard->saveName, savename);
    ASSERT_TRUE(second->drawboard->rdmanager->prePlayerDataStr()) << "the draft's recording is in front";
    // The draft's name and recording are there at once, but its picture arrives later. New strokes
    // wait until the board unlocks, so that they go on top of that picture.
    ASSERT_TRUE(runUntil([&] { return !second->drawboard->locked(); })) << "the draft's picture came";
    Board b(facade->gpuStage(), second->drawboard);
    b.brush();
    b.stroke(Board::wave(420, 900, 25));
    b.board->setColor(0xE8413C);
    b.stroke(Board::wave(900, 300, 20, 17));

    // The board's canvas holds the draft's JPEG: the replay over the background compares by PSNR.
    const auto r = replay(b, {}, true);
    // One recording has to hold both parts: the draft's records must be joined in front of the new
    // ones, not replaced by them.
    EXPECT_EQ(r.records, 4) << "the draft's two strokes, then the new two";
    EXPECT_GE(r.canvas.psnr, 35);
    EXPECT_GE(r.captured.psnr, 35);
    EXPECT_GE(r.jpeg.psnr, 35);
    EXPECT_TRUE(r.completeOneFrameLater);
}
