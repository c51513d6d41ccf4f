#pragma once
// Loads a picture (PNG, JPEG, GIF) from an address or from bytes. The Loader is a display object
// container whose one child, once loaded, is the picture as a Bitmap (also content()).
// contentLoaderInfo() dispatches OPEN, HTTP_STATUS (address loads), PROGRESS, INIT and COMPLETE
// once the picture is decoded, or IO_ERROR; all from a later frame's IO step. close() stops a
// running load or decoding with no event after it; unload() also drops the content and
// dispatches UNLOAD. Pictures are decoded off the frame (rt::decodeImageAsync): COMPLETE comes in
// a frame after the one in which their last byte arrives.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "codec/Image.h"
#include "core/EventDispatcher.h"
#include "display/Bitmap.h"
#include "display/DisplayObjectContainer.h"
#include "net/Events.h"
#include "net/URLRequest.h"
#include "net/detail/Transfer.h"
#include "runtime/DecodeImage.h"

namespace rt {

class Loader;

class LoaderInfo : public EventDispatcher {
    RT_CLASS(LoaderInfo)
public:
    LoaderInfo() = default;
    double bytesLoaded() const { return bytesLoaded_; }
    double bytesTotal() const { return bytesTotal_; }
    // The address of an address load; empty for loadBytes.
    const std::string& url() const { return url_; }
    std::shared_ptr<DisplayObject> content() const { return content_; }
    // Size of the decoded picture; 0 before COMPLETE.
    int width() const { return width_; }
    int height() const { return height_; }
    std::shared_ptr<Loader> loader() const { return loader_.lock(); }

private:
    friend class Loader;
    double bytesLoaded_ = 0;
    double bytesTotal_ = 0;
    std::string url_;
    std::shared_ptr<DisplayObject> content_;
    int width_ = 0;
    int height_ = 0;
    std::weak_ptr<Loader> loader_;
};

class Loader : public DisplayObjectContainer {
    RT_CLASS(Loader)
public:
    Loader();
    ~Loader() override;

    // A new load replaces the running one and the content.
    void load(const URLRequest& request);
    void loadBytes(std::vector<std::uint8_t> bytes);
    // Throws rt::IOError "Error #2029: ..." when nothing is loading, as the runtime does.
    void close();
    void unload();
    bool loading() const { return transfer_.active() || decode_.pending(); }

    std::shared_ptr<DisplayObject> content() const { return info_->content(); }
    // The content as a Bitmap (null before COMPLETE).
    std::shared_ptr<Bitmap> bitmap() const { return std::dynamic_pointer_cast<Bitmap>(info_->content()); }
    const std::shared_ptr<LoaderInfo>& contentLoaderInfo() const { return info_; }

    // Pictures of the next loads come back at exactly this size, reduced while they decode off the
    // frame; 0 (the default) keeps their own. For a holder that would stretch them on every frame.
    void setDecodeFit(int width, int height) { fit_ = {width, height}; }

    // Limits for the pictures this process decodes (rt::setImageLimits); sizes are checked
    // before allocating. The default is what a BitmapData can hold (8192 per side, 16777216 pixels).
    static void setImageLimits(const codec::ImageLimits& limits);

    // The runtime's Loader takes no children from outside: these throw rt::Error "Error #2069: ...".
    std::shared_ptr<DisplayObject> addChild(const std::shared_ptr<DisplayObject>& child) override;
    std::shared_ptr<DisplayObject> addChildAt(const std::shared_ptr<DisplayObject>& child, int index) override;
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child) override;
    std::shared_ptr<DisplayObject> removeChildAt(int index) override;
    void removeChildren(int beginIndex = 0, int endIndex = 0x7fffffff) override;

private:
    net::detail::TransferHandlers handlers();
    void reset(const std::string& url);
    void onBytes(std::vector<std::uint8_t>&& bytes);
    void onDecoded(DecodedImage&& image);
    void dropContent();

    std::shared_ptr<LoaderInfo> info_;
    net::detail::TransferHandle transfer_;
    DecodeJob decode_;
    DecodeOptions fit_;
};

} // namespace rt
