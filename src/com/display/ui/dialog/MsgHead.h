#pragma once
// One avatar of a comment entry or reply line: downloads the picture and puts it, scaled, inside
// the placeholder (over its skin). No image cache. clean() cancels a running download and removes
// and disposes the picture, so a late answer lands nowhere.
#include <functional>
#include <memory>
#include <string>

#include "core/Event.h"
#include "net/Loader.h"
#include "ui/Image.h"

namespace com::display::ui::dialog {

class MsgHead {
public:
    using Failed = std::function<void(const std::string& error)>;

    MsgHead() = default;
    ~MsgHead();
    MsgHead(const MsgHead&) = delete;
    MsgHead& operator=(const MsgHead&) = delete;

    void load(const std::string& url, const std::shared_ptr<rt::ui::Image>& place, double width, double height,
              Failed failed = {});
    void clean();

    bool loading() const { return loader_ && loader_->loading(); }
    // The picture put into the placeholder, or null.
    const std::shared_ptr<rt::Bitmap>& picture() const { return picture_; }

private:
    void onLoaded(rt::Event& event);
    void onFailed(rt::Event& event);
    void detach();

    // Kept after its answer until the next load or clean(): the answer's own call is still running.
    std::shared_ptr<rt::Loader> loader_;
    std::weak_ptr<rt::ui::Image> place_;
    std::shared_ptr<rt::Bitmap> picture_;
    double width_ = 0, height_ = 0;
    Failed failed_;
};

} // namespace com::display::ui::dialog
