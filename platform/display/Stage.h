#pragma once
// Stage: the root of the classic display list, sized by the host, with the host's input API and the
// render entry point.
//
// Input (hosts call these; coordinates are stage pixels):
//   injectTouch(id, phase, x, y, primary)  one touch point. TouchEvents for every point; the primary
//                                          point also raises MouseEvents (down, move, up, click,
//                                          over/out, roll over/out). A point is primary when `primary`
//                                          says so, or by default when no other point is down.
//   injectMouseMove(x, y)                  the mouse moving with no button down (mouse events only).
//   injectWheel(x, y, delta)               MOUSE_WHEEL to the object under the point.
//   injectKey(down, keyCode, charCode)     KEY_DOWN / KEY_UP to the focus (or the stage), then the
//                                          focus's onKeyDown / onKeyUp hook.
//   injectText(utf8)                       TEXT_INPUT to the focus, then its onTextInput hook.
//   injectComposition(utf8, cursor)        the IME's uncommitted text, to the focus's onComposition.
//   setSize(w, h)                          stageWidth/stageHeight; RESIZE when they change.
//   setActive(bool)                        ACTIVATE / DEACTIVATE to every listener.
//
// Rendering: every change that affects pixels marks the object's old and new stage area dirty.
// dirtyRegion() gathers them; render(target, region) paints the tree inside the region into a
// surface whose pixel (0, 0) is the stage's; renderDirty(target) does both and clears the region.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/DisplayObjectContainer.h"
#include "render/DirtyRegion.h"
#include "render/Surface.h"

namespace rt {

class Sprite;

struct StageAlign {
    static constexpr const char* TOP = "T";
    static constexpr const char* BOTTOM = "B";
    static constexpr const char* LEFT = "L";
    static constexpr const char* RIGHT = "R";
    static constexpr const char* TOP_LEFT = "TL";
    static constexpr const char* TOP_RIGHT = "TR";
    static constexpr const char* BOTTOM_LEFT = "BL";
    static constexpr const char* BOTTOM_RIGHT = "BR";
};
struct StageScaleMode {
    static constexpr const char* EXACT_FIT = "exactFit";
    static constexpr const char* NO_BORDER = "noBorder";
    static constexpr const char* NO_SCALE = "noScale";
    static constexpr const char* SHOW_ALL = "showAll";
};
struct StageQuality {
    static constexpr const char* LOW = "low";
    static constexpr const char* MEDIUM = "medium";
    static constexpr const char* HIGH = "high";
    static constexpr const char* BEST = "best";
};
struct StageDisplayState {
    static constexpr const char* NORMAL = "normal";
    static constexpr const char* FULL_SCREEN = "fullScreen";
    static constexpr const char* FULL_SCREEN_INTERACTIVE = "fullScreenInteractive";
};

enum class TouchPhase { Down, Move, Up };

class Stage : public DisplayObjectContainer {
    RT_CLASS(Stage)
public:
    explicit Stage(int width = 2048, int height = 1536);
    ~Stage() override;

    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }
    // Host: the window's client area changed. Sends RESIZE when the size differs.
    void setSize(int width, int height);
    // Forwards to the runtime's frame rate (kept here when there is no runtime).
    double frameRate() const;
    void setFrameRate(double fps);
    uint32_t color() const { return color_; }
    void setColor(uint32_t rgb);
    const std::string& align() const { return align_; }
    void setAlign(const std::string& v) { align_ = v; }
    const std::string& scaleMode() const { return scaleMode_; }
    void setScaleMode(const std::string& v) { scaleMode_ = v; }
    const std::string& quality() const { return quality_; }
    void setQuality(const std::string& v) { quality_ = v; }
    const std::string& displayState() const { return displayState_; }
    void setDisplayState(const std::string& v);
    int fullScreenWidth() const { return fullScreenWidth_ ? fullScreenWidth_ : width_; }
    int fullScreenHeight() const { return fullScreenHeight_ ? fullScreenHeight_ : height_; }
    void setFullScreenSize(int width, int height) { fullScreenWidth_ = width, fullScreenHeight_ = height; }

    // The object that takes keys and text (null: the stage itself). Setting it sends FOCUS_OUT to the
    // old focus and FOCUS_IN to the new one, then their hooks.
    std::shared_ptr<InteractiveObject> focus() const { return focus_.lock(); }
    void setFocus(const std::shared_ptr<InteractiveObject>& object);

    // --- Host input ---------------------------------------------------------------------------------
    void injectTouch(int id, TouchPhase phase, double x, double y, std::optional<bool> primary = std::nullopt);
    void injectMouseMove(double x, double y);
    void injectWheel(double x, double y, int delta);
    void injectKey(bool down, unsigned keyCode, unsigned charCode = 0, bool ctrl = false, bool alt = false,
                   bool shift = false);
    void injectText(const std::string& utf8);
    void injectComposition(const std::string& utf8, int cursor = -1);
    void setActive(bool active);
    bool active() const { return active_; }
    // Whether the focus takes text (the host turns text input and the IME on while it does).
    bool wantsTextInput() const;

    // The pointer's last position on the stage.
    double mouseX() const { return pointerX_; }
    double mouseY() const { return pointerY_; }
    // The object that pointer input at a stage point reaches (the stage itself when nothing else).
    std::shared_ptr<InteractiveObject> hitTarget(double x, double y);

    // --- Rendering ------------------------------------------------------------------------------------
    enum class Background {
        Color,       // clear to the stage colour
        Transparent, // clear to transparent (the host composites the result)
        Keep,        // draw over what the target holds (another layer was drawn there first)
    };
    // Gathers the changes since the last call into the region (stage coordinates) and returns it.
    const render::DirtyRegion& dirtyRegion();
    void clearDirtyRegion() { dirty_.clear(); }
    // Everything needs redrawing (after a surface was lost or replaced).
    void invalidateAll() { dirty_.addAll(); }
    // Paints the tree inside `region` into `target` (target pixel (0, 0) is stage point (0, 0)).
    void render(render::Surface& target, const render::DirtyRegion& region, Background background = Background::Color);
    // Paints the whole stage.
    void render(render::Surface& target, Background background = Background::Color);
    // Paints the dirty region, clears it and returns what was painted.
    render::DirtyRegion renderDirty(render::Surface& target, Background background = Background::Color);

    // Sprite dragging (Sprite::startDrag / startTouchDrag land here). touchId -1 is the mouse.
    void beginDrag(const std::shared_ptr<Sprite>& sprite, int touchId, bool lockCenter,
                   const std::optional<Rectangle>& bounds);
    void endDrag(const Sprite* sprite, int touchId);

    // A stage has no position of its own and is never a child.
    render::RectF contentBounds(bool) const override { return {}; }

private:
    friend class DisplayObject;
    friend class DisplayObjectContainer;

    struct Pointer {
        double x = 0, y = 0;
        bool down = false;
        bool primary = false;
        std::weak_ptr<InteractiveObject> downTarget;
        std::weak_ptr<InteractiveObject> over;
    };
    struct Drag {
        std::weak_ptr<Sprite> sprite;
        double offsetX = 0, offsetY = 0;
        bool lockCenter = false;
        std::optional<Rectangle> bounds;
    };

    void markDirty(DisplayObject* object);
    void objectLeaving(DisplayObject* object);
    void commitPending();
    void updateStageRects(DisplayObject* object, const render::Affine& parent, const render::IRect& clip);
    void updateOver(Pointer& p, const std::shared_ptr<InteractiveObject>& target, int touchId, bool mouse,
                    bool touch, bool primary);
    void applyDrag(int touchId, double x, double y);
    void focusOnPress(const std::shared_ptr<InteractiveObject>& target);

    int width_, height_;
    double frameRate_ = 60;
    uint32_t color_ = 0xFFFFFF;
    std::string align_;
    std::string scaleMode_ = StageScaleMode::NO_SCALE;
    std::string quality_ = StageQuality::HIGH;
    std::string displayState_ = StageDisplayState::NORMAL;
    int fullScreenWidth_ = 0, fullScreenHeight_ = 0;
    bool active_ = true;
    std::weak_ptr<InteractiveObject> focus_;

    std::map<int, Pointer> pointers_; // touch points by id
    Pointer mouse_;                    // the mouse: the primary point, or hovering
    std::map<int, Drag> drags_;
    double pointerX_ = 0, pointerY_ = 0;
    std::weak_ptr<InteractiveObject> lastClickTarget_;
    double lastClickTime_ = -1e9;

    render::DirtyRegion dirty_;
    std::vector<std::weak_ptr<DisplayObject>> pending_;
    // Scratch lists of commitPending, kept for their capacity: it runs every frame something changed.
    std::vector<std::shared_ptr<DisplayObject>> committing_;
    std::vector<DisplayObject*> ancestors_;
};

} // namespace rt
