#include "Text.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <ctime>
#include <stdexcept>

namespace localserver {

namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string toHex(const unsigned char* data, std::size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

std::string fromHex(std::string_view hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(hexValue(hex[i]) * 16 + hexValue(hex[i + 1]));
    return out;
}
} // namespace

std::string urlDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string sanitizeUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t len = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
        }
        bool good = len > 0 && i + len <= s.size();
        for (std::size_t k = 1; good && k < len; ++k) {
            auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) good = false;
            cp = (cp << 6) | (d & 0x3F);
        }
        if (good) {
            // Overlong forms, surrogates and values past U+10FFFF are not well-formed.
            if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
                (cp >= 0xD800 && cp <= 0xDFFF))
                good = false;
        }
        if (good) {
            out.append(s.substr(i, len));
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

std::string trim(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t b = 0, e = text.size();
    while (b < e && blank(text[b])) ++b;
    while (e > b && blank(text[e - 1])) --e;
    return std::string(text.substr(b, e - b));
}

std::string htmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::size_t utf8Length(std::string_view text) {
    std::size_t n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

Pairs parsePairs(std::string_view text) {
    Pairs out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view piece = text.substr(start, end - start);
        if (!piece.empty()) {
            std::size_t eq = piece.find('=');
            std::string name = trim(sanitizeUtf8(urlDecode(piece.substr(0, eq))));
            std::string value =
                eq == std::string_view::npos ? std::string() : trim(sanitizeUtf8(urlDecode(piece.substr(eq + 1))));
            if (!name.empty()) out.emplace_back(std::move(name), std::move(value));
        }
        start = end + 1;
    }
    return out;
}

const std::string* Params::find(std::string_view key) const {
    for (const auto& [k, v] : query)
        if (k == key) return &v;
    for (const auto& [k, v] : form)
        if (k == key) return &v;
    return nullptr;
}

std::string Params::get(std::string_view key) const {
    const std::string* v = find(key);
    return v ? *v : std::string();
}

bool Params::inQuery(std::string_view key) const {
    for (const auto& [k, v] : query)
        if (k == key) return true;
    return false;
}

bool Params::inForm(std::string_view key) const {
    for (const auto& [k, v] : form)
        if (k == key) return true;
    return false;
}

std::optional<std::int64_t> parseId(std::string_view raw) {
    std::string text = trim(raw);
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::int64_t parsePageIndex(std::string_view raw) {
    std::string text = trim(raw);
    std::int64_t value = 0;
    std::size_t digits = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        if (value < 100000000) value = value * 10 + (c - '0');
        ++digits;
    }
    return digits == 0 || value < 1 ? 1 : value;
}

std::string randomHex(std::size_t bytes) {
    std::string buffer(bytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(buffer.data()), static_cast<int>(bytes)) != 1)
        throw std::runtime_error("no random bytes");
    return toHex(reinterpret_cast<const unsigned char*>(buffer.data()), bytes);
}

std::string sha256Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &n, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("sha256 failed");
    return toHex(digest, n);
}

std::string passwordHash(std::string_view md5Hex, std::string_view saltHex) {
    std::string password = lower(md5Hex);
    std::string salt = fromHex(saltHex);
    unsigned char out[32];
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), 20000,
                          EVP_sha256(), sizeof out, out) != 1)
        throw std::runtime_error("pbkdf2 failed");
    return toHex(out, sizeof out);
}

bool sameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool isHex(std::string_view text) {
    for (char c : text)
        if (hexValue(c) < 0) return false;
    return !text.empty();
}

namespace {
// Dot-separated runs of letters, digits, "_" and "-"; at least `parts` of them, none empty.
bool dottedAtoms(std::string_view text, std::size_t parts) {
    std::size_t count = 1, run = 0;
    for (char c : text) {
        if (c == '.') {
            if (run == 0) return false;
            ++count;
            run = 0;
        } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-') {
            ++run;
        } else {
            return false;
        }
    }
    return run > 0 && count >= parts;
}
} // namespace

bool isValidEmail(std::string_view text) {
    auto at = text.find('@');
    if (text.size() > 200 || at == std::string_view::npos) return false;
    return dottedAtoms(text.substr(0, at), 1) && dottedAtoms(text.substr(at + 1), 2);
}

std::string localDate(std::int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d", &tm);
    return buffer;
}

} // namespace localserver
