// What the browsing screens count on from a fresh seed: three current themes with their poster
// pictures, three past themes holding ten drawings, and the soliciting theme's pages; every
// picture announces its length (the poster's percentage needs it).
#include "Harness.h"

#include "codec/Image.h"

namespace lstest {
namespace {

using BrowsingSeed = ServerTest;

const std::string kScript = "/app_Oskendar/handscroll.php";

// The picture at an address the server handed out, fetched as the app does.
rt::codec::Pixels fetch(Client& c, const std::string& root, const std::string& url, std::string* length) {
    // rfind with start 0 can match only at the beginning, so this is a prefix test. The cut below
    // relies on it: an address shorter than the root would make substr throw.
    EXPECT_EQ(url.rfind(root, 0), 0u) << url;
    // The root ends in a slash, so cutting it off leaves a path without one, and the slash is put
    // back here.
    Answer a = c.get("/" + url.substr(root.size()));
    EXPECT_EQ(a.status, 200) << url;
    *length = a.header("Content-Length");
    auto decoded = rt::codec::decodeImage(std::vector<std::uint8_t>(a.body.begin(), a.body.end()));
    EXPECT_TRUE(decoded.ok()) << url;
    // Callers always get a Pixels back, because ASSERT macros cannot be used in a function that
    // returns a value. A picture that fails to decode is reported above and yields a default one.
    return decoded.ok() ? decoded.value() : rt::codec::Pixels();
}

TEST_F(BrowsingSeed, CurrentAndPastThemesWithTheirPictures) {
    Client c(port());
    Json current = c.form(kScript + "?act=theme&type=current&app_lang=scn", l6()).json();
    ASSERT_EQ(current["data"].size(), 3u);
    const char* titles[] = {"春天的故事", "海底世界", "我的家乡"};
    // The order matters as well as the count: themes 21, 22 and 23 must arrive in the order of the
    // titles.
    for (std::size_t i = 0; i < 3; ++i) {
        const Json& t = current["data"][i];
        EXPECT_EQ(t["Id"], 21 + int(i));
        EXPECT_EQ(t["Title"], titles[i]);
        std::string length;
        auto pic = fetch(c, root(), t["ThemeImage"], &length);
        EXPECT_EQ(pic.width, 1228);
        EXPECT_EQ(pic.height, 921);
        EXPECT_FALSE(length.empty());
    }
    EXPECT_EQ(current["data"][0]["MaxLength"], 6);
    EXPECT_EQ(current["data"][0]["ThemeColor"], "#F7C8A0");

    Json past = c.form(kScript + "?&app_id=210&act=theme&type=previous&app_lang=scn", l6()).json();
    ASSERT_EQ(past["ok"], 1);
    // The ten are a sum over all past themes, so a drawing moved from one theme to another would
    // not show here.
    std::size_t drawings = 0;
    for (const auto& t : past["data"]) drawings += t["Theme_Drawings"].size();
    EXPECT_EQ(drawings, 10u);
    EXPECT_EQ(past["data"][1]["Theme_Id"], 12);
    EXPECT_EQ(past["data"][1]["Theme_Title"], "太空旅行");
    std::string length;
    auto thumb = fetch(c, root(), past["data"][1]["Theme_Drawings"][0]["ThumbImage"], &length);
    EXPECT_EQ(thumb.width, 300);
    EXPECT_EQ(thumb.height, 225);
    EXPECT_FALSE(length.empty());
}

TEST_F(BrowsingSeed, TheSolicitingThemesPages) {
    Client c(port());
    // The label is glued straight onto the page number, so the server has to read "1分页" as page 1.
    const std::string fen = enc("分页");
    const std::string list = kScript + "?&app_id=210&act=list&type=new&theme_id=21&parent_id=1254&first_id=0&page_index=";
    // The 46 drawings that follow 1254 fill one page of 40 and one of 6; a third page is answered
    // with ok 0.
    EXPECT_EQ(c.form(list + "1" + fen + "&app_lang=scn", l6()).json()["data"].size(), 40u);
    EXPECT_EQ(c.form(list + "2" + fen + "&app_lang=scn", l6()).json()["data"].size(), 6u);
    EXPECT_EQ(c.form(list + "3" + fen + "&app_lang=scn", l6()).json()["ok"], 0);
    // Here the theme number and the page label carry encoded blanks, which the server must ignore
    // when it reads 21 and 1.
    Json first = c.form(kScript + "?act=explore&theme_id=21%20&first_id=0&page_index=1%20%E5%88%86%E9%A1%B5%20&app_lang=scn",
                        l6())
                     .json();
    EXPECT_EQ(first["data"].size(), 40u);
    Json second =
        c.form(kScript + "?&app_id=210&act=explore&theme_id=21&first_id=0&page_index=2" + fen + "&app_lang=scn", l6()).json();
    // Exploring covers the whole theme and not one parent's drawings, hence 40 + 31 = 71 instead
    // of 46.
    EXPECT_EQ(second["data"].size(), 31u);
}

} // namespace
} // namespace lstest
