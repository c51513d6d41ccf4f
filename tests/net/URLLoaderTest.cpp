#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "net/Loader.h"
#include "net/URLLoader.h"
#include "net/URLRequest.h"
#include "net/URLVariables.h"
#include "NetFixture.h"

using namespace rt;
using nettest::NetTest;
using nettest::Recorder;
using vindrel::test::Answer;

namespace {

URLRequest post(const std::string& url, URLRequest::Data data, std::string contentType = {}) {
    URLRequest r(url);
    r.method = URLRequestMethod::POST;
    r.data = std::move(data);
    if (!contentType.empty()) r.contentType = std::move(contentType);
    return r;
}

URLVariables formVariables() {
    URLVariables v;
    v.set("name", "小明 & co");
    v.set("pass", "a+b=c#%");
    v.set("empty", "");
    v.set("app_id", "210");
    return v;
}

struct RequestCase {
    const char* label;
    URLRequest request;
    std::string method;
    std::string body;
    std::string contentType;
    std::string rawQuery;
};

} // namespace

// What goes on the wire for each kind of request, and the events of a plain success.
TEST_F(NetTest, RequestsGoOutExactly) {
    server.on("/r", Answer{.body = "answer"});
    const std::string url = server.url("/r");
    std::vector<RequestCase> cases = {
        {"form post", post(url, formVariables()), "POST",
         "name=%E5%B0%8F%E6%98%8E%20%26%20co&pass=a%2Bb%3Dc%23%25&empty=&app_id=210",
         "application/x-www-form-urlencoded", ""},
        {"raw post", post(url, RequestBytes{0x00, 0xFF, 0x0D, 0x0A, 'a'}, "application/octet-stream"), "POST",
         std::string("\x00\xFF\r\na", 5), "application/octet-stream", ""},
        {"text post keeps the runtime's default type", post(url, std::string("{\"a\":1}")), "POST", "{\"a\":1}",
         "application/x-www-form-urlencoded", ""},
        {"bodiless post", post(url, std::monostate{}), "POST", "", "", ""},
        {"get", URLRequest(url), "GET", "", "", ""},
        {"get with variables appends them", [&] {
             URLRequest r(url + "?x=1");
             URLVariables v;
             v.set("a", "b c");
             r.data = v;
             return r;
         }(),
         "GET", "", "", "x=1&a=b%20c"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::size_t before = server.requestCount();
        auto loader = std::make_shared<URLLoader>();
        Recorder rec;
        rec.attach(*loader);
        loader->load(c.request);
        EXPECT_TRUE(rec.events.empty()) << "no event inside load()";
        ASSERT_TRUE(runUntil([&] { return rec.ended(); }));
        EXPECT_EQ(rec.milestones(), (std::vector<std::string>{"open", "httpStatus 200", "complete"}));
        EXPECT_EQ(loader->text(), "answer");
        auto reqs = server.requests();
        ASSERT_EQ(reqs.size(), before + 1);
        const auto& r = reqs.back();
        EXPECT_EQ(r.method, c.method);
        EXPECT_EQ(r.body, c.body);
        if (!c.contentType.empty()) {
            EXPECT_EQ(r.contentType, c.contentType);
        }
        EXPECT_EQ(r.rawQuery, c.rawQuery);
        if (c.method == "POST") {
            EXPECT_EQ(r.header("Content-Length"), std::to_string(c.body.size()));
        }
    }
    // The form fields decode back to what was set, in order.
    auto reqs = server.requests();
    const URLVariables sent = formVariables();
    vindrel::test::Pairs expected(sent.pairs().begin(), sent.pairs().end());
    EXPECT_EQ(reqs[0].form, expected);
}

TEST_F(NetTest, DataFormats) {
    server.on("/bom", Answer{.body = "\xEF\xBB\xBFtext"});
    server.on("/vars", Answer{.body = "a=1&b=%E5%88%86+x&a=2"});
    server.on("/notvars", Answer{.body = "just text"});

    auto load = [&](const std::string& path, URLLoaderDataFormat format, Recorder& rec) {
        auto loader = std::make_shared<URLLoader>();
        loader->dataFormat = format;
        rec.attach(*loader);
        loader->load(URLRequest(server.url(path)));
        EXPECT_TRUE(runUntil([&] { return rec.ended(); }));
        return loader;
    };
    Recorder r1, r2, r3, r4;
    EXPECT_EQ(load("/bom", URLLoaderDataFormat::TEXT, r1)->text(), "text");
    auto bin = load("/bom", URLLoaderDataFormat::BINARY, r2)->bytes();
    EXPECT_EQ(std::string(bin.begin(), bin.end()), "\xEF\xBB\xBFtext");
    auto vars = load("/vars", URLLoaderDataFormat::VARIABLES, r3)->variables();
    EXPECT_EQ(vars.getAll("a"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(vars.get("b"), "分 x");
    // An answer that is not a form is an error event, not a throw into the frame.
    load("/notvars", URLLoaderDataFormat::VARIABLES, r4);
    EXPECT_TRUE(r4.has("ioError 2101"));
}

TEST_F(NetTest, ProgressCountsTowardsContentLength) {
    std::string body(40000, 'x');
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('a' + i % 26);
    struct Case {
        bool announce;
        double total;
    };
    for (Case c : {Case{true, 40000}, Case{false, 0}}) {
        SCOPED_TRACE(c.announce ? "with Content-Length" : "chunked");
        server.on("/slow", Answer{.body = body, .chunkBytes = 5000, .chunkPauseMs = 15, .announceLength = c.announce});
        auto loader = std::make_shared<URLLoader>();
        loader->dataFormat = URLLoaderDataFormat::BINARY;
        Recorder rec;
        rec.attach(*loader);
        loader->load(URLRequest(server.url("/slow")));
        ASSERT_TRUE(runUntil([&] { return rec.ended(); }));
        ASSERT_EQ(rec.events.back(), "complete");
        ASSERT_GE(rec.progress.size(), 2u) << "a trickled answer reports progress more than once";
        double last = 0;
        for (auto& p : rec.progress) {
            EXPECT_EQ(p.bytesTotal(), c.total);
            EXPECT_GT(p.bytesLoaded(), last);
            last = p.bytesLoaded();
        }
        EXPECT_EQ(last, 40000);
        EXPECT_EQ(loader->bytesTotal(), c.total);
        auto got = loader->bytes();
        EXPECT_EQ(std::string(got.begin(), got.end()), body);
    }
}

// After close() nothing more is heard of the request, even though its answer still comes in.
TEST_F(NetTest, CloseSilencesTheRequest) {
    std::string body(30000, 'z');
    server.on("/late", Answer{.body = "late answer", .delayMs = 150});
    server.on("/drip", Answer{.body = body, .chunkBytes = 3000, .chunkPauseMs = 20});

    enum class When { AfterTheRequestArrived, InsideFirstProgress, ByDestroying };
    for (When when : {When::AfterTheRequestArrived, When::InsideFirstProgress, When::ByDestroying}) {
        SCOPED_TRACE(static_cast<int>(when));
        std::size_t answered = server.answersFinished();
        auto loader = std::make_shared<URLLoader>();
        Recorder rec;
        rec.attach(*loader);
        bool closedInside = false;
        if (when == When::InsideFirstProgress) {
            loader->addEventListener(ProgressEvent::PROGRESS, Listener([&](Event&) {
                                         if (!closedInside) loader->close();
                                         closedInside = true;
                                     }));
        }
        loader->load(URLRequest(server.url(when == When::InsideFirstProgress ? "/drip" : "/late")));
        std::size_t seen = 0;
        if (when == When::InsideFirstProgress) {
            ASSERT_TRUE(runUntil([&] { return closedInside; }));
            seen = rec.events.size();
        } else {
            std::size_t requests = server.requestCount();
            ASSERT_TRUE(runUntil([&] { return server.requestCount() > requests; }));
            seen = rec.events.size();
            if (when == When::ByDestroying) loader.reset();
            else loader->close();
        }
        EXPECT_EQ(rt::net::activeTransfers(), 0u);
        // The server finishes (or is cut off) on its side while frames keep running; then more frames.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (server.answersFinished() <= answered && std::chrono::steady_clock::now() < deadline) {
            runtime.runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_GT(server.answersFinished(), answered);
        for (int i = 0; i < 50; ++i) {
            runtime.advance(10);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(rec.events.size(), seen) << "an event came after close()";
        EXPECT_FALSE(rec.ended());
        if (loader) {
            EXPECT_TRUE(loader->text().empty());
        }
    }
    // Closing with nothing running is refused, as the runtime does.
    URLLoader idle;
    try {
        idle.close();
        FAIL() << "close() of an idle loader must throw";
    } catch (const IOError& e) {
        EXPECT_EQ(e.errorID(), 2029);
    }
}

TEST_F(NetTest, FailuresEndInIOError) {
    std::string body(1000, 'q');
    server.on("/drop-midway", Answer{.body = body, .dropAfter = 100});
    server.on("/drop-at-once", Answer{.body = body, .dropAfter = 0});
    server.on("/broken", Answer{.status = 500, .body = "oops"});
    struct Case {
        const char* label;
        std::string url;
        const char* status;
    };
    std::vector<Case> cases = {
        {"refused", "http://user:secret@127.0.0.1:" + std::to_string(vindrel::test::ScriptedServer::refusedPort()) + "/x?code=secret",
         "httpStatus 0"},
        {"dropped midway", server.url("/drop-midway"), "httpStatus 200"},
        {"dropped before the body", server.url("/drop-at-once"), "httpStatus 200"},
        {"server error", server.url("/broken"), "httpStatus 500"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto loader = std::make_shared<URLLoader>();
        Recorder rec;
        rec.attach(*loader);
        loader->load(URLRequest(c.url));
        ASSERT_TRUE(runUntil([&] { return rec.ended(); }));
        auto m = rec.milestones();
        EXPECT_FALSE(rec.has("complete"));
        ASSERT_GE(m.size(), 2u);
        EXPECT_EQ(m[m.size() - 2], c.status);
        EXPECT_EQ(m.back(), "ioError 2032");
        EXPECT_EQ(rec.errorText.rfind("Error #2032: Stream Error. URL: ", 0), 0u);
        // Credentials and the query may hold secrets: they stay out of the error text.
        EXPECT_EQ(rec.errorText.find("secret"), std::string::npos);
    }
    // Addresses that are not web addresses are refused before anything is sent.
    auto loader = std::make_shared<URLLoader>();
    Recorder rec;
    rec.attach(*loader);
    loader->load(URLRequest("file:///etc/passwd"));
    EXPECT_TRUE(rec.events.empty());
    ASSERT_TRUE(runUntil([&] { return rec.ended(); }));
    EXPECT_EQ(rec.events, (std::vector<std::string>{"securityError 2048"}));
}

TEST_F(NetTest, OneCookieStoreForEveryRequest) {
    server.on("/login", Answer{.body = "ok", .setCookies = {"SID=abc123; Path=/; HttpOnly"}});
    server.on("/check", Answer{.body = "ok"});
    server.on("/pic", Answer{.body = "not a picture"});

    auto fetch = [&](const std::string& path) {
        auto loader = std::make_shared<URLLoader>();
        Recorder rec;
        rec.attach(*loader);
        loader->load(URLRequest(server.url(path)));
        EXPECT_TRUE(runUntil([&] { return rec.ended(); }));
        return server.requests().back();
    };
    EXPECT_FALSE(fetch("/check").hasCookie("SID"));
    fetch("/login");
    EXPECT_EQ(fetch("/check").cookie("SID"), "abc123");
    // A picture loader is another client of the same store.
    auto picture = std::make_shared<Loader>();
    Recorder rec;
    rec.attach(*picture->contentLoaderInfo());
    picture->load(URLRequest(server.url("/pic")));
    ASSERT_TRUE(runUntil([&] { return rec.ended(); }));
    EXPECT_EQ(server.requests().back().cookie("SID"), "abc123");
}

TEST_F(NetTest, AddressesGoOutPercentEncodedOnce) {
    server.on("/handscroll.php", Answer{.body = "ok"});
    auto loader = std::make_shared<URLLoader>();
    Recorder rec;
    rec.attach(*loader);
    loader->load(URLRequest(server.url("/handscroll.php?&act=explore&theme_id=21%20&page_index=3分页&q=a b&bad=%zz")));
    ASSERT_TRUE(runUntil([&] { return rec.ended(); }));
    auto r = server.requests().back();
    EXPECT_EQ(r.target, "/handscroll.php?&act=explore&theme_id=21%20&page_index=3%E5%88%86%E9%A1%B5&q=a%20b&bad=%25zz");
    EXPECT_EQ(r.queryValue("page_index"), "3分页");
    EXPECT_EQ(r.queryValue("theme_id"), "21 ");
}

TEST_F(NetTest, TwentyRequestsRunSideBySide) {
    constexpr int kCount = 20;
    for (int i = 0; i < kCount; ++i)
        server.on("/p" + std::to_string(i), Answer{.body = "answer " + std::to_string(i), .delayMs = 4000});
    std::vector<std::shared_ptr<URLLoader>> loaders;
    std::vector<Recorder> recs(kCount);
    for (int i = 0; i < kCount; ++i) {
        loaders.push_back(std::make_shared<URLLoader>());
        recs[i].attach(*loaders.back());
        loaders.back()->load(URLRequest(server.url("/p" + std::to_string(i))));
    }
    // All twenty reach the server while every answer is still held back: they are in flight together.
    // The hold is long enough for a loaded machine to open the last connection within it.
    ASSERT_TRUE(runUntil([&] { return server.requestCount() == kCount; }));
    EXPECT_EQ(server.answersFinished(), 0u);
    ASSERT_TRUE(runUntil(
        [&] {
            for (auto& r : recs)
                if (!r.ended()) return false;
            return true;
        },
        600000));
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(recs[i].events.back(), "complete");
        EXPECT_EQ(loaders[i]->text(), "answer " + std::to_string(i));
    }
}
