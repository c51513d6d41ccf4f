#include "device/CommonExtension.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "core/Log.h"
#include "device/detail/Files.h"

extern char** environ;

namespace rt {

namespace {

using Json = nlohmann::json;
constexpr std::uintmax_t MAX_KEYCHAIN_BYTES = 4u << 20;
constexpr unsigned OWNER_ONLY = 0600;
constexpr unsigned OWNER_FOLDER = 0700;

struct Hooks {
    CommonExtension::Opener opener;
    std::function<void(int)> exitHandler;
    std::function<void(bool)> keepAwakeHandler;
    std::vector<DeviceRequest> requests;
    bool keepAwake = false;
    std::string fallbackDeviceId; // used when the storage folder cannot keep one
};

Hooks& hooks() {
    static Hooks h;
    return h;
}

void request(DeviceRequest::Kind kind, std::string detail) { hooks().requests.push_back({kind, std::move(detail)}); }

// The keychain file: {group: {key: value}}. A file that cannot be read as such is an empty keychain
// (and `corrupt` is set, so a write first moves it aside instead of losing it).
Json loadKeychain(const std::filesystem::path& path, bool* corrupt) {
    *corrupt = false;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return Json::object();
    std::string error;
    auto bytes = device::detail::readFile(path, MAX_KEYCHAIN_BYTES, &error);
    if (!bytes) {
        log::warn("keychain: " + error);
        *corrupt = true;
        return Json::object();
    }
    Json j = Json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        log::warn("keychain: " + path.string() + " is not a keychain file");
        *corrupt = true;
        return Json::object();
    }
    return j;
}

bool saveKeychain(const std::filesystem::path& path, const Json& j, bool corrupt, const std::filesystem::path& dir) {
    std::string error;
    if (!device::detail::makeFolder(dir, OWNER_FOLDER, &error)) {
        log::error("keychain: " + error);
        return false;
    }
    if (corrupt) {
        auto aside = path;
        aside += ".unreadable";
        std::error_code ec;
        std::filesystem::rename(path, aside, ec);
        if (ec) {
            log::error("keychain: cannot move the unreadable file aside: " + ec.message());
            return false;
        }
        log::warn("keychain: the unreadable file was kept as " + aside.string());
    }
    std::string text;
    try {
        text = j.dump(1, '\t', false, Json::error_handler_t::strict);
    } catch (const std::exception&) {
        log::error("keychain: a key or value is not valid UTF-8; nothing was stored");
        return false;
    }
    std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    if (!device::detail::replaceFile(path, bytes, OWNER_ONLY, &error)) {
        log::error("keychain: " + error);
        return false;
    }
    return true;
}

bool validUtf8(const std::string& s) {
    try {
        (void)Json(s).dump(-1, ' ', false, Json::error_handler_t::strict);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string makeUuid() {
    std::random_device rd;
    std::array<std::uint8_t, 16> b{};
    for (std::size_t i = 0; i < b.size(); i += 4) {
        std::uint32_t r = rd();
        for (int k = 0; k < 4; ++k) b[i + k] = static_cast<std::uint8_t>(r >> (8 * k));
    }
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40); // version 4
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80); // RFC 4122 variant
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += hex[b[i] >> 4];
        out += hex[b[i] & 0x0F];
    }
    return out;
}

bool isUuid(const std::string& s) {
    if (s.size() != 36) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

} // namespace

CommonExtension::CommonExtension(DeviceSettings settings) : settings_(std::move(settings)) {}

// ---- keychain ------------------------------------------------------------------------------------

std::optional<std::string> CommonExtension::keychainGet(const std::string& key, const std::string& group) const {
    bool corrupt = false;
    Json j = loadKeychain(keychainPath(), &corrupt);
    auto g = j.find(group);
    if (g == j.end() || !g->is_object()) return std::nullopt;
    auto v = g->find(key);
    if (v == g->end() || !v->is_string()) return std::nullopt;
    return v->get<std::string>();
}

bool CommonExtension::keychainPut(const std::string& key, const std::string& value, const std::string& group,
                                  bool force) {
    if (!validUtf8(key) || !validUtf8(value) || !validUtf8(group)) {
        log::error("keychain: a key or value is not valid UTF-8; nothing was stored");
        return false;
    }
    bool corrupt = false;
    Json j = loadKeychain(keychainPath(), &corrupt);
    Json& g = j[group];
    if (!g.is_object()) g = Json::object();
    if (!force && g.contains(key) && g[key].is_string()) return false;
    g[key] = value;
    return saveKeychain(keychainPath(), j, corrupt, settings_.storageDir);
}

bool CommonExtension::keychainDelete(const std::string& key, const std::string& group) {
    bool corrupt = false;
    Json j = loadKeychain(keychainPath(), &corrupt);
    if (corrupt) return false;
    auto g = j.find(group);
    if (g == j.end() || !g->is_object() || !g->contains(key)) return false;
    g->erase(key);
    if (g->empty()) j.erase(group);
    return saveKeychain(keychainPath(), j, false, settings_.storageDir);
}

// ---- device id -----------------------------------------------------------------------------------

std::string CommonExtension::newUUID() { return makeUuid(); }

std::string CommonExtension::deviceId() const {
    auto path = deviceIdPath();
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        if (auto bytes = device::detail::readFile(path, 1024)) {
            std::string s(bytes->begin(), bytes->end());
            while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
            if (isUuid(s)) return s;
        }
        log::warn("device: " + path.string() + " does not hold a device id; a new one is made");
    }
    std::string id = makeUuid();
    std::string text = id + "\n";
    std::string error;
    std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    if (device::detail::makeFolder(settings_.storageDir, OWNER_FOLDER, &error) &&
        device::detail::replaceFile(path, bytes, OWNER_ONLY, &error))
        return id;
    // Not kept on disk: at least the same id for the rest of this run.
    log::error("device: cannot keep the device id: " + error);
    auto& fallback = hooks().fallbackDeviceId;
    if (fallback.empty()) fallback = id;
    return fallback;
}

// ---- addresses -----------------------------------------------------------------------------------

bool CommonExtension::isOpenableURL(std::string_view url) {
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    std::string_view rest;
    if (startsWithNoCase(url, "https://")) rest = url.substr(8);
    else if (startsWithNoCase(url, "http://")) rest = url.substr(7);
    else return false;
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    auto at = authority.rfind('@');
    std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    if (host.empty()) return false;
    // An IPv6 literal keeps its brackets; otherwise the port goes.
    host = host.front() == '[' ? host.substr(0, host.find(']') + 1) : host.substr(0, host.find(':'));
    return !host.empty() && host != "[]";
}

bool CommonExtension::openURL(const std::string& url) {
    if (!isOpenableURL(url)) {
        log::warn("openURL: refused an address that is not http or https");
        return false;
    }
    request(DeviceRequest::Kind::OpenURL, url);
    if (auto& opener = hooks().opener) return opener(url);
    if (!settings_.openUrls) {
        log::info("openURL: " + url + " (not opened: opening addresses is off)");
        return true;
    }
    if (!spawnOpener(settings_.urlOpener, url)) {
        log::warn("openURL: " + url + " (not opened: cannot start " + settings_.urlOpener + ")");
        return false;
    }
    return true;
}

bool CommonExtension::spawnOpener(const std::string& program, const std::string& url) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::vector<std::string> args{program, url};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    // Reaped in the background, so no zombie is left and the frame loop never waits.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

// ---- store, rating, keep-awake, exit -------------------------------------------------------------

void CommonExtension::showAppDetail(const std::string& appId) {
    log::info("store: the store page of app " + appId + " (not opened on this desktop)");
    request(DeviceRequest::Kind::AppDetail, appId);
}

bool CommonExtension::rateApp(const std::string& appId, const std::string& storeName) {
    if (storeName != "STORE_IOS" && storeName != "STORE_GOOGLE_PLAY" && storeName != "STORE_AMZON") return false;
    log::info("store: the rating page of app " + appId + " in " + storeName + " (not opened on this desktop)");
    request(DeviceRequest::Kind::RateApp, storeName + " " + appId);
    return true;
}

void CommonExtension::requestReview() {
    log::info("store: rating prompt (not shown on this desktop)");
    request(DeviceRequest::Kind::Review, {});
}

void CommonExtension::setKeepAwake(bool on) {
    auto& h = hooks();
    h.keepAwake = on;
    request(DeviceRequest::Kind::KeepAwake, on ? "on" : "off");
    if (h.keepAwakeHandler) h.keepAwakeHandler(on);
}

bool CommonExtension::keepAwake() { return hooks().keepAwake; }

void CommonExtension::exit(int code) {
    auto& h = hooks();
    request(DeviceRequest::Kind::Exit, std::to_string(code));
    if (h.exitHandler) h.exitHandler(code);
    else log::info("exit: asked to quit with code " + std::to_string(code) + ", but no exit handler is set");
}

void CommonExtension::setOpener(Opener opener) { hooks().opener = std::move(opener); }
void CommonExtension::setExitHandler(std::function<void(int)> handler) { hooks().exitHandler = std::move(handler); }
void CommonExtension::setKeepAwakeHandler(std::function<void(bool)> handler) {
    hooks().keepAwakeHandler = std::move(handler);
}
const std::vector<DeviceRequest>& CommonExtension::requests() { return hooks().requests; }
void CommonExtension::clearRequests() { hooks().requests.clear(); }

} // namespace rt
