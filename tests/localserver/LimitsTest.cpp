// Bodies beyond the cap, large forms and slow connections.
#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>

#include "Harness.h"

namespace lstest {
namespace {

using Limits = ServerTest;

int connectTo(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool sendAll(int fd, const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

TEST_F(Limits, AChunkedBodyStopsAtTheCap) {
    int fd = connectTo(port());
    ASSERT_GE(fd, 0);
    // The answer is read while the body goes out, so it is not lost when the server hangs up.
    auto answer = std::async(std::launch::async, [fd] {
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
        return text;
    });
    ASSERT_TRUE(sendAll(fd, "POST /app_Oskendar/handscroll.php?act=upload&app_id=210 HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                            "Content-Type: application/octet-stream\r\nTransfer-Encoding: chunked\r\n\r\n"));
    const std::string chunk = "100000\r\n" + std::string(0x100000, 'x') + "\r\n";
    std::size_t sent = 0;
    while (sent < 300u << 20 && sendAll(fd, chunk)) sent += 0x100000;
    shutdown(fd, SHUT_WR);
    const std::string text = answer.get();
    close(fd);
    EXPECT_EQ(text.rfind("HTTP/1.1 413", 0), 0u) << text.substr(0, 80);
    // The cap is 32 MiB; what the sockets' buffers took beyond it is far below the 300 offered.
    EXPECT_LT(sent, std::size_t(80) << 20);
}

TEST_F(Limits, FormsAsLargeAsTheBodyCapAreRead) {
    Client c(port());
    auto a = c.form("/app_Oskendar/handscroll.php?&app_id=210&act=handscroll&theme_id=99",
                    l6() + "&padding=" + std::string(100 * 1024, 'x'));
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(a.json()["message"], "主题不存在");
}

TEST_F(Limits, SlowConnectionsLeaveRoomForOrdinaryRequests) {
    // 64 sockets sending their headers one byte every 200 ms.
    std::vector<int> slow;
    for (int i = 0; i < 64; ++i) {
        int fd = connectTo(port());
        ASSERT_GE(fd, 0);
        slow.push_back(fd);
    }
    std::atomic<bool> done{false};
    std::thread drip([&] {
        const std::string request = "GET /app_Oskendar/view/1254.html HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        for (std::size_t i = 0; i < request.size() && !done; ++i) {
            for (int fd : slow) send(fd, &request[i], 1, MSG_NOSIGNAL);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::vector<std::future<int>> ordinary;
    for (int i = 0; i < 20; ++i)
        ordinary.push_back(std::async(std::launch::async, [this] {
            return Client(port()).get("/app_Oskendar/handscroll.php?act=guest_check&app_id=210").status;
        }));
    for (auto& f : ordinary) EXPECT_EQ(f.get(), 200);
    // The slow ones are dropped once their headers are late (2 s here, 5 s by default).
    const auto start = std::chrono::steady_clock::now();
    char byte;
    EXPECT_LE(recv(slow.front(), &byte, 1, 0), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    done = true;
    drip.join();
    for (int fd : slow) close(fd);
}

} // namespace
} // namespace lstest
