#pragma once
// What the toolbar and bar tests share: a virtual-clock runtime, temporary folders with the click
// sounds, the shipped board atlas, a GPU stage, the recording sound backend, a log capture, a
// small hand-written set of widget resources and an owned list on the shop data manager.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../loader/LoaderFixture.h"
#include "core/Log.h"
#include "display/BitmapData.h"
#include "engine/asset/BoardAssetLoader.h"
#include "engine/asset/LoadToolResItem.h"
#include "engine/media/EffectSoundPlayer.h"
#include "engine/view/data/GouWuTemplete.h"
#include "gpu/Stage.h"
#include "gpu/Touch.h"
#include "media/Sound.h"
#include "media/SoundBackend.h"
#include "runtime/Runtime.h"
#include "support/ShellSkins.h"
#include "support/TempFolders.h"

namespace bartest {

using engine::asset::LoadToolResItem;
using engine::asset::ToolEntry;
using engine::asset::ToolImage;

inline std::string shippedAssets() {
    const char* a = std::getenv("VINDREL_ASSETS");
    return a && *a ? a : "assets";
}

struct BarFixture : ::testing::Test {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 50};
    vindrel::test::TempFolders folders;
    std::shared_ptr<rt::gpu::Stage> stage = std::make_shared<rt::gpu::Stage>(2048, 1536);
    std::shared_ptr<rt::RecordingSoundBackend> sound;
    rt::log::Capture log;

    void SetUp() override {
        for (const char* s : {"click2.mp3", "click3.mp3"})
            enginetest::writeFile(folders.application + "/musics/" + s, shelltest::silentWav(50));
        sound = rt::SoundMixer::record();
        engine::asset::BoardAssetLoader::assetManager = std::make_shared<rt::gpu::AssetManager>();
        std::string error;
        ASSERT_TRUE(engine::asset::BoardAssetLoader::assetManager->loadFolder(
            shippedAssets() + "/QuilletBoardUI", engine::asset::BoardAssetLoader::ATLAS, &error))
            << error;
        LoadToolResItem::resetForTests();
        engine::view::data::GouWuTemplete::resetForTests();
    }
    void TearDown() override {
        stage->removeChildren();
        engine::view::data::GouWuTemplete::resetForTests();
        LoadToolResItem::resetForTests();
        engine::asset::BoardAssetLoader::resetForTests();
        engine::media::EffectSoundPlayer::resetForTests();
        rt::SoundMixer::shutdown();
    }

    // The owned list as the shop data manager reads it from unsock.dat at its making.
    void own(const std::string& codes) {
        enginetest::writeFile(folders.application + "/unsock.dat", enginetest::bytes(codes));
        engine::view::data::GouWuTemplete::resetForTests();
    }
    void ownNothing() {
        std::filesystem::remove(folders.application + "/unsock.dat");
        engine::view::data::GouWuTemplete::resetForTests();
    }

    // One entry of a resource group; the attribute entry too unless the group is a button group.
    static void entry(const std::string& group, const std::map<std::string, std::string>& attributes) {
        ToolEntry e{attributes};
        LoadToolResItem::toolObject[group].push_back(e);
        const bool buttons = group.size() >= 6 && group.compare(group.size() - 6, 6, "button") == 0;
        if (!buttons && e.has("name")) LoadToolResItem::toolAttributeDataObject[e.get("name")] = e;
    }
    static std::shared_ptr<rt::BitmapData> bitmap(int size, std::uint32_t argb = 0xFF336699) {
        return std::make_shared<rt::BitmapData>(size, size, true, argb);
    }
    static void toolPicture(const std::string& name, int size = 64) { LoadToolResItem::toolDataObject[name] = ToolImage{bitmap(size), {}}; }
    static void buttonPicture(const std::string& name, int size = 96) {
        LoadToolResItem::toolButtonDataObject[name] = ToolImage{bitmap(size), {}};
    }

    // The hand-written resources of the bar tests:
    //   colours C001 "#4a4a4a", C002 "123456", C003 "4a4a4a", C004 without a value, C005 not
    //   owned, C006 owned without any picture, C007 "#FF0000" with a button picture too;
    //   brushes B1 (variants B1a and B1b, no B1c), B2 (variant B2a without space or a25) and B4
    //   (a button picture, no tip); stamps Z001..Z003, scrapes G001, G002; stickers S001, S002
    //   (button picture only) and S003 (widget picture only).
    static constexpr const char* OWNED = "C001,C002,C003,C004,C006,C007,B1,B2,B4,Z001,Z002,Z003,G001,G002,S001,S002,S003";
    void widgets(const std::string& extraOwned = "") {
        const std::pair<const char*, const char*> colours[] = {{"C001", "#4a4a4a"}, {"C002", "123456"},
                                                               {"C003", "4a4a4a"},  {"C004", nullptr},
                                                               {"C005", "#00FF00"}, {"C006", "#0000FF"},
                                                               {"C007", "#FF0000"}};
        for (const auto& [code, value] : colours) {
            std::map<std::string, std::string> a{{"name", code}};
            if (value) a["value"] = value;
            entry("color", a);
            if (std::string(code) != "C006") toolPicture(code);
        }
        LoadToolResItem::toolButtonDataObject["C007"] = ToolImage{bitmap(64, 0xFFFF0000), {}};
        entry("pen", {{"name", "B1"}, {"space", "3"}, {"rotate", "1"}, {"a25", "0.2"}, {"a50", "0.45"}, {"a75", "0.7"}});
        entry("pen", {{"name", "B2"}, {"space", "2.5"}, {"rotate", "0"}, {"a25", "0.4"}});
        entry("pen", {{"name", "B4"}, {"space", "1"}});
        entry("thickness", {{"name", "B1a"}, {"space", "5"}, {"rotate", "1"}, {"a25", "0.3"}, {"a100", "0.3"}});
        entry("thickness", {{"name", "B1b"}, {"space", "7"}, {"rotate", "0"}, {"a50", "0.5"}});
        entry("thickness", {{"name", "B2a"}, {"rotate", "0"}});
        for (const char* code : {"B1", "B2", "B4"}) entry("penbutton", {{"name", code}}), buttonPicture(code);
        for (const char* code : {"B1", "B1a", "B1b", "B2", "B2a"}) toolPicture(code, 32);
        const std::pair<const char*, const char*> stamps[] = {{"Z001", "1"}, {"Z002", "0"}, {"Z003", nullptr}};
        for (const auto& [code, rotate] : stamps) {
            std::map<std::string, std::string> a{{"name", code}};
            if (rotate) a["rotate"] = rotate;
            entry("stamp", a);
            toolPicture(code, 128);
            buttonPicture(code);
        }
        for (const char* code : {"G001", "G002"}) entry("scrape", {{"name", code}}), toolPicture(code, 128), buttonPicture(code);
        for (const char* code : {"S001", "S002", "S003"}) entry("sticker", {{"name", code}});
        toolPicture("S001", 192);
        buttonPicture("S001");
        buttonPicture("S002");
        toolPicture("S003", 96);
        own(std::string(OWNED) + extraOwned);
    }

    // Clicks played since the last clear, by file name.
    int clicks(const std::string& file) const {
        int n = 0;
        for (auto& p : sound->plays()) n += p.file.find(file) != std::string::npos;
        return n;
    }
    int plays() const { return int(sound->plays().size()); }

    // A touch from the point, ended dx, dy away (moved there first).
    void tap(double x, double y, double dx = 0, double dy = 0) {
        stage->touch(0, rt::gpu::TouchPhase::Began, x, y);
        if (dx != 0 || dy != 0) stage->touch(0, rt::gpu::TouchPhase::Moved, x + dx, y + dy);
        stage->touch(0, rt::gpu::TouchPhase::Ended, x + dx, y + dy);
    }
    // The global centre of a display object.
    static rt::gpu::Point centre(const rt::gpu::DisplayObjectPtr& d) {
        auto b = d->getBounds(nullptr);
        return {b.x + b.w / 2, b.y + b.h / 2};
    }
    void tapOn(const rt::gpu::DisplayObjectPtr& d, double dx = 0, double dy = 0) {
        ASSERT_TRUE(d);
        auto c = centre(d);
        ASSERT_EQ(stage->hitTest(c, true), d) << d->name() << " is not what a touch at its centre hits";
        tap(c.x, c.y, dx, dy);
    }
    bool logged(const std::string& line) const { return log.contains(line); }
};

} // namespace bartest
