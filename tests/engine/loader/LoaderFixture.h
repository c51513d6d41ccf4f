#pragma once
// A virtual-clock runtime, a scripted server, temporary folders and recorders of the engine
// loaders' reports, for the loader tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "codec/Image.h"
#include "fs/File.h"
#include "net/Net.h"
#include "runtime/Runtime.h"
#include "support/ScriptedServer.h"
#include "support/TempFolders.h"
#include "time/Clock.h"

namespace enginetest {

using Bytes = std::vector<std::uint8_t>;

inline std::string text(const Bytes& b) { return std::string(b.begin(), b.end()); }
inline Bytes bytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

inline rt::codec::Pixels picture(int w, int h) {
    rt::codec::Pixels p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.at(x, y) = 0xFF000000u | static_cast<std::uint32_t>((x * 37 + y * 11) & 0xFF);
    return p;
}
inline Bytes png(int w = 4, int h = 3) { return rt::codec::encodePng(picture(w, h)).value(); }
inline Bytes jpeg(int w = 8, int h = 6) { return rt::codec::encodeJpeg(picture(w, h)).value(); }

// Writes the file (and its folders) and gives it as a File.
inline std::shared_ptr<rt::File> writeFile(const std::string& path, const Bytes& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(content.data()), std::streamsize(content.size()));
    return rt::File::at(path);
}

// One report of a loader callback (data, sign, code) with the clock at that moment.
template <class Data>
struct Report {
    std::optional<Data> data;
    std::string sign;
    int code = -1;
    int at = 0;
};

template <class Data>
struct Reports {
    std::vector<Report<Data>> list;
    // A callback for a loader whose data comes as std::optional<Data>.
    auto callback() {
        return [this](std::optional<Data> data, const std::string& sign, int code) {
            list.push_back(Report<Data>{std::move(data), sign, code, rt::getTimer()});
        };
    }
    bool any() const { return !list.empty(); }
};

class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override { rt::net::clearCookies(); }
    void TearDown() override {
        rt::net::setVirtualClockWaitMs(2);
        EXPECT_EQ(rt::net::activeTransfers(), 0u);
    }

    bool runUntil(const std::function<bool()>& pred, double virtualMs = 60000) {
        return runtime.runUntil(pred, virtualMs);
    }
    // Runs frames until the server has received this many requests (a transfer starts in the
    // frame's IO step).
    bool untilRequests(std::size_t count) {
        return runUntil([&] { return server.requestCount() >= count; });
    }
    // Runs frames until the server has finished the given number of answers (real time), then a
    // few more frames, so that anything late would have been reported.
    void settle(std::size_t answers) {
        EXPECT_TRUE(server.waitForAnswers(answers, 5000));
        runtime.advance(200);
    }
    // Virtual time then runs far slower than the real sockets: each frame is 1.67 ms and waits up
    // to 50 real ms for socket activity, so an answer a few real ms away comes long before a
    // deadline of 100 virtual ms.
    void slowClock() {
        runtime.setFrameRate(600);
        rt::net::setVirtualClockWaitMs(50);
    }

    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual};
    vindrel::test::ScriptedServer server;
    vindrel::test::TempFolders folders;
};

} // namespace enginetest
