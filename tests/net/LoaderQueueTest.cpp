#include <gtest/gtest.h>
#include <algorithm>

#include "codec/Image.h"
#include "display/BitmapData.h"
#include "display/Sprite.h"
#include "net/LoaderQueue.h"
#include "NetFixture.h"

using namespace rt;
using nettest::NetTest;
using vindrel::test::Answer;

namespace {

Answer png(int w, int h, std::uint32_t argb, int delayMs = 0) {
    auto bytes = codec::encodePng(codec::Pixels(w, h, argb)).value();
    return Answer{.body = std::string(bytes.begin(), bytes.end()), .contentType = "image/png", .delayMs = delayMs};
}

struct LoaderQueueTest : NetTest {
    std::vector<std::shared_ptr<Sprite>> holders;
    std::vector<std::string> ended;

    std::shared_ptr<Sprite> holder() {
        holders.push_back(std::make_shared<Sprite>());
        return holders.back();
    }
    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        for (const auto& r : server.requests()) out.push_back(r.path);
        return out;
    }
};

TEST_F(LoaderQueueTest, KeepsToItsConnectionsInOrderAndSkipsAFailure) {
    for (int i = 0; i < 5; ++i) server.on("/p" + std::to_string(i) + ".png", png(4 + i, 3, 0xFF112233, 150));
    // /p2 is missing: 404.
    server.on("/p2.png", Answer{.status = 404, .body = "no"});
    LoaderQueue queue(2);
    std::size_t most = 0;
    queue.setItemDone([&](const std::string& url, const std::shared_ptr<Bitmap>& b) {
        ended.push_back(url.substr(url.rfind('/') + 1) + (b ? "" : " failed"));
    });
    std::vector<std::shared_ptr<Sprite>> hs;
    for (int i = 0; i < 5; ++i) {
        hs.push_back(holder());
        queue.append(server.url("/p" + std::to_string(i) + ".png"), hs.back(), 30, 20);
    }
    EXPECT_EQ(queue.inFlight(), 0u); // nothing before start
    queue.start();
    ASSERT_TRUE(runUntil([&] {
        most = std::max(most, queue.inFlight());
        return ended.size() == 5;
    }));
    EXPECT_EQ(most, 2u);
    // Two requests in flight together may reach the server either way round: the order is pinned
    // with one connection below.
    auto seen = paths();
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"/p0.png", "/p1.png", "/p2.png", "/p3.png", "/p4.png"}));
    EXPECT_EQ(ended.size(), 5u);
    EXPECT_NE(std::find(ended.begin(), ended.end(), "p2.png failed"), ended.end());
    for (int i : {0, 1, 3, 4}) {
        ASSERT_EQ(hs[std::size_t(i)]->numChildren(), 1) << i;
        EXPECT_EQ(hs[std::size_t(i)]->getChildAt(0)->width(), 30);
        EXPECT_EQ(hs[std::size_t(i)]->getChildAt(0)->height(), 20);
        // Decoded at the box's size: nothing is left to stretch as it draws.
        auto placed = std::dynamic_pointer_cast<Bitmap>(hs[std::size_t(i)]->getChildAt(0));
        ASSERT_TRUE(placed && placed->bitmapData());
        EXPECT_EQ(placed->bitmapData()->width(), 30);
        EXPECT_EQ(placed->bitmapData()->height(), 20);
        EXPECT_EQ(placed->scaleX(), 1);
    }
    EXPECT_EQ(hs[2]->numChildren(), 0);
    EXPECT_EQ(queue.placed(), 4u);

    queue.dispose();
    for (auto& h : hs) EXPECT_EQ(h->numChildren(), 0);
    EXPECT_EQ(queue.placed(), 0u);
    // A disposed queue takes no more work.
    queue.append(server.url("/p0.png"), hs[0]);
    queue.start();
    runtime.advance(200);
    EXPECT_EQ(server.requestCount(), 5u);
}

TEST_F(LoaderQueueTest, OneConnectionAsksInQueueOrder) {
    for (int i = 0; i < 4; ++i) server.on("/o" + std::to_string(i) + ".png", png(2, 2, 0xFF0000FF, 50));
    LoaderQueue queue(1);
    queue.setItemDone([&](const std::string& url, const std::shared_ptr<Bitmap>&) { ended.push_back(url); });
    std::vector<std::shared_ptr<Sprite>> hs;
    for (int i = 0; i < 4; ++i) {
        hs.push_back(holder());
        queue.append(server.url("/o" + std::to_string(i) + ".png"), hs.back());
    }
    queue.start();
    ASSERT_TRUE(runUntil([&] { return ended.size() == 4; }));
    EXPECT_EQ(paths(), (std::vector<std::string>{"/o0.png", "/o1.png", "/o2.png", "/o3.png"}));
}

TEST_F(LoaderQueueTest, PauseHoldsTheRestUnloadStopsAndAGoneHolderIsSkipped) {
    for (int i = 0; i < 4; ++i) server.on("/q" + std::to_string(i) + ".png", png(2, 2, 0xFF00FF00, 100));
    LoaderQueue queue(1);
    queue.setItemDone([&](const std::string& url, const std::shared_ptr<Bitmap>&) { ended.push_back(url); });
    auto a = holder();
    queue.append(server.url("/q0.png"), a);
    {
        auto gone = std::make_shared<Sprite>();
        queue.append(server.url("/q1.png"), gone);
    }
    auto c = holder();
    queue.append(server.url("/q2.png"), c);
    queue.start();
    queue.pause(); // the running load goes on, no new one starts
    ASSERT_TRUE(runUntil([&] { return ended.size() == 1; }));
    runtime.advance(300);
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(a->numChildren(), 1);
    EXPECT_EQ(a->getChildAt(0)->width(), 2); // its own size

    queue.start();
    ASSERT_TRUE(runUntil([&] { return ended.size() == 2; }));
    EXPECT_EQ(paths(), (std::vector<std::string>{"/q0.png", "/q2.png"}));

    // Unload while one runs: nothing arrives from it, the placed pictures go.
    auto d = holder();
    queue.append(server.url("/q3.png"), d);
    ASSERT_TRUE(runUntil([&] { return queue.inFlight() == 1; }));
    queue.unload();
    EXPECT_EQ(queue.inFlight(), 0u);
    EXPECT_EQ(a->numChildren(), 0);
    EXPECT_EQ(c->numChildren(), 0);
    runtime.advance(400);
    EXPECT_EQ(d->numChildren(), 0);
    EXPECT_EQ(ended.size(), 2u);
    ASSERT_TRUE(runUntil([&] { return rt::net::activeTransfers() == 0; }));
}

} // namespace
