#pragma once
// A scripted HTTP server for network tests. It listens on 127.0.0.1 on a free port and answers each
// route (a path, without the query) as told: body, status, headers, cookies, a delay, a trickle
// (bytes per chunk and a pause between chunks) or a connection dropped after some body bytes. It
// records every request it receives.
//
// It runs in background threads (httplib's listener and its worker pool): the only threads in the
// project, and test-only. Routes and records are guarded by a mutex, so a test may read them at any
// time; the recorded copies it gets are its own.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vindrel::test {

using Pairs = std::vector<std::pair<std::string, std::string>>;

struct Answer {
    int status = 200;
    std::string body{};
    std::string contentType = "text/plain; charset=utf-8";
    Pairs headers{};
    // Each one a Set-Cookie value, e.g. "SID=abc; Path=/".
    std::vector<std::string> setCookies{};
    // Real ms before the answer starts.
    int delayMs = 0;
    // Trickle: the body goes in chunks of this many bytes (0: at once), with a pause between them.
    std::size_t chunkBytes = 0;
    int chunkPauseMs = 0;
    // false: no Content-Length (chunked transfer coding).
    bool announceLength = true;
    // Closes the connection after this many body bytes (the headers announce the whole length).
    std::optional<std::size_t> dropAfter{};
};

struct RecordedRequest {
    std::string method;
    std::string path;      // decoded, without the query
    std::string target;    // exactly as on the request line
    std::string rawQuery;  // as on the wire, after "?"
    Pairs query;           // decoded, in order
    Pairs form;            // decoded form fields of a form body, in order
    std::string contentType;
    std::string body;      // the body bytes
    Pairs cookies;         // from the Cookie header, in order
    Pairs headers;

    std::string header(const std::string& name) const;  // case-insensitive; "" when absent
    std::string queryValue(const std::string& name) const;
    std::string formValue(const std::string& name) const;
    std::string cookie(const std::string& name) const;
    bool hasCookie(const std::string& name) const;
};

class ScriptedServer {
public:
    ScriptedServer();
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by pathAndQuery.
    std::string url(const std::string& pathAndQuery = "/") const;

    // Answers every method on the path; an unknown path gets 404.
    void on(const std::string& path, Answer answer);
    // Answers the requests on the path whose "act" (in the query, else in the form body) is act;
    // they go before the path's own answer.
    void onAct(const std::string& path, const std::string& act, Answer answer);

    std::vector<RecordedRequest> requests() const;
    std::size_t requestCount() const;
    // Answers fully sent, or dropped as scripted, or cut by the client.
    std::size_t answersFinished() const;
    // Real-time waits, for tests that must know the server side has got so far.
    bool waitForRequests(std::size_t count, int timeoutMs = 5000) const;
    bool waitForAnswers(std::size_t count, int timeoutMs = 5000) const;

    // A port on 127.0.0.1 where nothing listens (connections are refused).
    static int refusedPort();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
};

} // namespace vindrel::test
