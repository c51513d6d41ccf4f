/*
 * Implements filesystem paths and the operations on them over POSIX calls, plus the program's
 * three standard folders. A path is made absolute and lexically normalised when it is stored, so
 * the later operations use path_ as it stands; an empty path_ means no file was named. The
 * file-local copy, move and remove functions do the disk work for both the synchronous methods and
 * the Async ones. The Async methods capture their paths first, then pass through runAsync, which
 * turns the outcome into an event. The standard folders sit in one shared record, filled on first
 * use or by a setter.
 */
#include "fs/File.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>

#include "core/Error.h"
#include "core/Log.h"
#include "core/AtomicFile.h"
#include "fs/detail/FrameWork.h"
#include "net/Events.h"

namespace rt {

RT_DEFINE_CLASS(File, "flash.filesystem::File", EventDispatcher)

namespace {

// Calls visit with each part of a slash-separated path but the empty and "." ones.
template <class Visit>
void eachPart(std::string_view path, Visit visit) {
    std::size_t i = 0;
    // Running up to and including size() lets the last part through when no slash follows it.
    // "/a//b/" yields "", "a", "", "b", "", of which only "a" and "b" reach visit.
    while (i <= path.size()) {
        std::size_t slash = path.find('/', i);
        if (slash == std::string_view::npos) slash = path.size();
        std::string_view part = path.substr(i, slash - i);
        i = slash + 1;
        if (!part.empty() && part != ".") visit(part);
    }
}

} // namespace

namespace fs {

// Uses the parts as a stack, so ".." drops the part before it and is ignored at the root:
// "/a/../../b" gives "/b". The disk is not consulted, so a symbolic link followed by ".." is
// folded by its text alone. The result has a leading slash even when the input has none.
std::string normalizePath(std::string_view path) {
    std::vector<std::string> parts;
    eachPart(path, [&](std::string_view part) {
        if (part != "..")
            parts.emplace_back(part);
        else if (!parts.empty())
            parts.pop_back();
    });
    std::string out;
    for (auto& p : parts) out += "/" + p;
    return out.empty() ? "/" : out;
}

} // namespace fs

namespace {

using fs::detail::throwIOError;

std::string workingFolder() {
    char buf[4096];
    if (::getcwd(buf, sizeof buf)) return buf;
    // Reached when the working folder has been removed, or when its path does not fit the buffer.
    return "/";
}

// An empty path comes out as the working folder, so callers for whom empty means "no file" test
// for it first.
std::string absolute(std::string_view path) {
    if (!path.empty() && path[0] == '/') return fs::normalizePath(path);
    return fs::normalizePath(workingFolder() + "/" + std::string(path));
}

std::string envText(const char* name) {
    const char* v = std::getenv(name);
    // A std::string cannot be built from null, so an unset variable reads the same as an empty
    // one.
    return v ? v : "";
}

std::string homeFolder() {
    std::string home = envText("HOME");
    return home.empty() ? "/tmp" : home;
}

// stat follows links, so a link to a folder counts as a folder. Any failure counts as "not a
// folder".
bool isDir(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string exeFolder() {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return workingFolder();
    // readlink writes no terminating zero, so the string is built from the returned length.
    std::string exe(buf, static_cast<std::size_t>(n));
    auto slash = exe.rfind('/');
    return slash == std::string::npos || slash == 0 ? "/" : exe.substr(0, slash);
}

// The environment wins, then the assets folder beside the executable's folder, then a search
// upwards. The environment value is taken without checking that it exists.
std::string defaultApplicationFolder() {
    std::string env = envText("VINDREL_ASSETS");
    if (!env.empty()) return absolute(env);
    std::string exe = exeFolder();
    std::string installed = fs::normalizePath(exe + "/../assets");
    if (isDir(installed)) return installed;
    // Run from a build folder: the source tree's assets/ above it.
    std::string dir = exe;
    // Looks in at most six folders, beginning with the executable's own, and stops on reaching
    // "/". From /src/app/build/bin it tries assets under bin, build, app and src in turn.
    for (int up = 0; up < 6 && dir != "/"; ++up) {
        if (isDir(dir + "/assets")) return dir + "/assets";
        dir = fs::normalizePath(dir + "/..");
    }
    // Nothing was found, so the installed location is returned although it does not exist; callers
    // still get a usable path to report.
    return installed;
}

std::string defaultStorageFolder() {
    std::string base = envText("XDG_DATA_HOME");
    // Only an absolute value is accepted; a relative one would make the folder depend on where the
    // program was started.
    if (base.empty() || base[0] != '/') base = homeFolder() + "/.local/share";
    return fs::normalizePath(base + "/vindrel");
}

std::string defaultDocumentsFolder() {
    std::string base = envText("XDG_DOCUMENTS_DIR");
    if (base.empty() || base[0] != '/') base = homeFolder() + "/Documents";
    return fs::normalizePath(base + "/vindrel");
}

// An empty optional means "not worked out yet", which differs from any path that has been set.
struct Folders {
    std::optional<std::string> application, storage, documents;
};

// Returned by reference, so the getters and setters all work on the same record.
Folders& folders() {
    static Folders f;
    return f;
}

// The names in a folder but "." and "..", in the order the folder gives them.
std::vector<std::string> entryNames(const std::string& path) {
    DIR* d = ::opendir(path.c_str());
    if (!d) throwIOError(errno);
    std::vector<std::string> names;
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(n);
    }
    ::closedir(d);
    return names;
}

// lstat looks at the entry itself, so a link to a folder is unlinked and the folder it points to
// is left alone. Contents go before their folder because rmdir takes only an empty one. The first
// failure throws and leaves the remainder in place.
void removeTree(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) throwIOError(errno);
    if (S_ISDIR(st.st_mode)) {
        for (auto& n : entryNames(path)) removeTree(path + "/" + n);
        if (::rmdir(path.c_str()) != 0) throwIOError(errno);
    } else if (::unlink(path.c_str()) != 0) {
        throwIOError(errno);
    }
}

void copyFile(const std::string& from, const std::string& to, bool overwrite) {
    struct stat st {};
    if (::stat(from.c_str(), &st) != 0) throwIOError(errno);
    if (S_ISDIR(st.st_mode)) throw IOError("Error #3013: File or directory is in use.", 3013);
    if (!overwrite && ::access(to.c_str(), F_OK) == 0) throwIOError(EEXIST);
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) throwIOError(errno);
    try {
        // The copy is given the source's read, write and execute bits; the mask drops the file
        // type and the special bits.
        fs::detail::AtomicWriter out(to, static_cast<int>(st.st_mode & 0777));
        std::vector<std::uint8_t> buf(1 << 16);
        for (;;) {
            ssize_t n = ::read(in, buf.data(), buf.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throwIOError(errno);
            if (n == 0) break;
            out.write(std::span<const std::uint8_t>(buf.data(), static_cast<std::size_t>(n)));
        }
        // Reached only after the source was read to its end, so a failed read never replaces the
        // destination.
        out.commit();
    } catch (...) {
        ::close(in);
        throw;
    }
    ::close(in);
}

// Tries a plain rename first and falls back to copy and delete when the two paths are on different
// filesystems.
void moveFile(const std::string& from, const std::string& to, bool overwrite) {
    if (::access(from.c_str(), F_OK) != 0) throwIOError(errno);
    if (::access(to.c_str(), F_OK) == 0) {
        if (!overwrite) throwIOError(EEXIST);
        // rename replaces files at once; a folder in the way goes first.
        if (isDir(to)) removeTree(to);
    }
    auto slash = to.rfind('/');
    // rename does not create folders, so the destination's parents are made first. A destination
    // directly under "/" has none to make.
    if (slash != std::string::npos && slash > 0) fs::detail::makeDirectories(to.substr(0, slash));
    if (::rename(from.c_str(), to.c_str()) == 0) return;
    // EXDEV means the rename would cross filesystems. Only a file is then copied; for a folder the
    // error is reported.
    if (errno != EXDEV || isDir(from)) throwIOError(errno);
    // The overwrite rule was already applied above, so the copy need not test it again. The source
    // is unlinked only after the copy has been committed.
    copyFile(from, to, true);
    if (::unlink(from.c_str()) != 0) throwIOError(errno);
}

const char kHex[] = "0123456789ABCDEF";

} // namespace

// The empty path is kept empty here, since absolute would turn it into the working folder.
File::File(std::string path) : path_(path.empty() ? std::string() : absolute(path)) {}

std::shared_ptr<File> File::at(std::string path) { return std::make_shared<File>(std::move(path)); }

// Each call hands out a new File, so a caller that changes its path does not alter the remembered
// folder.
std::shared_ptr<File> File::applicationDirectory() {
    auto& f = folders();
    if (!f.application) f.application = defaultApplicationFolder();
    return at(*f.application);
}

std::shared_ptr<File> File::applicationStorageDirectory() {
    auto& f = folders();
    if (!f.storage) f.storage = defaultStorageFolder();
    // Checked on each call, so a storage folder deleted while the program runs is made again. A
    // failure is only logged, and the File is returned either way.
    if (!isDir(*f.storage)) {
        try {
            fs::detail::makeDirectories(*f.storage, 0700);
        } catch (const Error& ex) {
            log::warn("fs: cannot create the storage folder: " + ex.message());
        }
    }
    return at(*f.storage);
}

// Works out the path only; the folder itself is not created here.
std::shared_ptr<File> File::documentsDirectory() {
    auto& f = folders();
    if (!f.documents) f.documents = defaultDocumentsFolder();
    return at(*f.documents);
}

void File::setApplicationDirectory(std::string path) { folders().application = absolute(path); }
void File::setApplicationStorageDirectory(std::string path) { folders().storage = absolute(path); }
void File::setDocumentsDirectory(std::string path) { folders().documents = absolute(path); }
// The next request for each folder derives it from the environment again.
void File::resetDirectories() { folders() = Folders{}; }

std::shared_ptr<File> File::resolvePath(std::string_view path) const {
    if (!path.empty() && path[0] == '/') return at(std::string(path));
    std::vector<std::string_view> parts;
    // Only parts of the given path can be cancelled by "..", never those of path_. "a/../b"
    // resolves to b under this file, while "a/../../b" throws at its second "..".
    eachPart(path, [&](std::string_view part) {
        if (part != "..") {
            parts.push_back(part);
        } else {
            if (parts.empty())
                throw ArgumentError("Error #2004: One of the parameters is invalid: the path leaves its folder.", 2004);
            parts.pop_back();
        }
    });
    std::string out = path_.empty() ? workingFolder() : path_;
    for (auto p : parts) {
        // Avoids a double slash when the base is the root, whose path already ends in one.
        if (out.empty() || out.back() != '/') out += '/';
        out += p;
    }
    return at(out);
}

std::shared_ptr<File> File::clone() const { return std::make_shared<File>(path_); }

void File::setNativePath(std::string path) { path_ = path.empty() ? std::string() : absolute(path); }

std::string File::url() const {
    std::string out = "file://";
    for (char ch : path_) {
        // char may be signed; without the conversion a byte above 0x7F would give a negative index
        // into kHex.
        auto c = static_cast<unsigned char>(ch);
        bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    std::string_view("/-_.~!*'()").find(static_cast<char>(c)) != std::string_view::npos;
        if (keep) {
            out += ch;
        } else {
            // Each byte is escaped by itself, high half first: a space becomes %20, and a two-byte
            // UTF-8 letter C3 A9 becomes %C3%A9.
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string File::name() const {
    auto slash = path_.rfind('/');
    // The root gives an empty name. An empty path has no slash and is returned as it is.
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

std::string File::extension() const {
    std::string n = name();
    auto dot = n.rfind('.');
    // Counts from the last dot: "a.tar.gz" gives "gz", and ".profile" gives "profile".
    return dot == std::string::npos ? std::string() : n.substr(dot + 1);
}

std::shared_ptr<File> File::parent() const {
    // An empty path has no parent either.
    if (path_.empty() || path_ == "/") return nullptr;
    auto slash = path_.rfind('/');
    return at(slash == 0 ? "/" : path_.substr(0, slash));
}

bool File::exists() const { return !path_.empty() && ::access(path_.c_str(), F_OK) == 0; }

bool File::isDirectory() const { return !path_.empty() && isDir(path_); }

bool File::isHidden() const {
    std::string n = name();
    return !n.empty() && n[0] == '.';
}

double File::size() const {
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) throwIOError(errno);
    return static_cast<double>(st.st_size);
}

double File::modificationDate() const {
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) throwIOError(errno);
    // Whole milliseconds: 5 s and 2500000 ns give 5002.
    return static_cast<double>(st.st_mtim.tv_sec) * 1000.0 + static_cast<double>(st.st_mtim.tv_nsec / 1000000);
}

void File::createDirectory() const {
    if (path_.empty()) throwIOError(ENOENT);
    fs::detail::makeDirectories(path_);
}

void File::deleteFile() const {
    struct stat st {};
    // lstat makes this act on a link itself, so a link to a folder can be deleted here as a file.
    if (::lstat(path_.c_str(), &st) != 0) throwIOError(errno);
    if (S_ISDIR(st.st_mode)) throw IOError("Error #3012: Cannot delete file or directory.", 3012);
    if (::unlink(path_.c_str()) != 0) throwIOError(errno);
}

void File::deleteDirectory(bool deleteDirectoryContents) const {
    struct stat st {};
    if (::lstat(path_.c_str(), &st) != 0) throwIOError(errno);
    if (!S_ISDIR(st.st_mode)) throw IOError("Error #3012: Cannot delete file or directory.", 3012);
    if (deleteDirectoryContents) {
        removeTree(path_);
    } else if (::rmdir(path_.c_str()) != 0) {
        // Systems differ in which of these two codes they give for a folder that is not empty.
        if (errno == ENOTEMPTY || errno == EEXIST) throw IOError("Error #3012: Cannot delete file or directory.", 3012);
        throwIOError(errno);
    }
}

void File::copyTo(const File& destination, bool overwrite) const { copyFile(path_, destination.path_, overwrite); }

void File::moveTo(const File& destination, bool overwrite) const { moveFile(path_, destination.path_, overwrite); }

std::vector<std::shared_ptr<File>> File::getDirectoryListing() const {
    std::vector<std::string> names = entryNames(path_);
    // Plain byte order, so "B" comes before "a"; this makes the listing independent of the order
    // on disk.
    std::sort(names.begin(), names.end());
    std::vector<std::shared_ptr<File>> out;
    out.reserve(names.size());
    for (auto& n : names) out.push_back(at(path_ == "/" ? "/" + n : path_ + "/" + n));
    return out;
}

// Runs work later and reports the outcome as an event. The life token is tested before this is
// touched, because the File may have been destroyed meanwhile; self then keeps it alive while
// listeners run, even if one drops the last reference.
void File::runAsync(std::function<void()> work) {
    std::weak_ptr<void> life = lifeToken();
    fs::detail::post([this, life, work = std::move(work)] {
        if (life.expired()) return;
        auto self = sharedAs<File>();
        try {
            work();
        } catch (const Error& ex) {
            IOErrorEvent e(IOErrorEvent::IO_ERROR, ex.message(), ex.errorID());
            dispatchEvent(e);
            return;
        }
        // Dispatched outside the try block, so an error thrown by a COMPLETE listener is not
        // reported as a failure of the work.
        dispatchEvent(Event(Event::COMPLETE));
    });
}

void File::copyToAsync(const File& destination, bool overwrite) {
    // The paths are copied now: by the time the job runs, either File may have a new path or be
    // gone.
    std::string from = path_, to = destination.path_;
    runAsync([from, to, overwrite] { copyFile(from, to, overwrite); });
}

void File::moveToAsync(const File& destination, bool overwrite) {
    std::string from = path_, to = destination.path_;
    runAsync([from, to, overwrite] { moveFile(from, to, overwrite); });
}

void File::deleteFileAsync() {
    // The clone fixes the path at the time of the call, so a later setNativePath does not redirect
    // the deletion.
    auto copy = clone();
    runAsync([copy] { copy->deleteFile(); });
}

void File::deleteDirectoryAsync(bool deleteDirectoryContents) {
    auto copy = clone();
    runAsync([copy, deleteDirectoryContents] { copy->deleteDirectory(deleteDirectoryContents); });
}

} // namespace rt
