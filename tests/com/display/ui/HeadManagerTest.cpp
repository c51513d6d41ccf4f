// Avatar loading against the scripted server: one picture at a time per queue.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "codec/Image.h"
#include "com/display/ui/HeadManager.h"
#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/Sprite.h"
#include "net/Net.h"
#include "runtime/Runtime.h"
#include "support/ScriptedServer.h"

using com::display::ui::HeadManager;
using vindrel::test::Answer;

namespace {

std::string png(int w, int h, std::uint32_t argb) {
    rt::codec::Pixels p(w, h);
    for (auto& px : p.argb) px = argb;
    auto bytes = rt::codec::encodePng(p).value();
    return std::string(bytes.begin(), bytes.end());
}

Answer picture(int delayMs = 0) {
    return Answer{.body = png(120, 120, 0xFF3366CC), .contentType = "image/png", .delayMs = delayMs};
}

struct Heads : ::testing::Test {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual};
    vindrel::test::ScriptedServer server;
    HeadManager& heads = *HeadManager::I();

    void TearDown() override {
        heads.cleanQueue();
        heads.cleadPerHead();
        EXPECT_TRUE(runUntil([] { return rt::net::activeTransfers() == 0; }));
    }
    // Sockets and the picture decoders run in real time beside the virtual clock: give them real time.
    bool runUntil(const std::function<bool()>& pred) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            if (runtime.runUntil(pred, 100)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return pred();
    }
    static std::shared_ptr<rt::Sprite> head() { return std::make_shared<rt::Sprite>(); }
    static std::shared_ptr<rt::Bitmap> pictureIn(const std::shared_ptr<rt::Sprite>& h) {
        return h->numChildren() ? std::dynamic_pointer_cast<rt::Bitmap>(h->getChildAt(h->numChildren() - 1)) : nullptr;
    }
};

TEST_F(Heads, PersonalLoadsRunOneAfterTheOther) {
    server.on("/a.png", picture(300));
    server.on("/b.png", picture());
    auto a = head(), b = head();
    heads.loadPerHead(server.url("/a.png"), a);
    heads.loadPerHead(server.url("/b.png"), b);
    ASSERT_TRUE(runUntil([&] { return server.requestCount() >= 1; }));
    ASSERT_TRUE(runUntil([&] { return a->numChildren() == 1; }));
    // The second request went out only once the first was answered.
    const auto requests = server.requests();
    ASSERT_GE(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/a.png");
    ASSERT_TRUE(runUntil([&] { return b->numChildren() == 1; }));
    ASSERT_EQ(server.requestCount(), 2u);
    EXPECT_EQ(server.requests()[1].path, "/b.png");
    EXPECT_EQ(heads.pending(true), 0u);
}

TEST_F(Heads, TheSecondRequestWaitsForTheFirstAnswer) {
    server.on("/slow.png", picture(400));
    server.on("/b.png", picture());
    auto a = head(), b = head();
    heads.loadPerHead(server.url("/slow.png"), a);
    heads.loadPerHead(server.url("/b.png"), b);
    ASSERT_TRUE(runUntil([&] { return server.requestCount() == 1; }));
    // While the first is unanswered, nothing else reaches the server.
    EXPECT_FALSE(server.waitForRequests(2, 200));
    EXPECT_EQ(server.answersFinished(), 0u);
    ASSERT_TRUE(runUntil([&] { return server.requestCount() == 2; }));
    EXPECT_TRUE(server.waitForAnswers(1));
}

TEST_F(Heads, AHeadThatHasGoneIsSkipped) {
    server.on("/a.png", picture());
    auto kept = head();
    heads.loadHead(server.url("/a.png"), head()); // already running when its head goes
    heads.loadHead(server.url("/a.png"), head()); // never loaded
    heads.loadHead(server.url("/a.png"), kept);
    ASSERT_TRUE(runUntil([&] { return kept->numChildren() == 1; }));
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(Heads, TheTwoQueuesRunSideBySide) {
    server.on("/g.png", picture(400));
    server.on("/p.png", picture(400));
    auto a = head(), b = head();
    heads.loadHead(server.url("/g.png"), a);
    heads.loadPerHead(server.url("/p.png"), b);
    // Both are in flight before either is answered.
    ASSERT_TRUE(runUntil([&] { return server.requestCount() == 2; }));
    EXPECT_EQ(server.answersFinished(), 0u);
}

TEST_F(Heads, NoCacheTheSameAddressIsFetchedAgain) {
    server.on("/same.png", picture());
    auto a = head(), b = head();
    heads.loadHead(server.url("/same.png"), a);
    heads.loadHead(server.url("/same.png"), b);
    ASSERT_TRUE(runUntil([&] { return b->numChildren() == 1; }));
    EXPECT_EQ(a->numChildren(), 1);
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(Heads, PicturesAreStretchedIntoTheirBox) {
    server.on("/h.png", picture());
    auto theme = head(), small = head();
    heads.loadPerHead(server.url("/h.png"), theme, 60, 60, 30, 30);
    heads.loadSmallHead(server.url("/h.png"), small);
    ASSERT_TRUE(runUntil([&] { return theme->numChildren() == 1 && small->numChildren() == 1; }));
    auto p = pictureIn(theme);
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->x(), 30);
    EXPECT_DOUBLE_EQ(p->y(), 30);
    EXPECT_DOUBLE_EQ(p->width(), 60);
    EXPECT_DOUBLE_EQ(p->height(), 60);
    const rt::Rectangle r = p->getBounds(theme);
    EXPECT_DOUBLE_EQ(r.x, 30);
    EXPECT_DOUBLE_EQ(r.width, 60);
    EXPECT_DOUBLE_EQ(pictureIn(small)->width(), 100);
    EXPECT_EQ(pictureIn(small)->bitmapData()->getPixel32(5, 5), 0xFF3366CCu);
}

TEST_F(Heads, AFailedPictureLeavesTheHeadAndTheQueueGoesOn) {
    server.on("/missing.png", Answer{.status = 404, .body = "not found"});
    server.on("/html.png", Answer{.body = "<html>oops</html>", .contentType = "text/html"});
    server.on("/huge.png", Answer{.body = png(9000, 1, 0xFF000000), .contentType = "image/png"});
    server.on("/ok.png", picture());
    auto h = head();
    auto mark = std::make_shared<rt::Sprite>();
    h->addChild(mark);
    auto last = head();
    for (const std::string& url : {server.url("/missing.png"), server.url("/html.png"), server.url("/huge.png"),
                                   std::string("file:///etc/passwd"), std::string("ftp://127.0.0.1/x.png"),
                                   std::string("")})
        heads.loadHead(url, h);
    heads.loadHead(server.url("/ok.png"), last);
    ASSERT_TRUE(runUntil([&] { return last->numChildren() == 1; }));
    EXPECT_EQ(h->numChildren(), 1);
    EXPECT_EQ(h->getChildAt(0), mark);
    EXPECT_EQ(server.requestCount(), 4u); // the refused addresses never went out
}

TEST_F(Heads, CleaningRemovesThePlacedPicturesAndStopsTheQueue) {
    heads.cleadPerHead(); // no queue: nothing happens
    EXPECT_FALSE(heads.hasQueue(true));
    server.on("/h.png", picture());
    server.on("/slow.png", picture(500));
    auto h = head(), waiting = head(), general = head();
    h->addChild(std::make_shared<rt::Sprite>());
    heads.loadPerHead(server.url("/h.png"), h);
    heads.loadHead(server.url("/h.png"), general);
    ASSERT_TRUE(runUntil([&] { return h->numChildren() == 2 && general->numChildren() == 1; }));
    heads.loadPerHead(server.url("/slow.png"), waiting);
    ASSERT_TRUE(runUntil([&] { return server.requestCount() == 3; }));
    heads.cleadPerHead();
    EXPECT_FALSE(heads.hasQueue(true));
    EXPECT_EQ(h->numChildren(), 1); // the head's own child stays
    EXPECT_EQ(general->numChildren(), 1); // the other queue's picture too
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    runtime.advance(500);
    EXPECT_EQ(waiting->numChildren(), 0);
    // A new load makes a new queue.
    heads.loadPerHead(server.url("/h.png"), h);
    EXPECT_TRUE(heads.hasQueue(true));
    ASSERT_TRUE(runUntil([&] { return h->numChildren() == 2; }));
    heads.cleanQueue();
    EXPECT_EQ(general->numChildren(), 0);
}

} // namespace
