#pragma once
// Loads a picture (PNG, JPEG, GIF) from an address or from bytes. contentLoaderInfo() dispatches
// OPEN, HTTP_STATUS (address loads), PROGRESS, INIT and COMPLETE once the picture is decoded, or
// IO_ERROR; all from a later frame's IO step. close() stops a running load with no event after it;
// unload() also drops the content and dispatches UNLOAD.
//
// The content is made by the picture factory from the decoded pixels. Until the display list
// installs a factory that makes a Bitmap, the content is a LoadedPicture holding the pixels.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "codec/Image.h"
#include "core/EventDispatcher.h"
#include "net/Events.h"
#include "net/URLRequest.h"
#include "net/detail/Transfer.h"

namespace rt {

class Loader;

// The default content: decoded pixels, straight ARGB.
class LoadedPicture : public Object {
    RT_CLASS(LoadedPicture)
public:
    LoadedPicture() = default;
    explicit LoadedPicture(codec::Pixels pixels) : pixels(std::move(pixels)) {}
    codec::Pixels pixels;
    int width() const { return pixels.width; }
    int height() const { return pixels.height; }
};

class LoaderInfo : public EventDispatcher {
    RT_CLASS(LoaderInfo)
public:
    LoaderInfo() = default;
    double bytesLoaded() const { return bytesLoaded_; }
    double bytesTotal() const { return bytesTotal_; }
    // The address of an address load; empty for loadBytes.
    const std::string& url() const { return url_; }
    std::shared_ptr<Object> content() const { return content_; }
    // Size of the decoded picture; 0 before COMPLETE.
    int width() const { return width_; }
    int height() const { return height_; }
    std::shared_ptr<Loader> loader() const { return loader_.lock(); }

private:
    friend class Loader;
    double bytesLoaded_ = 0;
    double bytesTotal_ = 0;
    std::string url_;
    std::shared_ptr<Object> content_;
    int width_ = 0;
    int height_ = 0;
    std::weak_ptr<Loader> loader_;
};

class Loader : public EventDispatcher {
    RT_CLASS(Loader)
public:
    using PictureFactory = std::function<std::shared_ptr<Object>(codec::Pixels&& pixels)>;

    Loader();
    ~Loader() override;

    // A new load replaces the running one and the content.
    void load(const URLRequest& request);
    void loadBytes(std::vector<std::uint8_t> bytes);
    // Throws rt::IOError "Error #2029: ..." when nothing is loading, as the runtime does.
    void close();
    void unload();
    bool loading() const { return transfer_.active(); }

    std::shared_ptr<Object> content() const { return info_->content(); }
    const std::shared_ptr<LoaderInfo>& contentLoaderInfo() const { return info_; }

    // Limits for the pictures this process decodes (untrusted sizes are checked before allocating).
    static void setImageLimits(const codec::ImageLimits& limits);
    // Null restores the default (LoadedPicture).
    static void setPictureFactory(PictureFactory factory);

private:
    net::detail::TransferHandlers handlers();
    void reset(const std::string& url);
    void onBytes(std::vector<std::uint8_t>&& bytes);

    std::shared_ptr<LoaderInfo> info_;
    net::detail::TransferHandle transfer_;
};

} // namespace rt
