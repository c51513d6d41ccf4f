/*
 * Reads, writes, copies, lists and deletes files behind handles, turning file-layer errors into a
 * status, a trace line or a callback code. Without a callback the work is done in place, by
 * readNow, writeNow or a direct call on the handle. With one, a Pending is attached to the stream
 * or cloned handle before the asynchronous call starts, and it passes the first completion or
 * error event on. In writes, reads and deletes a throw at the start is caught, the Pending is
 * detached and 0 is reported from the catch block instead.
 */
#include "engine/filesystem/FileFoldBase.h"

#include <utility>

#include "core/Error.h"
#include "core/Log.h"
#include "core/Utf.h"
#include "fs/FileStream.h"
#include "net/Events.h"

namespace engine::filesystem {

namespace {

// Selects the SecurityError wording in traceSave; save also leaves the message out of the trace
// for this ID when an asynchronous write fails at the start.
constexpr int kAccessDenied = 3001;

// Accepts a null handle because the error texts are also built after noFile has thrown for one.
std::string pathOf(const FileFoldBase::FileRef& file) { return file ? file->nativePath() : std::string("(no file)"); }

// Gives a null handle the same exception path as a missing file, so the callers' catch blocks need
// no case of their own for it.
[[noreturn]] void noFile() { throw rt::IOError("Error #3003: File or directory does not exist.", 3003); }

// The synchronous reads and writes; they throw the file layer's rt::IOError.
FileFoldBase::Bytes readNow(const FileFoldBase::FileRef& file) {
    if (!file) noFile();
    rt::FileStream stream;
    stream.open(*file, rt::FileMode::READ);
    FileFoldBase::Bytes bytes;
    stream.readBytes(bytes);
    stream.close();
    return bytes;
}

void writeNow(const FileFoldBase::Bytes& bytes, const FileFoldBase::FileRef& file) {
    if (!file) noFile();
    rt::FileStream stream;
    stream.open(*file, rt::FileMode::WRITE);
    stream.writeBytes(bytes);
    stream.close();
}

// One asynchronous operation on a dispatcher (a stream or a file): the first of its two events ends
// it, removes both listeners and reports once. Until then the dispatcher's listeners keep the
// operation alive, and the operation keeps the dispatcher.
struct Pending : std::enable_shared_from_this<Pending> {
    // Set while the operation is open; drop() resets it, and end() takes a null target to mean the
    // outcome is already settled.
    std::shared_ptr<rt::EventDispatcher> target;
    std::string doneType;
    std::function<void(rt::Event*)> onDone;
    std::function<void()> onError;

    // Needs an object owned by a shared_ptr, as pending() makes it. The owner and the numbers 1
    // and 2 identify the two listeners; drop() removes them by the same pairs, so both places must
    // change together.
    void listen() {
        auto self = shared_from_this();
        target->addEventListener(doneType, rt::Listener(this, [self](rt::Event& e) { self->end(&e, true); }, 1));
        target->addEventListener(rt::IOErrorEvent::IO_ERROR,
                                 rt::Listener(this, [self](rt::Event& e) { self->end(&e, false); }, 2));
    }

    void end(rt::Event* e, bool ok) {
        if (!target) return;
        // drop() removes the listeners that hold this object, so this reference keeps it alive
        // until the callback has returned. Detaching comes before reporting, so an event raised
        // during the callback finds no target and is ignored.
        auto keep = shared_from_this();
        drop();
        auto done = std::move(onDone);
        auto error = std::move(onError);
        if (ok) {
            done(e);
        } else {
            error();
        }
    }

    // Stops listening (the caller reports); the dispatcher lets go of the operation.
    void drop() {
        // The caller must hold its own reference, since removing the listeners may release the
        // last others. The target goes last because both removals need it.
        if (!target) return;
        target->removeEventListener(doneType, rt::Listener(this, {}, 1));
        target->removeEventListener(rt::IOErrorEvent::IO_ERROR, rt::Listener(this, {}, 2));
        target.reset();
    }
};

// Only prepares the operation: the caller sets onDone and onError, then calls listen(), and starts
// the work after that.
std::shared_ptr<Pending> pending(std::shared_ptr<rt::EventDispatcher> target, std::string doneType) {
    auto p = std::make_shared<Pending>();
    p->target = std::move(target);
    p->doneType = std::move(doneType);
    return p;
}

// An access error without message gives "FileFoldBase.saveFile:SecurityError"; another error with
// its message gives "FileFoldBase.saveFile:Error:" and the message. saveBytes shares the prefix.
void traceSave(const rt::Error& e, bool withMessage) {
    bool security = e.errorID() == kAccessDenied;
    std::string line = security ? "FileFoldBase.saveFile:SecurityError" : "FileFoldBase.saveFile:Error";
    if (withMessage) line += ":" + e.message();
    rt::traceText(line);
}

// The writes of saveFile and saveBytes. `messageInTrace` tells the trace lines of the synchronous
// saveFile, which carry the error message, from the others.
void save(const FileFoldBase::Bytes& bytes, const FileFoldBase::FileRef& file, const FileFoldBase::Callback& callback,
          bool messageInTrace) {
    if (!callback) {
        try {
            writeNow(bytes, file);
        } catch (const rt::Error& e) {
            traceSave(e, messageInTrace);
        }
        return;
    }
    auto stream = std::make_shared<rt::FileStream>();
    // Success is tied to the CLOSE event, because writeBytes and close are called right after
    // openAsync and their return says nothing about the outcome.
    auto op = pending(stream, rt::Event::CLOSE);
    op->onDone = [callback](rt::Event*) { callback(1); };
    op->onError = [callback] { callback(0); };
    op->listen();
    try {
        if (!file) noFile();
        stream->openAsync(*file, rt::FileMode::WRITE);
        stream->writeBytes(bytes);
        stream->close();
    } catch (const rt::Error& e) {
        // The asynchronous stream reports its own failures later; this is one at the start.
        traceSave(e, messageInTrace && e.errorID() != kAccessDenied);
        // Detached before reporting, so a later event from this stream cannot call back a second
        // time.
        op->drop();
        callback(0);
    }
}

} // namespace

FileFoldBase::Bytes FileFoldBase::latin1Bytes(const std::string& text) {
    Bytes out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        std::size_t n = rt::utf::sequenceLength(text, i);
        if (n == 0) {
            out.push_back(c); // not UTF-8: the byte as it is
            ++i;
            continue;
        }
        // decode moves i past the sequence, which is why this branch has no increment and the
        // start is kept in `at`. For example, C3 A9 (U+00E9) becomes the single byte E9, while E2
        // 82 AC (U+20AC) is above FF and its three bytes are copied unchanged.
        std::size_t at = i;
        char32_t cp = rt::utf::decode(text, i);
        if (cp <= 0xFF) {
            out.push_back(static_cast<std::uint8_t>(cp));
        } else {
            out.insert(out.end(), text.begin() + static_cast<std::ptrdiff_t>(at), text.begin() + static_cast<std::ptrdiff_t>(at + n));
        }
    }
    return out;
}

rt::codec::Result<FileFoldBase::Bytes> FileFoldBase::readAll(const FileRef& file, const std::string& operation) {
    try {
        return readNow(file);
    } catch (const rt::Error& e) {
        // FileStatus serves only to format the text as operation(path): message, so reads and
        // writes word their failures alike.
        return rt::codec::fail(FileStatus::failure(operation, pathOf(file), e.message()).error());
    }
}

FileStatus FileFoldBase::writeAll(const Bytes& bytes, const FileRef& file, const std::string& operation) {
    try {
        writeNow(bytes, file);
        return FileStatus::success();
    } catch (const rt::Error& e) {
        return FileStatus::failure(operation, pathOf(file), e.message());
    }
}

FileStatus FileFoldBase::copyFile(const FileRef& source, const FileRef& destination, Callback callback) {
    if (!callback) {
        try {
            if (!source || !destination) noFile();
            source->copyTo(*destination, true);
            return FileStatus::success();
        } catch (const rt::Error& e) {
            return FileStatus::failure("FileFoldBase.copyFile", pathOf(source) + " -> " + pathOf(destination), e.message());
        }
    }
    // A null handle reports 0 before this returns. With a callback the returned status is success
    // whatever happens, so only the code tells the outcome.
    if (!source || !destination) {
        callback(0);
        return FileStatus::success();
    }
    // A handle of our own: the caller may drop or reuse theirs meanwhile.
    auto from = source->clone();
    auto op = pending(from, rt::Event::COMPLETE);
    op->onDone = [callback](rt::Event*) { callback(1); };
    op->onError = [callback] { callback(0); };
    op->listen();
    from->copyToAsync(*destination, false);
    return FileStatus::success();
}

void FileFoldBase::saveFile(const std::string& text, const FileRef& file, Callback callback) {
    save(latin1Bytes(text), file, callback, true);
}

void FileFoldBase::saveBytes(const Bytes& bytes, const FileRef& file, Callback callback) {
    save(bytes, file, callback, false);
}

std::vector<FileFoldBase::FileRef> FileFoldBase::listFiles(const FileRef& folder) {
    std::vector<FileRef> out;
    if (!folder) return out;
    // The try spans the loop as well, so a failure midway gives an empty list and not a partial
    // one.
    try {
        if (!folder->isDirectory()) return out;
        for (auto& entry : folder->getDirectoryListing())
            if (!entry->isDirectory()) out.push_back(entry);
    } catch (const rt::Error&) {
        out.clear(); // vanished or unreadable: nothing to list
    }
    return out;
}

std::shared_ptr<FileFoldBase::Bytes> FileFoldBase::readFileContent(const FileRef& file, ReadCallback callback) {
    if (!callback) {
        try {
            return std::make_shared<Bytes>(readNow(file));
        } catch (const rt::Error& e) {
            rt::traceText("FileFoldBase.readFileContent():出现错误:" + e.message());
            return nullptr;
        }
    }
    // Shared by the caller and onDone: it stays empty until the COMPLETE event fills it, so its
    // content counts only once the callback has received 1.
    auto array = std::make_shared<Bytes>();
    auto stream = std::make_shared<rt::FileStream>();
    auto op = pending(stream, rt::Event::COMPLETE);
    op->onDone = [callback, array, stream](rt::Event*) {
        stream->readBytes(*array);
        // Closed before the callback runs, so the callback does not find the file still held by
        // this stream.
        stream->close();
        callback(1, array);
    };
    op->onError = [callback, stream] {
        stream->close();
        callback(0, nullptr);
    };
    op->listen();
    try {
        if (!file) noFile();
        stream->openAsync(*file, rt::FileMode::READ);
    } catch (const rt::Error& e) {
        // Detached first, so nothing the stream dispatches while closing can report again. The
        // callback gets its 0 before this function returns null.
        op->drop();
        stream->close();
        callback(0, nullptr);
        rt::traceText("FileFoldBase.readFileContent():出现错误:" + e.message());
        return nullptr;
    }
    return array;
}

bool FileFoldBase::deleteFile(const FileRef& file, Callback callback) {
    // Stays false for a null handle or when the check itself throws; both then count as a missing
    // file, which is reported as success.
    bool exists = false;
    try {
        exists = file && file->exists();
    } catch (const rt::Error&) {
    }
    if (!callback) {
        if (!exists) return true;
        try {
            file->deleteFile();
            return true;
        } catch (const rt::Error& e) {
            rt::traceText("FileFoldBase.deleteFile():出现错误:" + e.message());
            return false;
        }
    }
    if (!exists) {
        callback(1);
        return true;
    }
    // The clone is the dispatcher here, so the events of this deletion do not reach listeners on
    // the caller's handle.
    auto target = file->clone();
    auto op = pending(target, rt::Event::COMPLETE);
    op->onDone = [callback](rt::Event*) { callback(1); };
    op->onError = [callback] { callback(0); };
    op->listen();
    try {
        target->deleteFileAsync();
    } catch (const rt::Error& e) {
        op->drop();
        rt::traceText("FileFoldBase.deleteFile():出现错误:" + e.message());
        callback(0);
    }
    return true;
}

} // namespace engine::filesystem
