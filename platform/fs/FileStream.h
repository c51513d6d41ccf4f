#pragma once
// Reading and writing files, synchronously (open) or asynchronously (openAsync).
//
// READ loads the file; UPDATE loads it and, on close, writes it back if it changed; WRITE streams
// into a temporary file beside the target that close() renames over it; APPEND adds to the end in
// place. A write that fails removes the temporary and leaves the old file as it was; so does a
// stream dropped without close().
//
// Synchronous calls throw rt::IOError. Asynchronous streams report on later frames, never inside a
// call: ProgressEvent PROGRESS while reading and Event::COMPLETE when all is read,
// OutputProgressEvent OUTPUT_PROGRESS as writes reach the disk, Event::CLOSE once close() has
// finished (for WRITE: after the rename), IOErrorEvent IO_ERROR on a failure (the stream is then
// closed). An asynchronous UPDATE stream takes writes once it has dispatched COMPLETE.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/EventDispatcher.h"
#include "fs/File.h"
#include "fs/detail/FrameWork.h"
#include "net/Events.h"

namespace rt {

namespace fs::detail {
class AtomicWriter;
}

enum class FileMode { READ, WRITE, APPEND, UPDATE };

class OutputProgressEvent : public Event {
public:
    static constexpr const char* OUTPUT_PROGRESS = "outputProgress";
    explicit OutputProgressEvent(std::string type = OUTPUT_PROGRESS, double bytesPending = 0, double bytesTotal = 0)
        : Event(std::move(type)), bytesPending_(bytesPending), bytesTotal_(bytesTotal) {}
    double bytesPending() const { return bytesPending_; }
    double bytesTotal() const { return bytesTotal_; }
    std::shared_ptr<Event> clone() const override { return std::make_shared<OutputProgressEvent>(*this); }

private:
    double bytesPending_;
    double bytesTotal_;
};

class FileStream : public EventDispatcher {
    RT_CLASS(FileStream)
public:
    FileStream();
    ~FileStream() override;

    void open(const File& file, FileMode mode);
    void openAsync(const File& file, FileMode mode);
    // Synchronous WRITE and UPDATE streams replace the file here (and may throw); asynchronous
    // streams finish on a later frame and then dispatch CLOSE.
    void close();
    bool isOpen() const { return state_ != State::Closed; }

    // Bytes that can be read from the position (asynchronous reads: of those loaded so far).
    std::size_t bytesAvailable() const;
    double position() const { return static_cast<double>(position_); }
    void setPosition(double position);

    // Reads throw rt::IOError "Error #2030: End of file was encountered." when fewer bytes than
    // asked are available, and read nothing then.
    // length 0: all available bytes; they land at `offset` in `bytes`, which grows as needed.
    void readBytes(std::vector<std::uint8_t>& bytes, std::size_t offset = 0, std::size_t length = 0);
    // UTF-8; a leading byte-order mark at the start of the file is skipped.
    std::string readUTFBytes(std::size_t length);
    // charSet "utf-8" or "iso-8859-1" (also "latin1", "us-ascii"); the result is UTF-8.
    std::string readMultiByte(std::size_t length, std::string_view charSet);
    int readUnsignedByte();

    void writeBytes(std::span<const std::uint8_t> bytes, std::size_t offset = 0, std::size_t length = 0);
    void writeUTFBytes(std::string_view text);
    // Characters that the character set cannot hold are written as "?".
    void writeMultiByte(std::string_view text, std::string_view charSet);

private:
    enum class State { Closed, Opening, Open, Closing };

    void requireOpen(bool forWriting) const;
    void requireReadable(std::size_t length) const;
    void openNow();
    void loadAll(int fd);
    void writeNow(std::span<const std::uint8_t> bytes);
    void finishClose();
    void fail(const std::string& text, int errorID);
    void schedule();
    void step();
    void releaseResources();

    State state_ = State::Closed;
    bool async_ = false;
    FileMode mode_ = FileMode::READ;
    std::string path_;
    // READ and UPDATE: the file's bytes; position_ indexes them.
    std::vector<std::uint8_t> buffer_;
    std::size_t position_ = 0;
    bool dirty_ = false;
    // Asynchronous reads.
    int readFd_ = -1;
    std::size_t fileSize_ = 0;
    bool readDone_ = false;
    // WRITE.
    std::unique_ptr<fs::detail::AtomicWriter> writer_;
    // APPEND.
    int appendFd_ = -1;
    // Asynchronous writes waiting for the next frame.
    std::vector<std::uint8_t> pending_;
    std::size_t written_ = 0;
    bool closeRequested_ = false;
    fs::detail::JobId job_ = 0;
};

} // namespace rt
