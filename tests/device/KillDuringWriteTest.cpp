// Writers killed mid-write: the file is always one whole generation, and the next write removes
// the temporary the dead writer left.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/AtomicFile.h"
#include "device/detail/Files.h"

// Spawns child processes that save a file in one of three ways, kills them with SIGKILL and
// inspects what is left. The child is this same executable, told what to do by environment
// variables: the initializer of g_child finds them before main runs and writes until the process
// dies, so a child never gets to the tests. The parent reaps the child first, then reads the path
// and lists the temporaries, then saves once itself to check that the next write cleans up. File
// contents are computed from a generation number, so a reader needs nothing but the bytes to
// verify them.
extern char** environ;

namespace {

namespace fsys = std::filesystem;

// The numeric value travels to the child as text and indexes kWriters there, so the enumerators
// and that array must stay in the same order.
enum class Writer { Streamed, Whole, Device };
const Writer kWriters[] = {Writer::Streamed, Writer::Whole, Writer::Device};

// Generation g: 64 B to 3 MiB, every byte derived from g, so a torn file cannot pass for whole.
std::vector<std::uint8_t> generation(std::uint32_t g) {
    // The cast keeps the product in 64 bits. For g = 1 the remainder is 2587057, giving 2587121
    // bytes; for g = 2 the size is 2028450, so neighbouring generations differ in length as well
    // as in filler.
    const std::size_t size = 64 + (std::uint64_t(g) * 2654435761u) % (3u << 20);
    std::vector<std::uint8_t> bytes(size, static_cast<std::uint8_t>(g * 7 + 1));
    std::memcpy(bytes.data(), &g, sizeof g);
    return bytes;
}

bool isWholeGeneration(const std::vector<std::uint8_t>& bytes) {
    // Also keeps the memcpy below from reading past the end of an empty or very short file.
    if (bytes.size() < 64) return false;
    std::uint32_t g = 0;
    std::memcpy(&g, bytes.data(), sizeof g);
    // The number stored in the first four bytes selects the generation to rebuild. A truncated
    // file fails on length, and a mix of two generations fails on length or on the filler bytes.
    return bytes == generation(g);
}

// Only the Streamed case honours dieHalfway; the other two hand over all bytes in one call.
void write(Writer w, const std::string& path, const std::vector<std::uint8_t>& bytes, bool dieHalfway = false) {
    switch (w) {
    case Writer::Streamed: {
        rt::fs::detail::AtomicWriter out(path);
        const std::size_t piece = 64 * 1024;
        for (std::size_t at = 0; at < bytes.size(); at += piece) {
            out.write(std::span(bytes).subspan(at, std::min(piece, bytes.size() - at)));
            // SIGKILL cannot be caught, so neither commit nor the destructor of out runs and the
            // temporary stays behind. Generation 7 has 2380823 bytes, so the signal comes at
            // offset 1245184, after the twentieth piece.
            if (dieHalfway && at >= bytes.size() / 2) ::raise(SIGKILL);
        }
        out.commit();
        return;
    }
    case Writer::Whole: rt::fs::detail::replaceFile(path, bytes); return;
    case Writer::Device: rt::device::detail::replaceFile(path, bytes, 0600, nullptr); return;
    }
}

std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> temporaries(const fsys::path& dir) {
    std::vector<std::string> found;
    for (const auto& e : fsys::directory_iterator(dir))
        if (e.path().filename().string().find(".tmp-") != std::string::npos) found.push_back(e.path().string());
    return found;
}

// The child: started again from this program with the writer and path in its environment, so it
// runs no code of the parent's threads after a fork.
const bool g_child = [] {
    const char* mode = std::getenv("KILL_TEST_WRITER");
    const char* path = std::getenv("KILL_TEST_PATH");
    // An ordinary test run has neither variable set, gets false here and goes on to main.
    if (!mode || !path) return false;
    const Writer w = kWriters[std::atoi(mode) % 3];
    if (std::getenv("KILL_TEST_HALFWAY")) write(Writer::Streamed, path, generation(7), true);
    // Never returns: the process stays in static initialization until the parent kills it.
    for (std::uint32_t g = 1;; ++g) write(w, path, generation(g));
}();

pid_t startChild(Writer w, const std::string& path, bool halfway) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back("KILL_TEST_WRITER=" + std::to_string(static_cast<int>(w)));
    env.push_back("KILL_TEST_PATH=" + path);
    if (halfway) env.push_back("KILL_TEST_HALFWAY=1");
    std::vector<char*> envp;
    // The pointers refer into the strings of env, so every push_back on env has to come before
    // this loop; a later one could move the strings.
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, nullptr};
    pid_t pid = -1;
    // posix_spawn returns an error number instead of setting errno. Any failure becomes -1, which
    // the callers catch with ASSERT_GT.
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, envp.data()) != 0) return -1;
    return pid;
}

class KillDuringWrite : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps simultaneous runs apart, and the removal below clears a directory
        // left by an earlier process with the same id.
        dir_ = fsys::temp_directory_path() / ("kill-write-" + std::to_string(::getpid()));
        fsys::remove_all(dir_);
        fsys::create_directories(dir_);
    }
    void TearDown() override { fsys::remove_all(dir_); }
    fsys::path dir_;
};

TEST_F(KillDuringWrite, ALeftoverOfAKilledWriterGoesWithTheNextSave) {
    const std::string path = (dir_ / "drawing.bin").string();
    // Another file's temporary is not this file's to remove.
    std::ofstream((dir_ / ".other.bin.tmp-abcdef").string()) << "x";
    pid_t pid = startChild(Writer::Streamed, path, true);
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // One is the dead writer's, the other is the foreign file planted above.
    ASSERT_EQ(temporaries(dir_).size(), 2u);
    EXPECT_FALSE(fsys::exists(path));

    for (Writer w : kWriters) {
        write(w, path, generation(3));
        EXPECT_EQ(readBytes(path), generation(3));
        // The first pass removes the dead writer's temporary. The later passes show that the other
        // two writers also spare the foreign one.
        EXPECT_EQ(temporaries(dir_), std::vector<std::string>{(dir_ / ".other.bin.tmp-abcdef").string()});
    }
}

TEST_F(KillDuringWrite, EachWriterLeavesOneWholeGeneration) {
    // A fixed seed repeats the same delays, but where in a write each kill lands still depends on
    // scheduling.
    std::mt19937 random(20261231);
    for (Writer w : kWriters) {
        const std::string path = (dir_ / ("file" + std::to_string(static_cast<int>(w)))).string();
        int leftovers = 0;
        for (int kill = 0; kill < 20; ++kill) {
            pid_t pid = startChild(w, path, false);
            ASSERT_GT(pid, 0);
            std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(1000, 50000)(random)));
            ::kill(pid, SIGKILL);
            int status = 0;
            // After this the child is gone, so nothing changes the directory while it is examined.
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            // The path may be missing on the first round, if the child died before finishing a
            // save. From then on the parent's own write has created it.
            if (fsys::exists(path)) {
                EXPECT_TRUE(isWholeGeneration(readBytes(path))) << "writer " << int(w) << " kill " << kill;
            }
            leftovers += !temporaries(dir_).empty();
            // The next write of the file removes what the dead writer left.
            write(w, path, generation(1000 + kill));
            EXPECT_EQ(readBytes(path), generation(1000 + kill));
            EXPECT_TRUE(temporaries(dir_).empty()) << "writer " << int(w) << " kill " << kill;
        }
        std::cout << "writer " << int(w) << ": " << leftovers << " of 20 kills left a temporary\n";
    }
}

} // namespace
