#pragma once
// A picture component. Its skin is a resource name ("png.pinglun.beijing", a picture of a loaded
// skin library) or an http(s) address, loaded through the framework's resource cache and shown
// when it arrives (unless the skin was changed meanwhile). A skin that names nothing leaves the
// image empty, 0 x 0, and writes a line to the framework's log. A set width or height stretches
// the picture. After an address load the image sends Event::COMPLETE on itself, or an
// IOErrorEvent when the picture could not be had.
#include <memory>
#include <string>

#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "ui/Component.h"

namespace rt::ui {

class Image : public Component {
    RT_CLASS(Image)
public:
    explicit Image(const std::string& skin = "");
    ~Image() override;

    const std::string& skin() const { return skin_; }
    void setSkin(const std::string& skin);
    // Shows bitmap data directly (the skin becomes empty).
    void setBitmapData(const std::shared_ptr<BitmapData>& data);
    std::shared_ptr<BitmapData> bitmapData() const { return bitmap_->bitmapData(); }
    const std::shared_ptr<Bitmap>& bitmap() const { return bitmap_; }
    bool smoothing() const { return bitmap_->smoothing(); }
    void setSmoothing(bool v) { bitmap_->setSmoothing(v); }

    double measureWidth() const override;
    double measureHeight() const override;

protected:
    void changeSize() override;

private:
    void show(const std::shared_ptr<BitmapData>& data);

    std::string skin_;
    std::shared_ptr<Bitmap> bitmap_;
};

} // namespace rt::ui
