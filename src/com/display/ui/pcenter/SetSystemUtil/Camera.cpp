/*
 * Fetches one picture from the system camera or the album and announces it with an event. Both
 * sources end in takePicture(), which turns the decoded pixels into _bitmap. The camera path then
 * also scales the bitmap, turns it if needed and saves it to the album. Listeners read _bitmap
 * when the event comes.
 */
#include "com/display/ui/pcenter/SetSystemUtil/Camera.h"

#include "com/vo/AppVO.h"
#include "display/BitmapData.h"
#include "display/Stage.h"
#include "jorvTools/debug/DebugText.h"
#include "render/Surface.h"

namespace com::display::ui::pcenter::SetSystemUtil {

using jorvTools::debug::DebugText;

RT_DEFINE_CLASS(Camera, "com.display.ui.pcenter.SetSystemUtil::Camera", rt::EventDispatcher)

Camera::Camera() : cameraUI(std::make_unique<rt::CameraUI>()), cameraRoll(std::make_unique<rt::CameraRoll>()) {}

Camera::~Camera() = default;

void Camera::doCamera() {
    if (!cameraUI) return;
    DebugText::I().print("openCamera");
    cameraUI->launch([this](const rt::PictureResult& r) { onCamera(r); });
}

void Camera::doCameraRoll() {
    if (!cameraRoll) return;
    cameraRoll->browseForImage([this](const rt::PictureResult& r) { onAlbum(r); });
}

// The new surface is checked before the old picture is dropped, so pixels that can't be used leave
// the previous _bitmap as it was.
bool Camera::takePicture(const rt::codec::Pixels& pixels) {
    rt::render::SurfaceError error{};
    rt::render::Surface surface = rt::render::Surface::fromArgb32(pixels.argb.data(), pixels.width, pixels.height, &error);
    if (!surface.valid()) return false;
    dropPicture();
    _bitmap = std::make_shared<rt::Bitmap>(rt::BitmapData::fromSurface(surface));
    return true;
}

// The bitmap may by now hang in the crop tool, so it is taken off its parent before its pixels go.
void Camera::dropPicture() {
    if (!_bitmap) return;
    if (auto parent = _bitmap->parent()) parent->removeChild(_bitmap);
    if (auto pixels = _bitmap->bitmapData()) pixels->dispose();
    _bitmap = nullptr;
}

void Camera::onAlbum(const rt::PictureResult& result) {
    if (result.status == rt::PictureResult::Status::Failed) {
        DebugText::I().print("打开媒体错误");
        return;
    }
    // Neither failed nor ok means the picker was cancelled, which ends silently.
    if (!result.ok()) return;
    DebugText::I().print("mediaSelected");
    if (!takePicture(result.pixels)) {
        DebugText::I().print("打开媒体错误");
        return;
    }
    DebugText::I().print("捕获图像成功");
    dispatchEvent(rt::Event(getImageSuccess));
}

void Camera::onCamera(const rt::PictureResult& result) {
    if (!result.ok()) return;
    DebugText::I().print("load媒体完成");
    if (!takePicture(result.pixels)) return;
    DebugText::I().print("捕获照片成功");
    auto stage = vo::AppVO::STAGE;
    const double sw = stage ? stage->stageWidth() : vo::AppVO::STAGE_WIDTH;
    const double sh = stage ? stage->stageHeight() : vo::AppVO::STAGE_HEIGHT;
    const double w = _bitmap->width(), h = _bitmap->height();
    DebugText::I().print(rt::Value(sw).toString() + " " + rt::Value(sh).toString() + " " + rt::Value(w).toString() + " " +
                         rt::Value(h).toString());
    // Fitted to the stage's long side; on a portrait stage the picture lies on its side.
    const double scale = (sw > sh ? sw : sh) / w;
    _bitmap->setScaleX(scale);
    _bitmap->setScaleY(scale);
    if (sw <= sh) _bitmap->setRotation(90);
    doSave();
    dispatchEvent(rt::Event(getImageSuccess));
}

// Scale and rotation belong to the bitmap object and not to its pixels, so the album gets the
// picture unscaled and unturned. A failed save is only logged, and the avatar goes on.
void Camera::doSave() {
    if (!cameraRoll || !rt::CameraRoll::supportsAddBitmapData() || !_bitmap) return;
    auto pixels = _bitmap->bitmapData();
    if (!pixels || pixels->disposed()) return;
    rt::codec::Pixels out;
    out.width = pixels->width();
    out.height = pixels->height();
    out.argb = pixels->getVector(pixels->rect());
    auto saved = cameraRoll->addBitmapData(out, rt::PictureFormat::Png);
    if (!saved.ok()) DebugText::I().print("保存相册失败: " + saved.error());
}

// Final: with both device objects gone, doCamera(), doCameraRoll() and doSave() return at once.
void Camera::clean() {
    dropPicture();
    cameraUI.reset();
    cameraRoll.reset();
}

} // namespace com::display::ui::pcenter::SetSystemUtil
