/*
 * Shows a picture chosen by resource name, by web address or as direct bitmap data. All three ways
 * end in show, which swaps the bitmap's data and recomputes its scale. An address missing from the
 * cache is loaded through callbacks, which act only if the image still exists and still has that
 * skin.
 */
#include "ui/Image.h"

#include "net/Events.h"
#include "ui/Framework.h"
#include "ui/Log.h"
#include "ui/ResourceCache.h"
#include "ui/Skins.h"

namespace rt::ui {

RT_DEFINE_CLASS(Image, "rt.ui::Image", Component)

namespace {
bool isAddress(const std::string& s) { return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0; }
} // namespace

Image::Image(const std::string& skin) : bitmap_(std::make_shared<Bitmap>()) {
    addChild(bitmap_);
    setSkin(skin);
}

Image::~Image() = default;

void Image::setSkin(const std::string& skin) {
    // A repeated skin is ignored only while it has a picture, so setting a failed one again makes
    // a new attempt.
    if (skin == skin_ && (skin.empty() || bitmap_->bitmapData())) return;
    skin_ = skin;
    if (skin.empty()) {
        show(nullptr);
        return;
    }
    if (!isAddress(skin)) {
        auto data = Skins::resource(skin);
        if (!data) Framework::log()->warn("Image: no picture " + skin);
        show(data);
        return;
    }
    // A picture already in the cache appears at once, and no COMPLETE event is sent for it.
    if (auto cached = Framework::cache().get(skin)) {
        show(cached);
        return;
    }
    show(nullptr);
    std::weak_ptr<void> life = lifeToken();
    Framework::cache().load(
        skin,
        [this, life, skin](const std::shared_ptr<BitmapData>& data) {
            // The token comes first in the test, because reading skin_ already needs a living
            // image.
            if (life.expired() || skin_ != skin) return;
            show(data);
            dispatchEvent(Event(Event::COMPLETE));
        },
        [this, life, skin](const std::string& error) {
            if (life.expired() || skin_ != skin) return;
            Framework::log()->warn("Image: " + skin + ": " + error);
            IOErrorEvent e(IOErrorEvent::IO_ERROR, error);
            dispatchEvent(e);
        });
}

void Image::setBitmapData(const std::shared_ptr<BitmapData>& data) {
    // Emptying the skin also makes a load still under way stale, so its picture cannot replace
    // this one.
    skin_.clear();
    show(data);
}

void Image::show(const std::shared_ptr<BitmapData>& data) {
    bitmap_->setBitmapData(data);
    changeSize();
}

double Image::measureWidth() const {
    auto d = bitmap_->bitmapData();
    return d && !d->disposed() ? d->width() : 0;
}

double Image::measureHeight() const {
    auto d = bitmap_->bitmapData();
    return d && !d->disposed() ? d->height() : 0;
}

void Image::changeSize() {
    double w = measureWidth(), h = measureHeight();
    // A picture 200 wide with a set width of 100 gets scale 0.5. Without a picture w is 0, and the
    // scale stays 1 instead of dividing by zero.
    bitmap_->setScaleX(hasWidth() && w > 0 ? explicitWidth() / w : 1);
    bitmap_->setScaleY(hasHeight() && h > 0 ? explicitHeight() / h : 1);
}

} // namespace rt::ui
