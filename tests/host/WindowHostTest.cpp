/*
 * Opens an SDL window on an X display and clicks into it, and separately checks copying a frame
 * into surfaces of several pixel formats. The click test needs a display, so VirtualDisplay is
 * created first; as a local declared before the window it is also destroyed after it. The click
 * comes from a separate xdotool process, and the test has to keep running the window meanwhile to
 * receive it. The format test calls copyRegion on plain SDL surfaces and needs no display.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "display/MouseEvent.h"
#include "display/Sprite.h"
#include "host/StageLayer.h"
#include "host/WindowHost.h"

// POSIX leaves it to the program to declare this. Passing it on gives child processes the current
// environment, including a DISPLAY set below.
extern char** environ;

namespace {

// Starts a program found on the PATH and returns without waiting for it, or gives -1 if it could
// not be started. The list must not be empty, and the caller has to wait for the child.
pid_t spawn(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    // posix_spawnp wants non-const pointers. They borrow the strings in argv, which outlive the
    // call.
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // The argument list must end with a null pointer.
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
    return pid;
}

// A virtual X display for the test, unless one is already there.
class VirtualDisplay {
public:
    VirtualDisplay() {
        const char* d = std::getenv("DISPLAY");
        if (d && *d) {
            // A display already in use is not ours: pid_ stays -1 and the destructor leaves it
            // alone.
            ok_ = true;
            return;
        }
        for (int n = 90; n < 140; ++n) {
            std::string sock = "/tmp/.X11-unix/X" + std::to_string(n);
            // A socket or a lock file means that the display number is taken, so the next one is
            // tried.
            if (std::filesystem::exists(sock) || std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                continue;
            pid_ = spawn({"Xvfb", ":" + std::to_string(n), "-screen", "0", "800x600x24", "-nolisten", "tcp"});
            if (pid_ <= 0) return;
            // Waits up to 100 * 50 ms = 5 s for the socket, which appears when the server is ready
            // for clients.
            for (int i = 0; i < 100 && !std::filesystem::exists(sock); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // ok_ stays false, but pid_ is set, so the destructor still stops the server.
            if (!std::filesystem::exists(sock)) return;
            setenv("DISPLAY", (":" + std::to_string(n)).c_str(), 1);
            ok_ = true;
            return;
        }
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            // Collects the exited server so that it does not remain as a zombie.
            waitpid(pid_, nullptr, 0);
            // Without this a later VirtualDisplay would take the stopped server for a running
            // display.
            unsetenv("DISPLAY");
        }
    }
    bool ok() const { return ok_; }

private:
    pid_t pid_ = -1;
    bool ok_ = false;
};

TEST(WindowHost, OpensPresentsFramesAndAnswersAClick) {
    VirtualDisplay display;
    if (!display.ok()) GTEST_SKIP() << "no X display and no Xvfb";
    rt::host::WindowHost window("vindrel-window-test", 320, 240);
    auto stage = std::make_shared<rt::Stage>(window.host().width(), window.host().height());
    rt::host::StageLayer layer(stage);
    window.host().addLayer(&layer);

    auto pad = std::make_shared<rt::Sprite>();
    pad->graphics().beginFill(0x3366CC);
    pad->graphics().drawRect(0, 0, 320, 240);
    pad->graphics().endFill();
    stage->addChild(pad);
    int clicks = 0;
    double clickX = -1;
    pad->addEventListener(rt::MouseEvent::CLICK, [&](rt::Event& e) {
        ++clicks;
        clickX = static_cast<rt::MouseEvent&>(e).stageX;
    });

    // A few frames are run first so that the window is up before anything looks for it.
    window.run(5);
    EXPECT_GT(window.presentedFrames(), 0);

    // With --sync xdotool waits until a window with this name exists, and %1 stands for the first
    // one found. The pointer goes to (100, 120) inside that window.
    pid_t clicker = spawn({"xdotool", "search", "--sync", "--name", "^vindrel-window-test$", "mousemove", "--window",
                           "%1", "100", "120", "click", "1"});
    ASSERT_GT(clicker, 0) << "xdotool is missing";
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (clicks == 0 && std::chrono::steady_clock::now() < deadline) window.run(1);
    // If xdotool is still searching, waiting for it would block, so it is stopped first. If it has
    // already exited, it has not been collected yet and the signal does nothing.
    kill(clicker, SIGTERM);
    waitpid(clicker, nullptr, 0);
    EXPECT_EQ(clicks, 1);
    // The stage is as large as the window, so stage and window coordinates agree.
    EXPECT_NEAR(clickX, 100, 1);

    // A change repaints only its region.
    auto dot = std::make_shared<rt::Sprite>();
    dot->graphics().beginFill(0xFF0000);
    dot->graphics().drawRect(10, 10, 16, 16);
    dot->graphics().endFill();
    stage->addChild(dot);
    window.run(1);
    EXPECT_GT(window.lastPresentedArea(), 0);
    // The dot covers 16 * 16 = 256 pixels, far below the limit of 76800 / 4 = 19200.
    EXPECT_LT(window.lastPresentedArea(), 320 * 240 / 4);
    window.host().removeLayer(&layer);
}

// The window's surface can be 16 or 24 bits deep (an X display of that depth), or in another byte order.
TEST(WindowHost, CopiesTheRegionIntoSurfacesOfEveryPixelFormat) {
    auto frame = rt::render::Surface::create(8, 4);
    frame.fillRect({0, 0, 8, 4}, 0xFF0000FF);
    // Red covers columns 2 to 4 and rows 1 to 2; the rest stays blue.
    frame.fillRect({2, 1, 3, 2}, 0xFFFF0000);
    frame.flush();
    rt::render::DirtyRegion region(rt::render::IRect{0, 0, 8, 4});
    region.addAll();
    for (Uint32 format : {SDL_PIXELFORMAT_RGB565, SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_ABGR8888,
                          SDL_PIXELFORMAT_RGB888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 6, 3, 32, format); // smaller than the picture
        ASSERT_NE(window, nullptr) << SDL_GetError();
        auto copied = rt::host::WindowHost::copyRegion(frame, region, window);
        ASSERT_EQ(copied.size(), 1u);
        // The region spans 8 by 4, so the copied rectangle is cut to the 6 by 3 surface.
        EXPECT_EQ(copied[0], (rt::render::IRect{0, 0, 6, 3}));
        // Copies the 2, 3 or 4 bytes of one pixel, using the pitch because rows may be padded, and
        // has SDL turn them into 0xRRGGBB. The test colours have channels that are either full or
        // zero, so they survive even the 16-bit format exactly.
        auto rgb = [&](int x, int y) {
            Uint32 pixel = 0;
            std::memcpy(&pixel, static_cast<Uint8*>(window->pixels) + y * window->pitch + x * window->format->BytesPerPixel,
                        window->format->BytesPerPixel);
            Uint8 r, g, b;
            SDL_GetRGB(pixel, window->format, &r, &g, &b);
            return (Uint32(r) << 16) | (Uint32(g) << 8) | b;
        };
        EXPECT_EQ(rgb(3, 1), 0xFF0000u);
        EXPECT_EQ(rgb(0, 0), 0x0000FFu);
        // The last red pixel, and next to it the first blue one, show that the rectangle's edge
        // did not shift.
        EXPECT_EQ(rgb(4, 2), 0xFF0000u);
        EXPECT_EQ(rgb(5, 2), 0x0000FFu);
        SDL_FreeSurface(window);
    }
}

} // namespace
