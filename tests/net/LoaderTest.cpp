#include <gtest/gtest.h>

#include "codec/Image.h"
#include "display/BitmapData.h"
#include "net/Loader.h"
#include "net/NetworkMonitor.h"
#include "runtime/DecodeImage.h"
#include "NetFixture.h"

using namespace rt;
using nettest::NetTest;
using nettest::Recorder;
using vindrel::test::Answer;

namespace {

codec::Pixels sample() {
    codec::Pixels p(3, 2);
    p.at(0, 0) = 0xFFFF0000;
    p.at(1, 0) = 0xFF00FF00;
    p.at(2, 0) = 0x800000FF;
    p.at(0, 1) = 0x00000000;
    p.at(1, 1) = 0xFFFFFFFF;
    p.at(2, 1) = 0xFF123456;
    return p;
}

std::vector<std::uint8_t> samplePng() { return codec::encodePng(sample()).value(); }

std::vector<std::uint32_t> pixelsOf(const Loader& loader) {
    auto bitmap = loader.bitmap();
    if (!bitmap || !bitmap->bitmapData()) return {};
    return bitmap->bitmapData()->getVector(bitmap->bitmapData()->rect());
}

} // namespace

TEST_F(NetTest, PictureFromAnAddress) {
    auto png = samplePng();
    server.on("/pic.png", Answer{.body = std::string(png.begin(), png.end()), .contentType = "image/png"});
    auto loader = std::make_shared<Loader>();
    Recorder rec;
    rec.attach(*loader->contentLoaderInfo());
    loader->load(URLRequest(server.url("/pic.png")));
    EXPECT_TRUE(rec.events.empty());
    ASSERT_TRUE(runUntil([&] { return rec.ended(); }));
    EXPECT_EQ(rec.milestones(), (std::vector<std::string>{"open", "httpStatus 200", "init", "complete"}));
    ASSERT_FALSE(rec.progress.empty());
    EXPECT_EQ(rec.progress.back().bytesTotal(), static_cast<double>(png.size()));
    EXPECT_EQ(pixelsOf(*loader), sample().argb);
    EXPECT_EQ(loader->contentLoaderInfo()->width(), 3);
    EXPECT_EQ(loader->numChildren(), 1);
    EXPECT_EQ(loader->getChildAt(0), loader->content());
    EXPECT_THROW(loader->addChild(std::make_shared<Bitmap>()), Error);

    loader->unload();
    EXPECT_EQ(loader->content(), nullptr);
    EXPECT_EQ(loader->numChildren(), 0);
    EXPECT_EQ(rec.events.back(), "unload");
}

TEST_F(NetTest, PictureFromBytes) {
    struct Case {
        const char* label;
        std::vector<std::uint8_t> bytes;
        const char* last;
    };
    std::vector<Case> cases = {
        {"png", samplePng(), "complete"},
        {"jpeg", codec::encodeJpeg(codec::Pixels(64, 48, 0xFF336699)).value(), "complete"},
        {"not a picture", {'h', 'e', 'l', 'l', 'o'}, "ioError 2124"},
        {"truncated png", [] {
             auto b = samplePng();
             b.resize(b.size() / 2);
             return b;
         }(),
         "ioError 2124"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto loader = std::make_shared<Loader>();
        Recorder rec;
        rec.attach(*loader->contentLoaderInfo());
        loader->loadBytes(c.bytes);
        EXPECT_TRUE(rec.events.empty()) << "no event inside loadBytes()";
        ASSERT_TRUE(runUntil([&] { return rec.ended(); }));
        EXPECT_EQ(rec.events.back(), c.last);
        EXPECT_EQ(loader->content() != nullptr, std::string(c.last) == "complete");
    }
}

TEST_F(NetTest, PictureLoadClosedOrReplaced) {
    auto png = samplePng();
    server.on("/slow.png", Answer{.body = std::string(png.begin(), png.end()), .delayMs = 100});
    auto loader = std::make_shared<Loader>();
    Recorder rec;
    rec.attach(*loader->contentLoaderInfo());
    loader->load(URLRequest(server.url("/slow.png")));
    ASSERT_TRUE(runUntil([&] { return server.requestCount() == 1; }));
    loader->close();
    EXPECT_THROW(loader->close(), IOError);
    // A new load on the same loader reports only for itself.
    loader->loadBytes(png);
    ASSERT_TRUE(runUntil([&] { return rec.ended(); }));
    server.waitForAnswers(1);
    runtime.advance(300);
    int completes = 0;
    for (auto& e : rec.events) completes += e == "complete";
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(loader->contentLoaderInfo()->url(), "");
}

TEST_F(NetTest, PictureDecodesOffTheFrameAndCloseDropsTheDecoding) {
    auto jpeg = codec::encodeJpeg(codec::Pixels(640, 480, 0xFF336699)).value();
    auto loader = std::make_shared<Loader>();
    Recorder rec;
    rec.attach(*loader->contentLoaderInfo());
    loader->loadBytes(jpeg);
    runtime.runFrame(); // the bytes arrive; decoding starts
    EXPECT_EQ(rec.milestones(), (std::vector<std::string>{"open"}));
    EXPECT_TRUE(loader->loading());
    runtime.runFrame();
    EXPECT_EQ(rec.events.back(), "complete");
    EXPECT_EQ(loader->contentLoaderInfo()->width(), 640);
    EXPECT_FALSE(loader->loading());

    // Closed while its picture decodes: no event, no content, nothing left queued.
    rec.events.clear();
    loader->loadBytes(jpeg);
    runtime.runFrame();
    ASSERT_TRUE(loader->loading());
    loader->close();
    EXPECT_FALSE(loader->loading());
    EXPECT_EQ(rt::pendingDecodes(), 0u);
    runtime.advance(200);
    EXPECT_EQ(rec.milestones(), (std::vector<std::string>{"open"}));
    EXPECT_EQ(loader->content(), nullptr);

    // A loader dropped while decoding is simply forgotten.
    loader->loadBytes(jpeg);
    runtime.runFrame();
    loader.reset();
    runtime.advance(200);
    EXPECT_EQ(rt::pendingDecodes(), 0u);
}

TEST_F(NetTest, NetworkMonitorProbes) {
    server.on("/ping", Answer{.status = 204});
    auto monitor = std::make_shared<NetworkMonitor>(URLRequest(server.url("/ping")));
    Recorder rec;
    rec.attach(*monitor);
    EXPECT_FALSE(monitor->available());
    monitor->start();
    ASSERT_TRUE(runUntil([&] { return !rec.events.empty(); }));
    EXPECT_EQ(rec.events, (std::vector<std::string>{"status Service.available"}));
    EXPECT_TRUE(monitor->available());
    EXPECT_EQ(server.requests().back().method, "HEAD");

    // The same result again is no change: no event.
    monitor->checkStatus();
    ASSERT_TRUE(runUntil([&] { return server.requestCount() == 2 && rt::net::activeTransfers() == 0; }));
    EXPECT_EQ(rec.events.size(), 1u);

    server.on("/ping", Answer{.status = 503});
    monitor->checkStatus();
    ASSERT_TRUE(runUntil([&] { return rec.events.size() == 2; }));
    EXPECT_EQ(rec.events.back(), "status Service.unavailable");
    EXPECT_FALSE(monitor->available());

    auto nowhere = std::make_shared<NetworkMonitor>(
        URLRequest("http://127.0.0.1:" + std::to_string(vindrel::test::ScriptedServer::refusedPort()) + "/"));
    Recorder rec2;
    rec2.attach(*nowhere);
    nowhere->start();
    ASSERT_TRUE(runUntil([&] { return !rec2.events.empty(); }));
    EXPECT_EQ(rec2.events, (std::vector<std::string>{"status Service.unavailable"}));
    monitor->stop();
}
