// The "record" fault switches: each breaks a recording archive as its name says, on recordings
// alone, and the engine's archive reader turns every broken one down (the "zipslip" one reads).
#include <gtest/gtest.h>

#include "Harness.h"
#include "engine/filesystem/ZipTextStore.h"

namespace {

struct RecordFaultsTest : lstest::ServerTest {
    std::string path(const std::string& rest) const {
        const std::string r = root();
        return r.substr(r.find('/', std::string("http://").size())) + rest;
    }
    static std::string text(const std::string& body) {
        return engine::filesystem::ZipTextStore::decodeArchive(rt::codec::Bytes(body.begin(), body.end()));
    }
};

TEST_F(RecordFaultsTest, EachKindBreaksTheRecordingAsNamed) {
    lstest::Client c(port());
    const std::string record = path("app_Oskendar/record/1254.zrk");
    const auto whole = c.get(record);
    ASSERT_EQ(whole.status, 200);
    const std::string good = text(whole.body);
    ASSERT_EQ(good.front(), '[');

    struct Case {
        const char* kind;
        bool readable;
    };
    for (const Case& k : {Case{"halfzip", false}, Case{"zipslip", true}, Case{"bomb", false},
                          Case{"hugesize", false}, Case{"badcrc", false}, Case{"garbage", false}}) {
        SCOPED_TRACE(k.kind);
        server().setSwitch(std::string("fault:record:") + k.kind, true);
        const auto a = c.get(record);
        server().setSwitch(std::string("fault:record:") + k.kind, false);
        EXPECT_EQ(a.status, 200);
        EXPECT_NE(a.body, whole.body);
        EXPECT_EQ(text(a.body), k.readable ? good : std::string());
    }
    server().setSwitch("fault:record:halfzip", true);
    EXPECT_EQ(c.get(record).body.size(), whole.body.size() / 2) << "served whole: its length announced";
    const auto picture = c.get(path("app_Oskendar/pic/thumb/1254.jpg"));
    EXPECT_EQ(picture.status, 200);
    EXPECT_EQ(picture.header("Content-Type"), "image/jpeg") << "other downloads are left alone";
    server().setSwitch("fault:record:halfzip", false);
    server().setSwitch("fault:record:http404", true);
    EXPECT_EQ(c.get(record).status, 404) << "the usual kinds too";
}

} // namespace
