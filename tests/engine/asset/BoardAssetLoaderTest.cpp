// The two halves of the engine's assets: ASSETLOADCOMPLETE once, after both, in either order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Log.h"
#include "engine/asset/BoardAssetLoader.h"
#include "runtime/Runtime.h"
#include "support/TempFolders.h"

using engine::asset::BoardAssetLoader;
using engine::asset::LoadToolResItem;

namespace {

namespace fs = std::filesystem;

// The atlas half waits until the test lets it finish.
struct HeldAtlas : BoardAssetLoader {
    // With nothing started here, `loadAll` sets only the widget half going. `finishAtlas` then
    // reports progress 1, the value that marks this half as done.
    void startAtlas() override {}
    void finishAtlas() { onAtlasProgress(1); }
};

struct BoardAssetLoaderTest : ::testing::Test {
    vindrel::test::TempFolders folders;
    // Time is virtual, so `advance` moves through the frames without real waiting.
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 50};
    int sent = 0;

    BoardAssetLoaderTest() {
        // The loaders keep static state, so it is cleared before and after each test. The default
        // config lists no pictures, which lets the widget half finish early.
        LoadToolResItem::resetForTests();
        BoardAssetLoader::resetForTests();
        std::ofstream(folders.application + "/widget_config.xml") << "<config><resource name=\"color\"/></config>";
    }
    ~BoardAssetLoaderTest() override {
        LoadToolResItem::resetForTests();
        BoardAssetLoader::resetForTests();
    }
    void listen(BoardAssetLoader& l) {
        l.addEventListener(BoardAssetLoader::ASSETLOADCOMPLETE, [this](rt::Event&) { ++sent; });
    }
};

TEST_F(BoardAssetLoaderTest, TheWidgetHalfLast) {
    // A few pictures keep the widget half busy for some frames.
    std::string cfg = "<config><resource name=\"color\">";
    // The five entries name a picture that doesn't exist. Each still takes its turn, and the
    // missing files must not stop the half from completing.
    for (int i = 0; i < 5; ++i) cfg += "<img id=\"1\" name=\"C" + std::to_string(i) + "\" src=\"none.png\"/>";
    std::ofstream(folders.application + "/widget_config.xml") << cfg + "</resource></config>";
    fs::create_directories(folders.application + "/QuilletBoardUI");
    // A valid atlas with nothing in it, so this half is done quickly.
    std::ofstream(folders.application + "/QuilletBoardUI/atlas.json")
        << R"({"format": "atlas/1", "images": {}, "sprites": {}, "buttons": {}})";
    BoardAssetLoader loader;
    listen(loader);
    loader.loadAll(nullptr);
    EXPECT_EQ(sent, 0) << "never inside loadAll";
    // Stops as soon as the atlas reports 1, to catch the moment when only one half is complete. No
    // event may have been sent yet.
    runtime.runUntil([&] { return loader.atlasProgress() == 1; }, 1000);
    EXPECT_LT(loader.tools()->progress(), 1) << "the atlas came first";
    EXPECT_EQ(sent, 0);
    runtime.advance(500);
    EXPECT_EQ(sent, 1);
    ASSERT_TRUE(BoardAssetLoader::assetManager);
    EXPECT_TRUE(BoardAssetLoader::assetManager->verbose());
}

TEST_F(BoardAssetLoaderTest, TheAtlasHalfLastAndABrokenAtlasIsLogged) {
    HeldAtlas loader;
    listen(loader);
    loader.loadAll(nullptr);
    runtime.advance(500);
    // The widget half is complete and 500 of virtual time has passed, yet nothing is sent while
    // the atlas is held.
    EXPECT_DOUBLE_EQ(loader.tools()->progress(), 1);
    EXPECT_EQ(sent, 0);
    // Capturing starts before the folder is loaded, so an error raised straight away is caught
    // too. This test never creates that folder.
    rt::log::Capture log;
    // A folder that does not load still lets start-up complete, with its error logged.
    BoardAssetLoader::assetManager->loadFolder(folders.application + "/QuilletBoardUI");
    loader.finishAtlas();
    // No frame runs after `finishAtlas`, so whichever half ends last sends the event from its own
    // progress call. Reporting 1 again must not send a second.
    EXPECT_EQ(sent, 1);
    EXPECT_TRUE(log.contains("error:board atlas: ")) << "the manager's errors are logged";
    loader.finishAtlas();
    EXPECT_EQ(sent, 1) << "once";
}

} // namespace
