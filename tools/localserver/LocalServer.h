#pragma once
// The local stand-in for the app's server: HTTP on 127.0.0.1, a SQLite database seeded with sample
// data, stored uploads and generated pictures, one JSON line per request in the log.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace localserver {

struct Options {
    int port = 8077;                  // 0 = any free port; the app's default server is 127.0.0.1:8077
    std::string root;                 // the server root text the app uses; default http://127.0.0.1:PORT/
    std::filesystem::path dataDir = "localserver-data";
    bool fresh = false;               // wipe and reseed
    std::filesystem::path logFile;    // empty = no request log
    std::filesystem::path assetsDir;  // widget configuration and owned list; empty = the source tree's
    std::vector<std::string> switches;
    int stallMs = 6000;  // "stall": silence before a small answer
    int dripMs = 1000;   // "drip": pause between pieces of at least 1024 bytes
    int readDeadlineMs = 5000;  // longest read of a request's headers, and again of its body
};

class LocalServer {
public:
    explicit LocalServer(Options options);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Opens (or seeds) the data folder, binds 127.0.0.1 and serves on a thread of its own.
    // Throws std::runtime_error when the data folder or the port cannot be used.
    void start();
    void stop();
    // Blocks until stop() is called from another thread.
    void wait();

    int port() const;
    std::string root() const;

    // Answer variants: "loose-types", "edge-content", "emoji-update", "emoji-hostile", "fault:<route>:<kind>".
    // Throws std::invalid_argument for an unknown name.
    void setSwitch(const std::string& name, bool on);
    void clearSwitches();
    std::vector<std::string> switches() const;
    static bool isValidSwitch(const std::string& name);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace localserver
