/*
 * Writes a file by way of a temporary: an AtomicWriter makes it in its constructor, write appends
 * to it, and commit flushes and closes it before renaming it over the target. Failures after its
 * creation go through abandon, which may run more than once. Process-wide state sits beside the
 * writers: a mutex-guarded set of temporaries in use, which the leftover sweep consults, and a
 * byte budget that makes writes fail on demand.
 */
#include "core/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <set>
#include <vector>

#include "core/Error.h"
#include "fs/Testing.h"

namespace rt::fs {

namespace {
// Bytes that may still be written before the injected failure; negative: none armed.
long long& failureBudget() {
    static long long budget = -1;
    return budget;
}
} // namespace

namespace testing {
// The budget is shared by all writers. With 10 armed, a 25-byte write puts 10 bytes in the
// temporary, then throws and disarms the budget.
void failWritesAfter(std::size_t bytes) { failureBudget() = static_cast<long long>(bytes); }
void clearWriteFailure() { failureBudget() = -1; }
bool writeFailureArmed() { return failureBudget() >= 0; }
} // namespace testing

} // namespace rt::fs

namespace rt::fs::detail {

// Numbers without a case of their own, such as ENOSPC or EBADF, end up as 2038.
void throwIOError(int err) {
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        throw IOError("Error #3003: File or directory does not exist.", 3003);
    case EACCES:
    case EPERM:
    case EROFS:
        throw IOError("Error #3001: File or directory access denied.", 3001);
    case EEXIST:
    case ENOTEMPTY:
        throw IOError("Error #3002: File or directory exists.", 3002);
    case EISDIR:
        throw IOError("Error #3013: File or directory is in use.", 3013);
    default:
        throw IOError("Error #2038: File I/O Error.", 2038);
    }
}

namespace {
std::mutex& liveMutex() {
    static std::mutex m;
    return m;
}
// Paths are compared as text, so a held path must be spelled as the sweep builds it: folder,
// slash, entry name.
std::set<std::string>& liveTemporaries() {
    static std::set<std::string> live;
    return live;
}
} // namespace

void holdTemporary(const std::string& path) {
    std::lock_guard<std::mutex> lock(liveMutex());
    liveTemporaries().insert(path);
}

void releaseTemporary(const std::string& path) {
    std::lock_guard<std::mutex> lock(liveMutex());
    liveTemporaries().erase(path);
}

// For the name "a.txt" the head ".a.txt.tmp-" has 11 characters, so only entries of 17 can match.
// A folder that can't be opened is skipped without an error.
void removeLeftoverTemporaries(const std::string& dir, const std::string& name) {
    const std::string head = "." + name + ".tmp-";
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    std::vector<std::string> found;
    while (const dirent* e = ::readdir(d)) {
        const std::string entry = e->d_name;
        // mkstemp's six characters, nothing else: another file's temporaries never match.
        if (entry.size() == head.size() + 6 && entry.compare(0, head.size(), head) == 0)
            found.push_back((dir == "/" ? std::string() : dir) + "/" + entry);
    }
    ::closedir(d);
    std::lock_guard<std::mutex> lock(liveMutex());
    for (const std::string& path : found)
        if (!liveTemporaries().count(path)) ::unlink(path.c_str());
}

void syncFolder(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Works from the left: "/a/b" gives an empty part, which is skipped, then "/a", then "/a/b".
void makeDirectories(const std::string& path, int mode) {
    if (path.empty()) return;
    std::string partial;
    std::size_t i = 0;
    while (i <= path.size()) {
        std::size_t slash = path.find('/', i);
        if (slash == std::string::npos) slash = path.size();
        partial = path.substr(0, slash);
        i = slash + 1;
        if (partial.empty()) continue;
        if (::mkdir(partial.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) throwIOError(errno);
    }
    // EEXIST above may also mean a plain file of that name, so the last step checks that the path
    // really is a folder.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) throwIOError(errno);
    if (!S_ISDIR(st.st_mode)) throwIOError(ENOTDIR);
}

AtomicWriter::AtomicWriter(std::string target, int mode) : target_(std::move(target)) {
    auto slash = target_.rfind('/');
    std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : target_.substr(0, slash));
    std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    if (name.empty()) throwIOError(EISDIR);
    struct stat st {};
    if (::stat(target_.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) throwIOError(EISDIR);
    makeDirectories(dir);
    dir_ = dir;
    removeLeftoverTemporaries(dir, name);
    if (mode < 0) {
        if (::stat(target_.c_str(), &st) == 0) {
            mode = static_cast<int>(st.st_mode & 07777);
        } else {
            // The mask can only be read by setting it, so it is put back at once. A mask of 022
            // gives mode 0644.
            mode_t mask = ::umask(0);
            ::umask(mask);
            mode = static_cast<int>(0666 & ~mask);
        }
    }
    std::string pattern = (dir == "/" ? std::string() : dir) + "/." + name + ".tmp-XXXXXX";
    // mkostemp replaces the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    int fd = ::mkostemp(buf.data(), O_CLOEXEC);
    if (fd < 0) throwIOError(errno);
    fd_ = fd;
    temp_ = buf.data();
    holdTemporary(temp_);
    if (::fchmod(fd_, static_cast<mode_t>(mode)) != 0) {
        // The destructor does not run when a constructor throws, so the cleanup is done here; err
        // is saved first because close and unlink may change errno.
        int err = errno;
        abandon();
        throwIOError(err);
    }
}

AtomicWriter::~AtomicWriter() { abandon(); }

void AtomicWriter::write(std::span<const std::uint8_t> bytes) {
    // After commit or abandon the writer is finished and further writes throw.
    if (fd_ < 0) throwIOError(EBADF);
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t chunk = bytes.size() - done;
        long long& budget = failureBudget();
        if (budget >= 0) {
            if (budget == 0) {
                budget = -1;
                abandon();
                throw IOError("Error #2038: File I/O Error.", 2038);
            }
            chunk = std::min<std::size_t>(chunk, static_cast<std::size_t>(budget));
        }
        ssize_t n = ::write(fd_, bytes.data() + done, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            abandon();
            throwIOError(err == ENOSPC ? EIO : err);
        }
        // The system may take fewer bytes than asked; the loop sends the rest.
        done += static_cast<std::size_t>(n);
        written_ += static_cast<std::size_t>(n);
        if (budget >= 0) budget -= n;
    }
}

void AtomicWriter::commit() {
    if (fd_ < 0) throwIOError(EBADF);
    if (failureBudget() == 0) {
        // An armed failure at the very end still fails before the rename.
        failureBudget() = -1;
        abandon();
        throw IOError("Error #2038: File I/O Error.", 2038);
    }
    if (::fsync(fd_) != 0 || ::close(fd_) != 0) {
        int err = errno;
        fd_ = -1;
        abandon();
        throwIOError(err);
    }
    // Already closed: abandon must not close this number again, as another file may have it by
    // now.
    fd_ = -1;
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        int err = errno;
        abandon();
        throwIOError(err);
    }
    releaseTemporary(temp_);
    // With no name left, the destructor's abandon has nothing to delete.
    temp_.clear();
    syncFolder(dir_);
}

void AtomicWriter::abandon() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        releaseTemporary(temp_);
    }
    temp_.clear();
}

// Empty bytes still replace the target, with an empty file.
void replaceFile(const std::string& target, std::span<const std::uint8_t> bytes, int mode) {
    AtomicWriter w(target, mode);
    w.write(bytes);
    w.commit();
}

} // namespace rt::fs::detail
