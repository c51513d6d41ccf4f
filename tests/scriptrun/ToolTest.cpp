// The tool itself: vindrel-script FILE [flags] starts the app headless against a server, echoes the
// lines it runs and exits 0, 1 or 2; and the shipped tour walks green on the seeded local server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "LocalServer.h"
#include "Script.h"
#include "ScriptRunner.h"
#include "support/AppHarness.h"

namespace {

namespace fs = std::filesystem;
using scriptrun::ScriptRunner;

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    // A file that can't be opened yields an empty string, not an error, so callers must check for
    // the content they need.
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string sourceDir() {
    const char* s = std::getenv("VINDREL_SOURCE_DIR");
    // Three parent_path() steps climb from tests/scriptrun/ToolTest.cpp over scriptrun and tests
    // to the source root. An empty variable counts as unset.
    return s && *s ? s : fs::path(__FILE__).parent_path().parent_path().parent_path().string();
}

class ScriptTool : public ::testing::Test {
protected:
    void SetUp() override {
        localserver::Options o;
        o.port = 0;
        o.dataDir = folders.root + "/server";
        o.fresh = true;
        fs::create_directories(o.dataDir);
        server = std::make_unique<localserver::LocalServer>(o);
        server->start();
    }
    void TearDown() override { server->stop(); }

    struct Run {
        int rc;
        std::string out, err;
    };
    // Runs the binary through the shell and waits for it. Paths are put in single quotes here, but
    // flags goes in as it stands, so a caller must quote any path inside it.
    Run tool(const std::string& script, const std::string& flags = "") {
        auto file = fs::path(folders.root) / "test.script";
        // The stream is a temporary, closed at the end of this statement, so the script is fully
        // on disk before the tool reads it.
        std::ofstream(file, std::ios::binary) << script;
        auto out = fs::path(folders.root) / "out.txt", err = fs::path(folders.root) / "err.txt";
        std::string cmd = std::string(VINDREL_SCRIPT_BINARY) + " '" + file.string() + "' --server " + server->root() +
                          " --data-dir '" + folders.root + "' " + flags + " > '" + out.string() + "' 2> '" +
                          err.string() + "'";
        int status = std::system(cmd.c_str());
        // -1 marks a shell that did not exit normally; it matches none of the codes the tests
        // expect.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readAll(out), readAll(err)};
    }

    // Declared before server, so the folders outlive the server that keeps its data in them.
    vindrel::test::TempFolders folders;
    std::unique_ptr<localserver::LocalServer> server;
};

TEST_F(ScriptTool, ExitsZeroOneOrTwoAndEchoesEachLineWithItsFrame) {
    auto held = tool("wait 100\n# a note\nexpect-no-text 没有这句话\n");
    EXPECT_EQ(held.rc, 0) << held.err;
    EXPECT_EQ(held.out.substr(0, held.out.find('\n') + 1), "1 [frame 0] wait 100 -> frame 5\n");
    EXPECT_NE(held.out.find("3 [frame 5] expect-no-text 没有这句话\n"), std::string::npos) << held.out;

    auto failed = tool("wait 100\nexpect-text 没有这句话\nwait 100\n");
    EXPECT_EQ(failed.rc, 1);
    EXPECT_NE(failed.err.find("test.script:2: expect-text 没有这句话: not shown; shown: "), std::string::npos)
        << failed.err;

    auto malformed = tool("wait 100\nwait -100\n");
    EXPECT_EQ(malformed.rc, 2);
    EXPECT_EQ(malformed.out, "");
    EXPECT_NE(malformed.err.find("test.script:2: MS must not be negative"), std::string::npos) << malformed.err;

    EXPECT_EQ(tool("wait 1\n", "--no-such-flag").rc, 2);
    // std::system gives the raw wait status here, with the exit code in the bits above the low
    // eight.
    EXPECT_EQ(std::system((std::string(VINDREL_SCRIPT_BINARY) + " > /dev/null 2>&1").c_str()) >> 8, 2);
}

TEST_F(ScriptTool, FramesCapTheRunAndTheScreenshotIsWrittenAtTheEnd) {
    auto png = fs::path(folders.root) / "end.png";
    // The wait alone would take 500 frames; the cap ends it at frame 12, and that still counts as
    // success.
    auto r = tool("wait 10000\n", "--frames 12 --screenshot '" + png.string() + "'");
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_NE(r.out.find("wait 10000 -> frame 12\n"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::exists(png));
}

TEST(TourScript, WalksGreenOnTheSeededLocalServer) {
    vindrel::test::AppHarness harness;
    auto path = sourceDir() + "/scripts/tour.script";
    auto script = scriptrun::Script::parse(readAll(path));
    ASSERT_FALSE(script.error()) << script.error()->line << ": " << script.error()->reason;
    // A missing tour file reads as empty text, so this check keeps it from passing as a walk with
    // no steps.
    ASSERT_FALSE(script.commands().empty());
    std::ostringstream out, err;
    ScriptRunner runner(harness.driver(), out, err, path);
    EXPECT_EQ(runner.run(script), ScriptRunner::kHeld) << err.str() << "\n" << out.str();
}

} // namespace
