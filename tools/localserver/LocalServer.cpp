#include "LocalServer.h"
#include "RecordFaults.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <set>
#include <stdexcept>
#include <thread>

#include "Catalogue.h"
#include "Model.h"
#include "Seed.h"

#ifndef VINDREL_DEFAULT_ASSETS
#define VINDREL_DEFAULT_ASSETS ""
#endif

namespace localserver {

namespace {

// 32 shifted left by 20 bits is 33,554,432 bytes. Both the library's own length check and the
// counting reader in start() use it.
constexpr std::size_t kMaxBody = std::size_t(32) << 20;
constexpr const char* kJsonType = "application/json; charset=utf-8";
constexpr const char* kControlPath = "/__control/switches";

// Values under these names are replaced by "***" before a request's query or form reaches the log.
const std::set<std::string> kSecretKeys = {"code", "login_pwd", "login_pwd2", "old_pwd", "pwd", "pwd2", "token"};
// The fault kinds isValidSwitch() accepts by exact name. The "missing:<field>" kind carries an
// argument and is checked there separately.
const std::set<std::string> kFaultKinds = {"ok0",     "nonjson", "html",    "http500",  "http404", "drop",
                                           "stall",   "drip",    "truncate", "halfzip", "zipslip", "bomb",
                                           "hugesize", "badcrc",  "garbage"};

// Formats UTC with milliseconds: 1700000000123 ms splits into 1700000000 s and 123, giving
// "2023-11-14T22:13:20.123Z".
std::string isoTime(std::chrono::system_clock::time_point t) {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
    std::time_t secs = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buffer[40];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &tm);
    char out[48];
    std::snprintf(out, sizeof out, "%s.%03dZ", buffer, static_cast<int>(ms % 1000));
    return out;
}

// Each pair becomes a two-element array instead of an object member, so repeated keys and their
// order survive in the log.
Json maskedPairs(const Pairs& pairs) {
    Json out = Json::array();
    for (const auto& [k, v] : pairs) out.push_back(Json::array({k, kSecretKeys.count(k) ? "***" : v}));
    return out;
}

// Gives the text after the first "?" of the request target, still undecoded; "/a?x=1" gives "x=1"
// and a target without "?" gives an empty string.
std::string rawQuery(const std::string& target) {
    auto q = target.find('?');
    return q == std::string::npos ? std::string() : target.substr(q + 1);
}

// Cookie names and the session id of a request (nothing else of the cookies is kept).
void readCookies(const httplib::Request& req, std::vector<std::string>& names, std::string& sid) {
    // A request may carry several Cookie headers, so all of them are walked. "SID=AB12; lang=zh"
    // yields the names SID and lang and the session id "ab12"; if SID occurs twice, the later one
    // wins.
    for (auto [it, end] = req.headers.equal_range("Cookie"); it != end; ++it) {
        std::string_view text = it->second;
        while (!text.empty()) {
            auto semi = text.find(';');
            std::string piece = trim(text.substr(0, semi));
            text = semi == std::string_view::npos ? std::string_view() : text.substr(semi + 1);
            auto eq = piece.find('=');
            // Without "=", eq is npos and the whole piece counts as the name.
            std::string name = trim(piece.substr(0, eq));
            if (name.empty()) continue;
            names.push_back(name);
            if (name == "SID" && eq != std::string::npos) sid = lower(trim(piece.substr(eq + 1)));
        }
    }
}

// Searching backwards from position 0 can only match at the start, so the rest of the string is
// not scanned.
bool startsWith(const std::string& s, const std::string& head) { return s.rfind(head, 0) == 0; }

// A colon is refused because "fault:<route>:<kind>" is split at its second colon. "*" is allowed
// since it names the fault for all routes.
bool routeNameOk(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    // isalnum is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-' || c == '*')) return false;
    return true;
}

// Removes a key (or dotted path); a plain key is removed wherever it occurs when it is not at the top.
bool removeField(Json& j, const std::string& field) {
    // For "data.title" this steps into "data" and goes on with "title". If "data" is an array, the
    // plain-key search below then erases "title" from each object in it. A missing head returns
    // false and changes nothing.
    auto dot = field.find('.');
    if (dot != std::string::npos) {
        std::string head = field.substr(0, dot);
        if (!j.is_object() || !j.contains(head)) return false;
        return removeField(j[head], field.substr(dot + 1));
    }
    if (j.is_object() && j.contains(field)) {
        j.erase(field);
        return true;
    }
    // The recursive call stands before "|| any" on purpose: the other way round, short-circuiting
    // would skip the remaining children after the first hit.
    bool any = false;
    if (j.is_object() || j.is_array())
        for (auto& child : j) any = removeField(child, field) || any;
    return any;
}

// Longest single wait for a socket to become readable or writable, whatever is left of the
// request's deadline.
constexpr int kIoTimeoutMs = 5000;
// How long an idle connection may hold a worker between two requests.
constexpr int kKeepAliveMs = 3000;
// Workers: enough for many slow sockets at once and the app's own requests beside them.
constexpr std::size_t kWorkers = 128;

// One connection, read with a deadline per request (the library's own stream waits at most a few
// seconds per byte, without end in total).
class DeadlineStream : public httplib::Stream {
public:
    // deadline_ starts at the clock's epoch, so startDeadline() has to be called before any read
    // that must wait; until then the remaining time is 0 and such a read fails at once.
    DeadlineStream(socket_t sock, int deadlineMs) : sock_(sock), deadlineMs_(deadlineMs) {}

    // The request line and headers of one request must arrive within the deadline, and then its
    // body: a client that sends a byte now and then cannot keep a worker for ever.
    void startDeadline() { deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs_); }
    // Set when a request's body was left unread: what follows cannot be parsed as a request.
    bool mustClose = false;

    // Bytes already buffered count as readable, because poll would not report data that has left
    // the kernel.
    bool is_readable() const override { return off_ < size_ || waitFor(POLLIN, remainingMs()); }
    bool is_writable() const override { return waitFor(POLLOUT, kIoTimeoutMs); }

    // Refills the buffer with one recv only when it is empty, then hands out at most what is
    // buffered. If 300 bytes arrive and the caller asks for 1, the other 299 are served later
    // without a system call. Returns 0 when the peer has closed and a negative value on error or
    // when the deadline has passed.
    ssize_t read(char* ptr, size_t size) override {
        if (off_ == size_) {
            if (!waitFor(POLLIN, remainingMs())) return -1;
            ssize_t n;
            do n = ::recv(sock_, buffer_, sizeof buffer_, 0);
            while (n < 0 && errno == EINTR);
            // off_ and size_ stay equal here, so the buffer still counts as empty after a failed
            // recv.
            if (n <= 0) return n;
            off_ = 0;
            size_ = static_cast<std::size_t>(n);
        }
        const std::size_t n = std::min(size, size_ - off_);
        std::memcpy(ptr, buffer_ + off_, n);
        off_ += n;
        return static_cast<ssize_t>(n);
    }

    // Waits up to kIoTimeoutMs for room, independently of the request's read deadline. It may send
    // fewer bytes than asked and returns the number sent.
    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        ssize_t n;
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE could end the whole process.
        do n = ::send(sock_, ptr, size, MSG_NOSIGNAL);
        while (n < 0 && errno == EINTR);
        return n;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { address(true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { address(false, ip, port); }
    socket_t socket() const override { return sock_; }

    // Waits for the next request of a kept-alive connection; false when there is none.
    bool waitForRequest(const std::atomic<bool>& stopping) const {
        // The previous recv may already have brought in the start of the next request, which poll
        // on the socket would miss.
        if (off_ < size_) return true;
        // At most 30 polls of 100 ms, so a shutdown is noticed within about one step. A hang-up
        // also makes poll return a positive value; the read that follows then reports it.
        for (int waited = 0; waited < kKeepAliveMs && !stopping; waited += 100) {
            pollfd p{sock_, POLLIN, 0};
            int r = ::poll(&p, 1, 100);
            if (r > 0) return true;
            if (r < 0 && errno != EINTR) return false;
        }
        return false;
    }

private:
    // Clamps the time left to 0..5000 ms: a deadline 7 s away gives 5000, one that passed 20 ms
    // ago gives 0.
    int remainingMs() const {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
        return static_cast<int>(std::clamp<long long>(left.count(), 0, kIoTimeoutMs));
    }

    bool waitFor(short events, int ms) const {
        // A negative timeout would make poll wait without end, and an expired deadline must fail
        // even if data is ready.
        if (ms <= 0) return false;
        pollfd p{sock_, events, 0};
        int r;
        do r = ::poll(&p, 1, ms);
        while (r < 0 && errno == EINTR);
        // A hang-up or socket error counts as ready, so that the recv or send after it returns the
        // actual result.
        return r > 0 && (p.revents & (events | POLLHUP | POLLERR));
    }

    void address(bool remote, std::string& ip, int& port) const {
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        int r = remote ? ::getpeername(sock_, reinterpret_cast<sockaddr*>(&addr), &len)
                       : ::getsockname(sock_, reinterpret_cast<sockaddr*>(&addr), &len);
        if (r != 0 || addr.ss_family != AF_INET) return;
        const auto* in = reinterpret_cast<const sockaddr_in*>(&addr);
        char text[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        ip = text;
        port = ntohs(in->sin_port);
    }

    socket_t sock_;
    int deadlineMs_;
    std::chrono::steady_clock::time_point deadline_{};
    char buffer_[4096];
    // Unread bytes are buffer_[off_..size_); the buffer is empty when the two are equal.
    std::size_t off_ = 0, size_ = 0;
};

// The stream of the connection this worker is serving, or null between connections. It lets the
// POST handler in start() restart the deadline and ask for closing, as the library gives handlers
// no access to the stream.
thread_local DeadlineStream* t_stream = nullptr;

// The library's server with connections read through DeadlineStream.
class Http : public httplib::Server {
public:
    // Dereferenced for each connection without a null check, so start() sets it before it binds
    // the port.
    std::atomic<bool>* stopping = nullptr;
    int deadlineMs = 5000;

    // The library listens with a backlog of 5. A page of pictures opens dozens of connections at
    // once; past the fifth the kernel dropped their SYNs and each waited a second or more for its
    // retry. Listening again on the bound socket only changes the backlog.
    bool widenBacklog() { return ::listen(svr_sock_, SOMAXCONN) == 0; }

private:
    // Runs on a pool worker and keeps it for the life of the connection. Each round waits for a
    // request, starts a new deadline and lets the library parse and answer it. The loop ends on
    // failure, a requested close, an unread body, the keep-alive count, an idle timeout or a
    // stopped server.
    bool process_and_close_socket(socket_t sock) override {
        DeadlineStream stream(sock, deadlineMs);
        t_stream = &stream;
        bool ok = false;
        for (std::size_t count = keep_alive_max_count_; count > 0 && svr_sock_ != INVALID_SOCKET; --count) {
            if (!stream.waitForRequest(*stopping)) break;
            stream.startDeadline();
            bool closed = false;
            // On the last permitted request the second argument is true, which makes the library
            // announce that the connection will close.
            ok = process_request(stream, count == 1, closed, nullptr);
            if (!ok || closed || stream.mustClose) break;
        }
        // The stream lives on this stack frame while the thread goes on to other connections, so
        // the pointer must not outlast it.
        t_stream = nullptr;
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return ok;
    }
};

} // namespace

// state.mutex guards the database, switchMutex the switch set, logMutex the log stream and
// waitMutex the stopped flag. Fields without a lock, such as options, prefix and port, are written
// before the server thread starts and only read by requests.
struct LocalServer::Impl {
    Options options;
    State state;
    Http http;
    std::thread thread;
    int port = 0;
    // Path part of the public root. It begins and ends with "/", which dispatch() relies on when
    // it cuts the prefix off.
    std::string prefix = "/";
    std::atomic<bool> stopping{false};
    bool started = false;

    mutable std::mutex switchMutex;
    std::set<std::string> switchSet;

    std::mutex logMutex;
    std::ofstream log;

    std::mutex waitMutex;
    std::condition_variable waitCv;
    // Set once the accept loop has ended; stopping, in contrast, is the request to end.
    bool stopped = false;

    // Builds a private copy, so one request sees the same switches throughout even if another
    // request changes them meanwhile.
    Switches snapshot() const {
        std::lock_guard<std::mutex> lock(switchMutex);
        Switches sw;
        for (const auto& name : switchSet) {
            if (name == "loose-types") sw.looseTypes = true;
            else if (name == "edge-content") sw.edgeContent = true;
            else if (name == "emoji-update") sw.emojiUpdate = true;
            else if (name == "emoji-hostile") sw.emojiHostile = true;
            else if (startsWith(name, "fault:")) {
                // "fault:login:http500" has its second colon at 11, giving route "login" (5
                // characters from position 6) and kind "http500". A kind such as "missing:data"
                // keeps its own colon. setSwitch() has validated the name, so the second colon
                // exists.
                auto second = name.find(':', 6);
                sw.faults[name.substr(6, second - 6)] = name.substr(second + 1);
            }
        }
        return sw;
    }

    // Sleeps in small steps so that stopping the server is not held up.
    void pause(int ms) {
        // The end can be overshot by up to about one 20 ms step, and 0 ms returns at once.
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!stopping && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    // Opens the database, decides whether its contents can be kept, and otherwise rebuilds it from
    // nothing. It takes no lock, as start() calls it before any request can arrive.
    void openData() {
        namespace fs = std::filesystem;
        fs::create_directories(options.dataDir);
        fs::path dbFile = options.dataDir / "localserver.db";
        // Must be set before wipe() can run, because wipe() removes this directory.
        state.filesDir = options.dataDir / "files";
        auto wipe = [&] {
            // The database is closed before its files go, so no open connection keeps using
            // deleted files.
            state.db.close();
            // Only what this program created inside the folder is removed.
            for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(dbFile.string() + suffix);
            fs::remove_all(state.filesDir);
        };
        if (options.fresh) wipe();
        state.db.open(dbFile);
        bool seeded = false;
        // Data is kept only if the "seeded" marker exists and the stored schema version equals
        // kSchemaVersion. A DbError, for instance from a file without the expected tables, counts
        // as not seeded.
        try {
            seeded = state.db.count("SELECT COUNT(*) FROM meta WHERE key = 'seeded'") > 0 &&
                     state.db.string("SELECT value FROM meta WHERE key = 'schema'") == std::to_string(kSchemaVersion);
        } catch (const DbError&) {
            seeded = false;
        }
        if (!seeded) {
            // An old schema is not migrated: database and stored files are deleted together, so
            // that neither refers to leftovers of the other.
            wipe();
            state.db.open(dbFile);
        }
        // Comes after a possible reopening because the synchronous setting belongs to the
        // connection, not to the file.
        state.db.exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
        // wipe() may just have removed this directory.
        fs::create_directories(state.filesDir);
        if (!seeded) {
            createSchema(state.db);
            state.db.run("INSERT INTO meta(key, value) VALUES('schema', ?1)", std::to_string(kSchemaVersion));
            // The option comes first, then a non-empty environment variable, then the built-in
            // default. Assets are looked up only when the database is being seeded.
            fs::path assets = options.assetsDir;
            if (assets.empty()) {
                const char* env = std::getenv("VINDREL_ASSETS");
                assets = env && *env ? fs::path(env) : fs::path(VINDREL_DEFAULT_ASSETS);
            }
            seedSampleData(state, loadCatalogue(assets));
        }
    }

    // Writes one JSON object per line and flushes it, so the log can be followed while the server
    // runs. Bytes that are not valid UTF-8 are replaced, since dump() would otherwise throw on
    // what a client sent.
    void writeLog(const Json& entry) {
        if (!log.is_open()) return;
        std::lock_guard<std::mutex> lock(logMutex);
        log << entry.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
        log.flush();
    }

    void handle(const httplib::Request& req, httplib::Response& res) {
        auto started = std::chrono::steady_clock::now();
        Json entry;
        entry["time"] = isoTime(std::chrono::system_clock::now());
        entry["method"] = req.method;
        entry["path"] = req.path;
        Call c;
        c.method = req.method;
        c.params.query = parsePairs(rawQuery(req.target));
        c.contentType = req.get_header_value("Content-Type");
        // The type is compared by its lowercased start because parameters such as ";
        // charset=UTF-8" may follow. Form bodies go into params.form, all others into c.body
        // unparsed.
        if (req.method == "POST" && startsWith(lower(c.contentType), "application/x-www-form-urlencoded")) {
            c.params.form = parsePairs(req.body);
            c.formBody = !c.params.form.empty();
        } else {
            c.body = req.body;
        }
        std::vector<std::string> cookieNames;
        std::string sid;
        readCookies(req, cookieNames, sid);
        entry["query"] = maskedPairs(c.params.query);
        if (!c.params.form.empty()) entry["form"] = maskedPairs(c.params.form);
        if (!c.contentType.empty()) entry["contentType"] = c.contentType;
        // The raw body is not logged; its size and, for forms, the masked pairs are.
        entry["bodyBytes"] = req.body.size();
        if (!cookieNames.empty()) entry["cookies"] = cookieNames;

        std::string fault;
        // Success is the default; the paths below change the status only for errors.
        res.status = 200;
        try {
            fault = dispatch(req, res, c, sid, entry);
        } catch (const std::exception& e) {
            std::cerr << "localserver: " << req.method << " " << req.path << ": " << e.what() << std::endl;
            // Starts from a new response so that no cookie or half-built body set before the
            // exception goes out with the 500.
            res = httplib::Response();
            res.status = 500;
            res.set_content(failAnswer("服务器内部错误").dump(), kJsonType);
            entry["error"] = e.what();
        }
        // dispatch() fills c.user before the route handler runs, so the user is logged even if the
        // handler threw.
        if (c.user) entry["user"] = *c.user;
        entry["status"] = res.status;
        if (!fault.empty()) entry["fault"] = fault;
        // Includes the wait of a "stall" fault, which happens inside send(), but not the pauses of
        // "drip", which come later while the library writes the body.
        entry["durationMs"] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        writeLog(entry);
    }

    // Returns the fault applied, if any.
    std::string dispatch(const httplib::Request& req, httplib::Response& res, Call& c, const std::string& sid,
                         Json& entry) {
        const std::string& path = req.path;
        // Compared with the full path before prefix and faults are considered, so switches can
        // still be cleared under any root and any fault.
        if (path == kControlPath) {
            control(c, res);
            return "";
        }
        if (!startsWith(path, prefix)) {
            if (path + "/" == prefix && (req.method == "GET" || req.method == "HEAD")) {
                res.set_content("vindrel local server\n", "text/plain; charset=utf-8");
                return "";
            }
            notFound(res);
            return "";
        }
        // With prefix "/api/", "/api/x/y" becomes "x/y": route and file addresses have no leading
        // slash.
        c.path = path.substr(prefix.size());
        c.switches = snapshot();
        bool folder = c.path.empty() || c.path == "TarnibCommunity/" || c.path == "app_Oskendar/" ||
                      c.path == "app_Selvane/" || c.path == "app_Common/";
        if (folder && (req.method == "GET" || req.method == "HEAD")) {
            // The reachability probe may point here.
            res.set_content("vindrel local server\n", "text/plain; charset=utf-8");
            return "";
        }
        if (auto route = findRoute(c)) {
            entry["route"] = route->id.empty() ? "unknown" : route->id;
            // The order sets the priority: the route's own id, then its aliases, then "*", so a
            // specific fault overrides the general one.
            std::vector<std::string> names{route->id};
            names.insert(names.end(), route->aliases.begin(), route->aliases.end());
            names.push_back("*");
            std::string fault = faultFor(c.switches, names);
            // For these faults the handler does not run, so it has no effects. For others, such as
            // "truncate" or "stall", it does run and its changes remain even if the client never
            // gets the full answer. With "drop" the answer stays null, so the announced length is
            // the 4 bytes of "null".
            bool skip = fault == "ok0" || fault == "nonjson" || fault == "html" || fault == "http500" ||
                        fault == "http404" || fault == "drop";
            Json answer;
            {
                // Session lookup and handler share one lock, so route handlers run one at a time.
                // It is released before send(), which may sleep for a stall.
                std::lock_guard<std::mutex> lock(state.mutex);
                if (!sid.empty())
                    if (auto user = userOfSession(state, sid)) {
                        c.user = user;
                        c.sessionId = sid;
                    }
                if (!skip) answer = route->handler(state, c);
            }
            // set_header adds a header rather than replacing one, so several cookies are all sent.
            for (const auto& cookie : c.setCookies) res.set_header("Set-Cookie", cookie);
            // A well-formed failure answer with status 200, unlike the faults that break the
            // format or the status.
            if (fault == "ok0") answer = failAnswer("服务器繁忙，请稍后再试");
            // The prefix is 8 characters long, so "missing:data.id" removes "data.id". If the
            // field is absent the answer goes out unchanged.
            if (startsWith(fault, "missing:")) removeField(answer, fault.substr(8));
            send(res, answer.dump(-1, ' ', false, Json::error_handler_t::replace), kJsonType, fault, true);
            return fault;
        }
        // Only routes take other methods; stored files and share pages are read-only.
        if (req.method != "GET" && req.method != "HEAD") {
            notFound(res);
            return "";
        }
        // Recordings have a route of their own, so that a test can break them alone.
        const bool record = startsWith(c.path, "app_Oskendar/record/");
        std::string fault = record ? faultFor(c.switches, {"record", "download", "*"})
                                   : faultFor(c.switches, {"download", "*"});
        if (auto file = readStored(c.path)) {
            entry["route"] = record ? "record" : "download";
            std::string body = std::move(file->first);
            // Some kinds alter the bytes of a recording. For any other stored file they are
            // cleared, so the file goes out whole and the log records no fault.
            if (isRecordFaultKind(fault)) {
                if (record) body = recordFault(body, fault);
                else fault.clear();
            }
            send(res, std::move(body), file->second, fault, false);
            return fault;
        }
        if (auto html = viewPage(c.path)) {
            entry["route"] = "view";
            send(res, *html, "text/html; charset=utf-8", fault, false);
            return fault;
        }
        notFound(res);
        return "";
    }

    // Returns the fault of the first name that has one; an empty string means no fault.
    static std::string faultFor(const Switches& sw, const std::vector<std::string>& names) {
        for (const auto& name : names)
            if (auto f = sw.faults.find(name); f != sw.faults.end()) return f->second;
        return "";
    }

    void notFound(httplib::Response& res) {
        res.status = 404;
        res.set_content("not found\n", "text/plain; charset=utf-8");
    }

    // The address must equal a path in the files table, and the name on disk comes from that row,
    // not from the request. Returns nullopt if there is no row or the file cannot be opened.
    std::optional<std::pair<std::string, std::string>> readStored(const std::string& address) {
        std::string name, type;
        {
            std::lock_guard<std::mutex> lock(state.mutex);
            Stmt st = state.db.prepare("SELECT name, type FROM files WHERE path = ?1");
            st.bindAll(address);
            if (!st.step()) return std::nullopt;
            name = st.text(0);
            type = st.text(1);
        }
        // Read after the lock is released, so a large file does not hold up other requests.
        std::ifstream in(state.filesDir / name, std::ios::binary);
        if (!in) return std::nullopt;
        // The extra parentheses keep this from being parsed as a function declaration.
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return std::make_pair(std::move(bytes), type);
    }

    // app_Oskendar/view/<id>.html: the share page of a drawing.
    std::optional<std::string> viewPage(const std::string& path) {
        // "app_Oskendar/view/12.html" has 25 characters; without the 18 of head and the 5 of tail,
        // "12" remains. The length test demands at least one character between them.
        const std::string head = "app_Oskendar/view/", tail = ".html";
        if (!startsWith(path, head) || path.size() <= head.size() + tail.size() ||
            path.compare(path.size() - tail.size(), tail.size(), tail) != 0)
            return std::nullopt;
        auto id = parseId(path.substr(head.size(), path.size() - head.size() - tail.size()));
        if (!id) return std::nullopt;
        // Held until the page is built, because the title and image address lookups below also use
        // the state.
        std::lock_guard<std::mutex> lock(state.mutex);
        auto d = findDrawing(state, *id, std::nullopt);
        if (!d) return std::nullopt;
        // Titles and nicknames are what users typed: text, never markup.
        const std::string title =
            htmlEscape(state.db.string("SELECT title FROM themes WHERE id = ?1", d->themeId).value_or(""));
        return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title + "</title></head><body><h1>" +
               title + "</h1><p>" + htmlEscape(d->nickname) + "的作品</p><img src=\"" +
               htmlEscape(imageAddress(state, d->id, d->imageVersion)) + "\" width=\"1024\" height=\"768\"></body></html>\n";
    }

    // json is true for route answers and false for files and pages; it decides the form of error
    // bodies and whether a dripped body may be padded.
    void send(httplib::Response& res, std::string body, const std::string& type, const std::string& fault, bool json) {
        // A stall only delays: no branch below matches it, so the full body follows.
        if (fault == "stall") pause(options.stallMs);
        if (fault == "nonjson" || fault == "html") {
            // The status stays 200 although the page speaks of 502, so a client sees the fault
            // only by looking at the type or the body.
            body = "<html><body><h1>502 Bad Gateway</h1></body></html>\n";
            res.set_content(body, "text/html; charset=utf-8");
            return;
        }
        if (fault == "http500" || fault == "http404") {
            res.status = fault == "http500" ? 500 : 404;
            res.set_content(json ? failAnswer("服务器错误").dump() : std::string("error\n"),
                            json ? kJsonType : "text/plain; charset=utf-8");
            return;
        }
        // Content providers run after send() has returned, so they share ownership of the body
        // instead of referring to a local.
        auto shared = std::make_shared<std::string>(std::move(body));
        if (fault == "drop") {
            // Headers go out, then the connection closes before any body byte.
            res.set_content_provider(shared->size(), type, [](std::size_t, std::size_t, httplib::DataSink&) {
                return false;
            });
            return;
        }
        if (fault == "truncate") {
            // The full length is announced but only half is written: of 1000 bytes, 500 go out.
            // The next call has a non-zero offset and returns false, which ends the connection
            // early.
            res.set_content_provider(shared->size(), type, [shared](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                if (offset > 0) return false;
                sink.write(shared->data(), std::max<std::size_t>(1, shared->size() / 2));
                return true;
            });
            return;
        }
        if (fault == "drip") {
            // Trailing spaces do not change the meaning of JSON; they make a short answer long
            // enough to arrive in several pieces.
            if (json && shared->size() < 5 * 1024) shared->append(5 * 1024 - shared->size(), ' ');
            // A body of 5120 bytes gives pieces of 1025: four full ones and a last of 1020, with
            // four pauses between. An unpadded file of 1500 bytes goes out as 1024 and 476.
            std::size_t piece = std::max<std::size_t>(1024, shared->size() / 5 + 1);
            res.set_content_provider(shared->size(), type,
                                     [this, shared, piece](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         if (offset > 0) pause(options.dripMs);
                                         // Gives up the transfer on shutdown, as stop() waits for
                                         // the workers.
                                         if (stopping) return false;
                                         return sink.write(shared->data() + offset,
                                                           std::min(piece, shared->size() - offset));
                                     });
            return;
        }
        // Also reached by fault kinds with no branch here, whose effect, if any, was applied by
        // the caller.
        res.set_content(*shared, type);
    }

    // Any method returns the current list, but only POST changes it. Pairs apply in order:
    // "clear=all&set=edge-content" leaves just edge-content. An invalid name stops the loop while
    // earlier changes stay, and the failure answer still lists the resulting switches.
    void control(const Call& c, httplib::Response& res) {
        Json a = okAnswer("");
        try {
            if (c.method == "POST") {
                for (const auto& [k, v] : c.params.query) {
                    if (k == "set") setSwitch(v, true);
                    else if (k == "clear" && v == "all") clearSwitches();
                    else if (k == "clear") setSwitch(v, false);
                }
            }
        } catch (const std::invalid_argument& e) {
            a = failAnswer(e.what());
        }
        Json list = Json::array();
        {
            std::lock_guard<std::mutex> lock(switchMutex);
            for (const auto& s : switchSet) list.push_back(s);
        }
        a["switches"] = std::move(list);
        res.set_content(a.dump(), kJsonType);
    }

    // Throws std::invalid_argument for an unknown name before touching the set. Clearing needs the
    // full name including the fault kind; clearing a switch that is not set does nothing.
    void setSwitch(const std::string& name, bool on) {
        if (!isValidSwitch(name)) throw std::invalid_argument("unknown switch: " + name);
        std::lock_guard<std::mutex> lock(switchMutex);
        if (on) {
            // One fault per route: a new kind replaces the old one.
            if (startsWith(name, "fault:")) {
                // For "fault:login:drop" this is "fault:login:". The closing colon keeps a route
                // called "login2" from matching.
                std::string route = name.substr(0, name.find(':', 6) + 1);
                for (auto it = switchSet.begin(); it != switchSet.end();)
                    it = startsWith(*it, route) ? switchSet.erase(it) : std::next(it);
            }
            switchSet.insert(name);
        } else {
            switchSet.erase(name);
        }
    }

    void clearSwitches() {
        std::lock_guard<std::mutex> lock(switchMutex);
        switchSet.clear();
    }
};

LocalServer::LocalServer(Options options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    // An invalid switch in the options makes the constructor throw, before any file or port is
    // opened.
    for (const auto& s : impl_->options.switches) setSwitch(s, true);
}

// Joins the server thread before impl_ is destroyed, as its handlers use the Impl by reference.
LocalServer::~LocalServer() { stop(); }

bool LocalServer::isValidSwitch(const std::string& name) {
    if (name == "loose-types" || name == "edge-content" || name == "emoji-update" ||
        name == "emoji-hostile")
        return true;
    if (!startsWith(name, "fault:")) return false;
    auto second = name.find(':', 6);
    // "fault:login:drop" passes with route "login"; "fault:login" has no second colon and
    // "fault::drop" has an empty route, so both fail.
    if (second == std::string::npos || !routeNameOk(name.substr(6, second - 6))) return false;
    std::string kind = name.substr(second + 1);
    // "missing:" alone is 8 characters, so the field name may have 1 to 71.
    if (startsWith(kind, "missing:")) return kind.size() > 8 && kind.size() < 80;
    return kFaultKinds.count(kind) > 0;
}

// The order matters: root, log and data are ready before the port is bound, and the server is
// fully configured before its thread starts. Problems with any of these are thrown to the caller;
// a second call while running does nothing.
void LocalServer::start() {
    Impl& m = *impl_;
    if (m.started) return;
    const std::string& root = m.options.root;
    if (!root.empty()) {
        // The final "/" is needed for cutting the prefix from paths. "%" is refused because the
        // library decodes request paths, so an escaped prefix would not match them.
        if (!startsWith(root, "http://") || root.back() != '/' ||
            root.find_first_of(" %<>\"\\") != std::string::npos)
            throw std::invalid_argument("the root must be an http:// address ending in \"/\": " + root);
        m.prefix = root.substr(root.find('/', 7));
    }
    if (!m.options.logFile.empty()) {
        m.log.open(m.options.logFile, std::ios::app);
        if (!m.log) throw std::runtime_error("cannot open the log " + m.options.logFile.string());
    }
    m.openData();

    m.http.stopping = &m.stopping;
    m.http.deadlineMs = m.options.readDeadlineMs;
    // The library takes ownership of the pool and deletes it when listening ends.
    m.http.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    m.http.set_payload_max_length(kMaxBody);
    // The library's default adds SO_REUSEPORT, which would let a second server share a busy port.
    m.http.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    auto handler = [&m](const httplib::Request& req, httplib::Response& res) { m.handle(req, res); };
    // One pattern takes every path, since dispatch() does the routing. The library sends HEAD
    // requests to GET handlers as well.
    m.http.Get(".*", handler);
    // Bodies are read here rather than by the library: its form limit (8 KiB) is far below what the
    // routes take, and it reads chunked bodies without any limit.
    m.http.Post(".*", [&m](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
        // The body gets a full period of its own, not what the headers left over.
        if (t_stream) t_stream->startDeadline();
        std::string body;
        std::size_t taken = 0;
        bool tooLarge = false;
        auto keep = [&](const char* data, std::size_t n, bool store) {
            taken += n;
            // Checked after adding, so a body of exactly kMaxBody bytes passes and one more byte
            // is refused. Returning false makes the reader stop and report failure.
            if (taken > kMaxBody) {
                tooLarge = true;
                return false;
            }
            if (store) body.append(data, n);
            return true;
        };
        // Multipart bodies are not part of the app's interface: counted against the cap, not kept.
        const bool multipart = req.is_multipart_form_data();
        const bool read = multipart ? reader([](const httplib::MultipartFormData&) { return true; },
                                             [&](const char* data, std::size_t n) { return keep(data, n, false); })
                                    : reader([&](const char* data, std::size_t n) { return keep(data, n, true); });
        if (!read) {
            // The rest of the body may still be on the socket and would be taken for the next
            // request on a kept-alive connection.
            if (t_stream) t_stream->mustClose = true;
            // 413 covers both the count above and the library's own check of the declared length;
            // other read failures, such as a timeout, give 400. These requests do not reach
            // handle() and so are not logged.
            res.status = tooLarge || res.status == 413 ? 413 : 400;
            res.set_header("Connection", "close");
            return;
        }
        // The request is const and its body was read separately, so handle() gets a copy with the
        // body filled in.
        httplib::Request full = req;
        full.body = std::move(body);
        m.handle(full, res);
    });
    // A request without Content-Length or chunked encoding has an empty body; the library would
    // refuse such a POST, so it is answered before the library reads anything.
    m.http.set_pre_routing_handler([&m](const httplib::Request& req, httplib::Response& res) {
        if (req.method == "POST" && !req.has_header("Content-Length") && !req.has_header("Transfer-Encoding")) {
            m.handle(req, res);
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Port 0 lets the system choose a free port, which m.port then records for port() and the root
    // address.
    if (m.options.port == 0) {
        m.port = m.http.bind_to_any_port("127.0.0.1");
        if (m.port <= 0) throw std::runtime_error("cannot listen on 127.0.0.1");
    } else {
        if (!m.http.bind_to_port("127.0.0.1", m.options.port))
            throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(m.options.port));
        m.port = m.options.port;
    }
    m.http.widenBacklog(); // with the small backlog it still works, only slower
    m.state.root = root.empty() ? "http://127.0.0.1:" + std::to_string(m.port) + "/" : root;
    m.thread = std::thread([&m] {
        m.http.listen_after_bind();
        // Runs however the accept loop ended, so wait() and the loop below wake up even if
        // listening failed.
        std::lock_guard<std::mutex> lock(m.waitMutex);
        m.stopped = true;
        m.waitCv.notify_all();
    });
    // Returns only once the library reports running, because its stop() has no effect on a server
    // that is not yet running. The stopped check prevents an endless loop if listening ended at
    // once.
    while (!m.http.is_running()) {
        {
            std::lock_guard<std::mutex> lock(m.waitMutex);
            if (m.stopped) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    m.started = true;
}

void LocalServer::stop() {
    Impl& m = *impl_;
    if (!m.started) return;
    // Set first so that pauses, idle keep-alive waits and dripping bodies end soon; the join below
    // has to wait for all workers.
    m.stopping = true;
    m.http.stop();
    if (m.thread.joinable()) m.thread.join();
    m.started = false;
}

// Blocks until the accept loop has ended, and returns at once if it already has. It does not join
// the thread; stop() does that.
void LocalServer::wait() {
    std::unique_lock<std::mutex> lock(impl_->waitMutex);
    impl_->waitCv.wait(lock, [this] { return impl_->stopped; });
}

// Port and root are settled only after start() has returned.
int LocalServer::port() const { return impl_->port; }
std::string LocalServer::root() const { return impl_->state.root; }

void LocalServer::setSwitch(const std::string& name, bool on) { impl_->setSwitch(name, on); }
void LocalServer::clearSwitches() { impl_->clearSwitches(); }

// Returns a copy made under the lock, in sorted order because the source is a std::set.
std::vector<std::string> LocalServer::switches() const {
    std::lock_guard<std::mutex> lock(impl_->switchMutex);
    return {impl_->switchSet.begin(), impl_->switchSet.end()};
}

} // namespace localserver
