#pragma once
// An HTTP request as the runtime describes it: address, method, body and headers.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "net/Events.h"
#include "net/URLVariables.h"

namespace rt {

struct URLRequestMethod {
    static constexpr const char* GET = "GET";
    static constexpr const char* POST = "POST";
    static constexpr const char* HEAD = "HEAD";
    static constexpr const char* PUT = "PUT";
    static constexpr const char* DELETE = "DELETE";
    static constexpr const char* OPTIONS = "OPTIONS";
};

using RequestBytes = std::vector<std::uint8_t>;

class URLRequest {
public:
    // No body, variables, a text or bytes.
    using Data = std::variant<std::monostate, URLVariables, std::string, RequestBytes>;

    URLRequest() = default;
    URLRequest(std::string url) : url(std::move(url)) {} // NOLINT: a request is often just its address

    std::string url;
    std::string method = URLRequestMethod::GET;
    Data data;
    // Sent with a POST body; as in the runtime, a body without a type of its own goes out as a form.
    std::string contentType = "application/x-www-form-urlencoded";
    // A header whose name or value holds a line break is dropped (it would inject other headers).
    std::vector<URLRequestHeader> requestHeaders;

    bool hasData() const { return data.index() != 0; }
    // The body bytes: variables form-encoded, a text as UTF-8.
    RequestBytes bodyBytes() const;
    // The address with GET data appended as its query, in wire form (see net::wireURL).
    std::string effectiveURL() const;
};

} // namespace rt
