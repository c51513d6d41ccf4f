/*
 * Runs a real HTTP server on the loopback interface that records each request it handles and
 * replies with answers set by the test. A request is parsed and recorded on a worker thread,
 * matched to a route, delayed if asked, and then sent whole, in pieces, or cut off part way.
 * Routes, records, the count of finished answers and the stop flag are shared between the workers
 * and the test under one mutex, with one condition variable announcing changes. The waiting
 * functions and the sleeping workers both depend on that variable, and the destructor uses it to
 * end delays early.
 */
#include "support/ScriptedServer.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <map>

namespace vindrel::test {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string percentDecode(const std::string& s, bool plusIsBlank) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Both digits must be there and valid, otherwise the percent sign is copied as it stands:
        // %41+b becomes "A b" with plusIsBlank, while 100% stays unchanged.
        if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            i += 2;
        } else if (s[i] == '+' && plusIsBlank) {
            out += ' ';
        } else {
            out += s[i];
        }
    }
    return out;
}

// Splits first and decodes afterwards, so an escaped separator such as %26 stays inside its value.
// The text a=1&b&&c=x=y gives a with 1, b with an empty value and c with x=y; empty pieces are
// dropped.
Pairs parsePairs(const std::string& text, char separator, bool trimBlanks, bool plusIsBlank) {
    Pairs out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        std::string piece = text.substr(start, end - start);
        start = end + 1;
        if (trimBlanks) {
            while (!piece.empty() && piece.front() == ' ') piece.erase(piece.begin());
            while (!piece.empty() && piece.back() == ' ') piece.pop_back();
        }
        if (piece.empty()) continue;
        auto eq = piece.find('=');
        std::string name = eq == std::string::npos ? piece : piece.substr(0, eq);
        std::string value = eq == std::string::npos ? std::string() : piece.substr(eq + 1);
        // Without plusIsBlank nothing is decoded, percent escapes included, so cookies keep the
        // bytes the client sent.
        if (plusIsBlank) out.emplace_back(percentDecode(name, true), percentDecode(value, true));
        else out.emplace_back(name, value);
    }
    return out;
}

bool iequals(const std::string& a, const std::string& b) {
    // tolower is undefined for negative values, hence the casts to unsigned char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The first match wins. A missing name and an empty value both give an empty string.
std::string find(const Pairs& pairs, const std::string& name, bool caseless = false) {
    for (const auto& [n, v] : pairs)
        if (caseless ? iequals(n, name) : n == name) return v;
    return {};
}

} // namespace

// HTTP header names ignore case; query, form and cookie names are matched exactly.
std::string RecordedRequest::header(const std::string& name) const { return find(headers, name, true); }
std::string RecordedRequest::queryValue(const std::string& name) const { return find(query, name); }
std::string RecordedRequest::formValue(const std::string& name) const { return find(form, name); }
std::string RecordedRequest::cookie(const std::string& name) const { return find(cookies, name); }
// Tells a cookie with an empty value from one that was not sent, which cookie cannot.
bool RecordedRequest::hasCookie(const std::string& name) const {
    return std::any_of(cookies.begin(), cookies.end(), [&](const auto& p) { return p.first == name; });
}

// The mutex guards routes, records, finished and stopping. It is released during delays and while
// a body is sent, so a slow answer does not hold up other requests or the test.
struct ScriptedServer::Impl {
    httplib::Server server;
    std::thread thread;
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::map<std::string, Answer> routes;
    std::vector<RecordedRequest> records;
    std::size_t finished = 0;
    bool stopping = false;

    // Sleeps unless the server is stopping; false when it is.
    bool pause(int ms) {
        std::unique_lock<std::mutex> lock(mutex);
        // Arriving requests notify the same variable, but the predicate stays false for them, so
        // the sleep goes on for its full time.
        return !changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
    }

    void markFinished() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++finished;
        }
        changed.notify_all();
    }

    void handle(const httplib::Request& req, httplib::Response& res) {
        RecordedRequest r;
        r.method = req.method;
        r.path = req.path;
        r.target = req.target;
        if (auto q = req.target.find('?'); q != std::string::npos) r.rawQuery = req.target.substr(q + 1);
        r.query = parsePairs(r.rawQuery, '&', false, true);
        for (const auto& [n, v] : req.headers) r.headers.emplace_back(n, v);
        r.contentType = req.get_header_value("Content-Type");
        r.body = req.body;
        // Only the beginning is compared, so a charset after the media type does no harm.
        if (r.contentType.rfind("application/x-www-form-urlencoded", 0) == 0) r.form = parsePairs(r.body, '&', false, true);
        for (std::size_t i = 0; i < req.get_header_value_count("Cookie"); ++i) {
            for (auto& p : parsePairs(req.get_header_value("Cookie", i), ';', true, false)) r.cookies.push_back(p);
        }
        Answer answer;
        bool known = false;
        // The app's scripts route by "act", in the query or else in the form body.
        std::string act = find(r.query, "act");
        if (act.empty()) act = find(r.form, "act");
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Recorded before the delay and for unknown paths too, so waitForRequests can return
            // while the answer is still pending. act was copied out earlier because r is moved
            // here.
            records.push_back(std::move(r));
            // For /a.php with act=list the route /a.php?act=list is tried first, then plain
            // /a.php. The answer is copied under the lock, so a later change of the route does not
            // affect this response.
            auto it = routes.find(req.path + "?act=" + act);
            if (act.empty() || it == routes.end()) it = routes.find(req.path);
            if (it != routes.end()) {
                answer = it->second;
                known = true;
            }
        }
        changed.notify_all();
        if (!known) {
            answer.status = 404;
            answer.body = "not found";
        }
        if (answer.delayMs > 0 && !pause(answer.delayMs)) return;

        res.status = answer.status;
        for (const auto& [n, v] : answer.headers) res.set_header(n.c_str(), v);
        // The headers are a multimap, so several cookies each get a line of their own.
        for (const auto& c : answer.setCookies) res.headers.emplace("Set-Cookie", c);
        // The providers below run after this function has returned, so they share ownership of the
        // body instead of referring to the local answer.
        auto body = std::make_shared<std::string>(answer.body);
        // With nothing to stream, the answer counts as finished here, before the library sends it.
        if (body->empty() && !answer.dropAfter) {
            res.set_content("", answer.contentType.c_str());
            markFinished();
            return;
        }
        std::size_t chunk = answer.chunkBytes ? answer.chunkBytes : body->size();
        // A drop point beyond the end is cut to the body size and then drops nothing. With 100
        // bytes, pieces of 30 and a drop after 40, the client gets 30, then 10, then a closed
        // connection.
        std::size_t limit = answer.dropAfter ? std::min(*answer.dropAfter, body->size()) : body->size();
        int pauseMs = answer.chunkPauseMs;
        // Called by the library when it is done with the provider. The success flag is ignored, so
        // dropped answers count as finished too.
        auto releaser = [this](bool) { markFinished(); };
        // With an announced length the client can see that a dropped body is too short; in the
        // chunked form it misses the closing chunk instead.
        if (answer.announceLength) {
            res.set_content_provider(
                body->size(), answer.contentType.c_str(),
                [this, body, chunk, limit, pauseMs](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    if (offset >= limit) return false; // drop the connection
                    // The pause comes between pieces, not before the first. A stopping server ends
                    // the transfer here.
                    if (offset > 0 && pauseMs > 0 && !pause(pauseMs)) return false;
                    std::size_t n = std::min({chunk, length, limit - offset});
                    return sink.write(body->data() + offset, n);
                },
                releaser);
        } else {
            res.set_chunked_content_provider(
                answer.contentType.c_str(),
                [this, body, chunk, limit, pauseMs](std::size_t offset, httplib::DataSink& sink) {
                    // The end is tested before the drop point: without a drop both lie at the body
                    // size, and the other order would break off each complete body.
                    if (offset >= body->size()) {
                        sink.done();
                        return true;
                    }
                    if (offset >= limit) return false;
                    if (offset > 0 && pauseMs > 0 && !pause(pauseMs)) return false;
                    std::size_t n = std::min(chunk, limit - offset);
                    return sink.write(body->data() + offset, n);
                },
                releaser);
        }
    }
};

ScriptedServer::ScriptedServer() : impl_(std::make_unique<Impl>()) {
    auto& s = impl_->server;
    // A delayed answer occupies its worker for the whole delay, so there are enough workers for
    // many slow requests at once.
    s.new_task_queue = [] { return new httplib::ThreadPool(32); };
    // One request per connection: no worker sits on an idle keep-alive connection.
    s.set_keep_alive_max_count(1);
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { impl_->handle(req, res); };
    s.Get(".*", handler);
    s.Post(".*", handler);
    s.Put(".*", handler);
    s.Delete(".*", handler);
    s.Options(".*", handler);
    s.Patch(".*", handler);
    // Binding happens before the thread starts, so the port is known and url works as soon as the
    // constructor returns.
    port_ = s.bind_to_any_port("127.0.0.1");
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    // Waits for the listening thread, at most 500 times 2 ms, about one second.
    for (int i = 0; i < 500 && !s.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

ScriptedServer::~ScriptedServer() {
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        // The flag is set and announced before stop, so workers asleep in pause wake up at once;
        // otherwise the join would last as long as their remaining delays.
        impl_->stopping = true;
    }
    impl_->changed.notify_all();
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

std::string ScriptedServer::url(const std::string& pathAndQuery) const {
    return "http://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
}

// Replaces an earlier answer for the same path, also while the server is running.
void ScriptedServer::on(const std::string& path, Answer answer) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->routes[path] = std::move(answer);
}

void ScriptedServer::onAct(const std::string& path, const std::string& act, Answer answer) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->routes[path + "?act=" + act] = std::move(answer);
}

// Returns a copy, since workers may add records while the test reads.
std::vector<RecordedRequest> ScriptedServer::requests() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->records;
}

std::size_t ScriptedServer::requestCount() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->records.size();
}

std::size_t ScriptedServer::answersFinished() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->finished;
}

// Counts requests since the server started, not since this call, so it returns true at once if
// enough have come; false means the time ran out.
bool ScriptedServer::waitForRequests(std::size_t count, int timeoutMs) const {
    std::unique_lock<std::mutex> lock(impl_->mutex);
    return impl_->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                   [&] { return impl_->records.size() >= count; });
}

bool ScriptedServer::waitForAnswers(std::size_t count, int timeoutMs) const {
    std::unique_lock<std::mutex> lock(impl_->mutex);
    return impl_->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                   [&] { return impl_->finished >= count; });
}

int ScriptedServer::refusedPort() {
    // Bind a free port and let it go again: nothing listens there afterwards.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname then reads back in network byte
    // order.
    addr.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    int port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

} // namespace vindrel::test
