#pragma once
// One avatar picture from the device camera or the photo album. The picture arrives on a later
// frame as `_bitmap` with the event getImageSuccess; a camera picture is fitted to the stage and
// also saved to the album, an album picture keeps its own size. A cancelled camera or picker sends
// nothing. Camera owns the picture's pixels: a new picture and clean() dispose the old ones.
#include <memory>
#include <string>

#include "codec/Image.h"
#include "core/EventDispatcher.h"
#include "device/CameraRoll.h"
#include "display/Bitmap.h"

namespace com::display::ui::pcenter::SetSystemUtil {

class Camera : public rt::EventDispatcher {
    RT_CLASS(Camera)
public:
    static constexpr const char* getImageSuccess = "铺货相册图片成功";

    Camera();
    ~Camera() override;

    std::unique_ptr<rt::CameraUI> cameraUI;
    std::unique_ptr<rt::CameraRoll> cameraRoll;
    std::shared_ptr<rt::Bitmap> _bitmap;

    void doCamera();
    void doCameraRoll();
    // Adds the pixels of _bitmap, at their own size, to the album.
    void doSave();
    // Drops the picture (its pixels disposed), the camera and the album; answers still on their
    // way are dropped with them.
    void clean();

private:
    void onCamera(const rt::PictureResult& result);
    void onAlbum(const rt::PictureResult& result);
    // Replaces the picture by the decoded one, without another copy of its pixels.
    bool takePicture(const rt::codec::Pixels& pixels);
    void dropPicture();
};

} // namespace com::display::ui::pcenter::SetSystemUtil
