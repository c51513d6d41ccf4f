#pragma once
// Replacing a file: bytes go to a temporary file beside it, which is renamed over the old one only
// once everything is written and flushed. A failure at any point removes the temporary and leaves
// the old file as it was.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace rt::fs::detail {

class AtomicWriter {
public:
    // Creates missing parent folders and the temporary file. mode < 0: keep the old file's mode, or
    // 0666 less the umask for a new file. Throws rt::IOError.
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
    std::string temp_;
    int fd_ = -1;
    std::size_t written_ = 0;
};

// The whole replacement in one call.
void replaceFile(const std::string& target, std::span<const std::uint8_t> bytes, int mode = -1);

// Creates the folder and its missing parents; throws rt::IOError.
void makeDirectories(const std::string& path, int mode = 0777);

// The runtime's I/O error texts.
[[noreturn]] void throwIOError(int err);

} // namespace rt::fs::detail
