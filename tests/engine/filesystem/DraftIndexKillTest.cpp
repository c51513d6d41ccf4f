// A process killed at any moment of a draft save: the index still parses, the other drafts are
// untouched and every entry of the killed writer names whole files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "codec/Image.h"
#include "core/Json.h"
#include "display/BitmapData.h"
#include "engine/filesystem/DraftIndex.h"
#include "engine/filesystem/ZipTextStore.h"
#include "engine/utils/JpegEncoder.h"
#include "fs/File.h"
#include "runtime/Runtime.h"

// Starts this same program as a child that saves drafts without end, kills it at a random moment
// and checks the files it leaves, forty times over. Parent and child work together only through
// environment variables, files and the exit status: the child writes a started file after its
// first save, and the parent waits for it before it kills. The folder is not emptied between
// rounds, so each child carries on from what the killed one before it left.
extern char** environ;

using engine::filesystem::DraftIndex;
using engine::filesystem::FileStatus;
using engine::filesystem::ZipTextStore;

namespace {

namespace fsys = std::filesystem;

// A file that cannot be opened reads as "", so a missing picture or archive fails the comparison
// that follows.
std::string readText(const fsys::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Parent and child both call this with the same root, so the parent's checks look where the child
// writes.
void pointFolders(const std::string& root) {
    rt::File::setApplicationDirectory(root + "/app");
    rt::File::setApplicationStorageDirectory(root + "/storage");
    rt::File::setDocumentsDirectory(root + "/documents");
}

// One save of the child, run to its end on the virtual clock.
void childSave(rt::Runtime& runtime, const std::string& parent, bool resumed, int round, int n) {
    auto read = DraftIndex::read();
    rt::Value content = read.status == DraftIndex::ReadStatus::Ok ? read.content : rt::Value();
    auto found = DraftIndex::matches(content, "77", parent);
    std::optional<std::string> key;
    std::string name;
    // A resumed save takes over the key and name of the last match, so it replaces that entry and
    // its files instead of adding new ones. The first one finds no match and falls through to a
    // new name.
    if (resumed && !found.empty()) {
        key = found.back().key;
        name = DraftIndex::saveNameOf(found.back().entry);
    }
    // Round and count make names such as c3_0, so children of different rounds do not start from
    // the same name.
    if (name.empty()) name = DraftIndex::freeName("c" + std::to_string(round) + "_" + std::to_string(n), content, key, "");
    rt::BitmapData picture(256, 192, false, 0xFF000000u | std::uint32_t(n * 7919));
    DraftIndex::SaveJob job;
    job.saveName = name;
    job.key = key.value_or(name);
    job.entry = rt::Record{{"themeID", "77"}, {"parentID", parent}, {"savename", name}};
    job.jpeg = engine::utils::JpegEncoder::encode(picture).value();
    // Name and n are captured by value because the job is moved into save(), which decides when to
    // call this. The text is 2002 to 2501 characters long, so archives differ in size from save to
    // save.
    job.writeArchive = [name, n] {
        auto archive = ZipTextStore::saveZipText("[" + std::string(2000 + n % 500, '1') + "]",
                                                 std::string(DraftIndex::FOLDER), name + ".zrk");
        return archive ? FileStatus::success() : FileStatus::failure(archive.error());
    };
    // The callback writes to this local by reference. That holds because the loop below does not
    // let the function return before the callback has run.
    bool done = false;
    DraftIndex::save(std::move(job), content, [&](bool, rt::Value) { done = true; });
    while (!done) runtime.advance(runtime.frameIntervalMs());
}

pid_t startChild(const std::string& root, int round) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back("DRAFT_KILL_ROOT=" + root);
    env.push_back("DRAFT_KILL_ROUND=" + std::to_string(round));
    std::vector<char*> envp;
    // The pointers lead into env's strings, so they are taken only once env is complete: a later
    // push_back could move the strings and leave them dangling.
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char filter[] = "--gtest_filter=DraftIndexKill.ChildSavesUntilKilled";
    char* argv[] = {self, filter, nullptr};
    // The child's test report would only clutter the parent's.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, "/proc/self/exe", &quiet, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    // posix_spawn returns its error instead of setting errno. The -1 is caught by the parent's
    // check that the pid is above 0.
    return rc == 0 ? pid : -1;
}

} // namespace

// The child: this program again, told by its environment where to save; it saves until killed.
TEST(DraftIndexKill, ChildSavesUntilKilled) {
    const char* root = std::getenv("DRAFT_KILL_ROOT");
    const char* round = std::getenv("DRAFT_KILL_ROUND");
    // In a normal run the variables are not set, and without this skip the endless loop below
    // would hang the whole program.
    if (!root || !round) GTEST_SKIP() << "runs only as the child of AKilledSaveLeavesEveryDraftWhole";
    pointFolders(root);
    rt::Runtime runtime(rt::Runtime::ClockMode::Virtual, 60);
    // Even counts save a new draft under a parent of their own (new0, new2), odd ones go back to
    // the draft under "resumed". The kill can thus hit an added entry or a replaced one.
    for (int n = 0;; ++n) {
        childSave(runtime, n % 2 ? "resumed" : "new" + std::to_string(n), n % 2 == 1, std::atoi(round), n);
        // Tells the parent that saves are under way, so its kill lands in one of them.
        if (n == 0) std::ofstream(std::string(root) + "/started-" + round) << "1";
    }
}

TEST(DraftIndexKill, AKilledSaveLeavesEveryDraftWhole) {
    // The process id keeps runs at the same time apart, and remove_all clears what an earlier run
    // with the same id may have left.
    const fsys::path root = fsys::temp_directory_path() / ("draft-kill-" + std::to_string(::getpid()));
    fsys::remove_all(root);
    const fsys::path drafts = root / "documents/tempImage/quillettemp";
    const fsys::path index = root / "storage/tempImage/quillettemp/config_draft.txt";
    fsys::create_directories(drafts);
    fsys::create_directories(index.parent_path());
    // Three older drafts of other themes.
    rt::Record older;
    // Theme ids 1 to 3 never match the child's 77, so no save has a reason to change these entries
    // or their files.
    for (int i = 1; i <= 3; ++i) {
        std::string name = "old" + std::to_string(i);
        older.set(name, rt::Record{{"themeID", std::to_string(i)}, {"parentID", "p"}, {"savename", name}});
        std::ofstream(drafts / ("zp_" + name + ".jpg"), std::ios::binary) << "picture " << i;
        std::ofstream(drafts / (name + ".zrk"), std::ios::binary) << "archive " << i;
    }
    std::ofstream(index, std::ios::binary) << rt::json::stringify(older);

    pointFolders(root.string());
    // The fixed seed repeats the same delays in each run, though where a kill lands still depends
    // on how fast the child is.
    std::mt19937 random(20150111);
    int entries = 0;
    for (int round = 0; round < 40; ++round) {
        pid_t pid = startChild(root.string(), round);
        ASSERT_GT(pid, 0);
        const fsys::path started = root / ("started-" + std::to_string(round));
        // Waits up to 2000 times 5 ms, at least 10 s. The file name carries the round, so one from
        // an earlier round cannot pass for this one.
        for (int wait = 0; wait < 2000 && !fsys::exists(started); ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(fsys::exists(started)) << "round " << round;
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        // Blocks until the child is gone, so nothing writes to the files while they are checked
        // below.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // A child that exited by itself was not stopped in the middle of its saves, so the round
        // would prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

        auto parsed = rt::json::parse(readText(index));
        ASSERT_TRUE(parsed.ok && parsed.value.isRecord()) << "round " << round;
        rt::Record now = parsed.value.asRecord();
        for (int i = 1; i <= 3; ++i) {
            std::string name = "old" + std::to_string(i);
            EXPECT_EQ(rt::json::stringify(now.get(name)), rt::json::stringify(older.get(name))) << round;
            EXPECT_EQ(readText(drafts / ("zp_" + name + ".jpg")), "picture " + std::to_string(i)) << round;
            EXPECT_EQ(readText(drafts / (name + ".zrk")), "archive " + std::to_string(i)) << round;
        }
        // Counted afresh each round, so the check after the loop sees the last round's index,
        // which still holds drafts from earlier rounds.
        entries = 0;
        for (const auto& [key, value] : now.entries()) {
            // rfind with position 0 matches only at the start, so this skips the three older
            // drafts compared above.
            if (key.rfind("old", 0) == 0) continue;
            ++entries;
            std::string name = DraftIndex::saveNameOf(value.asRecord());
            ASSERT_FALSE(name.empty()) << key;
            auto jpeg = readText(drafts / ("zp_" + name + ".jpg"));
            EXPECT_TRUE(rt::codec::decodeJpeg(rt::codec::asBytes(jpeg)).ok()) << name << " round " << round;
            EXPECT_NE(ZipTextStore::readZipTextFile(DraftIndex::recordFile(name)), "") << name << " round " << round;
        }
        // A .bad file would mean that a child had found an index it could not read and put it
        // aside.
        EXPECT_FALSE(fsys::exists(index.string() + ".bad")) << round;
    }
    // The child got somewhere: drafts of its own are in the index.
    EXPECT_GT(entries, 0);
    rt::File::resetDirectories();
    fsys::remove_all(root);
}
