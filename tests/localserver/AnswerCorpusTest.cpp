// The server's real answers as a corpus for the platform's readers: every route with the seeded
// data, read by rt's JSON parser and by the tree-converting reference (equal values, equal
// texts written back), and the pictures they address decoded in place and row by row.
#include "Harness.h"

#include <map>
#include <set>

#include "support/JsonReference.h"
#include "codec/Image.h"
#include "codec/JpegReference.h"
#include "codec/Zip.h"

namespace lstest {
namespace {

using Corpus = ServerTest;

// It starts with "&" because it goes on the end of a target that already has a parameter. It also
// brings app_id=210, so the targets that end in it leave app_id out themselves.
const std::string kEs = "&app_id=210&app_lang=zh-CN&app_ver=2.4.0&sys_ver=LNX&sys_type=LNX&device_type=Linux&device_info=1*1";
// Unlike kEs it has no leading "&": it is sent as a whole form body, by the message lists below.
const std::string kM5 = "app_ver=2&app_lang=scn&sys_ver=8.2&sys_type=ios&app_id=210";

// The bytes go into a std::string because the client takes request bodies as strings. The iterator
// pair keeps zero bytes, which a plain C string would end at.
std::string png(int w, int h) {
    auto bytes = *rt::codec::encodePng(rt::codec::Pixels(w, h, 0xFF3A7BD5u));
    return {bytes.begin(), bytes.end()};
}

std::string jpeg(int w, int h) {
    auto bytes = *rt::codec::encodeJpeg(rt::codec::Pixels(w, h, 0xFF3A7BD5u), 80);
    return {bytes.begin(), bytes.end()};
}

// The test runs in two phases. All requests are sent first and their answers kept, then the kept
// bodies are compared and searched for pictures. The order of the requests matters: they share the
// session of "me", and some need a value from an earlier answer.
TEST_F(Corpus, EveryAnswerReadsAsTheTreeReaderReadsIt) {
    std::vector<std::pair<std::string, Answer>> answers;
    // Returns the parsed answer by value, so a caller's copy stays valid when the vector grows.
    // The JSON has to be read from answers.back(), because the parameter has been moved from by
    // then.
    auto keep = [&](const std::string& what, Answer a) {
        // A refusal can also carry status 200, with "ok" 0 in its body, so this check shows only
        // that the route answered. EXPECT lets the remaining routes run after a failure.
        EXPECT_EQ(a.status, 200) << what;
        answers.emplace_back(what, std::move(a));
        return answers.back().second.json();
    };
    const std::string hs = "/app_Oskendar/handscroll.php";
    const std::string account = "/TarnibCommunity/account.php?act=";

    Client me(port());
    // Logging in comes first because the later requests of this client rely on its session, and
    // AC1 needs the code from this answer.
    Json login = keep("AC3", me.form(account + "login&app_id=210", a8() + "&login_name=test%40example.com&login_pwd=" + kPwd));
    const std::string code = login["data"]["code"];
    keep("AC1", me.form(account + "check&app_id=210", a8() + "&code=" + code));
    // A new client has no session, so the unknown code is all the server has to go by.
    keep("AC1 no code", Client(port()).form(account + "check&app_id=210", a8() + "&code=" + enc("不存在code")));
    Client guestClient(port());
    keep("AC2", guestClient.form(account + "guest_reg", a8() + "&token=0123456789abcdef0123456789abcdef"));
    // A separate account takes the edits, so the name and picture of the seeded account stay as
    // they were. AC5 and AC6 must use the client that registered here.
    Client newcomer(port());
    keep("AC4", newcomer.form(account + "reg&app_id=210", a8() + "&login_name=new%40example.com&login_pwd=" + kPwd +
                                                           "&login_pwd2=" + kPwd + "&nick_name=" + enc("新人") + "&sex=1"));
    keep("AC5", newcomer.raw(account + "edit&app_id=210&avatar=binary", png(600, 500)));
    keep("AC6", newcomer.form(account + "edit&app_id=210", a8() + "&nick_name=" + enc("新人二")));
    keep("AC7", Client(port()).form(account + "forget&app_id=210", a8() + "&reg_name=test%40example.com"));

    keep("HS1", me.form(hs + "?act=theme&type=current&app_lang=scn", l6()));
    keep("HS2", me.form(hs + "?&app_id=210&act=theme&type=previous&app_lang=scn", l6()));
    keep("HS3", me.form(hs + "?&app_id=210&act=handscroll&theme_id=21&app_lang=scn", l6()));
    keep("HS4", me.form(hs + "?act=handscroll&type=view", l6() + "&drawing_id=1262"));
    // The page number is followed by text: the value reads "1分页" once decoded. Corpus requests
    // keep this form so that the route is exercised with it.
    const std::string page = "&first_id=0&page_index=1" + enc("分页");
    for (const char* type : {"new", "hot"})
        keep(std::string("HS5/6 ") + type,
             me.form(hs + "?&app_id=210&act=list&type=" + type + "&theme_id=21&parent_id=1254" + page + "&app_lang=scn", l6()));
    keep("HS7", me.form(hs + "?&app_id=210&act=explore&theme_id=21&first_id=0&page_index=2" + enc("分页") + "&app_lang=scn", l6()));
    // Here the numbers also carry encoded spaces: theme_id is "21 " and page_index is "1 分页 ".
    keep("HS8", me.form(hs + "?act=explore&theme_id=21%20&first_id=0&page_index=1%20%E5%88%86%E9%A1%B5%20&app_lang=scn", l6()));
    for (const char* type : {"personal", "favorite"})
        keep(std::string("HS9/10 ") + type, me.bodiless(hs + "?&app_id=210&act=list&type=" + type + page));
    for (const char* type : {"visit_personal", "visit_favorite"})
        keep(std::string("HS11/12 ") + type, me.form(hs + "?&app_id=210&act=list&type=" + type + page, "visit_id=1002"));
    keep("HS13", me.form(hs + "?&app_id=210&act=praise&id=1254", a8()));
    keep("HS14", me.bodiless(hs + "?&app_id=210&act=praise&id=1262"));
    keep("HS15", me.get(hs + "?act=guest_check" + kEs));
    // Kept in a variable because HS17 attaches its recording to the drawing made here.
    Json up = keep("HS16", me.raw(hs + "?act=upload&type=drawing&theme_id=22&parent_id=2201&token=abcefghijk0" + kEs, jpeg(640, 480)));
    auto archive = rt::codec::zipSingleEntry("a.zrk", rt::codec::asBytes(std::string_view("W10=\n")));
    // dump() writes a numeric id as bare digits, which fit into the query unchanged. A string id
    // would come out with its quotes.
    keep("HS17", me.raw(hs + "?act=upload&type=record&token=abcefghijk1&drawing_id=" + up["drawing_id"].dump() + kEs,
                        std::string(archive.begin(), archive.end())));
    keep("HS18", me.raw(hs + "?act=upload&type=custom_skin" + kEs, jpeg(400, 300)));

    const std::string comment = "/app_Oskendar/comment.php?act=";
    // Both reads come before the submits, so they show the drawing's comments without those this
    // test adds.
    keep("CM1", me.form(comment + "comment_get&app_id=210&drawingId=1254", l6()));
    keep("CM2", me.bodiless(comment + "comment_get&app_id=210&drawingId=1254"));
    // Mixes Chinese text with ASCII quotes, characters that JSON must escape inside a string.
    keep("CM4", me.form(comment + "comment_submit&app_id=210", l6() + "&drawingId=1254&type=1&content=" + enc("画得真好 \"引号\"")));
    keep("CM5", me.form(comment + "comment_submit&app_id=210", l6() + "&drawingId=1254&type=2&emoji_id=3"));
    keep("CM6", me.form(comment + "comment_submit&app_id=210", "drawingId=1254&type=1&content=ok"));
    keep("CM7", me.get(comment + "emoji_get&app_id=210"));

    const std::string property = "/app_Oskendar/property.php?";
    keep("PR1", me.form(property, a8() + "&act=query"));
    keep("PR2", me.get(property + "act=query" + kEs));
    keep("PR3", me.get(property + "act=pricelist" + kEs));
    keep("PR4", me.get(property + "act=purchase&purchase_code=C101,C102" + kEs));
    keep("PR5", me.form(property + "act=custom_page&app_id=210", a8() + "&page_title=" + enc("我的画册") + "&use_custom_skin=0"));
    keep("PR6", me.raw(property + "act=custom_page&app_id=210&custom_skin=binary", png(64, 48)));
    keep("PR7", me.form(property + "act=fan&type=list&app_id=210", a8()));
    keep("PR8 visit", me.form(property + "act=fan&type=visit&app_id=210", "visit_id=1002"));
    keep("PR8 drawing", me.form(property + "act=fan&type=visit&app_id=210", "drawing_id=1254"));
    keep("PR9", me.form(property + "act=fan&type=follow&app_id=210", "follow_id=1002"));
    keep("PR10", me.get(property + "act=update_emoji&update=0&app_id=210"));

    const std::string message = "/app_Oskendar/message.php?act=";
    keep("MS1", me.form(message + "brief&app_lang=scn&app_id=210", a8()));
    for (const char* type : {"system", "transaction", "praise"})
        keep(std::string("MS ") + type, me.form(message + "list&type=" + type + "&app_lang=scn&app_id=210", kM5));
    keep("IN1", me.bodiless("/app_Oskendar/info.php?act=terms&app_id=210"));
    for (const char* act : {"qq", "wechat", "email", "save"})
        keep(std::string("SH1 ") + act, me.form("/app_Oskendar/share.php?&app_id=210&act=" + std::string(act) + "&drawing_id=1254", l6()));

    keep("FB1", me.get("/app_Common/app_feedback.php?act=query&app_id=210&app_lang=scn&sys_ver=LinuxLNX"));
    keep("FB2", me.get("/app_Common/app_feedback.php?act=submit&app_id=210&app_lang=scn&sys_ver=Linux&device_info=LNX&app_ver=1"
                       "&question=" + enc("怎么换背景？")));
    keep("RC1", me.get("/app_Common/app_recommend.php?act=info&app_id=210&apple_id=1&app_lang=scn&sys_ver=LinuxLNX"));
    keep("RC2", me.get("/app_Common/app_recommend.php?act=banner&app_id=210&app_lang=scn&sys_ver=LinuxLNX"));
    keep("RC3", me.get("/app_Common/app_recommend.php?act=apps&app_id=210&apple_id=1&last_update=0&app_lang=scn&sys_ver=Linux"));
    // Has to stay last among the requests, since it ends the session that the others of this
    // client use.
    keep("AC8", me.form(account + "logout&app_id=210", a8()));

    // Many answers repeat an address. The set fetches each one once and gives a sorted order, so
    // the sample below does not depend on the order of the answers.
    std::set<std::string> pictures;
    std::size_t bytes = 0;
    for (const auto& [what, a] : answers) {
        bytes += a.body.size();
        // An empty text means that the two readers agree; otherwise it describes the difference.
        // The message shows only the first 200 bytes of the body.
        EXPECT_EQ(vindrel::test::parserDifference(a.body), "") << what << ": " << a.body.substr(0, 200);
        auto parsed = rt::json::parse(a.body);
        ASSERT_TRUE(parsed.ok) << what << ": " << parsed.error;
        // Pictures the answer addresses: every text that ends in .jpg.
        for (std::size_t at = a.body.find(".jpg\""); at != std::string::npos; at = a.body.find(".jpg\"", at + 1)) {
            // The search stands on the dot, and the nearest quote before it opens the string. For
            // "x/a.jpg" with that quote at 0, the dot is at 4, so 4 + 4 - 0 - 1 = 7 characters are
            // taken: x/a.jpg.
            std::size_t start = a.body.rfind('"', at);
            std::string address = a.body.substr(start + 1, at + 4 - start - 1);
            // Only addresses under this server's root are kept. The root ends in a slash, so the
            // stored path has none in front and the fetch below adds it.
            if (address.rfind(root(), 0) == 0) pictures.insert(address.substr(root().size()));
        }
    }
    // Guards against a corpus of near-empty answers, on which the comparison would pass without
    // testing much.
    EXPECT_GT(bytes, 10000u);

    // A sample of each kind: posters, thumbnails and full pictures.
    std::map<std::string, int> perKind;
    int decoded = 0;
    for (const std::string& path : pictures) {
        // The folder is the kind: app_Oskendar/pic/theme/21.jpg counts under
        // app_Oskendar/pic/theme.
        std::string kind = path.substr(0, path.rfind('/'));
        // The count is read before it rises, so paths that see 0, 1 or 2 go on and the fourth of a
        // folder is skipped.
        if (perKind[kind]++ >= 3) continue;
        // AC8 has already logged this client out, so the pictures must be served without a login.
        auto pic = me.get("/" + path);
        ASSERT_EQ(pic.status, 200) << path;
        rt::codec::ByteView view(reinterpret_cast<const std::uint8_t*>(pic.body.data()), pic.body.size());
        auto now = rt::codec::decodeJpeg(view);
        // The reference decodes the same bytes, and every pixel must match exactly, with no
        // tolerance for rounding.
        auto before = codectest::reference::decodeJpeg(view, {});
        ASSERT_TRUE(now.ok() && before.ok()) << path << ": " << now.error();
        EXPECT_TRUE(now->argb == before->argb) << path;
        ++decoded;
    }
    // With at most three per folder, six pictures need at least two folders. Without this check an
    // empty set would pass.
    EXPECT_GE(decoded, 6);
}

} // namespace
} // namespace lstest
