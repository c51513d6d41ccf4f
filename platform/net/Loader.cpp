/*
 * Turns the callbacks of one transfer, and then of one image decode, into events on a LoaderInfo
 * that stays the same from load to load, so listeners need adding once. A load first resets the
 * old state, then runs transfer, onBytes, decode and onDecoded in that order. transfer_ and
 * decode_ are the two stages that can be cancelled, and whatever ends a load early cancels both.
 * The finished Bitmap is held by the info and is also the Loader's child, so the two are set and
 * dropped together.
 */
#include "net/Loader.h"

#include "core/Error.h"
#include "display/BitmapData.h"
#include "render/Surface.h"

namespace rt {

RT_DEFINE_CLASS(LoaderInfo, "flash.display::LoaderInfo", EventDispatcher)
RT_DEFINE_CLASS(Loader, "flash.display::Loader", DisplayObjectContainer)

namespace {
// Being noreturn, this lets the overrides below that have a return type go without a return
// statement.
[[noreturn]] void notImplemented() { throw Error("Error #2069: The Loader class does not implement this method.", 2069); }
} // namespace

// The rt:: is needed: inside the class the plain name means this member, which would call itself.
void Loader::setImageLimits(const codec::ImageLimits& l) { rt::setImageLimits(l); }

Loader::Loader() : info_(std::make_shared<LoaderInfo>()) {}

// The transfer's handlers hold a raw this, so they must be gone before the members are.
Loader::~Loader() {
    transfer_.cancel();
    decode_.cancel();
}

std::shared_ptr<DisplayObject> Loader::addChild(const std::shared_ptr<DisplayObject>&) { notImplemented(); }
std::shared_ptr<DisplayObject> Loader::addChildAt(const std::shared_ptr<DisplayObject>&, int) { notImplemented(); }
std::shared_ptr<DisplayObject> Loader::removeChild(const std::shared_ptr<DisplayObject>&) { notImplemented(); }
std::shared_ptr<DisplayObject> Loader::removeChildAt(int) { notImplemented(); }
void Loader::removeChildren(int, int) { notImplemented(); }

void Loader::dropContent() {
    // The picture may have been moved to another container since it was loaded; then it is left
    // there and only the reference is dropped. The internal call is used because the public
    // removeChildAt() throws.
    if (info_->content_ && info_->content_->parentPtr() == this) removeChildInternal(getChildIndex(info_->content_.get()));
    info_->content_.reset();
    info_->width_ = info_->height_ = 0;
}

// Cancels both stages before touching the state, so nothing of the old load can write into the new
// one. It is also the one place that sets the info's loader_, so loader() gives null until the
// first load.
void Loader::reset(const std::string& url) {
    transfer_.cancel();
    decode_.cancel();
    dropContent();
    info_->loader_ = sharedAs<Loader>();
    info_->url_ = url;
    info_->bytesLoaded_ = info_->bytesTotal_ = 0;
}

net::detail::TransferHandlers Loader::handlers() {
    // As with URLLoader: handlers never outlive the transfer, which the destructor cancels; the
    // info object is kept alive while its listeners run.
    net::detail::TransferHandlers h;
    h.open = [this] {
        auto info = info_;
        info->dispatchEvent(Event(Event::OPEN));
    };
    h.status = [this](int status, const std::string& url, const std::vector<URLRequestHeader>& headers) {
        auto info = info_;
        HTTPStatusEvent e(HTTPStatusEvent::HTTP_STATUS, status, url, headers);
        info->dispatchEvent(e);
    };
    h.progress = [this](double loaded, double total) {
        auto info = info_;
        // The counters are stored before the event goes out, so a listener that reads the info
        // sees the same numbers as in the event.
        info->bytesLoaded_ = loaded;
        info->bytesTotal_ = total;
        ProgressEvent e(ProgressEvent::PROGRESS, loaded, total);
        info->dispatchEvent(e);
    };
    h.complete = [this](std::vector<std::uint8_t>&& bytes) { onBytes(std::move(bytes)); };
    h.error = [this](bool security, const std::string& text, int id) {
        auto info = info_;
        if (security) {
            SecurityErrorEvent e(SecurityErrorEvent::SECURITY_ERROR, text, id);
            info->dispatchEvent(e);
        } else {
            IOErrorEvent e(IOErrorEvent::IO_ERROR, text, id);
            info->dispatchEvent(e);
        }
    };
    return h;
}

void Loader::load(const URLRequest& request) {
    reset(request.url);
    transfer_ = net::detail::TransferHandle::start(request, handlers());
}

void Loader::loadBytes(std::vector<std::uint8_t> bytes) {
    reset({});
    transfer_ = net::detail::TransferHandle::startLocal(std::move(bytes), handlers());
}

void Loader::onBytes(std::vector<std::uint8_t>&& bytes) {
    info_->bytesLoaded_ = static_cast<double>(bytes.size());
    // Without a Content-Length the total is still 0 here; the size that arrived then becomes the
    // total.
    if (info_->bytesTotal_ <= 0) info_->bytesTotal_ = info_->bytesLoaded_;
    // The callback holds a weak reference, so a waiting decode does not itself keep the Loader
    // alive, and a result for a Loader that has gone is dropped.
    std::weak_ptr<Loader> self = sharedAs<Loader>();
    decode_ = decodeImageAsync(std::move(bytes), fit_, self, [self](DecodedImage image) {
        if (auto loader = self.lock()) loader->onDecoded(std::move(image));
    });
}

void Loader::onDecoded(DecodedImage&& image) {
    auto self = sharedAs<Loader>();
    auto info = info_;
    std::shared_ptr<BitmapData> data;
    // A failed decode and a surface that gives no BitmapData end the same way, in error 2124 with
    // no content set.
    if (image.ok()) data = BitmapData::fromSurface(image.value(), true);
    if (!data) {
        IOErrorEvent e(IOErrorEvent::IO_ERROR, "Error #2124: Loaded file is an unknown type.", 2124);
        info->dispatchEvent(e);
        return;
    }
    auto bitmap = std::make_shared<Bitmap>(data);
    // Size, content and child are in place before INIT, so its listeners can already use the
    // picture.
    info->width_ = data->width();
    info->height_ = data->height();
    info->content_ = bitmap;
    addChildInternal(bitmap, 0);
    info->dispatchEvent(Event(Event::INIT));
    // A listener of INIT may have started another load or unloaded; COMPLETE belongs to this one only.
    if (info->content_ == bitmap) info->dispatchEvent(Event(Event::COMPLETE));
}

void Loader::close() {
    if (!loading()) throw IOError("Error #2029: This URLStream object does not have a stream opened.", 2029);
    transfer_.cancel();
    decode_.cancel();
}

void Loader::unload() {
    transfer_.cancel();
    decode_.cancel();
    // Read before dropContent() clears it: UNLOAD is sent when there was a picture to drop, not
    // for a load stopped half way.
    bool had = static_cast<bool>(info_->content_);
    dropContent();
    info_->bytesLoaded_ = info_->bytesTotal_ = 0;
    if (had) {
        auto info = info_;
        info->dispatchEvent(Event(Event::UNLOAD));
    }
}

} // namespace rt
