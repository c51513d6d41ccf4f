/*
 * Checks when and how often the HTTP loaders report, with TextLoader as the main subject. Each
 * test scripts an answer, starts a load and lets the runtime run until a report is in; many then
 * let more time pass, so that a second report would be caught. A report carries data, sign and
 * code, with code 1 for success and 0 with null data for failure. Where no report is expected, the
 * tests wait for the loader to become available instead.
 */
#include <gtest/gtest.h>

#include <memory>

#include "LoaderFixture.h"
#include "core/Error.h"
#include "engine/loader/BinaryLoader.h"
#include "engine/loader/PostLoader.h"
#include "engine/loader/TextLoader.h"

using engine::loader::BinaryLoader;
using engine::loader::PostLoader;
using engine::loader::TextLoader;
using enginetest::Bytes;
using enginetest::LoaderTest;
using enginetest::Reports;
using vindrel::test::Answer;

namespace {

// The three HTTP loaders behind one face: start a request and read the report as text.
struct AnyLoader {
    const char* name;
    // The callback built from `out` refers to it, so `out` has to stay alive until the request has
    // reported.
    std::function<void(const std::string& url, double timeout, Reports<std::string>& out)> run;
};

// Each run function returns before its answer arrives, so the loader goes into `keep`, or it would
// be destroyed at once. A shared_ptr<void> still destroys the object by its real type, which lets
// one vector hold all three kinds. The returned functions refer to `keep`, so it must outlive
// them.
std::vector<AnyLoader> allLoaders(std::vector<std::shared_ptr<void>>& keep) {
    // Makes a callback that turns bytes into text for the two loaders that deliver bytes. A
    // missing body stays nullopt and an empty one becomes an empty string, so failure and empty
    // success remain distinct.
    auto asText = [](Reports<std::string>& out) {
        return [&out](std::optional<Bytes> data, const std::string& sign, int code) {
            std::optional<std::string> t;
            if (data) t = enginetest::text(*data);
            out.list.push_back({t, sign, code, rt::getTimer()});
        };
    };
    return {
        {"TextLoader",
         [&keep](const std::string& url, double timeout, Reports<std::string>& out) {
             auto l = std::make_shared<TextLoader>(out.callback(), "s");
             keep.push_back(l);
             l->load(url, timeout);
         }},
        {"BinaryLoader",
         [&keep, asText](const std::string& url, double timeout, Reports<std::string>& out) {
             auto l = std::make_shared<BinaryLoader>(asText(out), "s");
             keep.push_back(l);
             l->load(url, timeout);
         }},
        {"PostLoader",
         [&keep, asText](const std::string& url, double timeout, Reports<std::string>& out) {
             auto l = std::make_shared<PostLoader>(asText(out), "s");
             keep.push_back(l);
             l->postBytes(enginetest::bytes("x"), url, timeout);
         }},
    };
}

} // namespace

TEST_F(LoaderTest, TextLoaderReportsTheAnswerOnceAndIsLoadingUntilThen) {
    server.on("/a", Answer{.body = "abc", .delayMs = 30});
    Reports<std::string> r;
    TextLoader loader(r.callback(), "s");
    EXPECT_TRUE(loader.available());
    loader.load(server.url("/a"));
    EXPECT_TRUE(loader.isLoading());
    EXPECT_FALSE(r.any()) << "never inside load()";
    // The predicate runs repeatedly, so the loader is checked for still loading at each look
    // before the report.
    ASSERT_TRUE(runUntil([&] {
        if (!r.any()) {
            EXPECT_TRUE(loader.isLoading());
        }
        return r.any();
    }));
    EXPECT_TRUE(loader.available());
    settle(1);
    ASSERT_EQ(r.list.size(), 1u);
    EXPECT_EQ(r.list[0].data, "abc");
    EXPECT_EQ(r.list[0].sign, "s");
    EXPECT_EQ(r.list[0].code, 1);
}

// An empty body is a success for all three; every failure is (null, sign, 0), an HTTP error
// status and an address the platform refuses included.
TEST_F(LoaderTest, TextLoaderFamilyOutcomes) {
    server.on("/empty", Answer{.body = ""});
    // Three of the ten bytes get through before the connection drops; they must not be handed over
    // as a short success.
    server.on("/drop", Answer{.body = "0123456789", .dropAfter = 3});
    // The body reads like a success, so only the status can make this case fail.
    server.on("/500", Answer{.status = 500, .body = "{\"ok\":1}"});
    struct Case {
        const char* label;
        std::string url;
        std::optional<std::string> data;
        int code;
    };
    std::vector<Case> cases = {
        {"empty body", server.url("/empty"), std::string(), 1},
        {"refused port", "http://127.0.0.1:" + std::to_string(vindrel::test::ScriptedServer::refusedPort()) + "/a",
         std::nullopt, 0},
        {"dropped connection", server.url("/drop"), std::nullopt, 0},
        {"status 500", server.url("/500"), std::nullopt, 0},
        {"file address", "file:///etc/passwd", std::nullopt, 0},
    };
    std::vector<std::shared_ptr<void>> keep;
    for (auto& loader : allLoaders(keep)) {
        for (auto& c : cases) {
            SCOPED_TRACE(std::string(loader.name) + ": " + c.label);
            Reports<std::string> r;
            loader.run(c.url, 0, r);
            ASSERT_TRUE(runUntil([&] { return r.any(); }));
            // Leaves time for a second report, which the size check after it would catch.
            runtime.advance(100);
            ASSERT_EQ(r.list.size(), 1u);
            EXPECT_EQ(r.list[0].data, c.data);
            EXPECT_EQ(r.list[0].sign, "s");
            EXPECT_EQ(r.list[0].code, c.code);
        }
    }
}

TEST_F(LoaderTest, TextLoaderForgetsItsCallbackOnceTold) {
    server.on("/a", Answer{.body = "abc"});
    Reports<std::string> r;
    TextLoader loader(r.callback(), "s");
    loader.load(server.url("/a"));
    ASSERT_TRUE(runUntil([&] { return r.any(); }));

    // Runs, reports nothing.
    loader.load(server.url("/a"));
    // The list already holds the first report, so waiting on it would return at once. Availability
    // is the only sign that this silent load has ended.
    ASSERT_TRUE(runUntil([&] { return loader.available(); }));
    settle(2);
    EXPECT_EQ(server.requestCount(), 2u);
    EXPECT_EQ(r.list.size(), 1u);

    // Set again: reported, with the same sign.
    loader.func(r.callback());
    loader.load(server.url("/a"));
    ASSERT_TRUE(runUntil([&] { return r.list.size() == 2; }));
    EXPECT_EQ(r.list[1].data, "abc");
    EXPECT_EQ(r.list[1].sign, "s");
}

TEST_F(LoaderTest, TextLoaderSignAndCallbackMaySetWhileRunning) {
    server.on("/a", Answer{.body = "abc", .delayMs = 50});
    Reports<std::string> r;
    TextLoader tagged(r.callback(), "s");
    tagged.load(server.url("/a"));
    // Changed after load(), and the report below carries "t": the sign is read when reporting, not
    // when starting.
    tagged.sign = "t";

    TextLoader silent; // made without a callback
    silent.load(server.url("/a"));
    Reports<std::string> late;
    silent.func(late.callback());

    ASSERT_TRUE(runUntil([&] { return r.any() && late.any(); }));
    EXPECT_EQ(r.list[0].sign, "t");
    EXPECT_EQ(r.list[0].code, 1);
    EXPECT_EQ(late.list[0].data, "abc");
    EXPECT_EQ(late.list[0].sign, "");
}

TEST_F(LoaderTest, TextLoaderSecondLoadReplacesTheRunningOne) {
    server.on("/slow", Answer{.body = "first", .delayMs = 300});
    server.on("/fast", Answer{.body = "second"});
    Reports<std::string> r;
    TextLoader loader(r.callback(), "s");
    loader.load(server.url("/slow"));
    // The slow request must have reached the server, so that the second load replaces one really
    // in flight.
    ASSERT_TRUE(untilRequests(1));
    loader.load(server.url("/fast"));
    ASSERT_TRUE(runUntil([&] { return r.any(); }));
    settle(2);
    ASSERT_EQ(r.list.size(), 1u);
    EXPECT_EQ(r.list[0].data, "second");
}

TEST_F(LoaderTest, TextLoaderDeadlineGivesUpSilentAndTricklingAnswers) {
    server.on("/late", Answer{.body = "late", .delayMs = 500});
    // Ten single bytes with 100 ms between them outlast the deadline although data keeps coming,
    // so the limit has to cover the whole answer and not the gap between bytes.
    server.on("/trickle", Answer{.body = "0123456789", .chunkBytes = 1, .chunkPauseMs = 100});
    for (const char* path : {"/late", "/trickle"}) {
        SCOPED_TRACE(path);
        Reports<std::string> r;
        TextLoader loader(r.callback(), "s");
        int start = rt::getTimer();
        loader.load(server.url(path), 100);
        ASSERT_TRUE(runUntil([&] { return r.any(); }));
        EXPECT_EQ(r.list[0].code, 0);
        EXPECT_EQ(r.list[0].data, std::nullopt);
        EXPECT_EQ(r.list[0].sign, "s");
        EXPECT_GE(r.list[0].at - start, 100);
        // The report time may run past the deadline by less than one frame, as it is noticed when
        // a frame runs.
        EXPECT_LT(r.list[0].at - start, 100 + 17) << "in the frame the deadline falls in";
        EXPECT_TRUE(loader.available());
        settle(path[1] == 'l' ? 1 : 2);
        EXPECT_EQ(r.list.size(), 1u) << "the late answer is never reported";
    }
}

TEST_F(LoaderTest, TextLoaderAnswerBeforeTheDeadlineIsReportedOnce) {
    slowClock();
    server.on("/a", Answer{.body = "abc", .delayMs = 50});
    Reports<std::string> r;
    TextLoader loader(r.callback(), "s");
    loader.load(server.url("/a"), 100);
    ASSERT_TRUE(runUntil([&] { return r.any(); }));
    // Goes well past the 100 ms deadline: one left armed after the answer would add a second
    // report with code 0.
    runtime.advance(500);
    ASSERT_EQ(r.list.size(), 1u);
    EXPECT_EQ(r.list[0].code, 1);
    EXPECT_EQ(r.list[0].data, "abc");
}

TEST_F(LoaderTest, TextLoaderReleaseSilencesForEver) {
    server.on("/a", Answer{.body = "abc", .delayMs = 100});
    Reports<std::string> r;
    TextLoader busy(r.callback(), "s");
    busy.load(server.url("/a"), 5000);
    ASSERT_TRUE(untilRequests(1));
    busy.release();
    EXPECT_TRUE(busy.available());
    runtime.advance(6000); // past the deadline as well
    settle(1);
    EXPECT_FALSE(r.any());

    // Idle: only the callback goes; a later request reports nothing.
    TextLoader idle(r.callback(), "s");
    idle.release();
    idle.load(server.url("/a"));
    // The callback went with release(), so the end of this load shows only in the loader's
    // availability.
    ASSERT_TRUE(runUntil([&] { return idle.available(); }));
    EXPECT_FALSE(r.any());
}

TEST_F(LoaderTest, TextLoaderMayBeDroppedInsideItsCallback) {
    server.on("/a", Answer{.body = "abc"});
    Reports<std::string> r;
    // Made without a callback, because the callback has to capture the variable that owns the
    // loader.
    auto loader = std::make_unique<TextLoader>();
    loader->func([&](std::optional<std::string> data, const std::string& sign, int code) {
        // The lambda goes on using its captures and `sign` after this line, so the loader must
        // keep both alive outside itself during the call.
        loader.reset();
        r.list.push_back({std::move(data), sign, code, 0});
    });
    loader->load(server.url("/a"), 1000);
    ASSERT_TRUE(runUntil([&] { return r.any(); }));
    // Passes the 1000 ms deadline, which must not fire for a loader that no longer exists.
    runtime.advance(1500);
    EXPECT_EQ(r.list.size(), 1u);
    EXPECT_EQ(r.list[0].sign, "");
}

TEST_F(LoaderTest, TextLoaderAndBinaryLoaderRefuseBytes) {
    TextLoader text;
    BinaryLoader binary;
    // The unary plus turns each lambda into a plain function pointer; both then have the same type
    // and fit one braced list.
    for (auto* fn : {+[](TextLoader& t, BinaryLoader&) { t.loadFromBytes({1, 2}); },
                     +[](TextLoader&, BinaryLoader& b) { b.loadFromBytes({1, 2}); }}) {
        try {
            fn(text, binary);
            // Reached only if nothing was thrown; without it a call that quietly succeeded would
            // pass.
            ADD_FAILURE() << "no error";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.message(), "不能使用");
        }
    }
    EXPECT_TRUE(text.available());
    EXPECT_TRUE(binary.available());
}
