#pragma once
// Loads an address as text, bytes or form variables, with the runtime's events: OPEN, PROGRESS
// (ProgressEvent), HTTP_STATUS (HTTPStatusEvent), then COMPLETE or IO_ERROR (IOErrorEvent) or
// SECURITY_ERROR. Every event comes from a later frame's IO step, never from inside load().
// An answer with a status of 400 or more ends in IO_ERROR (after HTTP_STATUS).
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "core/EventDispatcher.h"
#include "net/Events.h"
#include "net/URLRequest.h"
#include "net/URLVariables.h"
#include "net/detail/Transfer.h"

namespace rt {

enum class URLLoaderDataFormat { TEXT, BINARY, VARIABLES };

class URLLoader : public EventDispatcher {
    RT_CLASS(URLLoader)
public:
    // Nothing, the answer text (UTF-8, a leading byte-order mark removed), its bytes, or its variables.
    using Data = std::variant<std::monostate, std::string, std::vector<std::uint8_t>, URLVariables>;

    URLLoader();
    // Starts loading at once, as the runtime's constructor does.
    explicit URLLoader(const URLRequest& request);
    ~URLLoader() override;

    URLLoaderDataFormat dataFormat = URLLoaderDataFormat::TEXT;

    // A load while one runs closes the running one first (no event of it follows).
    void load(const URLRequest& request);
    // Stops the running load; no event of it ever comes, even when its answer arrives. Without a
    // running load it throws rt::IOError "Error #2029: ..." as the runtime does.
    void close();
    bool loading() const { return transfer_.active(); }

    const Data& data() const { return data_; }
    // Typed views of data(); empty when it holds another kind.
    std::string text() const;
    std::vector<std::uint8_t> bytes() const;
    URLVariables variables() const;

    double bytesLoaded() const { return bytesLoaded_; }
    double bytesTotal() const { return bytesTotal_; }

private:
    void onComplete(std::vector<std::uint8_t>&& body);

    net::detail::TransferHandle transfer_;
    Data data_;
    double bytesLoaded_ = 0;
    double bytesTotal_ = 0;
};

namespace net::detail {
// Body bytes as text: UTF-8 with a leading byte-order mark removed.
std::string bodyText(const std::vector<std::uint8_t>& body);
} // namespace net::detail

} // namespace rt
