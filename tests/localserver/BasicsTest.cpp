// Framework: start-up, pictures it serves, sessions, the request log, refusals, safety.
#include "Harness.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "codec/Base64.h"
#include "codec/Image.h"
#include "codec/Zip.h"

namespace lstest {
namespace {

using Basics = ServerTest;

rt::codec::ByteView bytesOf(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The root must end in a slash. Other tests cut root().size() characters off an address and put
// one "/" back in front, which would go wrong with any other form.
TEST_F(Basics, StartsOnAFreePortWithItsRootAndAnswersTheProbe) {
    ASSERT_GT(port(), 0);
    EXPECT_EQ(root(), "http://127.0.0.1:" + std::to_string(port()) + "/");
    Client c(port());
    auto g = c.get("/");
    EXPECT_EQ(g.status, 200);
    EXPECT_FALSE(g.body.empty());
    EXPECT_EQ(c.head("/").status, 200);
}

// A page of pictures opens dozens of connections at once. With the library's backlog of 5 the
// kernel dropped the SYNs past it under load, and each of those waited a second for its retry.
TEST_F(Basics, ListensWithRoomForABurstOfConnections) {
    // Stays -1 if no socket matches, which also fails the check at the end.
    int backlog = -1;
    // The server runs inside the test process, so its listening socket is among the process's own
    // descriptors. The loop tries them one by one; numbers that are not open sockets fail
    // getsockopt and are skipped.
    for (int fd = 0; fd < 4096 && backlog < 0; ++fd) {
        int listening = 0;
        socklen_t len = sizeof listening;
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &len) != 0 || !listening) continue;
        // Another listener may be open in the process, so the socket is matched by its port. The
        // kernel gives the port in network byte order, hence ntohs.
        sockaddr_in at{};
        socklen_t size = sizeof at;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&at), &size) != 0 || at.sin_family != AF_INET ||
            ntohs(at.sin_port) != port())
            continue;
        // For a listening socket the kernel reports its backlog here.
        tcp_info info{};
        socklen_t n = sizeof info;
        if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &n) == 0) backlog = int(info.tcpi_sacked);
    }
    EXPECT_GE(backlog, 128);
}

TEST_F(Basics, CurrentThemesCarryPicturesItServes) {
    Client c(port());
    auto a = c.form("/app_Oskendar/handscroll.php?act=theme&type=current&app_lang=scn", l6());
    ASSERT_EQ(a.status, 200);
    EXPECT_EQ(a.header("Content-Type"), "application/json; charset=utf-8");
    Json j = a.json();
    ASSERT_TRUE(j.is_object()) << a.body;
    EXPECT_EQ(j["ok"], 1);
    // Compared as a list, so the order of the themes counts as well as their ids.
    EXPECT_EQ(ids(j["data"]), (std::vector<long long>{21, 22, 23}));
    const Json& t = j["data"][0];
    EXPECT_EQ(t["Title"], "春天的故事");
    EXPECT_EQ(t["MaxLength"], 6);
    EXPECT_EQ(t["ThemeColor"], "#F7C8A0");
    // The order of the members is part of the check. It can only pass while Json keeps members as
    // they were sent: sorted by name, Description would come first.
    std::vector<std::string> keys;
    for (auto it = t.begin(); it != t.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"Id", "Title", "Description", "MaxLength", "DueTime", "ThemeImage",
                                              "ThemeColor"}));

    // The poster is a JPEG of 1228 x 921, sent with its length.
    std::string address = t["ThemeImage"];
    // rfind with position 0 matches only at the start, so this is a prefix test. It is an ASSERT
    // because the next line cuts the root off by length alone.
    ASSERT_EQ(address.rfind(root(), 0), 0u) << address;
    auto pic = c.get("/" + address.substr(root().size()));
    ASSERT_EQ(pic.status, 200);
    EXPECT_EQ(pic.header("Content-Length"), std::to_string(pic.body.size()));
    ASSERT_GE(pic.body.size(), 3u);
    EXPECT_EQ(pic.body.substr(0, 3), "\xFF\xD8\xFF");
    auto jpeg = rt::codec::decodeJpeg(bytesOf(pic.body));
    ASSERT_TRUE(jpeg.ok()) << jpeg.error();
    EXPECT_EQ(jpeg->width, 1228);
    EXPECT_EQ(jpeg->height, 921);
}

TEST_F(Basics, ChainRecordsPointAtPngAvatarsJpegPicturesAndArchives) {
    Client c(port());
    Json chain = c.form("/app_Oskendar/handscroll.php?&app_id=210&act=handscroll&theme_id=21&app_lang=scn", l6()).json();
    ASSERT_EQ(chain["ok"], 1);
    // The test is tied to the seeded data: the fourth record of theme 21 must be drawing 1254, and
    // the ASSERT stops before any other record's pictures are checked.
    const Json& d = chain["data"][3];
    ASSERT_EQ(d["Id"], 1254);
    // Turns an absolute address into a path on this server. It cuts by length without looking, so
    // the address must begin with root().
    auto fetch = [&](const std::string& address) { return c.get("/" + address.substr(root().size())); };

    auto avatar = fetch(d["Avatar"]);
    ASSERT_EQ(avatar.status, 200);
    ASSERT_GE(avatar.body.size(), 24u);
    EXPECT_EQ(avatar.body.substr(0, 8), "\x89PNG\r\n\x1a\n");
    auto png = rt::codec::decodePng(bytesOf(avatar.body));
    ASSERT_TRUE(png.ok()) << png.error();
    EXPECT_EQ(png->width, 120);
    EXPECT_EQ(png->height, 120);

    // Both sizes have the same 4:3 shape: 2048 / 1536 and 300 / 225 are each 1.333, so the
    // thumbnail shows the picture undistorted.
    struct Case {
        const char* key;
        int width, height;
    } pictures[] = {{"Image", 2048, 1536}, {"ThumbImage", 300, 225}};
    for (const auto& p : pictures) {
        auto pic = fetch(d[p.key]);
        ASSERT_EQ(pic.status, 200) << p.key;
        auto img = rt::codec::decodeJpeg(bytesOf(pic.body));
        ASSERT_TRUE(img.ok()) << p.key;
        EXPECT_EQ(img->width, p.width) << p.key;
        EXPECT_EQ(img->height, p.height) << p.key;
    }
    auto badge = fetch(d["TagImage"]);
    EXPECT_EQ(badge.body.substr(0, 8), "\x89PNG\r\n\x1a\n");

    // The recording: one entry of 76-column Base64 holding a JSON record list (~40 strokes here).
    auto zrk = fetch(d["Record"]);
    ASSERT_EQ(zrk.status, 200);
    EXPECT_EQ(zrk.header("Content-Type"), "application/octet-stream");
    auto zip = rt::codec::ZipReader::open(rt::codec::Bytes(zrk.body.begin(), zrk.body.end()));
    ASSERT_TRUE(zip.ok()) << zip.error();
    ASSERT_EQ(zip->size(), 1u);
    // Method 8 is deflate in the ZIP format. Flag bit 3, checked next, says that the CRC and sizes
    // follow the data in a descriptor instead of standing in the local header.
    EXPECT_EQ(zip->entries()[0].method, 8);
    EXPECT_EQ(zip->entries()[0].flags & 0x0008, 0x0008);
    auto entry = zip->read(0);
    ASSERT_TRUE(entry.ok());
    std::string base64 = rt::codec::asText(*entry);
    // A first newline at index 76 means that the first line holds 76 characters, 0 to 75. The text
    // goes to the decoder with its line breaks still in it.
    EXPECT_EQ(base64.find('\n'), 76u);
    auto text = rt::codec::base64Decode(base64);
    ASSERT_TRUE(text.ok());
    // With false as the last argument, bad text gives a discarded value instead of an exception,
    // and the is_array check then reports it.
    Json records = Json::parse(rt::codec::asText(*text), nullptr, false);
    ASSERT_TRUE(records.is_array());
    // 40 strokes, and the nulls of the sticker steps that have nothing to replay.
    std::set<std::string> kinds;
    std::size_t strokes = 0;
    for (const auto& r : records) {
        // Must come before the tooltype lookup, as a null entry has no members.
        if (r.is_null()) continue;
        ++strokes;
        kinds.insert(r["tooltype"].get<std::string>());
    }
    EXPECT_EQ(strokes, 40u);
    // A set ignores how often and in which order the tools occur. It still fails if one of the
    // four is absent or a fifth turns up.
    EXPECT_EQ(kinds, (std::set<std::string>{"bitmapBrush", "ca", "zhang", "tietu"}));
}

TEST_F(Basics, TakesPostsWithoutLengthOrContentTypeAsEmpty) {
    // Written by hand: the client library always adds a length.
    std::string request =
        "POST /app_Oskendar/info.php?act=terms&app_id=210 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    // A plain socket sends the request exactly as written. The blank line ends the headers, and
    // with no length given the server must answer at once and not wait for a body.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port()));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(send(fd, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
    std::string answer;
    char buffer[4096];
    // Reads until the server closes, when recv returns 0. The request's "Connection: close" is
    // what makes that happen; on a connection kept open the loop would go on waiting.
    for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer.substr(0, 80);
    EXPECT_NE(answer.find("\"ok\":1"), std::string::npos);
}

// One client goes from guest to member to logged out, and the same property query after each step
// shows whom the server takes it for.
TEST_F(Basics, KeepsASessionByCookie) {
    Client anonymous(port());
    EXPECT_EQ(anonymous.form("/app_Oskendar/property.php?", a8() + "&act=query").json(),
              Json::parse(R"({"ok":0,"message":"请先登录"})"));

    Client c(port());
    auto reg = c.form("/TarnibCommunity/account.php?act=guest_reg", a8() + "&token=00112233445566778899aabbccddeeff");
    Json g = reg.json();
    ASSERT_EQ(g["ok"], 1) << reg.body;
    EXPECT_EQ(g["data"]["user"]["UserType"], 2);
    EXPECT_EQ(g["data"]["user"]["LoginName"], "");
    std::string cookie = reg.header("Set-Cookie");
    EXPECT_EQ(cookie.substr(0, 4), "SID=");
    EXPECT_NE(cookie.find("; Path=/; HttpOnly"), std::string::npos) << cookie;
    // Without an expiry date it is a session cookie, which a browser drops when it ends its own
    // session.
    EXPECT_EQ(cookie.find("Expires"), std::string::npos);
    ASSERT_EQ(c.sid().size(), 32u);

    Json q = c.form("/app_Oskendar/property.php?", a8() + "&act=query").json();
    ASSERT_EQ(q["ok"], 1);
    EXPECT_EQ(q["data"]["Gold"], 0);
    // A guest is not a member for the board's check.
    EXPECT_EQ(c.get("/app_Oskendar/handscroll.php?act=guest_check&app_id=210").json()["message"], "游客账户");

    // Logging in from the guest session takes the session over.
    std::string guestSid = c.sid();
    auto login = c.form("/TarnibCommunity/account.php?act=login&app_id=210",
                        a8() + "&login_name=test%40example.com&login_pwd=" + kPwd);
    ASSERT_EQ(login.json()["ok"], 1);
    EXPECT_EQ(c.sid(), guestSid);
    Json m = c.form("/app_Oskendar/property.php?", a8() + "&act=query").json();
    // The id is unchanged but the account behind it is not: the guest had 0 gold, the member has
    // 120.
    EXPECT_EQ(m["data"]["Gold"], 120);
    EXPECT_EQ(c.get("/app_Oskendar/handscroll.php?act=guest_check&app_id=210").json()["ok"], 1);

    // Logout ends it.
    auto out = c.form("/TarnibCommunity/account.php?act=logout&app_id=210", a8());
    EXPECT_EQ(out.json()["message"], "退出登录成功");
    // Max-Age=0 tells the client to drop its cookie.
    EXPECT_NE(out.header("Set-Cookie").find("Max-Age=0"), std::string::npos);
    // The old id is set by hand on a new client, since the first one may have dropped its cookie.
    // This shows that the session ended on the server too.
    Client stale(port());
    stale.setSid(guestSid);
    EXPECT_EQ(stale.form("/app_Oskendar/property.php?", a8() + "&act=query").json()["message"], "请先登录");
}

// The order of the three requests is used below: the last log line must be the picture and the one
// before it the check.
TEST_F(Basics, LogsEachRequestAsOneJsonLineWithSecretsMasked) {
    Client c(port());
    auto login = c.form("/TarnibCommunity/account.php?act=login&app_id=210",
                        a8() + "&login_name=test%40example.com&login_pwd=" + kPwd);
    std::string code = login.json()["data"]["code"];
    c.form("/TarnibCommunity/account.php?act=check&app_id=210", a8() + "&code=" + code);
    c.get("/app_Oskendar/pic/theme/22.jpg?probe=1");

    std::vector<Json> lines;
    // Read right after the last answer arrives, so the server must have written a request's line
    // by then.
    std::ifstream in(dir() / "requests.log");
    for (std::string line; std::getline(in, line);) {
        Json j = Json::parse(line, nullptr, false);
        ASSERT_TRUE(j.is_object()) << line;
        lines.push_back(j);
    }
    ASSERT_GE(lines.size(), 3u);
    const Json& pic = lines.back();
    EXPECT_EQ(pic["method"], "GET");
    EXPECT_EQ(pic["path"], "/app_Oskendar/pic/theme/22.jpg");
    // The query is logged as a list of name and value pairs, a form that can hold order and
    // repeated names.
    EXPECT_EQ(pic["query"], Json::parse(R"([["probe","1"]])"));
    EXPECT_EQ(pic["status"], 200);
    EXPECT_TRUE(pic["durationMs"].is_number());
    EXPECT_TRUE(pic["time"].is_string());
    const Json& check = lines[lines.size() - 2];
    EXPECT_EQ(check["route"], "AC1");
    // The check request came with a session, so its line names the user it belongs to.
    EXPECT_EQ(check["user"], 1001);

    std::string log = readAll(dir() / "requests.log");
    EXPECT_EQ(log.find(kPwd), std::string::npos);
    EXPECT_EQ(log.find(code), std::string::npos);
    EXPECT_EQ(log.find(c.sid()), std::string::npos);
    // Masking replaces the value and keeps the name. The password was sent in the form body, so
    // this also shows that form fields are logged.
    EXPECT_NE(log.find(R"(["login_pwd","***"])"), std::string::npos);
}

TEST_F(Basics, SecretsAreNotStoredInTheClear) {
    Client c(port());
    auto login = c.form("/TarnibCommunity/account.php?act=login&app_id=210",
                        a8() + "&login_name=test%40example.com&login_pwd=" + kPwd);
    std::string code = login.json()["data"]["code"];
    std::string stored;
    // SQLite in WAL mode can hold fresh rows in the -wal file before they reach the main one, so
    // both are searched.
    for (const char* f : {"localserver.db", "localserver.db-wal"}) stored += readAll(dir() / "data" / f);
    // The searches below would all succeed on an empty text, so something must have been read
    // first.
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored.find(code), std::string::npos);
    EXPECT_EQ(stored.find(c.sid()), std::string::npos);
    EXPECT_EQ(stored.find(kPwd), std::string::npos);
}

// Known routes refuse with status 200, "ok" 0 and a message; unknown scripts and pictures get a
// 404.
TEST_F(Basics, RefusesBadRequestsCleanly) {
    Client c(port());
    // The message tells the refusals apart: theme_id=abc is not a number and gives a parameter
    // error, while 99 is well formed but names no theme.
    struct Case {
        std::string target;
        std::string message;
    } cases[] = {
        {"/app_Oskendar/handscroll.php?&app_id=210&act=handscroll&theme_id=abc", "参数错误"},
        {"/app_Oskendar/handscroll.php?&app_id=210&act=handscroll&theme_id=99", "主题不存在"},
        {"/app_Oskendar/handscroll.php?&app_id=210&act=nothing", "未知请求"},
        {"/app_Oskendar/handscroll.php?&app_id=210&act=list&type=sideways", "未知请求"},
        {"/app_Oskendar/comment.php?act=comment_get&app_id=210&drawingId=1%3B%20DROP%20TABLE%20comments", "参数错误"},
    };
    for (const auto& k : cases) {
        auto a = c.form(k.target, l6());
        EXPECT_EQ(a.status, 200) << k.target;
        Json j = a.json();
        EXPECT_EQ(j["ok"], 0) << k.target;
        EXPECT_EQ(j["message"], k.message) << k.target;
    }
    EXPECT_EQ(c.get("/app_Oskendar/nothing.php").status, 404);
    EXPECT_EQ(c.get("/app_Oskendar/pic/img/9999.jpg").status, 404);
    // Stored files are found by their address only: no way out of the files folder.
    for (const char* t : {"/app_Oskendar/pic/img/../../localserver.db", "/app_Oskendar/pic/%2e%2e/%2e%2e/localserver.db",
                          "/../localserver.db", "/files/img_1254_1.jpg"}) {
        auto a = c.get(t);
        EXPECT_NE(a.status, 200) << t;
        // A SQLite database file begins with this text, so finding it would mean that the database
        // itself was sent.
        EXPECT_EQ(a.body.find("SQLite format"), std::string::npos) << t;
    }
    // A quoted login name is just a name.
    auto inj = c.form("/TarnibCommunity/account.php?act=login&app_id=210",
                      a8() + "&login_name=" + enc("x' OR '1'='1") + "&login_pwd=" + kPwd);
    EXPECT_EQ(inj.json()["message"], "该邮箱未注册");
}

// Not built on the fixture, because the test has to stop one server and start another on the same
// data folder.
TEST(LocalServerRestart, LoginCodesSurviveARestart) {
    auto dir = copyOfTemplate();
    localserver::Options o;
    o.port = 0;
    o.dataDir = dir;
    std::string code;
    {
        // The inner block destroys this server before the second one opens the folder. Only the
        // code outlives it.
        localserver::LocalServer s(o);
        s.start();
        Client c(s.port());
        code = c.form("/TarnibCommunity/account.php?act=login&app_id=210",
                      a8() + "&login_name=rainbow%40example.com&login_pwd=" + kPwd)
                   .json()["data"]["code"];
        ASSERT_EQ(code.size(), 32u);
    }
    {
        localserver::LocalServer s(o);
        s.start();
        Client c(s.port());
        auto a = c.form("/TarnibCommunity/account.php?act=check&app_id=210", a8() + "&code=" + code);
        Json j = a.json();
        EXPECT_EQ(j["ok"], 1);
        // The check hands back the same code and does not issue a new one.
        EXPECT_EQ(j["data"]["code"], code);
        EXPECT_EQ(j["data"]["user"]["Nickname"], "彩虹");
        EXPECT_FALSE(c.sid().empty());
        for (const char* placeholder : {"不存在code", "没有登录"}) {
            // Each placeholder gets a new client, so that the session c has just received cannot
            // answer for it. A refused check must not leave a cookie either.
            Client other(s.port());
            Json r = other.form("/TarnibCommunity/account.php?act=check&app_id=210", a8() + "&code=" + enc(placeholder))
                         .json();
            EXPECT_EQ(r, Json::parse(R"({"ok":0,"message":"登录已失效，请重新登录"})"));
            EXPECT_TRUE(other.sid().empty());
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(LocalServerStart, RefusesABadRootAndABusyPort) {
    auto dir = copyOfTemplate();
    localserver::Options o;
    o.port = 0;
    o.dataDir = dir;
    o.root = "http://127.0.0.1:1/no-slash";
    // The root lacks its closing slash. std::invalid_argument is not a std::runtime_error, so the
    // two expectations keep a bad setting apart from a failed start.
    EXPECT_THROW(localserver::LocalServer(o).start(), std::invalid_argument);
    // Cleared so that the port is the only thing wrong in the second case.
    o.root.clear();
    localserver::LocalServer first(o);
    first.start();
    // The first server was given port 0, so the number it really got has to be asked for. It must
    // still be running when the second tries to start.
    o.port = first.port();
    EXPECT_THROW(localserver::LocalServer(o).start(), std::runtime_error);
    first.stop();
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace lstest

namespace lstest {
namespace {

TEST(LocalServerFresh, FreshReseedsAndRemovesOnlyItsOwnFiles) {
    auto dir = copyOfTemplate();
    { std::ofstream(dir / "keep.txt") << "not the server's"; }
    localserver::Options o;
    o.port = 0;
    o.dataDir = dir;
    {
        localserver::LocalServer s(o);
        s.start();
        Client c(s.port());
        std::string pwd(32, 'a');
        // The registration must succeed here, or finding the address unregistered later would
        // prove nothing about fresh.
        ASSERT_EQ(c.form("/TarnibCommunity/account.php?act=reg&app_id=210",
                         a8() + "&login_name=gone%40example.com&login_pwd=" + pwd + "&login_pwd2=" + pwd +
                             "&nick_name=" + enc("临时") + "&sex=1")
                      .json()["ok"],
                  1);
    }
    // Set only now: the first server had to work on the existing data, and the second must discard
    // what it added.
    o.fresh = true;
    localserver::LocalServer s(o);
    s.start();
    Client c(s.port());
    // The password reminder serves as a probe, since its message says whether an address is
    // registered.
    EXPECT_EQ(c.form("/TarnibCommunity/account.php?act=forget&app_id=210", a8() + "&reg_name=gone%40example.com")
                  .json()["message"],
              "该邮箱未注册");
    // The seeded pictures must be back as well, so the folder was filled again and not just
    // emptied.
    EXPECT_EQ(c.get("/app_Oskendar/pic/theme/21.jpg").status, 200);
    EXPECT_EQ(readAll(dir / "keep.txt"), "not the server's");
    // This server is still in scope, so it is stopped by hand before its folder is deleted.
    s.stop();
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace lstest
