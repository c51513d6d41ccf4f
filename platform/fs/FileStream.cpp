/*
 * Reads and writes files as a stream, either at once or in steps run as posted jobs that report by
 * events. Reads are served from buffer_, which a synchronous open fills whole and an asynchronous
 * READ fills chunk by chunk. Writes take one of three routes: WRITE goes to a writer whose result
 * appears on commit, APPEND goes straight to the file, and UPDATE edits buffer_, which replaces
 * the file at close. Asynchronous writes for the first two wait in pending_ until step sends them
 * out. The stream must therefore be closed for WRITE and UPDATE changes to reach the file.
 */
#include "fs/FileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "core/Error.h"
#include "core/Log.h"
#include "core/Utf.h"
#include "core/AtomicFile.h"

namespace rt {

RT_DEFINE_CLASS(FileStream, "flash.filesystem::FileStream", EventDispatcher)

namespace {

using fs::detail::throwIOError;

// The most one step reads from an asynchronous READ stream, so a large file is spread over several
// jobs with events between them.
constexpr std::size_t kReadChunk = 1 << 20;

[[noreturn]] void notOpen() { throw IOError("Error #2029: This stream object does not have a stream opened.", 2029); }
[[noreturn]] void wrongSequence() {
    throw IOError("Error #2037: Functions called in incorrect sequence, or earlier call was unsuccessful.", 2037);
}
[[noreturn]] void endOfFile() { throw IOError("Error #2030: End of file was encountered.", 2030); }

std::string lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, which a plain char above 0x7F may be.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// On success limit receives the highest character code that will be passed through; otherwise it
// is left untouched.
bool isSingleByteCharset(const std::string& cs, unsigned& limit) {
    if (cs == "iso-8859-1" || cs == "latin1" || cs == "iso8859-1" || cs == "windows-1252") {
        limit = 0xFF;
        return true;
    }
    if (cs == "us-ascii" || cs == "ascii") {
        limit = 0x7F;
        return true;
    }
    return false;
}

// Codes from 0x80 up become two UTF-8 bytes: 0xE9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
// Bytes above limit turn into '?', which affects only ASCII, whose limit is 0x7F.
std::string latin1ToUtf8(const std::uint8_t* p, std::size_t n, unsigned limit) {
    std::string out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        unsigned c = p[i];
        if (c > limit) c = '?';
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

int openRead(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throwIOError(errno);
    struct stat st {};
    // Opening a folder read-only succeeds on Linux, so folders have to be refused here.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        // Taken before close, which may overwrite errno.
        int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        throwIOError(err);
    }
    return fd;
}

// The whole of bytes, however many calls write takes.
void writeAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal can interrupt the call before anything was written; the same bytes are then
        // tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throwIOError(errno);
        done += static_cast<std::size_t>(n);
    }
}

std::string parentOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

FileStream::FileStream() = default;

// Destruction is not a close: the queued job is cancelled, no CLOSE event is sent, and edits held
// in buffer_ for UPDATE are lost. Bytes already appended stay in the file.
FileStream::~FileStream() {
    if (job_) fs::detail::cancel(job_);
    if (writer_ && writer_->open()) log::debug("fs: a stream was dropped unclosed; the file keeps its old content");
    releaseResources();
}

// Can be called repeatedly, since each handle is reset once given up. It abandons an uncommitted
// writer, so finishClose has to take the writer out first. buffer_ is not touched.
void FileStream::releaseResources() {
    if (writer_) writer_->abandon();
    writer_.reset();
    if (readFd_ >= 0) ::close(readFd_);
    readFd_ = -1;
    if (appendFd_ >= 0) ::close(appendFd_);
    appendFd_ = -1;
    pending_.clear();
}

void FileStream::open(const File& file, FileMode mode) {
    if (isOpen()) close();
    if (job_) fs::detail::cancel(job_);
    job_ = 0;
    releaseResources();
    path_ = file.nativePath();
    mode_ = mode;
    async_ = false;
    buffer_.clear();
    position_ = written_ = fileSize_ = 0;
    dirty_ = readDone_ = closeRequested_ = false;
    openNow();
    state_ = State::Open;
}

void FileStream::openAsync(const File& file, FileMode mode) {
    if (isOpen()) {
        if (async_) {
            // The old stream goes without its events.
            if (job_) fs::detail::cancel(job_);
            job_ = 0;
            releaseResources();
            state_ = State::Closed;
        } else {
            // Must come before path_ and mode_ change, because closing uses both to write the old
            // stream's contents. A failure is thrown from here and the new file is not opened.
            close();
        }
    }
    path_ = file.nativePath();
    mode_ = mode;
    async_ = true;
    buffer_.clear();
    position_ = written_ = fileSize_ = 0;
    dirty_ = readDone_ = closeRequested_ = false;
    // Nothing has touched the disk yet; a missing file shows up later as an IO_ERROR event from
    // step, not as an exception here.
    state_ = State::Opening;
    schedule();
}

// Prepares the resources for mode_. Called directly by open, where errors reach the caller, and by
// step, which turns them into events.
void FileStream::openNow() {
    if (path_.empty()) throwIOError(ENOENT);
    switch (mode_) {
    case FileMode::READ: {
        int fd = openRead(path_);
        if (async_) {
            struct stat st {};
            ::fstat(fd, &st);
            // The size at opening serves as the progress total and tells step when it has read
            // enough. The descriptor stays open for the steps that follow.
            fileSize_ = static_cast<std::size_t>(st.st_size);
            readFd_ = fd;
        } else {
            loadAll(fd);
        }
        break;
    }
    case FileMode::UPDATE: {
        fs::detail::makeDirectories(parentOf(path_));
        if (::access(path_.c_str(), F_OK) == 0) {
            // UPDATE is loaded whole even on an asynchronous stream, because its writes may land
            // anywhere in the contents.
            loadAll(openRead(path_));
        } else {
            dirty_ = true; // close() creates the file
            readDone_ = true;
        }
        break;
    }
    case FileMode::WRITE:
        writer_ = std::make_unique<fs::detail::AtomicWriter>(path_);
        break;
    case FileMode::APPEND: {
        fs::detail::makeDirectories(parentOf(path_));
        int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
        if (fd < 0) throwIOError(errno);
        appendFd_ = fd;
        struct stat st {};
        ::fstat(fd, &st);
        // Writing starts at the end of the existing contents, and O_APPEND makes the system place
        // each write there.
        position_ = static_cast<std::size_t>(st.st_size);
        break;
    }
    }
}

// Takes over fd and closes it both at the end of the file and on a read error. The error code is
// saved first because close may change errno.
void FileStream::loadAll(int fd) {
    buffer_.clear();
    std::uint8_t chunk[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            throwIOError(err);
        }
        if (n == 0) break;
        buffer_.insert(buffer_.end(), chunk, chunk + n);
    }
    ::close(fd);
    fileSize_ = buffer_.size();
    readDone_ = true;
}

void FileStream::close() {
    if (state_ == State::Closed) return;
    if (!async_) {
        // Set before finishing, so the stream counts as closed even if the commit throws, and a
        // second close does nothing.
        state_ = State::Closed;
        finishClose();
        return;
    }
    closeRequested_ = true;
    // A stream still in Opening keeps that state, so step opens the file first and then moves to
    // Closing. Data written right after openAsync is thus still saved when close follows at once.
    if (state_ == State::Open) state_ = State::Closing;
    schedule();
}

void FileStream::finishClose() {
    // Resources go in every case; a failure is reported after.
    std::unique_ptr<fs::detail::AtomicWriter> writer = std::move(writer_);
    bool updateDirty = mode_ == FileMode::UPDATE && dirty_;
    std::vector<std::uint8_t> contents;
    // Swapped out rather than copied; the edited contents then live only in this local until
    // replaceFile has them.
    if (updateDirty) contents.swap(buffer_);
    releaseResources();
    // Runs after the other resources are released, so a commit that throws leaves no descriptor
    // open.
    if (writer) writer->commit();
    if (updateDirty) fs::detail::replaceFile(path_, contents);
}

// Opening is let through, which allows asynchronous writes to be queued before the file is open. A
// closed or closing stream gives error 2029, and an open one in the wrong mode gives 2037.
void FileStream::requireOpen(bool forWriting) const {
    if (state_ == State::Closed || state_ == State::Closing) notOpen();
    bool canWrite = mode_ != FileMode::READ;
    bool canRead = mode_ == FileMode::READ || mode_ == FileMode::UPDATE;
    if (forWriting ? !canWrite : !canRead) wrongSequence();
}

std::size_t FileStream::bytesAvailable() const {
    if (mode_ != FileMode::READ && mode_ != FileMode::UPDATE) return 0;
    if (state_ == State::Closed) return 0;
    // The position may lie past the end; without the test the unsigned subtraction would wrap to a
    // huge number. On an asynchronous READ stream the result grows as chunks arrive.
    return position_ < buffer_.size() ? buffer_.size() - position_ : 0;
}

void FileStream::setPosition(double position) {
    if (mode_ != FileMode::READ && mode_ != FileMode::UPDATE) return;
    // Negative values and NaN both fail the comparison and become 0. A position past the end is
    // kept: reads then find nothing, and an UPDATE write fills the gap.
    position_ = position > 0 ? static_cast<std::size_t>(position) : 0;
}

void FileStream::requireReadable(std::size_t length) const {
    requireOpen(false);
    if (length > bytesAvailable()) endOfFile();
}

void FileStream::readBytes(std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t length) {
    requireOpen(false);
    // Zero means everything loaded from the position on.
    if (length == 0) length = bytesAvailable();
    requireReadable(length);
    // The target grows when needed but never shrinks. Three bytes at offset 4 of an empty vector
    // make it 7 long, the first four being zero.
    if (bytes.size() < offset + length) bytes.resize(offset + length);
    std::copy_n(buffer_.begin() + static_cast<std::ptrdiff_t>(position_), length,
                bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    position_ += length;
}

std::string FileStream::readUTFBytes(std::size_t length) {
    requireReadable(length);
    const std::uint8_t* p = buffer_.data() + position_;
    std::size_t n = length;
    // A byte order mark is skipped only at the very start of the file, and it counts towards
    // length.
    if (position_ == 0 && n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) p += 3, n -= 3;
    // Moves by the full length whatever the text turns out to be. Reading 8 bytes EF BB BF 'h' 'i'
    // 0 'x' 'y' from the start returns "hi" and leaves the position at 8.
    position_ += length;
    // The text ends at a zero byte, as the runtime's readUTFBytes does.
    std::size_t end = std::find(p, p + n, std::uint8_t{0}) - p;
    return std::string(reinterpret_cast<const char*>(p), end);
}

std::string FileStream::readMultiByte(std::size_t length, std::string_view charSet) {
    unsigned limit = 0;
    // Any other charset name is read as UTF-8. The single-byte route below neither stops at a zero
    // byte nor skips a mark.
    if (!isSingleByteCharset(lower(charSet), limit)) return readUTFBytes(length);
    requireReadable(length);
    std::string out = latin1ToUtf8(buffer_.data() + position_, length, limit);
    position_ += length;
    return out;
}

int FileStream::readUnsignedByte() {
    requireReadable(1);
    return buffer_[position_++];
}

void FileStream::writeBytes(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t length) {
    requireOpen(true);
    if (offset > bytes.size()) throw RangeError("Error #2006: The supplied index is out of bounds.", 2006);
    // Zero or too large a length means the rest: with 10 bytes, offset 4 and length 20, six bytes
    // are written. An offset equal to the size is allowed and writes nothing.
    if (length == 0 || offset + length > bytes.size()) length = bytes.size() - offset;
    writeNow(bytes.subspan(offset, length));
}

void FileStream::writeUTFBytes(std::string_view text) {
    writeBytes(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void FileStream::writeMultiByte(std::string_view text, std::string_view charSet) {
    unsigned limit = 0;
    if (!isSingleByteCharset(lower(charSet), limit)) {
        writeUTFBytes(text);
        return;
    }
    std::u16string units = utf::toUtf16(text);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char16_t u = units[i];
        // The second half is skipped so that a character outside the basic plane becomes one '?'
        // instead of two.
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < units.size()) ++i; // a pair is one character
        bytes.push_back(u <= limit ? static_cast<std::uint8_t>(u) : static_cast<std::uint8_t>('?'));
    }
    writeBytes(bytes);
}

void FileStream::writeNow(std::span<const std::uint8_t> bytes) {
    if (mode_ == FileMode::UPDATE) {
        // An asynchronous UPDATE stream takes writes once its content has loaded.
        if (state_ == State::Opening) wrongSequence();
        // resize fills with zeros: 2 bytes written at position 6 of a 4-byte buffer make it 8
        // long, with bytes 4 and 5 zero.
        if (position_ + bytes.size() > buffer_.size()) buffer_.resize(position_ + bytes.size());
        std::copy(bytes.begin(), bytes.end(), buffer_.begin() + static_cast<std::ptrdiff_t>(position_));
        position_ += bytes.size();
        dirty_ = true;
        return;
    }
    if (async_) {
        // Queued without touching the disk. Write errors therefore arrive as events from step,
        // while position_ moves on immediately.
        pending_.insert(pending_.end(), bytes.begin(), bytes.end());
        position_ += bytes.size();
        schedule();
        return;
    }
    try {
        if (mode_ == FileMode::WRITE) {
            writer_->write(bytes);
        } else {
            writeAll(appendFd_, bytes);
        }
    } catch (...) {
        // A failed write ends the stream: the temporary is gone and close() has nothing to commit.
        releaseResources();
        state_ = State::Closed;
        throw;
    }
    position_ += bytes.size();
}

void FileStream::schedule() {
    // At most one job is outstanding, so several writes in a row share a single step.
    if (job_) return;
    std::weak_ptr<void> life = lifeToken();
    job_ = fs::detail::post([this, life] {
        if (life.expired()) return;
        // Cleared before step runs; otherwise the schedule call at its end would see a job still
        // pending and the stream would stall.
        job_ = 0;
        step();
    });
}

void FileStream::fail(const std::string& text, int errorID) {
    releaseResources();
    // Closed before the event goes out, so a listener may open the stream again. Callers return
    // straight afterwards and leave the state alone.
    state_ = State::Closed;
    IOErrorEvent e(IOErrorEvent::IO_ERROR, text, errorID);
    dispatchEvent(e);
}

// One round of asynchronous work, in fixed order: open, read a chunk, send queued writes, close.
// Listeners may close or reopen the stream, so the state is looked at again after events, and self
// keeps the object alive if they drop it.
void FileStream::step() {
    auto self = sharedAs<FileStream>();
    if (state_ == State::Closed) return;
    if (state_ == State::Opening) {
        try {
            openNow();
        } catch (const Error& ex) {
            fail(ex.message(), ex.errorID());
            return;
        }
        state_ = closeRequested_ ? State::Closing : State::Open;
        if (mode_ == FileMode::UPDATE && !closeRequested_) {
            // UPDATE loads at open; report it as a read.
            ProgressEvent p(ProgressEvent::PROGRESS, static_cast<double>(buffer_.size()), static_cast<double>(buffer_.size()));
            dispatchEvent(p);
            // The progress listener closed the stream, so COMPLETE is left out and the next job
            // does the closing.
            if (state_ != State::Open) return schedule();
            dispatchEvent(Event(Event::COMPLETE));
            if (state_ == State::Closed) return;
        }
    }
    if (readFd_ >= 0 && state_ == State::Open) {
        std::size_t before = buffer_.size();
        // Grown for a full chunk, then cut back to what was really read before any listener runs;
        // otherwise bytesAvailable would count bytes that never came.
        buffer_.resize(before + kReadChunk);
        ssize_t n;
        do {
            n = ::read(readFd_, buffer_.data() + before, kReadChunk);
        } while (n < 0 && errno == EINTR);
        if (n < 0) {
            buffer_.resize(before);
            int err = errno;
            try {
                // Thrown and caught on the spot to get the same message and number that the
                // synchronous form gives.
                throwIOError(err);
            } catch (const Error& ex) {
                fail(ex.message(), ex.errorID());
            }
            return;
        }
        buffer_.resize(before + static_cast<std::size_t>(n));
        // Reaching the size recorded at opening ends the reading without an extra empty read: 2.5
        // MiB takes three steps of 1, 1 and 0.5 MiB. An empty file finishes on its first read of 0
        // bytes.
        bool done = n == 0 || buffer_.size() >= fileSize_;
        if (done) {
            ::close(readFd_);
            readFd_ = -1;
            readDone_ = true;
        }
        if (n > 0 || done) {
            ProgressEvent p(ProgressEvent::PROGRESS, static_cast<double>(buffer_.size()),
                            static_cast<double>(std::max(fileSize_, buffer_.size())));
            dispatchEvent(p);
            if (state_ == State::Closed) return;
        }
        if (done && state_ == State::Open) {
            dispatchEvent(Event(Event::COMPLETE));
            if (state_ == State::Closed) return;
        }
    }
    if (!pending_.empty() && (writer_ || appendFd_ >= 0)) {
        std::vector<std::uint8_t> bytes;
        // Emptied before the event, so writes made by a listener start a new queue for the next
        // step.
        bytes.swap(pending_);
        try {
            if (writer_) {
                writer_->write(bytes);
            } else {
                writeAll(appendFd_, bytes);
            }
        } catch (const Error& ex) {
            fail(ex.message(), ex.errorID());
            return;
        }
        written_ += bytes.size();
        OutputProgressEvent p(OutputProgressEvent::OUTPUT_PROGRESS, static_cast<double>(pending_.size()),
                              static_cast<double>(written_ + pending_.size()));
        dispatchEvent(p);
        if (state_ == State::Closed) return;
    }
    // Closing waits for the queue: if a listener writes and then closes, the new bytes go out in
    // another step first.
    if (state_ == State::Closing && pending_.empty()) {
        state_ = State::Closed;
        try {
            finishClose();
        } catch (const Error& ex) {
            IOErrorEvent e(IOErrorEvent::IO_ERROR, ex.message(), ex.errorID());
            dispatchEvent(e);
            return;
        }
        dispatchEvent(Event(Event::CLOSE));
        return;
    }
    // An idle open stream posts no further jobs; the next write or close schedules one.
    bool more = (readFd_ >= 0 && state_ == State::Open) || !pending_.empty() || state_ == State::Closing;
    if (more) schedule();
}

} // namespace rt
