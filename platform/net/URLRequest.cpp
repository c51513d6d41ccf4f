/*
 * Turns a request's data into either body bytes or, for GET and HEAD, a query on the address.
 */
#include "net/URLRequest.h"

#include "net/URLEncoding.h"

namespace rt {

// Does not look at the method; without data the result is empty.
RequestBytes URLRequest::bodyBytes() const {
    if (auto* v = std::get_if<URLVariables>(&data)) {
        std::string text = v->toString();
        return RequestBytes(text.begin(), text.end());
    }
    if (auto* t = std::get_if<std::string>(&data)) return RequestBytes(t->begin(), t->end());
    if (auto* b = std::get_if<RequestBytes>(&data)) return *b;
    return {};
}

std::string URLRequest::effectiveURL() const {
    std::string address = url;
    if (method == URLRequestMethod::GET || method == URLRequestMethod::HEAD) {
        std::string query;
        // Byte data has no text form here and leaves the address unchanged.
        if (auto* v = std::get_if<URLVariables>(&data)) query = v->toString();
        else if (auto* t = std::get_if<std::string>(&data)) query = *t;
        if (!query.empty()) {
            // The query goes before a fragment.
            std::string fragment;
            if (auto hash = address.find('#'); hash != std::string::npos) {
                fragment = address.substr(hash);
                address.erase(hash);
            }
            // "a?x=1#top" with "y=2" gives "a?x=1&y=2#top". The fragment is already cut off, so a
            // "?" inside it does not count.
            char joint = address.find('?') == std::string::npos ? '?' : '&';
            // An address such as "a?" already ends in a joint and gets no second one.
            if (!address.empty() && (address.back() == '?' || address.back() == '&')) address += query;
            else address += joint + query;
            address += fragment;
        }
    }
    return net::wireURL(address);
}

} // namespace rt
