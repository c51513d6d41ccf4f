#pragma once
// A queue of pictures: each item decoded through one reused ImageLoader; the item's data is the
// picture's pixel data, which belongs to the caller from then on.
#include <memory>
#include <string>

#include "display/BitmapData.h"
#include "engine/loader/ImageLoader.h"
#include "engine/loader/LoadQueue.h"

namespace engine::loader {

template <class Source>
class PictureQueue : public LoadQueue<Source, std::shared_ptr<rt::BitmapData>> {
protected:
    // The image loader, set to report into this queue's current item.
    ImageLoader& picture() {
        image_.onProgress([this](double ratio, const std::string&) { this->itemProgress(ratio); });
        image_.func([this](std::shared_ptr<rt::Bitmap> bitmap, const std::string&, int code) {
            if (code == 1 && bitmap) {
                this->itemDone(bitmap->bitmapData(), 1);
            } else {
                this->itemFailed();
            }
        });
        return image_;
    }

    void stopItem() override { image_.release(); }

private:
    ImageLoader image_;
};

} // namespace engine::loader
