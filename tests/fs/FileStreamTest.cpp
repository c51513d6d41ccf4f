/*
 * Exercises file streams against real files in temporary folders and compares what is on disk with
 * what the stream reports. Synchronous streams throw their errors at the call, while asynchronous
 * ones give them as events on a later frame, so those tests attach a recorder first, open the
 * stream and then run the virtual-clock runtime until something arrives. Writes share one rule
 * throughout: the target keeps its old content until the close succeeds, and a failure leaves no
 * extra file behind. Shared objects, tested last, follow the same rule when they are flushed.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <iostream>

#include "FsFixture.h"
#include "core/Error.h"
#include "core/Json.h"
#include "fs/FileStream.h"
#include "fs/SharedObject.h"
#include "time/Timer.h"

using namespace rt;
using fstest::FsTest;
using fstest::ReadOnlyFolder;
using fstest::slurp;
using fstest::spit;
using vindrel::test::TempFolders;

namespace {

// Event texts of a stream, with the frame each came in.
struct StreamEvents {
    // The two vectors grow together: frames[i] is the frame count at which events[i] arrived.
    std::vector<std::string> events;
    std::vector<std::uint64_t> frames;
    // The listeners keep this object's address and a reference to the runtime, so both must
    // outlive the stream's last event.
    void attach(FileStream& s, Runtime& rt) {
        for (const char* type : {Event::COMPLETE, Event::CLOSE, ProgressEvent::PROGRESS,
                                 OutputProgressEvent::OUTPUT_PROGRESS, IOErrorEvent::IO_ERROR}) {
            s.addEventListener(type, Listener(this, [this, &rt](Event& e) {
                                                  std::string t = e.type();
                                                  // The error number becomes part of the text, so a
                                                  // missing file is recorded as "ioError 3003" and one
                                                  // string comparison checks both type and number.
                                                  if (auto* err = dynamic_cast<IOErrorEvent*>(&e))
                                                      t += " " + std::to_string(err->errorID());
                                                  events.push_back(t);
                                                  frames.push_back(rt.frameCount());
                                              }, 1));
        }
    }
    bool has(const std::string& t) const { return std::find(events.begin(), events.end(), t) != events.end(); }
    // Errors are matched by prefix because their number follows. A "complete" does not count as an
    // end: a reader stays open after it until it is closed.
    bool ended() const {
        return has("close") || std::any_of(events.begin(), events.end(), [](auto& e) { return e.rfind("ioError", 0) == 0; });
    }
};

} // namespace

TEST_F(FsTest, WritesReplaceTheWholeFile) {
    const std::string path = inStorage("notes/config_draft.txt");
    auto file = File::at(path);
    FileStream s;
    s.open(*file, FileMode::WRITE); // creates the missing folder
    s.writeUTFBytes("a much longer first content");
    s.close();
    s.open(*file, FileMode::WRITE);
    s.writeUTFBytes("short");
    EXPECT_EQ(slurp(path), "a much longer first content") << "the old file stays until close";
    s.close();
    EXPECT_EQ(slurp(path), "short");
    // The target must be the sole entry in its folder, so nothing used during the replacement may
    // remain.
    EXPECT_EQ(TempFolders::names(folders.storage + "/notes"), (std::vector<std::string>{"config_draft.txt"}));

    // Appending turns "short" into "short+more"; UPDATE keeps the existing bytes, so writing one
    // letter at position 0 changes the first byte and leaves the other nine.
    s.open(*file, FileMode::APPEND);
    s.writeUTFBytes("+more");
    s.close();
    s.open(*file, FileMode::UPDATE);
    s.setPosition(0);
    s.writeUTFBytes("S");
    s.close();
    EXPECT_EQ(slurp(path), "Short+more");
}

// Runs a table of ways in which a write can fail. After each one the loop checks that the old
// bytes are still there, that the folder holds one file, and that no injected failure is left for
// the next case.
TEST_F(FsTest, FailedWritesLeaveTheOldFile) {
    const std::string folder = inStorage("box");
    const std::string path = folder + "/data.bin";
    const std::string payload(5000, 'n');
    struct Case {
        const char* label;
        std::function<void()> write; // must fail one way or another
    };
    auto syncWrite = [&] {
        FileStream s;
        s.open(*File::at(path), FileMode::WRITE);
        // Split into 2000 and 3000 bytes, so a failure set at 3000 falls within the second part,
        // when some data has already been accepted.
        s.writeUTFBytes(payload.substr(0, 2000));
        s.writeUTFBytes(payload.substr(2000));
        s.close();
    };
    auto asyncWrite = [&](bool expectError) {
        auto s = std::make_shared<FileStream>();
        StreamEvents ev;
        ev.attach(*s, runtime);
        s->openAsync(*File::at(path), FileMode::WRITE);
        s->writeUTFBytes(payload);
        s->close();
        // A failed ASSERT returns from this lambda alone; the case loop goes on and still checks
        // the file.
        ASSERT_TRUE(runtime.runUntil([&] { return ev.ended(); }, 2000));
        // Exactly one outcome is allowed: either a close and no error at the end, or an error at
        // the end and no close.
        EXPECT_EQ(ev.has("close"), !expectError);
        EXPECT_EQ(ev.events.back().rfind("ioError", 0) == 0, expectError);
    };
    std::vector<Case> cases = {
        {"injected failure midway", [&] {
             fs::testing::failWritesAfter(3000);
             EXPECT_THROW(syncWrite(), IOError);
         }},
        {"injected failure at close", [&] {
             // The limit equals the payload's 5000 bytes, so the writes themselves fit and the
             // failure is left for the closing step.
             fs::testing::failWritesAfter(payload.size());
             EXPECT_THROW(syncWrite(), IOError);
         }},
        {"injected failure in an asynchronous write", [&] {
             fs::testing::failWritesAfter(10);
             asyncWrite(true);
         }},
        {"stream dropped before close", [&] {
             // There is no close() here: the stream is destroyed at the end of the lambda, and
             // that must discard the 5000 bytes instead of putting them in place.
             FileStream s;
             s.open(*File::at(path), FileMode::WRITE);
             s.writeUTFBytes(payload);
         }},
        {"copy onto it fails midway", [&] {
             // The source lies beside the box folder and not in it, so the later check for a
             // single file in that folder still holds.
             spit(folders.storage + "/source.bin", payload);
             fs::testing::failWritesAfter(100);
             EXPECT_THROW(File::at(folders.storage + "/source.bin")->copyTo(*File::at(path), true), IOError);
         }},
        {"read-only folder", [&] {
             ReadOnlyFolder ro(folder);
             // If files can be created here in spite of the flags, the writes would succeed and
             // the case would show nothing, so it returns with the old file untouched.
             if (!ro.effective()) {
                 std::cout << "[ note ] this machine lets us write into a read-only folder; case not run\n";
                 return;
             }
             // The guard object lives until the case returns, so both writes run under it and the
             // folder is writable again for the next case.
             EXPECT_THROW(syncWrite(), IOError);
             asyncWrite(true);
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        File::at(folder)->createDirectory();
        spit(path, "old content");
        c.write();
        EXPECT_EQ(slurp(path), "old content");
        EXPECT_EQ(TempFolders::names(folder), (std::vector<std::string>{"data.bin"})) << "a temporary was left";
        // Shows that the injected failure was really met; one still armed would strike a later,
        // unrelated write.
        EXPECT_FALSE(fs::testing::writeFailureArmed());
    }
    // And a write that works, after all that.
    asyncWrite(false);
    EXPECT_EQ(slurp(path), payload);
}

TEST_F(FsTest, AsynchronousStreamsReportOnLaterFrames) {
    // Three and a half chunks of reading.
    std::string big(3 * (1 << 20) + 12345, 0);
    // i * 7 alone repeats every 256 bytes; the slowly growing i / 251 makes the chunks differ.
    // Byte 0 is 0, while byte 1048576, the first of the second chunk, is 4177 mod 256 = 81, so
    // swapped or repeated chunks would show.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + i / 251);
    const std::string path = inStorage("big.bin");
    spit(path, big);

    auto reader = std::make_shared<FileStream>();
    StreamEvents rev;
    rev.attach(*reader, runtime);
    std::uint64_t start = runtime.frameCount();
    reader->openAsync(*File::at(path), FileMode::READ);
    // Neither an event nor a byte may appear inside openAsync() itself; both wait for the frame
    // loop.
    EXPECT_TRUE(rev.events.empty());
    EXPECT_EQ(reader->bytesAvailable(), 0u);
    ASSERT_TRUE(runtime.runUntil([&] { return rev.has("complete"); }, 2000));
    EXPECT_GT(rev.frames.front(), start);
    // Three full chunks of 1048576 bytes and the remaining 12345 make four progress events.
    EXPECT_EQ(std::count(rev.events.begin(), rev.events.end(), "progress"), 4);
    EXPECT_EQ(rev.events.back(), "complete");
    std::vector<std::uint8_t> got;
    reader->readBytes(got);
    EXPECT_EQ(std::string(got.begin(), got.end()), big);
    reader->close();
    // Closing an asynchronous stream is also reported later, not from within close().
    EXPECT_FALSE(rev.has("close"));
    ASSERT_TRUE(runtime.runUntil([&] { return rev.has("close"); }, 1000));

    // A write opened from inside a frame's event still completes on a later frame, and the old
    // content stays until CLOSE.
    spit(inStorage("out.txt"), "old");
    auto writer = std::make_shared<FileStream>();
    StreamEvents wev;
    wev.attach(*writer, runtime);
    std::uint64_t openedIn = 0;
    // This read of the big file serves only to get a callback from inside a frame; the write under
    // test is opened there.
    auto trigger = std::make_shared<FileStream>();
    trigger->addEventListener(Event::COMPLETE, Listener([&](Event&) {
                                  openedIn = runtime.frameCount();
                                  writer->openAsync(*File::at(inStorage("out.txt")), FileMode::WRITE);
                                  writer->writeUTFBytes("new");
                                  writer->close();
                                  EXPECT_TRUE(wev.events.empty());
                              }));
    trigger->openAsync(*File::at(path), FileMode::READ);
    ASSERT_TRUE(runtime.runUntil([&] { return openedIn != 0 && !wev.events.empty(); }, 2000));
    EXPECT_GT(wev.frames.front(), openedIn);
    // The old content can be observed only between the progress event and the close. If both came
    // in one frame there is no such moment, and the check is skipped.
    if (!wev.has("close")) {
        EXPECT_EQ(slurp(inStorage("out.txt")), "old");
    }
    ASSERT_TRUE(runtime.runUntil([&] { return wev.ended(); }, 1000));
    // A successful write gives one progress event and then the close, with no "complete" as a
    // reader has.
    EXPECT_EQ(wev.events, (std::vector<std::string>{"outputProgress", "close"}));
    EXPECT_EQ(slurp(inStorage("out.txt")), "new");

    // Opening a missing file fails on a later frame too, also when asked from a timer (whose step
    // comes before the IO step of the same frame).
    auto missing = std::make_shared<FileStream>();
    StreamEvents mev;
    mev.attach(*missing, runtime);
    std::uint64_t askedIn = 0;
    setTimeout([&] {
        askedIn = runtime.frameCount();
        missing->openAsync(*File::at(inStorage("nope.txt")), FileMode::READ);
        EXPECT_TRUE(mev.events.empty());
    }, 50);
    ASSERT_TRUE(runtime.runUntil([&] { return mev.ended(); }, 1000));
    EXPECT_EQ(mev.events, (std::vector<std::string>{"ioError 3003"}));
    EXPECT_GT(mev.frames.front(), askedIn);
}

TEST_F(FsTest, TextReadsAndWrites) {
    const std::string path = inStorage("t.txt");
    struct Case {
        const char* label;
        std::string fileBytes;
        std::function<std::string(FileStream&)> read;
        std::string expected;
    };
    // The first row reads all nine bytes, yet the three of the byte-order mark do not appear in
    // the text. In the Latin-1 row each byte becomes one character, so E9 and FF come out as é and
    // ÿ.
    std::vector<Case> cases = {
        {"utf-8 with a byte-order mark", "\xEF\xBB\xBF分页", [](FileStream& s) { return s.readUTFBytes(s.bytesAvailable()); }, "分页"},
        {"empty file", "", [](FileStream& s) { return s.readUTFBytes(s.bytesAvailable()); }, ""},
        {"latin-1", "A\xE9\xFF", [](FileStream& s) { return s.readMultiByte(s.bytesAvailable(), "iso-8859-1"); }, "Aéÿ"},
        {"in parts", "abcdef", [](FileStream& s) {
             // Of "abcdef", the first read takes "ab"; readBytes then stores "cde" from offset 1,
             // which grows b to 4 bytes with the first left as a gap, and one byte, "f", remains.
             // The parts join to "ab|4cde|1".
             std::string a = s.readUTFBytes(2);
             std::vector<std::uint8_t> b;
             s.readBytes(b, 1, 3);
             return a + "|" + std::to_string(b.size()) + std::string(b.begin() + 1, b.end()) + "|" +
                    std::to_string(s.bytesAvailable());
         },
         "ab|4cde|1"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        spit(path, c.fileBytes);
        FileStream s;
        s.open(*File::at(path), FileMode::READ);
        EXPECT_EQ(c.read(s), c.expected);
        s.close();
    }
    FileStream s;
    s.open(*File::at(path), FileMode::WRITE);
    // é fits in the single byte E9, but 中 has no Latin-1 code and is written as a question mark,
    // which makes the file three bytes long for the checks below.
    s.writeMultiByte("Aé中", "iso-8859-1");
    s.close();
    EXPECT_EQ(slurp(path), "A\xE9?");

    s.open(*File::at(path), FileMode::READ);
    try {
        // Asks for four bytes where three exist. The read must fail as a whole with 2030 and leave
        // the position alone.
        s.readUTFBytes(4);
        FAIL();
    } catch (const IOError& e) {
        EXPECT_EQ(e.errorID(), 2030);
    }
    EXPECT_EQ(s.bytesAvailable(), 3u) << "a failed read reads nothing";
    // A stream opened for reading refuses writes, and once closed it refuses reads as well.
    EXPECT_THROW(s.writeUTFBytes("x"), IOError);
    s.close();
    EXPECT_THROW(s.readUTFBytes(1), IOError);
    try {
        s.open(*File::at(inStorage("missing.txt")), FileMode::READ);
        FAIL();
    } catch (const IOError& e) {
        EXPECT_EQ(e.errorID(), 3003);
    }
}

TEST_F(FsTest, SharedObjectIsOwnerOnlyJson) {
    auto so = SharedObject::getLocal("myAccount");
    // While a store is open, asking for its name again gives the same object, so two callers see
    // one set of data.
    EXPECT_EQ(SharedObject::getLocal("myAccount"), so);
    Record inventory;
    inventory.set("code", "abc 分");
    so->data().set("inventory", inventory);
    EXPECT_EQ(so->flush(), "flushed");

    struct stat st {};
    ASSERT_EQ(::stat(so->filePath().c_str(), &st), 0);
    // st_mode also holds the file type; the mask leaves the permission bits alone for the
    // comparison.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((folders.storage + "/shared").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "the stores' folder is the owner's only";
    auto parsed = json::parse(slurp(so->filePath()));
    ASSERT_TRUE(parsed.ok);
    EXPECT_EQ(parsed.value["inventory"]["code"].toString(), "abc 分");

    // A later session reads it back.
    SharedObject::closeAll();
    // Closing the stores makes this call build a new object from the file. The first one is still
    // held by so, hence the two addresses cannot be equal by chance.
    auto again = SharedObject::getLocal("myAccount");
    EXPECT_NE(again, so);
    EXPECT_EQ(Value(again->data())["inventory"]["code"].toString(), "abc 分");

    // A failed flush keeps the previous file.
    std::string before = slurp(again->filePath());
    // This changes the store in memory; the file must keep the text read just before, because the
    // flush stops after five bytes.
    again->data().set("inventory", Record{{"code", "没有登录"}});
    fs::testing::failWritesAfter(5);
    try {
        again->flush();
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.errorID(), 2130);
    }
    EXPECT_EQ(slurp(again->filePath()), before);
    EXPECT_EQ(TempFolders::names(folders.storage + "/shared"), (std::vector<std::string>{"myAccount.json"}));

    // A damaged file starts an empty store and does not throw.
    spit(folders.storage + "/shared/broken.json", "{not json");
    EXPECT_TRUE(SharedObject::getLocal("broken")->data().empty());

    // A store's name becomes part of a file path, so empty names, parent steps, doubled or leading
    // slashes, spaces and semicolons are refused with an error instead of being adapted.
    for (const char* bad : {"", "../escape", "a/../b", "a b", "a//b", "/abs", "x;y"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(SharedObject::getLocal(bad), Error);
    }
}
