#include "engine/loader/LocalFileReader.h"

#include "net/Events.h"

namespace engine::loader {

LocalFileReader::~LocalFileReader() {
    try {
        close();
    } catch (...) {
        // Going away: nothing is waiting for this stream any more.
    }
}

void LocalFileReader::read(const rt::File& file, Done done, Progress progress) {
    close();
    done_ = std::move(done);
    progress_ = std::move(progress);
    stream_ = std::make_shared<rt::FileStream>();
    stream_->addEventListener(rt::ProgressEvent::PROGRESS, rt::Listener(this, [this](rt::Event& e) {
                                  auto* p = dynamic_cast<rt::ProgressEvent*>(&e);
                                  if (p && progress_) progress_(p->bytesLoaded(), p->bytesTotal());
                              }));
    stream_->addEventListener(rt::Event::COMPLETE, rt::Listener(this, [this](rt::Event&) { finish(true); }));
    stream_->addEventListener(rt::IOErrorEvent::IO_ERROR, rt::Listener(this, [this](rt::Event&) { finish(false); }));
    stream_->openAsync(file, rt::FileMode::READ);
}

void LocalFileReader::finish(bool ok) {
    // The stream stays alive for the rest of its own dispatch.
    auto stream = std::move(stream_);
    stream->removeAllEventListeners();
    std::optional<std::vector<std::uint8_t>> bytes;
    if (ok) {
        bytes.emplace();
        if (stream->bytesAvailable() > 0) stream->readBytes(*bytes);
        stream->close();
    }
    Done done = std::move(done_);
    done_ = nullptr;
    progress_ = nullptr;
    if (done) done(std::move(bytes));
}

void LocalFileReader::close() {
    done_ = nullptr;
    progress_ = nullptr;
    if (!stream_) return;
    auto stream = std::move(stream_);
    stream->removeAllEventListeners();
    stream->close();
}

} // namespace engine::loader
