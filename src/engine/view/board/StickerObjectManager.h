#pragma once
// The stickers on the board's object layer: selection, drag with one finger, turn and scale with
// two, the button bar beside the selected sticker (close or bake), and the XML of the stickers
// that history points keep.
//
// Decisions:
// - A sticker is disposed once: by the close button, the bake, dispose, or clear when a restore
//   did not reuse it. removeObject only takes it out of the list.
// - With the fingers' previous points under 1 px apart a pinch only moves the sticker: their
//   vector gives no angle or ratio.
// - The hit sheet is a white quad at alpha 0 over the visible area, without a texture: it only
//   has to catch touches, and a full-size texture would cost 12 MB of texture memory.
#include <memory>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "engine/player/RecordManager.h"
#include "engine/view/board/ObjectTouchTracker.h"
#include "engine/view/board/StickerImage.h"
#include "gpu/DisplayObjectContainer.h"
#include "gpu/Image.h"
#include "gpu/Quad.h"

namespace engine::view::board {

class DrawBoard;

class StickerObjectManager : public rt::EventDispatcher {
    RT_CLASS(StickerObjectManager)
public:
    static constexpr const char* HIT_SHEET = "hotSbm";
    static constexpr const char* BUTTON_BAR = "sprTTButton";
    static constexpr const char* BAR_NAME = "btn";
    static constexpr const char* CLOSE_BUTTON = "btnClose";
    static constexpr const char* BAKE_BUTTON = "brnEdit";
    static constexpr const char* PICTURE_PREFIX = "imgTT";
    static constexpr double MIN_SCALE = 0.25;
    static constexpr double MAX_SCALE = 2;

    StickerObjectManager();
    ~StickerObjectManager() override;

    // Switches the touch handling off (locked) or on, once there is any.
    void setLocked(bool locked = false);
    // Takes a sticker already placed on the object layer under management.
    void addObject(const StickerImagePtr& sticker);
    // Takes it out of the list and stops listening to it; the caller decides whether it is disposed.
    void removeObject(const StickerImagePtr& sticker);
    // The managed stickers in display order, bottom first.
    std::vector<StickerImagePtr> sortedObjects() const;
    std::string objectsToXml(const std::vector<StickerImagePtr>& stickers) const;
    // The stickers of a document: those on the layer reused by name, the others made from their
    // pictures; an element whose picture is missing, and a document that does not parse, give none.
    std::vector<StickerImagePtr> objectsFromXml(const std::string& xml);
    void selectObject(const StickerImagePtr& sticker);
    // Empties the object layer. Stickers in `keep` stay alive for the caller; the others are disposed.
    void clear(const std::vector<StickerImagePtr>& keep = {});
    void hideObjectButtons();
    void dispose();

    // Set by the board, which owns the manager.
    DrawBoard* drawboard = nullptr;
    std::shared_ptr<engine::player::RecordManager> rdm;
    StickerImagePtr currentSelectSB;
    rt::gpu::Point currentPoint;
    double btnOffsetx = 0, btnOffsety = 0;

    const std::vector<StickerImagePtr>& objects() const { return objects_; }
    const std::shared_ptr<rt::gpu::DisplayObjectContainer>& container() const { return container_; }
    const std::shared_ptr<rt::gpu::Quad>& hitSheet() const { return hitSheet_; }
    const std::shared_ptr<rt::gpu::Sprite>& buttonBar() const { return buttonBar_; }
    const std::unique_ptr<ObjectTouchTracker>& tracker() const { return tracker_; }

private:
    void onObjectTouchBegin(rt::gpu::TouchEvent& e, rt::gpu::Touch& touch);
    void onObjectTouchMove(const std::vector<ObjectTouchTrack>& tracks, rt::gpu::TouchEvent& e,
                           rt::gpu::Touch& touch);
    void onObjectTouchEnd(rt::gpu::TouchEvent& e, rt::gpu::Touch& touch);
    void cleanUp(rt::Event& e);
    void updateButtonSide();
    void placeButtons();
    void setDrawMethod(const char* method);
    // The sticker picture: the board atlas's "imgTT" + code, else the widget texture of that code.
    static rt::gpu::TexturePtr stickerTexture(const std::string& code);

    std::vector<StickerImagePtr> objects_;
    std::shared_ptr<rt::gpu::DisplayObjectContainer> container_;
    std::shared_ptr<rt::gpu::Quad> hitSheet_;
    std::shared_ptr<rt::gpu::Sprite> buttonBar_;
    std::unique_ptr<ObjectTouchTracker> tracker_;
    bool locked_ = false;
};

} // namespace engine::view::board
