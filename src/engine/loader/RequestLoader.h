#pragma once
// What the engine's HTTP loaders share: one request at a time on a runtime URLLoader, the plain
// deadline counted from the start, and the end of the request (completion, I/O or security error,
// deadline or release). A subclass keeps the callback and hands the answer on in finished().
//
// An answer with an HTTP status of 400 or more is a failure: the runtime's URLLoader reports it as
// an I/O error (our server answers everything with 200, so such a status means a broken route).
#include <memory>
#include <string>

#include "net/URLLoader.h"
#include "net/URLRequest.h"

namespace engine::loader {

class RequestLoader {
public:
    virtual ~RequestLoader();
    RequestLoader(const RequestLoader&) = delete;
    RequestLoader& operator=(const RequestLoader&) = delete;

    // The caller's tag, handed back unchanged with the report; read when the report is made.
    std::string sign;

    bool available() const { return !busy_; }
    bool isLoading() const { return busy_; }
    // Ends a running request unreported, forgets the callback and drops the kept answer.
    virtual void release();

protected:
    RequestLoader(rt::URLLoaderDataFormat format, std::string sign);

    // A request started while one runs replaces it; the replaced one is never reported.
    // timeoutMs 0 (or less): no deadline of our own.
    void start(const rt::URLRequest& request, double timeoutMs);
    void get(const std::string& url, double timeoutMs);
    // The answer (the URLLoader holds its data) or null on any failure; the request is over and
    // nothing is listened to any more when this runs.
    virtual void finished(const rt::URLLoader* answer) = 0;
    // Loading from bytes makes no sense for an HTTP loader.
    [[noreturn]] static void refuseBytes();

private:
    void end(bool ok);
    void expire();
    void cancelTimeout();
    // Stops listening to the request and closes it while it runs.
    void detach();

    rt::URLLoaderDataFormat format_;
    std::shared_ptr<rt::URLLoader> loader_;
    unsigned timeout_ = 0;
    bool busy_ = false;
};

} // namespace engine::loader
