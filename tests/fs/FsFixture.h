/*
 * Supplies the file-system tests with temporary folders, a virtual-clock runtime and helpers that
 * read and write whole files through the standard library, so expected content does not depend on
 * the streams under test. A test can inject a write failure or make a folder refuse new files; the
 * first is cleared at teardown and the second undone by its guard's destructor.
 */
#pragma once
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "fs/File.h"
#include "fs/Testing.h"
#include "runtime/Runtime.h"
#include "support/TempFolders.h"

namespace fstest {

// A missing file gives an empty text, just as an empty file does.
inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces the whole content; the parent folder must exist already.
inline void spit(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A folder nobody may create files in, even root (whose permissions checks always pass): mode 0555
// and, where the file system allows, the immutable flag. Undone by the destructor.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::string path) : path_(std::move(path)) {
        ::chmod(path_.c_str(), 0555);
        int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd >= 0) {
            int flags = 0;
            // The current flags are read first so that setting the immutable one keeps the others.
            if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags |= FS_IMMUTABLE_FL;
                immutable_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
            }
            ::close(fd);
        }
        // Tries to create a file instead of trusting the calls above, since root passes the mode
        // check and some file systems lack the flag.
        std::string probe = path_ + "/.probe";
        int p = ::open(probe.c_str(), O_WRONLY | O_CREAT, 0600);
        if (p >= 0) {
            ::close(p);
            ::unlink(probe.c_str());
        } else {
            effective_ = true;
        }
    }
    ~ReadOnlyFolder() {
        // The flag has to go first: Linux refuses chmod on an immutable folder.
        if (immutable_) {
            int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY);
            int flags = 0;
            if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags &= ~FS_IMMUTABLE_FL;
                ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
            }
            if (fd >= 0) ::close(fd);
        }
        ::chmod(path_.c_str(), 0755);
    }
    // False when this machine lets us write there anyway.
    bool effective() const { return effective_; }

private:
    std::string path_;
    bool immutable_ = false;
    bool effective_ = false;
};

class FsTest : public ::testing::Test {
protected:
    // An armed failure that a test did not use up would otherwise hit the next test's first write.
    void TearDown() override { rt::fs::testing::clearWriteFailure(); }

    std::string inStorage(const std::string& relative) const { return folders.storage + "/" + relative; }

    vindrel::test::TempFolders folders;
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual};
};

} // namespace fstest
