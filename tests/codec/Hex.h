#pragma once
// Hex text <-> bytes for readable fixtures.
#include <string>
#include <string_view>

#include "codec/Hash.h"
#include "codec/Result.h"

namespace codectest {

inline rt::codec::Bytes fromHex(std::string_view hex) {
    rt::codec::Bytes out;
    int high = -1;
    for (char c : hex) {
        int v = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        if (v < 0) continue;  // spaces and separators
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<std::uint8_t>(high * 16 + v));
            high = -1;
        }
    }
    return out;
}

inline std::string hex(const rt::codec::Bytes& bytes) { return rt::codec::toHex(bytes); }

} // namespace codectest
