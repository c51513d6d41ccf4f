// Avatar downloads: 120 x 120 PNGs with their length, a new address for a new picture, 404 for none.
#include "Harness.h"

#include "codec/Image.h"

using namespace lstest;

namespace {

class Avatars : public ServerTest {};

// The view points into the string and copies nothing, so the string must outlive it.
rt::codec::ByteView view(const std::string& s) {
    return rt::codec::ByteView(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

TEST_F(Avatars, SeededAndDefaultAvatarsArePngsOf120WithTheirLength) {
    Client c(port());
    for (const char* path : {"/TarnibCommunity/head/1001_1.png", "/TarnibCommunity/head/1012_1.png",
                             "/TarnibCommunity/head/default.png"}) {
        SCOPED_TRACE(path);
        Answer a = c.get(path);
        ASSERT_EQ(a.status, 200);
        EXPECT_EQ(a.header("Content-Type"), "image/png");
        EXPECT_EQ(a.header("Content-Length"), std::to_string(a.body.size()));
        auto png = rt::codec::decodePng(view(a.body));
        ASSERT_TRUE(png.ok()) << png.error();
        EXPECT_EQ(png->width, 120);
        EXPECT_EQ(png->height, 120);
        // HEAD has to announce the length that GET really sent, although it brings no body itself.
        Answer h = c.head(path);
        EXPECT_EQ(h.status, 200);
        EXPECT_EQ(h.header("Content-Length"), std::to_string(a.body.size()));
    }
    // Different users get different pictures.
    EXPECT_NE(c.get("/TarnibCommunity/head/1001_1.png").body, c.get("/TarnibCommunity/head/1002_1.png").body);
}

// 1001_2 is the address a first change would give user 1001, as 1003_2 is for user 1003 below, so
// it must not exist yet. The last two ask for the bare folder and for a path with an encoded
// slash.
TEST_F(Avatars, AMissingPictureIs404) {
    Client c(port());
    for (const char* path : {"/TarnibCommunity/head/9999_1.png", "/TarnibCommunity/head/1001_2.png",
                             "/TarnibCommunity/head/1013_1.png", "/TarnibCommunity/head/", "/TarnibCommunity/head/..%2Fx.png"})
        EXPECT_EQ(c.get(path).status, 404) << path;
}

// The number after the underscore rises with each upload: the first change gives 1003_2, the next
// 1003_3.
TEST_F(Avatars, AChangedPictureGetsANewAddress) {
    Client c = member("user1003@example.com");
    auto png = rt::codec::encodePng(rt::codec::Pixels(120, 120, 0xFF00AA00u));
    const std::string bytes(png->begin(), png->end());
    Json a = c.raw("/TarnibCommunity/account.php?act=edit&app_id=210&avatar=binary", bytes).json();
    ASSERT_EQ(a["ok"], 1) << a.dump();
    const std::string address = a["data"]["user"]["Avatar"];
    EXPECT_EQ(address, root() + "TarnibCommunity/head/1003_2.png");
    Answer served = c.get("/" + address.substr(root().size()));
    EXPECT_EQ(served.status, 200);
    // A PNG that already measures 120 x 120 comes back byte for byte, not encoded again.
    EXPECT_EQ(served.body, bytes);
    EXPECT_EQ(served.header("Content-Length"), std::to_string(bytes.size()));
    // Every change has its own address.
    Json again = c.raw("/TarnibCommunity/account.php?act=edit&app_id=210&avatar=binary", bytes).json();
    // The second upload sends the same bytes, so the number follows the upload and not a change in
    // content.
    EXPECT_EQ(again["data"]["user"]["Avatar"], root() + "TarnibCommunity/head/1003_3.png");
}

} // namespace
