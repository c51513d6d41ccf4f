/*
 * Checks where the application, storage and documents folders lie, how paths are resolved against
 * them, and what file and folder operations do or report. Most tests use the shared fixture's
 * temporary folders; one clears those settings and derives the folders from environment variables
 * instead. Synchronous operations throw an IOError with a number, and the asynchronous ones carry
 * the same numbers in an event on a later frame.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "FsFixture.h"
#include "core/Error.h"
#include "fs/File.h"
#include "net/Events.h"

using namespace rt;
using fstest::FsTest;
using fstest::slurp;
using fstest::spit;
using vindrel::test::TempFolders;

TEST_F(FsTest, FoldersComeFromSettings) {
    EXPECT_EQ(File::applicationDirectory()->nativePath(), folders.application);
    EXPECT_EQ(File::applicationStorageDirectory()->nativePath(), folders.storage);
    EXPECT_EQ(File::documentsDirectory()->nativePath(), folders.documents);
}

TEST(FileFolders, DefaultsFollowTheEnvironment) {
    struct Env {
        const char* name;
        std::string value;
    };
    std::vector<Env> saved;
    for (const char* n : {"VINDREL_ASSETS", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR", "HOME"}) {
        const char* v = std::getenv(n);
        // Copies the value, as later changes to the environment may invalidate getenv's pointer.
        // The one-character marker stands for a variable that was not set, which must be told
        // apart from one set to an empty text.
        saved.push_back({n, v ? v : std::string("\x01")});
    }
    TempFolders tmp;
    // Drops the folder settings so that the lookups below follow the environment; the same is done
    // again after the variables change.
    File::resetDirectories();
    ::setenv("VINDREL_ASSETS", (tmp.root + "/assets").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (tmp.root + "/data").c_str(), 1);
    ::setenv("XDG_DOCUMENTS_DIR", (tmp.root + "/docs").c_str(), 1);
    EXPECT_EQ(File::applicationDirectory()->nativePath(), tmp.root + "/assets");
    // The name "vindrel" is added below the data and documents folders, while the assets variable
    // is taken as it is.
    EXPECT_EQ(File::applicationStorageDirectory()->nativePath(), tmp.root + "/data/vindrel");
    EXPECT_TRUE(File::applicationStorageDirectory()->isDirectory()) << "the storage folder is made on first use";
    EXPECT_EQ(File::documentsDirectory()->nativePath(), tmp.root + "/docs/vindrel");

    File::resetDirectories();
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_DOCUMENTS_DIR");
    ::setenv("HOME", (tmp.root + "/home").c_str(), 1);
    // With both XDG variables gone, the folders fall back to .local/share and Documents under
    // HOME.
    EXPECT_EQ(File::applicationStorageDirectory()->nativePath(), tmp.root + "/home/.local/share/vindrel");
    EXPECT_EQ(File::documentsDirectory()->nativePath(), tmp.root + "/home/Documents/vindrel");
    struct stat st {};
    ASSERT_EQ(::stat((tmp.root + "/home/.local/share/vindrel").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // The environment belongs to the whole process, so the earlier values go back in, and
    // variables that were unset are removed again rather than set to the marker.
    for (auto& e : saved) {
        if (e.value == "\x01") ::unsetenv(e.name);
        else ::setenv(e.name, e.value.c_str(), 1);
    }
    File::resetDirectories();
}

TEST_F(FsTest, ResolvePathStaysInsideItsBase) {
    auto base = File::documentsDirectory();
    const std::string b = base->nativePath();
    struct Case {
        const char* path;
        std::string expected; // empty: refused
    };
    // Parent steps are allowed while they stay within the base: "a/../b" gives b, but in
    // "a/../../x" the second step leaves it and is refused. In the last row "zp_.." is an ordinary
    // folder name; the next ".." cancels it and the one after that goes above the base. An
    // absolute path replaces the base, and an empty one gives the base itself.
    std::vector<Case> cases = {
        {"tempImage/quillettemp/zp_1.jpg", b + "/tempImage/quillettemp/zp_1.jpg"},
        {"a//b/./c", b + "/a/b/c"},
        {"a/../b", b + "/b"},
        {"", b},
        {"/etc/hosts", "/etc/hosts"},
        {"..", ""},
        {"../documents2/x", ""},
        {"a/../../x", ""},
        {"zp_../../../etc/passwd", ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.path);
        if (c.expected.empty()) {
            EXPECT_THROW(base->resolvePath(c.path), ArgumentError);
        } else {
            EXPECT_EQ(base->resolvePath(c.path)->nativePath(), c.expected);
        }
    }
    auto f = File::at("/t/图 1.tar.gz");
    EXPECT_EQ(f->name(), "图 1.tar.gz");
    // Only the part after the last dot counts, so "tar.gz" gives "gz"; a name without a dot gives
    // an empty text.
    EXPECT_EQ(f->extension(), "gz");
    EXPECT_EQ(f->parent()->nativePath(), "/t");
    // The URL escapes the UTF-8 bytes one by one: 图 is E5 9B BE and the space is 20.
    EXPECT_EQ(f->url(), "file:///t/%E5%9B%BE%201.tar.gz");
    EXPECT_EQ(File::at("/")->parent(), nullptr);
    EXPECT_EQ(File::at("/t/noext")->extension(), "");
}

TEST_F(FsTest, FolderOperations) {
    auto root = File::applicationStorageDirectory();
    auto deep = root->resolvePath("x/y/z");
    deep->createDirectory();
    EXPECT_TRUE(deep->isDirectory());
    deep->createDirectory(); // exists already: fine
    spit(folders.storage + "/x/b.txt", "bb");
    spit(folders.storage + "/x/a.txt", "a");
    std::vector<std::string> names;
    for (auto& e : root->resolvePath("x")->getDirectoryListing()) names.push_back(e->name());
    // The listing is ordered by name, files and folders together: b.txt was written before a.txt
    // but comes after it.
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "b.txt", "y"}));
    EXPECT_EQ(root->resolvePath("x/b.txt")->size(), 2);

    // Runs the operation and compares the error number; finishing without an error counts as a
    // failure too, so a call that wrongly succeeds is noticed.
    auto expectIOError = [](auto fn, int id) {
        try {
            fn();
            ADD_FAILURE() << "no error";
        } catch (const IOError& e) {
            EXPECT_EQ(e.errorID(), id) << e.what();
        }
    };
    auto a = root->resolvePath("x/a.txt");
    auto b = root->resolvePath("x/b.txt");
    // Copying onto an existing file without the overwrite flag gives 3002 and must leave the
    // target's "bb" untouched.
    expectIOError([&] { a->copyTo(*b); }, 3002);
    EXPECT_EQ(slurp(b->nativePath()), "bb");
    a->copyTo(*b, true);
    EXPECT_EQ(slurp(b->nativePath()), "a");
    // The folder "moved" does not exist yet, so the move has to create it. The object a keeps
    // naming the old path, which is why it no longer exists afterwards.
    a->moveTo(*root->resolvePath("moved/a.txt"));
    EXPECT_FALSE(a->exists());
    EXPECT_EQ(slurp(folders.storage + "/moved/a.txt"), "a");
    // A folder with content is refused with 3012 unless the recursive flag is given, as it is
    // further down.
    expectIOError([&] { root->resolvePath("x")->deleteDirectory(); }, 3012);
    expectIOError([&] { root->resolvePath("missing")->deleteFile(); }, 3003);
    expectIOError([&] { root->resolvePath("missing")->size(); }, 3003);
    root->resolvePath("x")->deleteDirectory(true);
    EXPECT_FALSE(root->resolvePath("x")->exists());
}

TEST_F(FsTest, AsynchronousFileOperationsReportOnALaterFrame) {
    spit(folders.storage + "/a.txt", "a");
    struct Case {
        const char* label;
        std::function<void(File&)> start;
        const char* outcome;
    };
    auto storage = File::applicationStorageDirectory();
    // The rows build on one another and must keep their order: the first copy creates b.txt, the
    // second then finds it in the way, the delete removes a.txt, and the last delete finds it
    // missing.
    std::vector<Case> cases = {
        {"copy", [&](File& f) { f.copyToAsync(*storage->resolvePath("b.txt")); }, "complete"},
        {"copy onto an existing file", [&](File& f) { f.copyToAsync(*storage->resolvePath("b.txt")); }, "ioError 3002"},
        {"delete", [&](File& f) { f.deleteFileAsync(); }, "complete"},
        {"delete a missing file", [&](File& f) { f.deleteFileAsync(); }, "ioError 3003"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto file = storage->resolvePath("a.txt");
        std::vector<std::string> events;
        std::uint64_t frameOfEvent = 0;
        auto note = [&](Event& e) {
            std::string t = e.type();
            if (auto* err = dynamic_cast<IOErrorEvent*>(&e)) t += " " + std::to_string(err->errorID());
            events.push_back(t);
            frameOfEvent = runtime.frameCount();
        };
        file->addEventListener(Event::COMPLETE, Listener(note));
        file->addEventListener(IOErrorEvent::IO_ERROR, Listener(note));
        std::uint64_t frame = runtime.frameCount();
        c.start(*file);
        // The outcome may not be dispatched from within the starting call, so a caller can still
        // add listeners after it.
        EXPECT_TRUE(events.empty());
        ASSERT_TRUE(runtime.runUntil([&] { return !events.empty(); }, 1000));
        EXPECT_EQ(events, (std::vector<std::string>{c.outcome}));
        EXPECT_GT(frameOfEvent, frame);
    }
    // b.txt still holds the first copy, after the refused second copy and the removal of its
    // source.
    EXPECT_EQ(slurp(folders.storage + "/b.txt"), "a");
}
