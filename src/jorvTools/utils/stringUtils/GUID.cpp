#include "jorvTools/utils/stringUtils/GUID.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <thread>

#include "codec/Hash.h"
#include "core/Random.h"
#include "core/Utf.h"
#include "core/Value.h"
#include "time/Clock.h"

namespace jorvTools::utils::stringUtils {

std::uint64_t GUID::counter = 0;

const std::string& GUID::capabilities() {
    // A summary of the platform; any text that tells devices and builds apart serves.
    static const std::string text = [] {
        std::string s = "os=";
#if defined(__linux__)
        s += "Linux";
#elif defined(_WIN32)
        s += "Windows";
#elif defined(__APPLE__)
        s += "macOS";
#else
        s += "unknown";
#endif
        s += "&cpu=";
#if defined(__x86_64__)
        s += "x86_64";
#elif defined(__aarch64__)
        s += "arm64";
#else
        s += "other";
#endif
        s += "&threads=" + std::to_string(std::thread::hardware_concurrency());
        s += "&runtime=rt";
        return s;
    }();
    return text;
}

std::string GUID::getGUID() {
    const double now = std::floor(rt::wallClockMs());
    const double random = rt::random() * std::numeric_limits<double>::max();
    const std::string input = rt::numberToString(now) + capabilities() + rt::numberToString(random) +
                              std::to_string(counter);
    ++counter;
    std::string digest = calculate(input);
    for (char& c : digest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return digest.substr(0, 8) + "-" + digest.substr(8, 4) + "-" + digest.substr(12, 4) + "-" +
           digest.substr(16, 4) + "-" + digest.substr(20, 12);
}

std::string GUID::calculate(std::string_view text) { return calculate(rt::toUtf16(text)); }

std::string GUID::calculate(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (const char16_t u : text) bytes += static_cast<char>(u & 0xFF);
    return rt::codec::sha1Hex(std::string_view(bytes));
}

} // namespace jorvTools::utils::stringUtils
