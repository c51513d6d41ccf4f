#pragma once
// Starts the local server in-process on a free port with a fresh data folder, and talks to it
// with cpp-httplib's client.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "LocalServer.h"

namespace lstest {

using Json = nlohmann::ordered_json;

inline std::filesystem::path makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "localserver-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) throw std::runtime_error("mkdtemp failed");
    return buffer.data();
}

inline std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct Answer {
    int status = 0;  // 0 = no answer (connection error)
    std::string body;
    httplib::Headers headers;
    Json json() const { return Json::parse(body, nullptr, false); }
    std::string header(const std::string& key) const {
        auto it = headers.find(key);
        return it == headers.end() ? "" : it->second;
    }
};

// One client with its own cookie jar (only SID matters here).
class Client {
public:
    explicit Client(int port) : port_(port) {}

    Answer form(const std::string& target, const std::string& body) {
        return send("POST", target, body, "application/x-www-form-urlencoded");
    }
    Answer bodiless(const std::string& target) { return send("POST", target, "", ""); }
    Answer raw(const std::string& target, const std::string& bytes) {
        return send("POST", target, bytes, "application/octet-stream");
    }
    Answer get(const std::string& target) { return send("GET", target, "", ""); }
    Answer head(const std::string& target) { return send("HEAD", target, "", ""); }

    const std::string& sid() const { return sid_; }
    void setSid(std::string sid) { sid_ = std::move(sid); }

private:
    Answer send(const std::string& method, const std::string& target, const std::string& body,
                const std::string& type) {
        httplib::Client cli("127.0.0.1", port_);
        cli.set_url_encode(false);
        cli.set_read_timeout(20, 0);
        httplib::Headers headers;
        if (!sid_.empty()) headers.emplace("Cookie", "SID=" + sid_);
        httplib::Result r = method == "GET"    ? cli.Get(target, headers)
                            : method == "HEAD" ? cli.Head(target, headers)
                                               : cli.Post(target, headers, body, type);
        Answer a;
        if (!r) return a;
        a.status = r->status;
        a.body = r->body;
        a.headers = r->headers;
        for (auto [it, end] = r->headers.equal_range("Set-Cookie"); it != end; ++it) {
            const std::string& c = it->second;
            if (c.rfind("SID=", 0) != 0) continue;
            std::string value = c.substr(4, c.find(';') - 4);
            sid_ = c.find("Max-Age=0") != std::string::npos ? "" : value;
        }
        return a;
    }

    int port_;
    std::string sid_;
};

// A URL-encoded text (every byte outside the unreserved set as %XX).
inline std::string enc(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The app's account fields (A8) and shell fields (L6).
inline std::string a8() {
    return "app_id=210&appSystem=Linux&applanguage=scn&appVersion=1.0&systemType=LNX%201.0&systemVersion=LNX%201.0"
           "&deviceType=Linux&deviceInfo=1920*1080";
}
inline std::string l6() {
    return "app_id=210&app_lang=scn&app_ver=2.4.0&sys_ver=LNX%201.0&device_type=Linux&device_info=1920*1080";
}
// MD5 of "123456", as the app sends the password.
inline const char* kPwd = "e10adc3949ba59abbe56e057f20f883e";

// A data folder seeded once per test run; every test starts its own server on a copy of it, so
// tests never see each other's changes.
inline const std::filesystem::path& seededTemplate() {
    struct Template {
        std::filesystem::path dir = makeTempDir();
        Template() {
            localserver::Options o;
            o.port = 0;
            o.dataDir = dir;
            o.fresh = true;
            localserver::LocalServer s(o);
            s.start();
            s.stop();
        }
        ~Template() {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        }
    };
    static Template t;
    return t.dir;
}

// A server on a free port over a fresh copy of the seeded data in base/data, logging to
// base/requests.log; started.
inline std::unique_ptr<localserver::LocalServer> serveCopy(const std::filesystem::path& base) {
    std::filesystem::copy(seededTemplate(), base / "data", std::filesystem::copy_options::recursive);
    localserver::Options o;
    o.port = 0;
    o.dataDir = base / "data";
    o.logFile = base / "requests.log";
    auto server = std::make_unique<localserver::LocalServer>(o);
    server->start();
    return server;
}

// The entries of a request log (one JSON object a line), of one route only when it is given.
inline std::vector<Json> requestsIn(const std::string& log, const std::string& route = "") {
    std::vector<Json> out;
    std::size_t start = 0;
    while (start < log.size()) {
        std::size_t end = log.find('\n', start);
        if (end == std::string::npos) end = log.size();
        auto entry = Json::parse(log.substr(start, end - start), nullptr, false);
        if (entry.is_object() && entry.contains("route") && (route.empty() || entry.value("route", "") == route))
            out.push_back(std::move(entry));
        start = end + 1;
    }
    return out;
}

// The routes of a request log in order, from the entry `from` on.
inline std::vector<std::string> routesIn(const std::string& log, std::size_t from = 0) {
    std::vector<std::string> out;
    for (const auto& entry : requestsIn(log)) out.push_back(entry["route"]);
    if (from >= out.size()) return {};
    out.erase(out.begin(), out.begin() + long(from));
    return out;
}

// A new folder holding a copy of the seeded data folder.
inline std::filesystem::path copyOfTemplate() {
    auto dir = makeTempDir();
    std::filesystem::copy(seededTemplate(), dir, std::filesystem::copy_options::recursive);
    return dir;
}

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = makeTempDir();
        std::filesystem::copy(seededTemplate(), dir_ / "data", std::filesystem::copy_options::recursive);
        localserver::Options o;
        o.port = 0;
        o.dataDir = dir_ / "data";
        o.logFile = dir_ / "requests.log";
        o.stallMs = 300;
        o.dripMs = 50;
        o.readDeadlineMs = 2000;  // the slow-connection test waits for it
        server_ = std::make_unique<localserver::LocalServer>(o);
        server_->start();
    }
    void TearDown() override {
        server_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    int port() const { return server_->port(); }
    std::string root() const { return server_->root(); }
    localserver::LocalServer& server() { return *server_; }
    const std::filesystem::path& dir() const { return dir_; }

    Client guest() {
        Client c(port());
        c.form("/TarnibCommunity/account.php?act=guest_reg", a8() + "&token=0123456789abcdef0123456789abcdef");
        return c;
    }
    Client member(const std::string& email = "test@example.com") {
        Client c(port());
        auto a = c.form("/TarnibCommunity/account.php?act=login&app_id=210",
                        a8() + "&login_name=" + enc(email) + "&login_pwd=" + kPwd);
        EXPECT_EQ(a.json()["ok"], 1) << a.body;
        return c;
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<localserver::LocalServer> server_;
};

// A server on a new data folder over an assets folder, with the test member logged in: what the
// shop tests ask of it.
class ShopServer {
public:
    explicit ShopServer(const std::filesystem::path& assets) : server_(options(dir_, assets)), me_(started(server_)) {
        me_.form("/TarnibCommunity/account.php?act=login&app_id=210",
                 a8() + "&login_name=test%40example.com&login_pwd=" + kPwd);
    }
    ~ShopServer() {
        server_.stop();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    Json priceList() { return me_.get("/app_Oskendar/property.php?act=pricelist").json(); }
    // The bytes behind a cart picture's address.
    std::string picture(const Json& cartImage) {
        return me_.get("/" + cartImage.get<std::string>().substr(server_.root().size())).body;
    }

private:
    static localserver::Options options(const std::filesystem::path& data, const std::filesystem::path& assets) {
        localserver::Options o;
        o.port = 0;
        o.dataDir = data;
        o.assetsDir = assets;
        return o;
    }
    static int started(localserver::LocalServer& s) {
        s.start();
        return s.port();
    }

    std::filesystem::path dir_ = makeTempDir();
    localserver::LocalServer server_;
    Client me_;
};

inline std::size_t utf8Count(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

inline std::vector<long long> ids(const Json& records) {
    std::vector<long long> out;
    for (const auto& r : records) out.push_back(r["Id"].get<long long>());
    return out;
}

} // namespace lstest
