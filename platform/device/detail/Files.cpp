/*
 * Reads whole files up to a size limit, creates folders and writes files so that the final name
 * never shows half-written content. Both writers first fill a hidden temporary in the destination
 * folder, as rename and link work only within one file system, and then give it the final name.
 * Failures come back as false or an empty result, with a text if the caller passed a string for
 * it.
 */
#include "device/detail/Files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "core/AtomicFile.h"

namespace rt::device::detail {

namespace {

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

std::string errnoText(const std::string& what, const std::filesystem::path& path, int err) {
    return what + " " + path.string() + ": " + std::strerror(err);
}

// A temporary file in dir holding bytes, flushed and closed; empty path on failure.
std::filesystem::path writeTemporary(const std::filesystem::path& dir, const std::string& name,
                                     std::span<const std::uint8_t> bytes, unsigned mode, std::string* error) {
    std::string pattern = (dir / ("." + name + ".tmp-XXXXXX")).string();
    // mkstemp overwrites the six X characters in place, so it needs a writable, null-terminated
    // copy. For a.png the name becomes .a.png.tmp- plus six characters.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    int fd = ::mkstemp(buf.data()); // created 0600, so the bytes are never readable by others
    if (fd < 0) {
        setError(error, errnoText("cannot create a temporary file in", dir, errno));
        return {};
    }
    std::filesystem::path temp(buf.data());
    auto fail = [&](const char* what) {
        // Saved first, since close and unlink can overwrite errno.
        int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        setError(error, errnoText(what, temp, err));
        return std::filesystem::path{};
    };
    // Unlike a mode given at creation, fchmod is not cut down by the umask, so the file gets
    // exactly these bits.
    if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) return fail("cannot set the mode of");
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write");
        }
        // write may take fewer bytes than asked: if 4096 of 10000 go out, the next round offers
        // the remaining 5904.
        done += static_cast<std::size_t>(n);
    }
    // The contents must reach the disk before the final name points at them, or a crash could
    // leave that name on an empty or partial file.
    if (::fsync(fd) != 0) return fail("cannot flush");
    // fail is not used here because it would close the descriptor a second time.
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        setError(error, errnoText("cannot close", temp, err));
        return {};
    }
    return temp;
}

} // namespace

std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                                  std::string* error) {
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::is_regular_file(status)) {
        setError(error, "no such file: " + path.string());
        return std::nullopt;
    }
    auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        setError(error, "cannot read " + path.string() + ": " + ec.message());
        return std::nullopt;
    }
    // Checked before the buffer is allocated, so maxBytes bounds the memory; a file of exactly
    // that size passes.
    if (size > maxBytes) {
        setError(error, "file too large: " + path.string() + " (" + std::to_string(size) + " bytes)");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        setError(error, "cannot open " + path.string());
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank since it was measured is an error, one that grew is read up to the
    // measured size, and an empty file gives an empty vector.
    if (static_cast<std::uintmax_t>(in.gcount()) != size) {
        setError(error, "cannot read " + path.string());
        return std::nullopt;
    }
    return bytes;
}

bool makeFolder(const std::filesystem::path& dir, unsigned mode, std::string* error) {
    if (dir.empty()) {
        setError(error, "no folder is set");
        return false;
    }
    std::filesystem::path partial;
    for (const auto& part : dir) {
        partial /= part;
        // For /a/b the steps are /, /a and /a/b; the root is skipped. Folders that already exist
        // keep their mode.
        if (partial == partial.root_path()) continue;
        if (::mkdir(partial.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) {
            setError(error, errnoText("cannot create the folder", partial, errno));
            return false;
        }
    }
    std::error_code ec;
    // mkdir also reports EEXIST for a plain file, so the result is checked here.
    if (!std::filesystem::is_directory(dir, ec)) {
        setError(error, "not a folder: " + dir.string());
        return false;
    }
    return true;
}

bool replaceFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes, unsigned mode,
                 std::string* error) {
    auto dir = target.parent_path();
    if (dir.empty()) dir = ".";
    // A crash during an earlier write leaves its temporary; nothing else would ever remove it.
    rt::fs::detail::removeLeftoverTemporaries(dir.string(), target.filename().string());
    auto temp = writeTemporary(dir, target.filename().string(), bytes, mode, error);
    if (temp.empty()) return false;
    // rename swaps the name in one step: a reader opens either the old file or the complete new
    // one.
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        setError(error, errnoText("cannot replace", target, err));
        return false;
    }
    rt::fs::detail::syncFolder(dir.string());
    return true;
}

std::optional<std::filesystem::path> writeNewFile(const std::filesystem::path& dir, const std::string& stem,
                                                  const std::string& extension, std::span<const std::uint8_t> bytes,
                                                  unsigned mode, std::string* error) {
    auto temp = writeTemporary(dir, stem + extension, bytes, mode, error);
    if (temp.empty()) return std::nullopt;
    // The bytes are written once and only the name is retried: shot.png, shot-2.png, up to
    // shot-10000.png.
    for (int n = 1; n <= 10000; ++n) {
        auto candidate = dir / (n == 1 ? stem + extension : stem + "-" + std::to_string(n) + extension);
        // A hard link never replaces an existing file, so two saves cannot take the same name.
        if (::link(temp.c_str(), candidate.c_str()) == 0) {
            ::unlink(temp.c_str());
            return candidate;
        }
        if (errno == EEXIST) continue;
        if (errno == EPERM || errno == EOPNOTSUPP || errno == EXDEV) {
            // A file system without hard links: check, then rename (a small race, no loss of data
            // written by us, since names carry the time and a counter).
            std::error_code ec;
            if (std::filesystem::exists(candidate, ec)) continue;
            if (::rename(temp.c_str(), candidate.c_str()) == 0) return candidate;
        }
        // Reached by other link errors and by a failed rename, so errno belongs to whichever call
        // failed last.
        int err = errno;
        ::unlink(temp.c_str());
        setError(error, errnoText("cannot save", candidate, err));
        return std::nullopt;
    }
    ::unlink(temp.c_str());
    setError(error, "no free file name in " + dir.string());
    return std::nullopt;
}

} // namespace rt::device::detail
