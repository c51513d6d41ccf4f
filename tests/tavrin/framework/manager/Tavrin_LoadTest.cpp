/*
 * Runs the shared Tavrin_Load against a scripted local server and checks what it posts, when its
 * five-second watchdog gives up, and how loads replace or follow one another. Tests script an
 * answer, start a load whose completion is recorded in a vector, and then pump until that vector
 * fills. Two clocks are in play: the server pauses in real time, while the watchdog follows the
 * virtual clock, which jump() moves on its own. The loader outlives each test, so teardown closes
 * it and checks that no transfer is left.
 */
#include "tavrin/framework/manager/Tavrin_Load.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "com/util/GlobalConstants.h"
#include "device/Capabilities.h"
#include "net/Net.h"
#include "support/ShellNetFixture.h"
#include "time/Clock.h"

using tavrin::framework::manager::Tavrin_Load;
using vindrel::test::Answer;
using vindrel::test::Pairs;

namespace {

class Tavrin_LoadTest : public vindrel::test::ShellNetFixture {
protected:
    void TearDown() override {
        // Closes before the fixture goes away, because a pending completion holds a reference to
        // this object's vector. The transfer count is read after closing and before the base class
        // takes the rest down.
        Tavrin_Load::I().tryToCloseLoad();
        EXPECT_EQ(rt::net::activeTransfers(), 0u);
        ShellNetFixture::TearDown();
    }

    // Completion values in order: the text, or "<null>".
    Tavrin_Load::Callback recorder(std::vector<std::string>& into) {
        // The vector is captured by reference and must outlive the load. A null is written as
        // "<null>" so that a failure differs from an empty answer.
        return [&into](const rt::Value& v) { into.push_back(v.isNull() ? "<null>" : v.toString()); };
    }

    // Moves the virtual clock without letting real time pass for the sockets: the frames do not
    // wait for network activity, so the server's real pauses stay far longer than the step.
    void jump(double ms) {
        // The wait is put back afterwards, so later pumping gives the sockets real time again.
        int wait = rt::net::virtualClockWaitMs();
        rt::net::setVirtualClockWaitMs(0);
        runtime.advance(ms);
        rt::net::setVirtualClockWaitMs(wait);
    }

    std::vector<std::string> done;
};

// The order of the six fields matters, as the posted form is compared pair by pair with this list.
Pairs commonFields(const std::string& lang, const std::string& info) {
    return {{"app_id", "210"},           {"app_lang", lang},           {"app_ver", "2.4.0"},
            {"sys_ver", "LNX 50,0,0,0"}, {"device_type", "Linux 6.1"}, {"device_info", info}};
}

Pairs join(Pairs a, const Pairs& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(Tavrin_LoadTest, PostsTheCallersFieldsWithTheSixCommonOnes) {
    server.on("/r", Answer{.body = "{\"ok\":1}"});
    struct Case {
        const char* label;
        std::optional<rt::URLVariables> get, post;
        std::string language;
        int width, height;
        Pairs body;
    };
    rt::URLVariables a, b, caller;
    a.set("a", "1");
    b.set("b", "2");
    caller.set("app_id", "9");
    caller.set("x", "y");
    // If both objects are given, just the first is sent, with the common fields added to it. The
    // caller's app_id of 9 becomes 210 but keeps its place at the front. Only zh-CN gives "scn";
    // zh-TW and en-US both give "en".
    std::vector<Case> cases = {
        {"get before post", a, b, "zh-CN", 1920, 1200, join({{"a", "1"}}, commonFields("scn", "1920*1200"))},
        {"post alone", std::nullopt, b, "zh-CN", 1920, 1200, join({{"b", "2"}}, commonFields("scn", "1920*1200"))},
        {"neither", std::nullopt, std::nullopt, "zh-CN", 1920, 1200, commonFields("scn", "1920*1200")},
        {"the caller's app_id is overwritten", caller, std::nullopt, "zh-CN", 1920, 1200,
         {{"app_id", "210"}, {"x", "y"}, {"app_lang", "scn"}, {"app_ver", "2.4.0"}, {"sys_ver", "LNX 50,0,0,0"},
          {"device_type", "Linux 6.1"}, {"device_info", "1920*1200"}}},
        {"zh-TW", std::nullopt, std::nullopt, "zh-TW", 1920, 1200, commonFields("en", "1920*1200")},
        {"en-US", std::nullopt, std::nullopt, "en-US", 1920, 1200, commonFields("en", "1920*1200")},
        {"another window", std::nullopt, std::nullopt, "zh-CN", 1024, 768, commonFields("scn", "1024*768")},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        rt::Capabilities::setLanguage(c.language);
        rt::Capabilities::setScreenResolution(c.width, c.height);
        // The server keeps the requests of earlier cases, so the count taken now is the index of
        // this case's own request.
        std::size_t before = server.requestCount();
        done.clear();
        // load() writes the common fields into the object it is given. Each case holds its own
        // copies of a, b and caller, so that cannot spill over into the next case.
        Tavrin_Load::I().load(server.url("/r"), c.get ? &*c.get : nullptr, c.post ? &*c.post : nullptr,
                              recorder(done));
        ASSERT_TRUE(runUntil([&] { return !done.empty(); }));
        EXPECT_EQ(done, std::vector<std::string>{"{\"ok\":1}"});
        auto r = server.requests().at(before);
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.contentType, "application/x-www-form-urlencoded");
        EXPECT_EQ(r.form, c.body);
        // The caller's object comes back holding what was sent.
        if (c.get) {
            EXPECT_EQ(c.get->pairs(), c.body);
            // The second object was not used, so it must come back without the common fields.
            if (c.post) {
                EXPECT_FALSE(c.post->has("app_id"));
            }
        } else if (c.post) {
            EXPECT_EQ(c.post->pairs(), c.body);
        }
    }
}

TEST_F(Tavrin_LoadTest, SendsTheTableAddressesUnchanged) {
    server.on("/app_Oskendar/handscroll.php", Answer{.body = "[]"});
    // The address table is shared by the whole process: newURL() and CHANG_JUAN both point at the
    // test server until the default root is set again below.
    com::util::GlobalConstants::setServerRoot(server.url("/"));
    com::util::GlobalConstants::setNEW("21", "1254", "1");
    rt::Capabilities::setLanguage("zh-TW");
    Tavrin_Load::I().load(com::util::GlobalConstants::newURL(), nullptr, nullptr, recorder(done));
    ASSERT_TRUE(runUntil([&] { return done.size() == 1; }));
    rt::Capabilities::setLanguage("zh-CN");
    rt::URLVariables drawing;
    drawing.set("drawing_id", "7");
    Tavrin_Load::I().load(com::util::GlobalConstants::CHANG_JUAN, &drawing, nullptr, recorder(done));
    ASSERT_TRUE(runUntil([&] { return done.size() == 2; }));
    com::util::GlobalConstants::setServerRoot(com::util::GlobalConstants::DEFAULT_SERVER_ROOT);

    auto list = server.requests().at(0);
    // The query arrives just as the table built it, with its leading & and its escaped text after
    // the page number.
    EXPECT_EQ(list.rawQuery, "&app_id=210&act=list&type=new&theme_id=21&parent_id=1254&first_id=0&page_index=1%E5%88%86%E9%A1%B5&app_lang=scn");
    // The address carries a language of its own, which stays scn, while the form field follows the
    // system language. One request can therefore hold both values.
    EXPECT_EQ(list.queryValue("app_lang"), "scn");
    EXPECT_EQ(list.formValue("app_lang"), "en");
    auto view = server.requests().at(1);
    EXPECT_EQ(view.rawQuery, "act=handscroll&type=view");
    EXPECT_EQ(view.formValue("app_id"), "210");
    EXPECT_EQ(view.formValue("drawing_id"), "7");
}

TEST_F(Tavrin_LoadTest, AnAnswerHeldBackPastFiveSecondsEndsWithNullAndATimeoutToast) {
    const std::string body(600, 'x');
    // The delay is real time and the jumps below take far less than that, so the watchdog runs out
    // before the answer exists.
    server.on("/slow", Answer{.body = body, .delayMs = 3000});
    const std::string url = server.url("/slow");
    double t0 = rt::clock().elapsedMs();
    Tavrin_Load::I().load(url, nullptr, nullptr, recorder(done));
    // Aims at 4990 ms after the start, whatever time has already gone by. Nothing may have
    // happened yet; the next 20 ms cross the 5000 ms mark.
    jump(t0 + 4990 - rt::clock().elapsedMs());
    EXPECT_TRUE(done.empty());
    EXPECT_TRUE(alerts.shown().empty());
    jump(20);
    EXPECT_EQ(done, std::vector<std::string>{"<null>"});
    EXPECT_EQ(logLines("[warn] load time out:"), std::vector<std::string>{"[warn] load time out:" + url});
    ASSERT_EQ(alerts.shown().size(), 1u);
    EXPECT_EQ(alerts.shown()[0].title, "Vindrel");
    // The text means "network timeout".
    EXPECT_EQ(alerts.shown()[0].message, "网络超时");
    EXPECT_FALSE(Tavrin_Load::I().isLoading());

    // The late answer is never reported, and the watchdog does not come again.
    ASSERT_TRUE(server.waitForAnswers(1, 8000));
    // Eleven seconds cover two more full periods, so a watchdog that was still running would show
    // itself.
    runtime.advance(11000);
    EXPECT_EQ(done.size(), 1u);
    EXPECT_EQ(logLines("[warn] load time out:").size(), 1u);
}

TEST_F(Tavrin_LoadTest, EnoughNewBytesInEveryPeriodKeepAnAnswerAlive) {
    // Four chunks of 1100 bytes, one real second apart: each 5 s period of the virtual clock sees
    // one new chunk.
    std::string body;
    // Each chunk has its own letter, so chunks lost or out of order would change the body.
    for (char c : std::string("abcd")) body += std::string(1100, c);
    server.on("/long", Answer{.body = body, .chunkBytes = 1100, .chunkPauseMs = 1000});
    std::vector<double> fractions;
    Tavrin_Load::I().load(server.url("/long"), nullptr, nullptr, recorder(done),
                          [&](double f) { fractions.push_back(f); });
    auto& loader = *Tavrin_Load::I().urlLoader();
    // Each jump waits for bytes that came after the previous one, so chunks that bunch up on a
    // loaded machine never leave a period without new bytes.
    double seen = 0;
    // Up to three periods pass, 15 s in all and three times the limit, so the load survives only
    // if new bytes renew it each time. The loop also stops as soon as the answer is complete,
    // since no further bytes would come.
    for (int period = 1; period <= 3 && done.empty(); ++period) {
        ASSERT_TRUE(pumpUntil([&] { return loader.bytesLoaded() >= seen + 1100.0 || !done.empty(); }));
        if (!done.empty()) break;
        seen = loader.bytesLoaded();
        jump(5000);
    }
    ASSERT_TRUE(pumpUntil([&] { return !done.empty(); }));
    EXPECT_EQ(done, std::vector<std::string>{body});
    EXPECT_TRUE(logLines("[warn] load time out:").empty());
    ASSERT_FALSE(fractions.empty());
    EXPECT_DOUBLE_EQ(fractions.back(), 1.0);
}

TEST_F(Tavrin_LoadTest, APeriodWithoutEnoughBytesEndsTheRequest) {
    // 1100 bytes at once, the rest after a long pause: the first period (counted from the start)
    // passes, the second fails at its end.
    std::string body(2200, 'z');
    server.on("/stall", Answer{.body = body, .chunkBytes = 1100, .chunkPauseMs = 4000});
    double t0 = rt::clock().elapsedMs();
    Tavrin_Load::I().load(server.url("/stall"), nullptr, nullptr, recorder(done));
    // The first chunk must have arrived before the clock moves, or the first period would end
    // without any bytes.
    ASSERT_TRUE(pumpUntil([&] { return Tavrin_Load::I().urlLoader()->bytesLoaded() >= 1100; }));
    // Passes the end of the first period at 5000 ms, which saw 1100 new bytes, and stops 10 ms
    // before the end of the second. The next 20 ms cross 10000 ms with nothing new, and the load
    // ends.
    jump(t0 + 9990 - rt::clock().elapsedMs());
    EXPECT_TRUE(done.empty());
    jump(20);
    EXPECT_EQ(done, std::vector<std::string>{"<null>"});
    EXPECT_EQ(logLines("[warn] load time out:").size(), 1u);
}

TEST_F(Tavrin_LoadTest, ARefusedConnectionEndsWithNullAndAnErrorLine) {
    std::string url = "http://127.0.0.1:" + std::to_string(vindrel::test::ScriptedServer::refusedPort()) + "/x";
    bool errorCalled = false;
    Tavrin_Load::I().load(url, nullptr, nullptr, recorder(done), {}, [&](const rt::Value&) { errorCalled = true; });
    ASSERT_TRUE(runUntil([&] { return !done.empty(); }));
    EXPECT_EQ(done, std::vector<std::string>{"<null>"});
    auto errors = logLines("[error] Load Error:");
    ASSERT_EQ(errors.size(), 1u);
    // Checks that some reason follows the prefix, without fixing its wording.
    EXPECT_GT(errors[0].size(), std::string("[error] Load Error:").size());
    // A refusal is logged but shows no toast, unlike a timeout.
    EXPECT_TRUE(alerts.shown().empty());
    // Stored, never called.
    EXPECT_FALSE(errorCalled);
    EXPECT_TRUE(static_cast<bool>(Tavrin_Load::I().errorCallback()));
}

TEST_F(Tavrin_LoadTest, ASecondLoadAbandonsTheFirstForGood) {
    server.on("/first", Answer{.body = "first", .delayMs = 300});
    server.on("/second", Answer{.body = "second"});
    std::vector<std::string> first, second;
    Tavrin_Load::I().load(server.url("/first"), nullptr, nullptr, recorder(first));
    // Waits until the server has the first request, so that the second load interrupts one that is
    // really under way.
    ASSERT_TRUE(pumpUntil([&] { return server.requestCount() >= 1; }));
    Tavrin_Load::I().load(server.url("/second"), nullptr, nullptr, recorder(second));
    // The line names the abandoned address, not the new one.
    EXPECT_EQ(logLines("[warn] Loader is try to close."),
              std::vector<std::string>{"[warn] Loader is try to close. " + server.url("/first")});
    ASSERT_TRUE(runUntil([&] { return !second.empty(); }));
    EXPECT_EQ(second, std::vector<std::string>{"second"});
    // The first answer comes on the server's side and is still never reported.
    ASSERT_TRUE(server.waitForAnswers(2, 8000));
    // Longer than one period, so a watchdog left over from the first load would be noticed as
    // well.
    runtime.advance(6000);
    EXPECT_TRUE(first.empty());
    EXPECT_TRUE(logLines("[warn] load time out:").empty());
}

TEST_F(Tavrin_LoadTest, ACompletionMayStartTheNextLoad) {
    server.on("/a", Answer{.body = "a"});
    server.on("/b", Answer{.body = "b"});
    Tavrin_Load::I().load(server.url("/a"), nullptr, nullptr, [&](const rt::Value& v) {
        done.push_back(v.toString());
        // The loader must already be idle when it calls the completion. If it still counted as
        // loading, this call would close the finished load and write the "try to close" line that
        // is ruled out below.
        Tavrin_Load::I().load(server.url("/b"), nullptr, nullptr, recorder(done));
        EXPECT_TRUE(Tavrin_Load::I().isLoading());
    });
    ASSERT_TRUE(runUntil([&] { return done.size() == 2; }));
    EXPECT_EQ(done, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(logLines("[warn] Loader is try to close.").empty());
    EXPECT_FALSE(Tavrin_Load::I().isLoading());
}

TEST_F(Tavrin_LoadTest, ClosingWhileIdleChangesNothing) {
    server.on("/a", Answer{.body = "a"});
    Tavrin_Load::I().load(server.url("/a"), nullptr, nullptr, recorder(done));
    ASSERT_TRUE(runUntil([&] { return !done.empty(); }));
    // Empties the log, so that any line written by the two closing calls is found by the check
    // below.
    rt::ui::Framework::log()->clear();
    EXPECT_NO_THROW(Tavrin_Load::I().tryToCloseLoad());
    EXPECT_NO_THROW(Tavrin_Load::I().tryToCloseLoad());
    EXPECT_FALSE(Tavrin_Load::I().isLoading());
    // Closing while idle keeps the last address.
    EXPECT_EQ(Tavrin_Load::I().url(), server.url("/a"));
    EXPECT_TRUE(rt::ui::Framework::log()->lines().empty());
    // The watchdog is keyed by the loader's address and a name. It has to be gone once the load is
    // over, whether or not other timers exist.
    EXPECT_TRUE(rt::ui::Framework::timer().count() == 0 || !rt::ui::Framework::timer().has(rt::ui::TimerKey(
                                                                 static_cast<const void*>(&Tavrin_Load::I()), "watchdog")));
    // A further 6 s must bring no second completion and no toast.
    runtime.advance(6000);
    EXPECT_EQ(done.size(), 1u);
    EXPECT_TRUE(alerts.shown().empty());
}

} // namespace
