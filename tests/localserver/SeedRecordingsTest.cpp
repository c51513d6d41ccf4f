// The seeded recordings are drawn on the board: each one replayed over its drawing's background
// is its picture, to JPEG precision.
#include <gtest/gtest.h>

#include <filesystem>

#include "Db.h"
#include "Harness.h"
#include "Pictures.h"
#include "codec/Image.h"
#include "display/Stage.h"
#include "engine/asset/LoadToolResItem.h"
#include "engine/common/EngineGlobals.h"
#include "engine/filesystem/ZipTextStore.h"
#include "engine/player/RecordPlayer.h"
#include "engine/view/player/ReplayCanvas.h"
#include "fs/File.h"
#include "runtime/Runtime.h"
#include "support/PixelCompare.h"

namespace {

TEST(SeedRecordingsTest, EverySeededRecordingReplaysToItsPicture) {
    const auto& dir = lstest::seededTemplate();
    localserver::Db db;
    db.open(dir / "localserver.db");
    rt::Runtime runtime(rt::Runtime::ClockMode::Virtual);
    runtime.setFrameRate(50);
    auto stage = std::make_shared<rt::Stage>(2048, 1536);
    engine::common::EngineGlobals::stage = stage;
    rt::File::setApplicationDirectory(std::getenv("VINDREL_ASSETS"));
    engine::asset::LoadToolResItem tools;
    bool loaded = false;
    tools.assetsComplete = [&] { loaded = true; };
    tools.startLoad();
    ASSERT_TRUE(runtime.runUntil([&] { return loaded; }, 20000));
    auto canvas = std::make_shared<engine::view::player::ReplayCanvas>();

    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "files")) {
        // record_<id>_1.zrk
        const std::string file = entry.path().filename().string();
        const std::string head = "record_", tail = "_1.zrk";
        if (file.size() <= head.size() + tail.size() || file.rfind(head, 0) != 0 ||
            file.compare(file.size() - tail.size(), tail.size(), tail) != 0)
            continue;
        SCOPED_TRACE(file);
        const std::string id = file.substr(head.size(), file.size() - head.size() - tail.size());
        auto bg = db.prepare("SELECT bg_color FROM drawings WHERE id = ?1");
        bg.bindAll(std::stoll(id));
        ASSERT_TRUE(bg.step());
        const std::uint32_t background = localserver::pictures::parseColor(bg.text(0)) & 0xFFFFFF;

        auto player = std::make_shared<engine::player::RecordPlayer>();
        player->setBoard(canvas);
        player->setData(engine::filesystem::ZipTextStore::readZipTextFile(rt::File::at(entry.path().string())));
        ASSERT_TRUE(player->hasRecords());
        bool done = false;
        player->complete = [&] { done = true; };
        player->play();
        ASSERT_TRUE(runtime.runUntil([&] { return done; }, 600000));
        const auto replayed = vindrel::test::overColour(canvas->canvasTexture()->toSurface(), background);
        player->release();

        const std::string jpeg = lstest::readAll(dir / "files" / ("img_" + id + "_1.jpg"));
        auto picture = rt::codec::decodeJpeg(rt::codec::asBytes(jpeg));
        ASSERT_TRUE(picture.ok());
        EXPECT_GE(vindrel::test::comparePixels(replayed, vindrel::test::opaqueSurface(*picture)).psnr, 35);
        ++checked;
    }
    EXPECT_GT(checked, 50);
    canvas->release();
    engine::asset::LoadToolResItem::resetForTests();
    engine::common::EngineGlobals::stage.reset();
}

} // namespace
