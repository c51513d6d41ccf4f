#pragma once
// The runtime's URL encodings. Texts are UTF-8; every encoder writes non-ASCII characters as
// UTF-8 percent escapes.
#include <string>
#include <string_view>

#include "core/Error.h"

namespace rt {

class URIError : public Error {
public:
    using Error::Error;
    std::string name() const override { return "URIError"; }
};

// Keeps letters, digits and - _ . ! ~ * ' ( ).
std::string encodeURIComponent(std::string_view text);
// Keeps those and the URI delimiters ; , / ? : @ & = + $ #. A "%" is escaped as well.
std::string encodeURI(std::string_view text);
// Throw URIError on a malformed escape or escapes that are not UTF-8. decodeURI keeps escapes of the
// delimiters ; / ? : @ & = + $ , # as they are.
std::string decodeURIComponent(std::string_view text);
std::string decodeURI(std::string_view text);
// Keeps letters, digits and @ - _ . * + /.
std::string escape(std::string_view text);
// Decodes %XX and %uXXXX; a malformed escape stays as written, bytes that are not UTF-8 are read as
// Latin-1. Never throws.
std::string unescape(std::string_view text);

namespace net {
// The address as it goes on the wire: non-ASCII bytes, blanks, controls and " < > \ ^ ` { | } become
// %XX; existing %XX sequences are kept, so nothing is encoded twice; a "%" not followed by two hex
// digits becomes %25.
std::string wireURL(std::string_view url);
// Form encoding of one name or value: encodeURIComponent's set, blanks as %20.
std::string formEncode(std::string_view text);
// Form decoding: "+" is a blank; malformed escapes stay as written.
std::string formDecode(std::string_view text);
} // namespace net

} // namespace rt
