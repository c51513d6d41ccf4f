#pragma once
// Replacing a file: bytes go to a temporary file beside it (".<name>.tmp-XXXXXX"), which is
// renamed over the old one only once everything is written and flushed; the folder is synced after
// the rename. A failure at any point removes the temporary and leaves the old file as it was. The
// file layer's writer, kept in core so that rendering and the tools can use it too.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace rt::fs::detail {

class AtomicWriter {
public:
    // Creates missing parent folders and the temporary file, after removing the temporaries of the
    // same file that a killed writer left. mode < 0: keep the old file's mode, or 0666 less the
    // umask for a new file. Throws rt::IOError.
    explicit AtomicWriter(std::string target, int mode = -1);
    ~AtomicWriter();
    AtomicWriter(const AtomicWriter&) = delete;
    AtomicWriter& operator=(const AtomicWriter&) = delete;

    // Throws rt::IOError; the temporary is removed first.
    void write(std::span<const std::uint8_t> bytes);
    // Flushes and renames over the target. Throws rt::IOError; the temporary is removed first.
    void commit();
    // Drops the temporary; the target stays as it was.
    void abandon();

    bool open() const { return fd_ >= 0; }
    std::size_t written() const { return written_; }
    const std::string& target() const { return target_; }
    const std::string& temporaryPath() const { return temp_; }

private:
    std::string target_;
    std::string dir_;
    std::string temp_;
    int fd_ = -1;
    std::size_t written_ = 0;
};

// The whole replacement in one call.
void replaceFile(const std::string& target, std::span<const std::uint8_t> bytes, int mode = -1);

// Removes ".<name>.tmp-XXXXXX" files in dir that no writer of this process holds: what a crash
// during an earlier write of dir/name left behind.
void removeLeftoverTemporaries(const std::string& dir, const std::string& name);

// Marks a temporary as in use, so removeLeftoverTemporaries leaves it; for writers of their own.
void holdTemporary(const std::string& path);
void releaseTemporary(const std::string& path);

// Flushes a folder's entries (a rename in it) to the disk; errors are ignored.
void syncFolder(const std::string& dir);

// Creates the folder and its missing parents; throws rt::IOError.
void makeDirectories(const std::string& path, int mode = 0777);

// The runtime's I/O error texts.
[[noreturn]] void throwIOError(int err);

} // namespace rt::fs::detail
