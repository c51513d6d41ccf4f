/*
 * Runs one picture download at a time and shows the result scaled into a placeholder it holds only
 * weakly. load() starts by cleaning up the previous one, and either answer detaches the listeners,
 * so one download ends in one outcome. A picture without usable pixels is left out silently,
 * without calling failed_.
 */
#include "com/display/ui/dialog/MsgHead.h"

#include "net/Events.h"
#include "net/URLRequest.h"

namespace com::display::ui::dialog {

MsgHead::~MsgHead() { detach(); }

void MsgHead::load(const std::string& url, const std::shared_ptr<rt::ui::Image>& place, double width, double height,
                   Failed failed) {
    // Comes first, since it clears failed_ and the old loader.
    clean();
    place_ = place;
    width_ = width;
    height_ = height;
    failed_ = std::move(failed);
    loader_ = std::make_shared<rt::Loader>();
    const auto& info = loader_->contentLoaderInfo();
    info->addEventListener(rt::Event::COMPLETE, rt::Listener(this, [this](rt::Event& e) { onLoaded(e); }, 1));
    info->addEventListener(rt::IOErrorEvent::IO_ERROR, rt::Listener(this, [this](rt::Event& e) { onFailed(e); }, 2));
    loader_->load(rt::URLRequest(url));
}

void MsgHead::detach() {
    if (!loader_) return;
    const auto& info = loader_->contentLoaderInfo();
    // The numbers 1 and 2 identify the lambdas added in load(); the empty functions serve only for
    // matching.
    info->removeEventListener(rt::Event::COMPLETE, rt::Listener(this, {}, 1));
    info->removeEventListener(rt::IOErrorEvent::IO_ERROR, rt::Listener(this, {}, 2));
    if (loader_->loading()) loader_->close();
}

void MsgHead::clean() {
    detach();
    loader_.reset();
    failed_ = {};
    if (picture_) {
        if (auto parent = picture_->parentPtr()) parent->removeChild(picture_);
        if (auto data = picture_->bitmapData(); data && !data->disposed()) data->dispose();
        picture_.reset();
    }
}

void MsgHead::onLoaded(rt::Event&) {
    auto bitmap = loader_ ? loader_->bitmap() : nullptr;
    auto place = place_.lock();
    auto data = bitmap ? bitmap->bitmapData() : nullptr;
    detach();
    if (!place || !data || data->width() <= 0 || data->height() <= 0) return;
    // The loader keeps its own child: the placeholder gets a bitmap of the same pixels.
    picture_ = std::make_shared<rt::Bitmap>(data);
    picture_->setSmoothing(true);
    // A picture 200 wide for a place 100 wide gets scale 0.5; each axis scales alone, so
    // proportions may change.
    picture_->setScaleX(width_ / data->width());
    picture_->setScaleY(height_ / data->height());
    place->addChild(picture_);
}

void MsgHead::onFailed(rt::Event& e) {
    auto* io = dynamic_cast<rt::IOErrorEvent*>(&e);
    std::string error = io ? io->text() : std::string("IO_ERROR");
    // Moved out first, so the callback may call load() or clean() without destroying itself.
    auto failed = std::move(failed_);
    detach();
    if (failed) failed(error);
}

} // namespace com::display::ui::dialog
