/*
 * Posts to a scripted server and checks both ends of the exchange: what the loader's callback
 * reports and what the server recorded. One test sends the same answer to three kinds of body and
 * compares only what went out on the wire. The other logs in through one loader, then sends a
 * request from each of five more and looks for the login's cookie in them. Both wait on the
 * callbacks with runUntil before reading the server's request list.
 */
#include <gtest/gtest.h>

#include <memory>

#include "LoaderFixture.h"
#include "engine/loader/BinaryLoader.h"
#include "engine/loader/ImageLoader.h"
#include "engine/loader/PostLoader.h"
#include "engine/loader/RemoteImageQueue.h"
#include "engine/loader/TextLoader.h"

using engine::loader::BinaryLoader;
using engine::loader::ImageLoader;
using engine::loader::PostLoader;
using engine::loader::RemoteImageQueue;
using engine::loader::TextLoader;
using enginetest::Bytes;
using enginetest::LoaderTest;
using enginetest::Reports;
using vindrel::test::Answer;

TEST_F(LoaderTest, PostLoaderSendsEachBodyAsItIs) {
    server.on("/up", Answer{.body = "{\"ok\":1}"});
    // The zero bytes would expose a body cut at a terminator, and 0x0D 0x0A a line-end conversion.
    const Bytes raw{0x00, 0xFF, 0x0D, 0x0A, 'j', 'p', 'g', 0x00};
    // The space must go out as %20 rather than +, and 分 as its three UTF-8 bytes, %E5%88%86.
    rt::Record form{{"a", "x y"}, {"b", "分"}};
    struct Case {
        const char* label;
        std::function<void(PostLoader&)> post;
        std::string body;
        std::string contentType;
    };
    std::vector<Case> cases = {
        {"bytes", [&](PostLoader& p) { p.postBytes(raw, server.url("/up")); }, enginetest::text(raw),
         "application/octet-stream"},
        {"text", [&](PostLoader& p) { p.postText("{\"中\":1}", server.url("/up")); }, "{\"中\":1}",
         "text/plain; charset=UTF-8"},
        {"form", [&](PostLoader& p) { p.postForm(form, server.url("/up")); }, "a=x%20y&b=%E5%88%86",
         "application/x-www-form-urlencoded"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        Reports<Bytes> r;
        PostLoader loader(r.callback(), "drawData");
        c.post(loader);
        ASSERT_TRUE(runUntil([&] { return r.any(); }));
        ASSERT_EQ(r.list[0].code, 1);
        EXPECT_EQ(enginetest::text(*r.list[0].data), "{\"ok\":1}");
        EXPECT_EQ(r.list[0].sign, "drawData");
        // Each case posts to the same path, so the newest entry is the one this case made.
        auto sent = server.requests().back();
        EXPECT_EQ(sent.method, "POST");
        EXPECT_EQ(sent.body, c.body);
        EXPECT_EQ(sent.contentType, c.contentType);
    }
}

// The engine's requests ride on the shell's session: one cookie store for every loader.
TEST_F(LoaderTest, PostLoaderAndEveryLoaderSendTheSessionCookie) {
    server.on("/login", Answer{.body = "{\"ok\":1}", .setCookies = {"SID=abc123; Path=/"}});
    auto png = enginetest::png();
    server.on("/check", Answer{.body = enginetest::text(png), .contentType = "image/png"});

    Reports<std::string> login;
    TextLoader first(login.callback());
    first.load(server.url("/login"));
    // The cookie exists only once this answer is in, so the other loaders must not start earlier.
    ASSERT_TRUE(runUntil([&] { return login.any(); }));

    int done = 0;
    TextLoader text([&](auto, auto&, int) { ++done; });
    BinaryLoader binary([&](auto, auto&, int) { ++done; });
    PostLoader post([&](auto, auto&, int) { ++done; });
    ImageLoader image([&](auto, auto&, int) { ++done; });
    RemoteImageQueue queue;
    queue.onAllComplete([&](const std::string&) { ++done; });
    text.load(server.url("/check"));
    binary.load(server.url("/check"));
    post.postBytes({1}, server.url("/check"));
    image.load(server.url("/check"));
    queue.loader("img0", server.url("/check"));
    ASSERT_TRUE(runUntil([&] { return done == 5; }));

    auto reqs = server.requests();
    // One login plus five checks makes six. Entry 0 is the login, sent before there was a cookie,
    // so the loop starts at 1.
    ASSERT_EQ(reqs.size(), 6u);
    for (std::size_t i = 1; i < reqs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reqs[i].cookie("SID"), "abc123");
    }
}
