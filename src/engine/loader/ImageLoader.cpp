#include "engine/loader/ImageLoader.h"

#include "net/Events.h"
#include "net/URLRequest.h"

namespace engine::loader {

ImageLoader::ImageLoader(Callback callback, std::string sign) : sign(std::move(sign)), callback_(std::move(callback)) {}

ImageLoader::~ImageLoader() { detach(); }

std::shared_ptr<rt::Loader> ImageLoader::begin() {
    detach();
    loader_ = std::make_shared<rt::Loader>();
    auto& info = *loader_->contentLoaderInfo();
    info.addEventListener(rt::ProgressEvent::PROGRESS, rt::Listener(this, [this](rt::Event& e) {
                              auto* p = dynamic_cast<rt::ProgressEvent*>(&e);
                              if (!p || !progress_) return;
                              // No length announced: nothing to measure against until the end.
                              double ratio = p->bytesTotal() > 0 ? p->bytesLoaded() / p->bytesTotal() : 0;
                              std::string tag = sign;
                              progress_(ratio, tag);
                          }));
    info.addEventListener(rt::Event::COMPLETE, rt::Listener(this, [this](rt::Event&) { end(true); }));
    info.addEventListener(rt::IOErrorEvent::IO_ERROR, rt::Listener(this, [this](rt::Event&) { end(false); }));
    // An address the platform refuses (file:, javascript:, ...) fails like any other.
    info.addEventListener(rt::SecurityErrorEvent::SECURITY_ERROR,
                          rt::Listener(this, [this](rt::Event&) { end(false); }));
    busy_ = true;
    return loader_;
}

void ImageLoader::load(const std::string& url) { begin()->load(rt::URLRequest(url)); }

void ImageLoader::loadFromBytes(std::vector<std::uint8_t> bytes) { begin()->loadBytes(std::move(bytes)); }

void ImageLoader::loadFromPromise(const rt::File& file) {
    auto loader = begin();
    file_.read(file, [this, loader](std::optional<std::vector<std::uint8_t>> bytes) {
        if (bytes) {
            loader->loadBytes(std::move(*bytes));
        } else {
            end(false);
        }
    });
}

void ImageLoader::end(bool ok) {
    auto loader = std::move(loader_);
    loader->contentLoaderInfo()->removeAllEventListeners();
    busy_ = false;
    progress_ = nullptr;
    std::shared_ptr<rt::Bitmap> bitmap = ok ? loader->bitmap() : nullptr;
    // Unloaded before the report, so the bitmap has no parent and a new load from the callback is
    // not cut short.
    loader->unload();
    if (!callback_) return;
    Callback callback = std::move(callback_);
    callback_ = nullptr;
    std::string tag = sign;
    // Content that is no bitmap is a failure: every caller needs the picture.
    if (bitmap && bitmap->bitmapData()) {
        callback(std::move(bitmap), tag, 1);
    } else {
        callback(nullptr, tag, 0);
    }
}

void ImageLoader::detach() {
    file_.close();
    if (!loader_) return;
    auto loader = std::move(loader_);
    loader->contentLoaderInfo()->removeAllEventListeners();
    if (loader->loading()) loader->close();
}

void ImageLoader::release() {
    detach();
    busy_ = false;
    callback_ = nullptr;
    progress_ = nullptr;
}

} // namespace engine::loader
