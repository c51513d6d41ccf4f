/*
 * Runs one transfer at a time and translates its callbacks into events on the loader. load()
 * cancels the old transfer, resets the counters and installs the handlers; onComplete() converts
 * the body and stores it before COMPLETE goes out, so listeners can read the result. The typed
 * getters return copies of whatever kind is held.
 */
#include "net/URLLoader.h"

#include "core/Error.h"
#include "core/Log.h"

namespace rt {

RT_DEFINE_CLASS(URLLoader, "flash.net::URLLoader", EventDispatcher)

namespace net::detail {
std::string bodyText(const std::vector<std::uint8_t>& body) {
    std::size_t skip = 0;
    // Fewer than three bytes cannot hold the mark, and the size test comes first so that an empty
    // body is never indexed.
    if (body.size() >= 3 && body[0] == 0xEF && body[1] == 0xBB && body[2] == 0xBF) skip = 3;
    return std::string(body.begin() + static_cast<std::ptrdiff_t>(skip), body.end());
}
} // namespace net::detail

URLLoader::URLLoader() = default;

// load() only sets up handlers here; they run in a later frame, once construction is over.
URLLoader::URLLoader(const URLRequest& request) { load(request); }

URLLoader::~URLLoader() { transfer_.cancel(); }

void URLLoader::load(const URLRequest& request) {
    transfer_.cancel();
    // data_ is not cleared, so the previous answer stays readable until a new one is stored.
    bytesLoaded_ = bytesTotal_ = 0;
    // Handlers reach this object only while the transfer is not cancelled, and the destructor
    // cancels it; each keeps the object alive while its events run.
    net::detail::TransferHandlers h;
    h.open = [this] {
        auto self = sharedAs<URLLoader>();
        dispatchEvent(Event(Event::OPEN));
    };
    h.status = [this](int status, const std::string& url, const std::vector<URLRequestHeader>& headers) {
        auto self = sharedAs<URLLoader>();
        HTTPStatusEvent e(HTTPStatusEvent::HTTP_STATUS, status, url, headers);
        dispatchEvent(e);
    };
    h.progress = [this](double loaded, double total) {
        auto self = sharedAs<URLLoader>();
        bytesLoaded_ = loaded;
        bytesTotal_ = total;
        ProgressEvent e(ProgressEvent::PROGRESS, loaded, total);
        dispatchEvent(e);
    };
    h.complete = [this](std::vector<std::uint8_t>&& body) { onComplete(std::move(body)); };
    h.error = [this](bool security, const std::string& text, int id) {
        auto self = sharedAs<URLLoader>();
        if (security) {
            SecurityErrorEvent e(SecurityErrorEvent::SECURITY_ERROR, text, id);
            dispatchEvent(e);
        } else {
            IOErrorEvent e(IOErrorEvent::IO_ERROR, text, id);
            dispatchEvent(e);
        }
    };
    transfer_ = net::detail::TransferHandle::start(request, std::move(h));
}

void URLLoader::onComplete(std::vector<std::uint8_t>&& body) {
    // A listener may drop the last outside reference, so this one holds the object until dispatch
    // returns.
    auto self = sharedAs<URLLoader>();
    // Brings the count up to the real size when the last progress report fell short or none came.
    if (bytesLoaded_ != static_cast<double>(body.size())) bytesLoaded_ = static_cast<double>(body.size());
    // The format is read on completion, so a change made while loading still applies.
    switch (dataFormat) {
    case URLLoaderDataFormat::BINARY:
        data_ = std::move(body);
        break;
    case URLLoaderDataFormat::TEXT:
        data_ = net::detail::bodyText(body);
        break;
    case URLLoaderDataFormat::VARIABLES:
        try {
            // If parsing throws, the assignment never happens and data_ keeps its former value.
            data_ = URLVariables(net::detail::bodyText(body));
        } catch (const Error& ex) {
            // An answer that is no form is the answer's fault: report it, do not throw into the frame.
            IOErrorEvent e(IOErrorEvent::IO_ERROR, ex.message(), ex.errorID());
            dispatchEvent(e);
            // Leaves here so that COMPLETE does not follow the error.
            return;
        }
        break;
    }
    dispatchEvent(Event(Event::COMPLETE));
}

void URLLoader::close() {
    if (!transfer_.active()) throw IOError("Error #2029: This URLStream object does not have a stream opened.", 2029);
    transfer_.cancel();
}

std::string URLLoader::text() const {
    if (auto* t = std::get_if<std::string>(&data_)) return *t;
    return {};
}

std::vector<std::uint8_t> URLLoader::bytes() const {
    if (auto* b = std::get_if<std::vector<std::uint8_t>>(&data_)) return *b;
    return {};
}

URLVariables URLLoader::variables() const {
    if (auto* v = std::get_if<URLVariables>(&data_)) return *v;
    return {};
}

} // namespace rt
