/*
 * Plays short JSON recordings frame by frame and lets a test look at the resulting canvas, lookups
 * and log. The builders write single records, list joins them, and load gives the text to the
 * player and hooks its completion to a counter. After the test calls play, framesToComplete runs
 * host frames until that counter rises. The counter is not reset here, so a test that loads
 * several recordings sets it back to 0 itself.
 */
#pragma once
// What the record player's tests share: the engine's stage on a 50 fps headless host, a replay
// canvas, a player whose atlas and widget textures are plain colour textures by name (asks
// counted), and records written as JSON.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Log.h"
#include "display/Stage.h"
#include "engine/common/EngineGlobals.h"
#include "engine/player/RecordPlayer.h"
#include "engine/view/player/ReplayCanvas.h"
#include "gpu/Texture.h"
#include "host/HeadlessHost.h"

namespace playertest {

// Answers texture lookups from two maps and notes every name asked for, misses included, so a test
// can check both the order and the number of lookups. A name that is not in the map gives a null
// texture.
struct TestPlayer : engine::player::RecordPlayer {
    std::map<std::string, rt::gpu::TexturePtr> atlas, tools;
    std::vector<std::string> atlasAsks, toolAsks;

    rt::gpu::TexturePtr atlasTexture(const std::string& name) override {
        atlasAsks.push_back(name);
        auto it = atlas.find(name);
        return it == atlas.end() ? nullptr : it->second;
    }
    rt::gpu::TexturePtr toolTexture(const std::string& name) override {
        toolAsks.push_back(name);
        auto it = tools.find(name);
        return it == tools.end() ? nullptr : it->second;
    }
};

// Writes a JSON array without spaces, such as [1,2]; no values give [].
inline std::string numbers(const std::vector<double>& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) out += ",";
        out += rt::numberToString(values[i]);
    }
    return out + "]";
}

// A brush record of n points along a row from (x, y), 20 px apart.
inline std::string brush(int n, double x = 100, double y = 100, const std::string& tip = "tip8",
                         std::uint32_t color = 0xFF0000, double spacing = 4) {
    // Two coordinates and one colour go in per point: brush(2) has drawingData [100,100,120,100]
    // and the colour 16711680 (0xFF0000) twice in paramData.
    std::vector<double> data, params;
    for (int i = 0; i < n; ++i) {
        data.insert(data.end(), {x + 20.0 * i, y});
        params.push_back(color);
    }
    return R"({"tooltype":"bitmapBrush","color":)" + std::to_string(color) +
           R"(,"colorable":true,"alpha":1,"scale":1,"bitmapCacheRenderMode":null,"direction":1,"midu":)" +
           rt::numberToString(spacing) + R"(,"bitmapname":")" + tip + R"(","commands":[],"drawingData":)" +
           numbers(data) + R"(,"paramData":)" + numbers(params) + "}";
}

// A stamp record of n copies along a row from (x, y), 100 px apart, unturned at scale 1.
inline std::string stamp(int n, double x = 100, double y = 400, const std::string& name = "stamp64") {
    std::vector<double> data, params;
    for (int i = 0; i < n; ++i) {
        data.insert(data.end(), {x + 100.0 * i, y});
        // Three values per copy, so stamp(2) has drawingData [100,400,200,400] and paramData
        // [0,1,1,0,1,1].
        params.insert(params.end(), {0, 1, 1});
    }
    return R"({"tooltype":"zhang","colorable":false,"bitmapCacheRenderMode":"auto","bitmapname":")" + name +
           R"(","commands":[],"drawingData":)" + numbers(data) + R"(,"paramData":)" + numbers(params) + "}";
}

// A scrape record of n points along a row from (x, y), 30 px apart, with the same three parameters
// for every point.
inline std::string scrape(int n, double x = 100, double y = 700) {
    std::vector<double> data, params;
    for (int i = 0; i < n; ++i) {
        data.insert(data.end(), {x + 30.0 * i, y});
        params.insert(params.end(), {48, 16777215, 1});
    }
    return R"({"tooltype":"guatu","bitmapCacheRenderMode":"auto","bitmapname":"scrape32","commands":[],"drawingData":)" +
           numbers(data) + R"(,"paramData":)" + numbers(params) + "}";
}

// Elements go in as they are, so plain values work beside records: "null" and "7" give [null,7].
inline std::string list(const std::vector<std::string>& records) {
    std::string out = "[";
    for (std::size_t i = 0; i < records.size(); ++i) out += (i ? "," : "") + records[i];
    return out + "]";
}

struct PlayerFixture {
    rt::host::HeadlessHost host{2048, 1536, 50};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(2048, 1536);
    std::shared_ptr<engine::view::player::ReplayCanvas> canvas =
        std::make_shared<engine::view::player::ReplayCanvas>();
    std::shared_ptr<TestPlayer> player = std::make_shared<TestPlayer>();
    rt::log::Capture log;
    int completed = 0;

    PlayerFixture() {
        // The stage is a process-wide setting; the destructor clears it so that it does not stay
        // alive into the next test.
        engine::common::EngineGlobals::stage = stage;
        player->atlas["atlasTip"] = rt::gpu::Texture::fromColor(8, 8, 0xFFFFFFFF);
        player->tools["tip8"] = rt::gpu::Texture::fromColor(8, 8, 0xFFFFFFFF);
        player->tools["stamp64"] = rt::gpu::Texture::fromColor(64, 64, 0xFFFFFFFF);
        player->tools["scrape32"] = rt::gpu::Texture::fromColor(32, 32, 0xFFFFFFFF);
        player->setBoard(canvas);
    }
    ~PlayerFixture() {
        // A test may have dropped the player already, hence the check. The player is released
        // before the canvas it draws on.
        if (player) player->release();
        canvas->release();
        engine::common::EngineGlobals::stage.reset();
    }

    void load(const std::string& text) {
        player->setData(text);
        // Set anew with each load, because a completion that has run is not called again by a
        // later play.
        player->complete = [this] { ++completed; };
    }
    // Frames run until the completion (at most `limit`); the frame of the completion, 0 for none.
    int framesToComplete(int limit = 500) {
        // Needs the counter at 0 on entry: with an older completion still counted it would return
        // 1 after a single frame.
        for (int frame = 1; frame <= limit; ++frame) {
            host.runFrames(1);
            if (completed) return frame;
        }
        return 0;
    }
    // Colours read as alpha, red, green, blue: opaque red is 0xFFFF0000 and an unpainted pixel is
    // 0.
    std::uint32_t pixel(int x, int y) const { return canvas->canvasTexture()->getPixel32(x, y); }
    int traces(const std::string& line) const {
        int n = 0;
        // Only whole lines count, not lines that merely contain the text.
        for (const auto& l : log.lines(rt::LogLevel::Trace)) n += l == line;
        return n;
    }
};

} // namespace playertest
