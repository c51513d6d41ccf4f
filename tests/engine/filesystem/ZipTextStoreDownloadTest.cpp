// A recording downloaded from the address the server gave: null for a failed download, "" for an
// answer that is not an archive, the text otherwise; one callback, always on a later frame.
#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/filesystem/ZipTextStore.h"
#include "engine/loader/LoaderFixture.h"

using engine::filesystem::ZipTextStore;
using vindrel::test::Answer;

namespace {

// The base brings the server and the virtual clock. Its TearDown expects no active transfer, so a
// test has to see each download through to its end.
struct ZipTextStoreDownloadTest : enginetest::LoaderTest {
    rt::log::Capture log;
    std::vector<std::optional<std::string>> results;
    ZipTextStore::TextCallback record = [this](std::optional<std::string> text) { results.push_back(std::move(text)); };

    // Needs results to be empty on entry, or the first check fails. After the first report it runs
    // another 200 virtual ms, so that a second callback would be counted. An ASSERT in here would
    // leave only this helper, which is why callers check the size again before they index.
    void download(const std::string& url) {
        ZipTextStore::loadZipTextUrl(url, record);
        EXPECT_TRUE(results.empty()) << "called back before returning";
        EXPECT_TRUE(runUntil([&] { return !results.empty(); }));
        runtime.advance(200);
        EXPECT_EQ(results.size(), 1u);
    }
};

} // namespace

TEST_F(ZipTextStoreDownloadTest, AServedArchiveGivesItsText) {
    const std::string text = R"([{"tooltype":"cleardraw"},null])";
    // Without a folder the archive is only returned, not written to disk.
    auto archive = ZipTextStore::saveZipText(text, std::nullopt, "1254.zrk").value();
    // The route is registered without the query. The request below adds "?v=2", and the recorded
    // target shows that it reached the server.
    server.on("/app_Oskendar/record/1254.zrk",
              Answer{.body = enginetest::text(archive), .contentType = "application/octet-stream"});
    download(server.url("/app_Oskendar/record/1254.zrk?v=2"));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], text);
    EXPECT_EQ(log.lines(rt::LogLevel::Trace), std::vector<std::string>{"解析：" + text});
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_EQ(server.requests()[0].target, "/app_Oskendar/record/1254.zrk?v=2");
}

TEST_F(ZipTextStoreDownloadTest, FailedDownloadsAndOtherAnswersAreToldApart) {
    struct Case {
        const char* what;
        std::string url;
        std::optional<std::string> result;
    };
    server.on("/page.zrk", Answer{.body = "<!DOCTYPE html><html><body>not here</body></html>",
                                  .contentType = "text/html; charset=utf-8"});
    server.on("/empty.zrk", Answer{.body = ""});
    Case cases[] = {
        {"refused", "http://127.0.0.1:" + std::to_string(vindrel::test::ScriptedServer::refusedPort()) + "/x.zrk",
         std::nullopt},
        {"not found", server.url("/missing.zrk"), std::nullopt},
        {"an HTML page", server.url("/page.zrk"), std::string()},
        {"an empty answer", server.url("/empty.zrk"), std::string()},
    };
    for (const auto& c : cases) {
        // The callback appends, so the result of the previous case has to go before download() is
        // called again.
        results.clear();
        download(c.url);
        ASSERT_EQ(results.size(), 1u) << c.what;
        // Both sides are optionals, and an absent text never equals a present empty one, so mixing
        // up the two kinds of failure is noticed.
        EXPECT_EQ(results[0], c.result) << c.what;
    }
    EXPECT_TRUE(log.lines(rt::LogLevel::Trace).empty());
    // Without a callback the download runs and reports to nobody.
    std::size_t before = server.requestCount();
    ZipTextStore::loadZipTextUrl(server.url("/page.zrk"));
    // The arrival of the request does not end the transfer, so the next line waits until none is
    // active, as TearDown demands.
    EXPECT_TRUE(untilRequests(before + 1));
    EXPECT_TRUE(runUntil([] { return rt::net::activeTransfers() == 0; }));
}
