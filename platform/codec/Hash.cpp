/*
 * Computes MD5 and SHA-1 through one shared OpenSSL helper and renders digests as hex text. The
 * hex functions hash first and then pass the raw bytes to toHex, so no state is kept between
 * calls.
 */
#include "codec/Hash.h"

#include <openssl/evp.h>

#include <memory>
#include <new>

namespace rt::codec {
namespace {

// N must equal the digest size of md, 16 for MD5 and 20 for SHA-1. A mismatch or any OpenSSL
// failure is thrown as std::bad_alloc.
template <std::size_t N>
std::array<std::uint8_t, N> digest(const EVP_MD* md, ByteView data) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    std::array<std::uint8_t, N> out{};
    unsigned len = 0;
    if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), data.data(), data.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), out.data(), &len) != 1 || len != N)
        throw std::bad_alloc();
    return out;
}

} // namespace

std::array<std::uint8_t, 16> md5(ByteView data) { return digest<16>(EVP_md5(), data); }
std::array<std::uint8_t, 20> sha1(ByteView data) { return digest<20>(EVP_sha1(), data); }

std::string md5Hex(ByteView data) {
    auto d = md5(data);
    return toHex(d);
}
std::string sha1Hex(ByteView data) {
    auto d = sha1(data);
    return toHex(d);
}

std::string toHex(ByteView data) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(data.size() * 2);
    for (std::uint8_t b : data) {
        // High half first: 0xA5 becomes "a5".
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

} // namespace rt::codec
