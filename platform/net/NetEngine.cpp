// The multi handle, the shared cookie store and the per-frame pump.
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "core/Log.h"
#include "net/Net.h"
#include "net/URLEncoding.h"
#include "net/detail/Transfer.h"
#include "runtime/Runtime.h"

namespace rt::net {

namespace {

// The connect limit and the user agent are read when a transfer starts, so a change reaches later
// transfers. The stall limit and the virtual wait are read on each pump and so also affect running
// ones.
struct Settings {
    long connectTimeoutMs = 0;
    long stallTimeoutMs = 30000;
    std::string userAgent = "vindrel-rt/1.0";
    int virtualWaitMs = 2;
};

Settings& settings() {
    static Settings s;
    return s;
}

bool iequals(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has. The
    // cast is needed since tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
    return std::string(s.substr(b, e - b));
}

// The address without credentials, query and fragment, for error texts and logs: those may carry
// passwords or codes.
std::string addressForText(const std::string& url) {
    // npos is the largest size_t, so min() picks whichever mark comes first, and the whole address
    // when there is neither.
    std::string out = url.substr(0, std::min(url.find('?'), url.find('#')));
    auto scheme = out.find("://");
    if (scheme != std::string::npos) {
        auto hostStart = scheme + 3;
        auto pathStart = out.find('/', hostStart);
        auto at = out.rfind('@', pathStart == std::string::npos ? std::string::npos : pathStart);
        if (at != std::string::npos && at >= hostStart) out.erase(hostStart, at + 1 - hostStart);
    }
    return out;
}

std::string schemeOf(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos) return {};
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A colon further on in a relative address is not a scheme: pic.png?t=1:2 yields pic.png?t=1,
    // whose ? makes the result empty.
    for (char c : scheme)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
    return scheme;
}

} // namespace

} // namespace rt::net

namespace rt::net::detail {

// State of one transfer, owned jointly by the engine's list and the caller's handle. libcurl keeps
// raw pointers to the object, its body and its error buffer, so it must not be copied or freed
// before its easy handle has been detached.
class Transfer {
public:
    ~Transfer();

    TransferHandlers handlers;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string url;
    // libcurl does not copy data given as POSTFIELDS, so the bytes live here for as long as the
    // handle does.
    RequestBytes body;
    bool inMulti = false;
    bool local = false;
    bool cancelled = false;
    bool finished = false;

    // Filled by libcurl callbacks, read by the pump.
    std::vector<std::uint8_t> received;
    // The block fields follow the answer now being read, which may be a redirect; the final ones
    // are copied from them once the answer turns out to be the last.
    int blockStatus = 0;
    std::vector<URLRequestHeader> blockHeaders;
    double contentLength = 0;
    bool finalHeaders = false;
    int finalStatus = 0;
    std::vector<URLRequestHeader> finalHeaderList;
    CURLcode result = CURLE_OK;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // Stall watch: bytes moved so far (headers, body, upload) and when that last changed.
    curl_off_t movedBytes = 0;
    std::chrono::steady_clock::time_point lastMoved = std::chrono::steady_clock::now();

    // Delivery state.
    bool openDelivered = false;
    bool statusDelivered = false;
    std::size_t deliveredBytes = 0;
    // Failed before sending: text and kind for the error handler.
    bool refused = false;
    bool refusedSecurity = false;
    std::string refusedText;
    int refusedID = 0;

    static std::size_t onWrite(char* data, std::size_t size, std::size_t n, void* self);
    static std::size_t onHeader(char* data, std::size_t size, std::size_t n, void* self);
};

namespace {

// Owns the multi handle and the list of transfers. libcurl's callbacks only record into a Transfer
// while the pump runs curl_multi_perform; the caller's handlers run afterwards from deliver(),
// where it is allowed to remove handles and start new transfers.
class Engine {
public:
    Engine() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        share_ = curl_share_init();
        // Transfers share cookies, resolved names and TLS sessions. No lock functions are set on
        // the share, so it must be used from a single thread.
        curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    }
    ~Engine() {
        // Easy handles have to leave the multi handle and let go of the share before those two are
        // cleaned up.
        for (auto& t : transfers_) detach(*t);
        transfers_.clear();
        curl_multi_cleanup(multi_);
        curl_share_cleanup(share_);
        alive_ = false;
    }

    static bool alive() { return alive_; }

    void add(const std::shared_ptr<Transfer>& t) {
        if (t->easy) {
            curl_multi_add_handle(multi_, t->easy);
            t->inMulti = true;
        }
        // Transfers without an easy handle, local or refused ones, are listed too, so their
        // handlers also run from a later pump and not inside the call that started them.
        transfers_.push_back(t);
        ensureHook();
    }

    // Stops libcurl's work on the transfer and frees its handle.
    void detach(Transfer& t) {
        if (t.easy) {
            // The order matters: out of the multi handle, then cleanup, then the header list,
            // which libcurl uses without copying. Nulling the pointers makes a second detach()
            // harmless.
            if (t.inMulti) curl_multi_remove_handle(multi_, t.easy);
            curl_easy_cleanup(t.easy);
            t.easy = nullptr;
        }
        t.inMulti = false;
        if (t.headerList) {
            curl_slist_free_all(t.headerList);
            t.headerList = nullptr;
        }
    }

    void remove(Transfer* t) {
        // Gives up the list's reference, which may be the last one, so callers hold their own
        // shared_ptr while they still use the transfer.
        transfers_.erase(std::remove_if(transfers_.begin(), transfers_.end(),
                                        [t](const std::shared_ptr<Transfer>& p) { return p.get() == t; }),
                         transfers_.end());
    }

    std::size_t active() const { return transfers_.size(); }
    CURLSH* share() const { return share_; }

    // An easy handle on the shared store, for reading or clearing cookies.
    template <class F>
    void withCookieHandle(F f) {
        CURL* e = curl_easy_init();
        curl_easy_setopt(e, CURLOPT_SHARE, share_);
        // An empty file name switches on the cookie engine without reading a file; the cookies
        // then come from the share.
        curl_easy_setopt(e, CURLOPT_COOKIEFILE, "");
        f(e);
        curl_easy_cleanup(e);
    }

private:
    void ensureHook() {
        // The hook's closure holds the token, so the token expires when the runtime drops the
        // hook. The next add() then hooks into the runtime that is current by that time; with none
        // running it warns and leaves the try to a later add().
        if (!hookToken_.expired()) return;
        Runtime* runtime = Runtime::current();
        if (!runtime) {
            log::warn("net: no runtime is running; transfers wait for one");
            return;
        }
        auto token = std::make_shared<int>(0);
        hookToken_ = token;
        runtime->addHook(Runtime::Step::IO, [this, runtime, token] { pump(*runtime); });
    }

    void pump(Runtime& runtime) {
        bool waiting = std::any_of(transfers_.begin(), transfers_.end(),
                                   [](const auto& t) { return t->inMulti; });
        int waitMs = 0;
        // With the real clock the wait stays 0 and the poll returns at once.
        if (waiting && runtime.clockMode() == Runtime::ClockMode::Virtual) waitMs = settings().virtualWaitMs;
        if (waiting) curl_multi_poll(multi_, nullptr, 0, waitMs, nullptr);
        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            // The pointer is the one stored through CURLOPT_PRIVATE in start(). It is still valid,
            // as a transfer is detached before it leaves the list.
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            if (!t) continue;
            t->finished = true;
            t->result = msg->data.result;
            long code = 0;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &code);
            // Covers an answer that onHeader() took for a redirect to be followed but that was the
            // last one after all.
            if (!t->finalHeaders && code > 0) {
                t->finalStatus = static_cast<int>(code);
                t->finalHeaderList = t->blockHeaders;
            }
            char* effective = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_EFFECTIVE_URL, &effective);
            if (effective) t->url = effective;
            // A failure after a final header block keeps its status, so a body cut off after a 200
            // reports 200 and then the error. Without such a block the status is 0, as for a
            // refused connection.
            if (t->result != CURLE_OK) t->finalStatus = t->finalHeaders ? t->finalStatus : 0;
        }
        endStalled();
        // Handlers may start, cancel or free transfers: work on a snapshot.
        auto snapshot = transfers_;
        for (auto& t : snapshot) deliver(t);
    }

    // Sockets are real, so the stall limit counts real time whatever the runtime's clock.
    void endStalled() {
        long limit = settings().stallTimeoutMs;
        if (limit <= 0) return;
        auto now = std::chrono::steady_clock::now();
        for (auto& t : transfers_) {
            // Finished transfers just wait for delivery, and local or refused ones have no socket
            // to watch.
            if (!t->inMulti || t->finished) continue;
            curl_off_t down = 0, up = 0;
            long header = 0;
            curl_easy_getinfo(t->easy, CURLINFO_SIZE_DOWNLOAD_T, &down);
            curl_easy_getinfo(t->easy, CURLINFO_SIZE_UPLOAD_T, &up);
            curl_easy_getinfo(t->easy, CURLINFO_HEADER_SIZE, &header);
            curl_off_t moved = down + up + header;
            // A change in the sum restarts the clock. With a limit of 30000, a transfer that last
            // moved a byte 29 s ago goes on, and one silent for 30 s is ended. Time spent
            // connecting counts as well, since no byte moves then.
            if (moved != t->movedBytes) {
                t->movedBytes = moved;
                t->lastMoved = now;
                continue;
            }
            if (now - t->lastMoved < std::chrono::milliseconds(limit)) continue;
            // Ended like any failed transfer: the error handler reports it in deliver().
            detach(*t);
            t->finished = true;
            t->result = CURLE_OPERATION_TIMEDOUT;
            std::snprintf(t->errorBuffer, sizeof t->errorBuffer, "no byte moved for %ld ms", limit);
        }
    }

    // Runs the due handlers of one transfer, stopping as soon as one cancels it.
    void deliver(const std::shared_ptr<Transfer>& t) {
        if (t->cancelled) return;
        if (t->refused) {
            // Handlers are copied before they are called, here and below, because finish() or a
            // cancel() from inside one empties the stored function while it would still be
            // running.
            auto fn = t->handlers.error;
            finish(*t);
            if (fn) fn(t->refusedSecurity, t->refusedText, t->refusedID);
            return;
        }
        if (!t->openDelivered) {
            t->openDelivered = true;
            if (auto fn = t->handlers.open) fn();
            if (t->cancelled) return;
        }
        if (!t->statusDelivered && t->finalHeaders && !t->local) {
            t->statusDelivered = true;
            if (auto fn = t->handlers.status) fn(t->finalStatus, t->url, t->finalHeaderList);
            if (t->cancelled) return;
        }
        // However many chunks came in during one pump, they make one progress call with the
        // running sum. An empty body makes none.
        if (t->received.size() != t->deliveredBytes) {
            t->deliveredBytes = t->received.size();
            double total = t->contentLength > 0 ? t->contentLength : 0;
            if (auto fn = t->handlers.progress) fn(static_cast<double>(t->deliveredBytes), total);
            if (t->cancelled) return;
        }
        if (!t->finished) return;
        // Reached when no final header block was seen: the listener still gets a status, 0 if
        // there was no answer, before the error.
        if (!t->statusDelivered && !t->local) {
            t->statusDelivered = true;
            if (auto fn = t->handlers.status) fn(t->finalStatus, t->url, t->finalHeaderList);
            if (t->cancelled) return;
        }
        auto handlers = t->handlers;
        CURLcode result = t->result;
        int status = t->finalStatus;
        std::string curlText = t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(result);
        std::string address = addressForText(t->url);
        // Everything still needed is taken out first, as finish() clears the handlers and may free
        // the error text's owner from the list. After it active() is false, so the last handler
        // can start a new load.
        auto body = std::move(t->received);
        finish(*t);
        // libcurl counts a 404 with a body as a success; here it ends in the error handler and the
        // body is dropped.
        if (result == CURLE_OK && status < 400) {
            if (handlers.complete) handlers.complete(std::move(body));
            return;
        }
        // The libcurl reason goes to the debug log only; the event carries the runtime's text.
        log::debug("net: " + address + ": " + (result == CURLE_OK ? "status " + std::to_string(status) : curlText));
        if (handlers.error) handlers.error(false, "Error #2032: Stream Error. URL: " + address, 2032);
    }

    void finish(Transfer& t) {
        // Set first, so that the handle reads as inactive and a later cancel() returns without
        // doing anything.
        t.cancelled = true;
        t.handlers = {};
        detach(t);
        remove(&t);
    }

    CURLM* multi_ = nullptr;
    CURLSH* share_ = nullptr;
    std::vector<std::shared_ptr<Transfer>> transfers_;
    std::weak_ptr<int> hookToken_;
    // Has no destructor, so it can still be read at process exit when a Transfer or a handle
    // outlives the engine.
    static inline bool alive_ = true;
};

Engine& engine() {
    static Engine e;
    return e;
}

} // namespace

Transfer::~Transfer() {
    // Once the engine has gone its destructor has already detached the listed transfers, and
    // engine() must not be called any more.
    if (easy && Engine::alive()) engine().detach(*this);
}

std::size_t Transfer::onWrite(char* data, std::size_t size, std::size_t n, void* self) {
    auto* t = static_cast<Transfer*>(self);
    t->received.insert(t->received.end(), data, data + size * n);
    // Returning any other count would make libcurl abort the transfer. The same holds for
    // onHeader().
    return size * n;
}

std::size_t Transfer::onHeader(char* data, std::size_t size, std::size_t n, void* self) {
    auto* t = static_cast<Transfer*>(self);
    // libcurl passes one complete header line per call, without a terminating zero, so the length
    // has to be kept with it.
    std::string_view line(data, size * n);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new answer begins (after a 1xx or a redirect).
        t->blockHeaders.clear();
        t->blockStatus = 0;
        t->contentLength = 0;
        auto sp = line.find(' ');
        // In HTTP/1.1 404 Not Found the first space is at 8, so the three characters from 9 on
        // give 404.
        if (sp != std::string_view::npos) t->blockStatus = std::atoi(std::string(line.substr(sp + 1, 3)).c_str());
        return size * n;
    }
    std::string trimmed = trim(line);
    // The blank line closes a header block. A 1xx answer, or a redirect with a Location, is not
    // the final one: after a 302 and then a 200, the listener gets just the 200 and its headers.
    if (trimmed.empty()) {
        int s = t->blockStatus;
        bool informational = s >= 100 && s < 200;
        bool followed = (s == 301 || s == 302 || s == 303 || s == 307 || s == 308) &&
                        std::any_of(t->blockHeaders.begin(), t->blockHeaders.end(),
                                    [](const URLRequestHeader& h) { return iequals(h.name, "location"); });
        if (!informational && !followed && !t->finalHeaders) {
            t->finalHeaders = true;
            t->finalStatus = s;
            t->finalHeaderList = t->blockHeaders;
        }
        return size * n;
    }
    auto colon = trimmed.find(':');
    if (colon != std::string::npos) {
        URLRequestHeader h{trim(std::string_view(trimmed).substr(0, colon)),
                           trim(std::string_view(trimmed).substr(colon + 1))};
        if (iequals(h.name, "content-length")) {
            char* end = nullptr;
            double v = std::strtod(h.value.c_str(), &end);
            // The whole value must be a number, so 12abc is ignored and the total stays unknown.
            if (end && *end == '\0' && v >= 0) t->contentLength = v;
        }
        t->blockHeaders.push_back(std::move(h));
    }
    return size * n;
}

TransferHandle TransferHandle::start(const URLRequest& request, TransferHandlers handlers) {
    auto t = std::make_shared<Transfer>();
    t->handlers = std::move(handlers);
    t->url = request.effectiveURL();
    std::string scheme = schemeOf(t->url);
    // An address without a scheme, such as pic.png, is refused as stream error 2032; one with
    // another scheme, such as file:, as security error 2048. No easy handle is made for either.
    if (scheme != "http" && scheme != "https") {
        t->refused = true;
        t->refusedSecurity = !scheme.empty();
        if (scheme.empty()) {
            t->refusedText = "Error #2032: Stream Error. URL: " + addressForText(t->url);
            t->refusedID = 2032;
        } else {
            t->refusedText = "Error #2048: Security sandbox violation: only http and https addresses can be "
                             "loaded, not " + scheme + ":";
            t->refusedID = 2048;
        }
        TransferHandle h;
        h.t_ = t;
        // Queued like a real transfer, so the caller has its handle before the error handler runs.
        engine().add(t);
        return h;
    }

    Engine& e = engine();
    CURL* easy = curl_easy_init();
    t->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, t->url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
    // Only web addresses, also after redirects: an address from an answer must not read local files.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_SHARE, e.share());
    // Turns on cookie handling for this handle; without it the shared store would not be used.
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, settings().userAgent.c_str());
    if (settings().connectTimeoutMs > 0) curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, settings().connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onWrite);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, t.get());

    const std::string& method = request.method;
    bool hasBody = false;
    if (method == URLRequestMethod::HEAD) {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (method == URLRequestMethod::GET) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
        t->body = request.bodyBytes();
        hasBody = request.hasData();
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The empty string stands in for a null pointer, on which libcurl would ask a read
        // callback for the body. The explicit size lets a body contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->body.empty() ? "" : reinterpret_cast<const char*>(t->body.data()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
        // Other methods are sent as a POST with the verb replaced, which keeps the body handling
        // the same.
        if (method != URLRequestMethod::POST) curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    }

    // No 100-continue round trip: bodies go at once.
    t->headerList = curl_slist_append(t->headerList, "Expect:");
    bool typeSet = false;
    // A line break in the value would start a header of its own, so such a type is left out.
    if (hasBody && !request.contentType.empty() && request.contentType.find_first_of("\r\n") == std::string::npos) {
        t->headerList = curl_slist_append(t->headerList, ("Content-Type: " + request.contentType).c_str());
        typeSet = true;
    }
    for (const auto& h : request.requestHeaders) {
        bool broken = h.name.empty() || h.name.find_first_of("\r\n:") != std::string::npos ||
                      h.value.find_first_of("\r\n") != std::string::npos;
        // These would contradict what libcurl writes itself from the address and the body size. A
        // caller's Content-Type passes unless one was already added from the request.
        bool framing = iequals(h.name, "content-length") || iequals(h.name, "host") ||
                       iequals(h.name, "transfer-encoding") || (typeSet && iequals(h.name, "content-type"));
        if (broken || framing) {
            log::warn("net: request header dropped: " + (broken ? std::string("(malformed)") : h.name));
            continue;
        }
        t->headerList = curl_slist_append(t->headerList, (h.name + ": " + h.value).c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headerList);

    e.add(t);
    TransferHandle handle;
    handle.t_ = t;
    return handle;
}

TransferHandle TransferHandle::startLocal(std::vector<std::uint8_t> bytes, TransferHandlers handlers) {
    auto t = std::make_shared<Transfer>();
    t->handlers = std::move(handlers);
    // Marked finished from the start, so one pump runs it through: for 10 bytes open, progress
    // with 10 of 10, then complete. The local flag keeps out the status call, as there was no HTTP
    // answer.
    t->local = true;
    t->finished = true;
    t->contentLength = static_cast<double>(bytes.size());
    t->received = std::move(bytes);
    engine().add(t);
    TransferHandle handle;
    handle.t_ = t;
    return handle;
}

void TransferHandle::cancel() {
    if (!t_) return;
    // The local reference keeps the transfer alive through the clean-up, even when a handler of
    // this same transfer is what called cancel().
    auto t = std::move(t_);
    t_.reset();
    if (t->cancelled) return;
    t->cancelled = true;
    t->handlers = {};
    // A handle destroyed at process exit can come after the engine; the transfer is then just
    // marked.
    if (Engine::alive()) {
        engine().detach(*t);
        engine().remove(t.get());
    }
}

bool TransferHandle::active() const { return t_ && !t_->cancelled; }

} // namespace rt::net::detail

namespace rt::net {

// Negative values count as 0, which leaves the option unset on new handles.
void setConnectTimeoutMs(long ms) { settings().connectTimeoutMs = ms > 0 ? ms : 0; }
long connectTimeoutMs() { return settings().connectTimeoutMs; }
void setStallTimeoutMs(long ms) { settings().stallTimeoutMs = ms > 0 ? ms : 0; }
long stallTimeoutMs() { return settings().stallTimeoutMs; }
void setUserAgent(std::string userAgent) { settings().userAgent = std::move(userAgent); }
// Refers to the live setting, so its text changes with the next setUserAgent().
const std::string& userAgent() { return settings().userAgent; }
// Held to 0 to 50 ms, as this wait blocks the frame: 200 becomes 50.
void setVirtualClockWaitMs(int ms) { settings().virtualWaitMs = std::clamp(ms, 0, 50); }
int virtualClockWaitMs() { return settings().virtualWaitMs; }

std::vector<std::string> cookieLines() {
    std::vector<std::string> lines;
    detail::engine().withCookieHandle([&](CURL* e) {
        curl_slist* list = nullptr;
        curl_easy_getinfo(e, CURLINFO_COOKIELIST, &list);
        for (curl_slist* p = list; p; p = p->next) lines.emplace_back(p->data);
        // libcurl hands the list over to the caller, so it is freed here once the lines are
        // copied.
        curl_slist_free_all(list);
    });
    return lines;
}

void clearCookies() {
    // ALL is libcurl's command to erase the cookies; through the share this empties the store that
    // running transfers use too.
    detail::engine().withCookieHandle([](CURL* e) { curl_easy_setopt(e, CURLOPT_COOKIELIST, "ALL"); });
}

// Also counts local and refused transfers until their last handler is due.
std::size_t activeTransfers() { return detail::engine().active(); }

} // namespace rt::net
