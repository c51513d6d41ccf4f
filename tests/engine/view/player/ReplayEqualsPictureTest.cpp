// What the board draws by touches, replayed from its own recording, is the picture it drew: at
// the frame of the last point the replay canvas matches the board's canvas, the replay over the
// background matches captureImage() and its JPEG; the end comes one frame later.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

// The board's headers name engine::player as "player::": they come before the replay view's
// namespace engine::view::player is known.
#include "engine/view/board/DrawBoard.h"
#include "engine/view/board/IBoardPanel.h"

#include "ReplayFixture.h"
#include "core/Json.h"
#include "core/Random.h"
#include "engine/utils/JpegEncoder.h"
#include "gpu/Stage.h"
#include "support/PixelCompare.h"

using namespace replaytest;
using engine::asset::LoadToolResItem;
using engine::view::board::DrawBoard;
using rt::gpu::TouchPhase;
using vindrel::test::comparePixels;
using vindrel::test::PixelRegion;

namespace {

constexpr std::uint32_t BACKGROUND = 0xF7C8A0;

struct Panel : engine::view::board::IBoardPanel {
    std::uint32_t color = 0x3366CC;
    double alpha = 1;
    std::uint32_t currentColor() const override { return color; }
    double currentAlpha() const override { return alpha; }
};

struct Board {
    std::shared_ptr<rt::gpu::Stage> stage = std::make_shared<rt::gpu::Stage>(2048, 1536);
    std::shared_ptr<Panel> panel = std::make_shared<Panel>();
    std::shared_ptr<DrawBoard> board = std::make_shared<DrawBoard>(2048, 1536, 6);
    // The first point of each eraser stroke.
    std::vector<rt::gpu::Point> eraserStarts;
    rt::render::IRect box{2048, 1536, 0, 0};

    Board() {
        board->drawpanel = panel;
        stage->addChild(board);
        board->setBackgroundColor(BACKGROUND);
    }
    ~Board() { board->release(); }

    void note(rt::gpu::Point p) {
        const int x0 = std::min(box.x, int(p.x) - 40), y0 = std::min(box.y, int(p.y) - 40);
        const int x1 = std::max(box.x + box.w, int(p.x) + 40), y1 = std::max(box.y + box.h, int(p.y) + 40);
        box = {x0, y0, x1 - x0, y1 - y0};
    }
    void brush(const char* tip = "B001a", double spacing = 4) {
        board->useBrush(LoadToolResItem::getToolTexture(tip), tip, spacing, 1);
    }
    // One finger along the points; `during` runs after the sample of that index.
    void stroke(const std::vector<rt::gpu::Point>& points, const std::function<void(std::size_t)>& during = {}) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            stage->touch(1, i == 0 ? TouchPhase::Began : TouchPhase::Moved, points[i].x, points[i].y);
            note(points[i]);
            if (during) during(i);
        }
        stage->touch(1, TouchPhase::Ended, points.back().x, points.back().y);
    }
    static std::vector<rt::gpu::Point> wave(double x, double y, int n, double step = 23, double fraction = 0) {
        std::vector<rt::gpu::Point> out;
        for (int i = 0; i < n; ++i)
            out.push_back({x + i * step + fraction * (i % 3), y + std::round(60 * std::sin(i * 0.4)) + fraction * (i % 2)});
        return out;
    }
};

struct ReplayEqualsPictureTest : ::testing::Test, ReplayFixture {
    struct Result {
        vindrel::test::PixelDifference canvas, captured, jpeg;
        bool completeOneFrameLater = false;
    };

    // Replays the board's recording and compares at the frame of its last point.
    Result replay(Board& b, const PixelRegion& region) {
        Result r;
        const auto canvas = b.board->canvasTexture()->toSurface();
        const auto blank = rt::render::Surface::create(canvas.width(), canvas.height());
        EXPECT_GT(comparePixels(canvas, blank).meanChannel, 0.05) << "something was drawn";
        const auto captured = b.board->captureImage();
        const auto jpegBytes = engine::utils::JpegEncoder::encode(*captured).value();
        const auto jpeg = vindrel::test::opaqueSurface(rt::codec::decodeJpeg(jpegBytes).value());
        EXPECT_TRUE(b.board->rdmanager->save(std::nullopt, "same").ok());
        const auto* archive = b.board->rdmanager->getRecordFile();
        EXPECT_TRUE(archive);
        if (!archive) return r;
        // N points in R drawable records.
        int points = 0, records = 0;
        for (const auto& e : rt::json::parse(b.board->rdmanager->recordingText()).value.asArray()) {
            if (!e.isRecord() || e["tooltype"] == rt::Value("cleardraw")) continue;
            ++records;
            points += int(e["drawingData"].asArray().size() / 2);
        }
        server.on("/same.zrk", vindrel::test::Answer{.body = std::string(archive->begin(), archive->end())});
        int frame = 0;
        auto counting = [&](rt::Event&) {
            auto v = view();
            if (frame > 0 || (v && v->recordPlayer() && v->recordPlayer()->playing())) ++frame;
        };
        stage->addEventListener(rt::Event::ENTER_FRAME, counting);
        events.clear();
        facade->startPlayBoard(0, 0, 2048, 1536, server.url("/same.zrk"));
        EXPECT_TRUE(runUntil([&] { return frame >= points + records - 1 || !events.empty(); }));
        EXPECT_EQ(frame, points + records - 1);
        EXPECT_TRUE(events.empty());
        if (auto v = view()) {
            const auto replayed = v->canvas()->canvasTexture()->toSurface();
            r.canvas = comparePixels(replayed, canvas, region);
            const auto shown = vindrel::test::overColour(replayed, BACKGROUND);
            r.captured = comparePixels(shown, captured->surface(), region);
            r.jpeg = comparePixels(shown, jpeg, region);
        }
        host.runFrames(1);
        r.completeOneFrameLater = events == std::vector<std::string>{"PLAYCOMPLETE"} && frame == points + records;
        stage->removeEventListener(rt::Event::ENTER_FRAME, counting);
        return r;
    }
    static void within(const Result& r, int bound) {
        EXPECT_LE(r.canvas.maxChannel, bound) << "canvas at " << r.canvas.worstX << "," << r.canvas.worstY;
        EXPECT_LE(r.captured.maxChannel, bound) << "captured at " << r.captured.worstX << "," << r.captured.worstY;
        EXPECT_GE(r.jpeg.psnr, 35);
        EXPECT_TRUE(r.completeOneFrameLater);
    }
};

TEST_F(ReplayEqualsPictureTest, ABrushWhoseColourChangesMidStroke) {
    Board b;
    b.brush();
    b.stroke(Board::wave(300, 400, 30), [&](std::size_t i) {
        if (i == 14) b.board->setColor(0xE8413C);
    });
    within(replay(b, {}), 2);
}

TEST_F(ReplayEqualsPictureTest, ABrushOfFractionalSamplesIsCloseInItsBox) {
    Board b;
    b.brush();
    b.stroke(Board::wave(300.37, 400.61, 30, 23, 0.29));
    const auto r = replay(b, {.within = b.box});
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
        for (int i = 0; i < 12; ++i) down.push_back({x + i * 3, 330.0 + i * 20});
        b.stroke(down);
        region.except.push_back({int(x) - 12, 330 - 12, 24, 24});
    }
    within(replay(b, region), 2);
}

TEST_F(ReplayEqualsPictureTest, StampsAndScrapes) {
    Board b;
    rt::seedRandom(1254);
    b.board->useStamp(LoadToolResItem::getToolTexture("Z003"), "Z003");
    b.stroke(Board::wave(300, 300, 20, 40));
    b.board->useScrape(LoadToolResItem::getToolTexture("G002"), "G002");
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
    b.stage->touch(3, TouchPhase::Moved, 1124, 818);
    b.stage->touch(3, TouchPhase::Ended, 1124, 818);
    sticker->setRotation(std::numbers::pi / 3);
    sticker->setScale(1.5);
    b.stage->touch(3, TouchPhase::Began, sticker->x(), sticker->y());
    b.stage->touch(3, TouchPhase::Ended, sticker->x(), sticker->y());
    ASSERT_EQ(manager->currentSelectSB, sticker);
    auto bake = manager->buttonBar()->getChildByName("brnEdit");
    ASSERT_TRUE(bake);
    const auto at = bake->getBounds(nullptr);
    b.stage->touch(4, TouchPhase::Began, at.x + at.w / 2, at.y + at.h / 2);
    b.stage->touch(4, TouchPhase::Ended, at.x + at.w / 2, at.y + at.h / 2);
    ASSERT_TRUE(manager->objects().empty()) << "baked";
    within(replay(b, {}), 2);
}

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
    tapAt(manager->objects().back()->x(), manager->objects().back()->y());
    tapButton("btnClose");
    ASSERT_TRUE(manager->objects().empty());
    b.brush();
    b.stroke(Board::wave(300, 1000, 15));
    within(replay(b, {}), 2);
}

} // namespace
