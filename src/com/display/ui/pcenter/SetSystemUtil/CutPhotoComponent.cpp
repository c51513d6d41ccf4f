/*
 * Lets the user move, turn and scale a picture under a fixed window and cuts out what the window
 * shows. Touches on a clear layer are kept per finger in _preTouches, and each move is measured
 * against the stored point and applied to cutoutPanel. The ok button draws the tool into
 * bitmapdata, sends CUTPHOTOCOMPLETE and closes; the other button closes without an event. Closing
 * is a short tween, after which the tool leaves its parent and returns to its starting state.
 */
#include "com/display/ui/pcenter/SetSystemUtil/CutPhotoComponent.h"

#include <cmath>
#include <numbers>

#include "display/Matrix.h"
#include "display/MouseEvent.h"
#include "talb/myTools/util/DrawShape.h"
#include "ui/Skins.h"

namespace com::display::ui::pcenter::SetSystemUtil {

RT_DEFINE_CLASS(CutPhotoComponent, "com.display.ui.pcenter.SetSystemUtil::CutPhotoComponent", rt::Sprite)

namespace {

// An empty sprite stands in for a symbol the skins lack, so the constructor can place and name the
// parts without null checks.
std::shared_ptr<rt::DisplayObject> art(const char* symbol) {
    auto object = rt::ui::Skins::create(symbol);
    return object ? object : std::make_shared<rt::Sprite>();
}

// Taps on a button reach the tool with the button itself as the target.
void asButton(const std::shared_ptr<rt::DisplayObject>& button, const char* name) {
    button->setName(name);
    if (auto container = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(button)) container->setMouseChildren(false);
}

const char* const kTouchTypes[] = {rt::TouchEvent::TOUCH_BEGIN, rt::TouchEvent::TOUCH_MOVE, rt::TouchEvent::TOUCH_END,
                                   rt::TouchEvent::TOUCH_OUT};

} // namespace

CutPhotoComponent::CutPhotoComponent() {
    bg = art("imgPhotoCutBG");
    cutoutPanel = std::make_shared<rt::Sprite>();
    cutoutPanel->setName("cutoutPanel");
    cutWindow = art("ImgMapWindow");
    cutWindow->setAlpha(0.6);
    hotSpr = std::make_shared<rt::Sprite>();
    talb::myTools::util::DrawShape::drawRectangle(*hotSpr, 0, 0, visulWidth, visulHeight, 0);
    btng = art("BtnGou");
    asButton(btng, "ok");
    btng->setX(748);
    btng->setY(1159);
    btnc = art("BtnCha");
    asButton(btnc, "no");
    btnc->setX(1217);
    btnc->setY(1144);
    // The order is the stacking: the touch layer covers the picture and the window, and the two
    // buttons lie above it so that they still get their taps.
    for (const auto& child : {bg, std::shared_ptr<rt::DisplayObject>(cutoutPanel), cutWindow,
                              std::shared_ptr<rt::DisplayObject>(hotSpr), btng, btnc})
        addChild(child);
    _preTouches.reserve(10);
    addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &CutPhotoComponent::onTap));
    for (const char* type : kTouchTypes) hotSpr->addEventListener(type, rt::Listener(this, &CutPhotoComponent::onTouch));
}

CutPhotoComponent::~CutPhotoComponent() {
    if (closing_) closing_->kill();
}

// Centres the picture on the panel's origin, since the panel turns and scales about that point. An
// upright 801 by 600 picture goes to floor(-400.5) = -401 and -300. The panel itself then goes to
// 1024, 768.
void CutPhotoComponent::addCutMap(const std::shared_ptr<rt::DisplayObject>& bitmap) {
    cutoutPanel->removeChildren();
    if (bitmap) {
        cutoutPanel->addChild(bitmap);
        bitmap->setX(std::floor(-bitmap->width() / 2));
        bitmap->setY(std::floor(-bitmap->height() / 2));
    }
    cutoutPanel->setX(1024);
    cutoutPanel->setY(768);
}

const rt::Point* CutPhotoComponent::storedTouch(int id) const {
    for (const auto& [tid, at] : _preTouches)
        if (tid == id) return &at;
    return nullptr;
}

// A known finger only gets a new point; plength changes when a finger is added.
void CutPhotoComponent::store(int id, const rt::Point& at) {
    for (auto& [tid, p] : _preTouches)
        if (tid == id) {
            p = at;
            return;
        }
    _preTouches.emplace_back(id, at);
    plength = int(_preTouches.size());
}

void CutPhotoComponent::onTouch(rt::Event& event) {
    auto* touch = dynamic_cast<rt::TouchEvent*>(&event);
    if (!touch) return;
    event.stopPropagation();
    event.preventDefault();
    // Stage points are turned into the tool's own coordinates, the same ones in which the panel's
    // x and y are set.
    const rt::Point at = globalToLocal({touch->stageX, touch->stageY});
    const std::string& type = event.type();
    if (type == rt::TouchEvent::TOUCH_BEGIN) touchBegin(touch->touchPointID, at);
    else if (type == rt::TouchEvent::TOUCH_MOVE) touchMove(touch->touchPointID, at);
    else touchOut(touch->touchPointID);
}

void CutPhotoComponent::touchBegin(int id, const rt::Point& at) {
    store(id, at);
    if (plength == 1) onetouchPointID = id;
    else if (plength == 2) twotouchPointID = id;
}

void CutPhotoComponent::touchMove(int id, const rt::Point& at) {
    const rt::Point* stored = storedTouch(id);
    // A finger that slid in without a begin is recorded first; it moves nothing until its next
    // step gives a distance.
    if (!stored) {
        store(id, at);
        return;
    }
    const double dx = at.x - stored->x, dy = at.y - stored->y;
    // The stored point is left as it is, so small steps add up until together they reach MIN_MOVE
    // and a slow drag is not lost.
    if (std::sqrt(dx * dx + dy * dy) < MIN_MOVE) return;
    if (plength == 1) {
        cutoutPanel->setX(cutoutPanel->x() + dx);
        cutoutPanel->setY(cutoutPanel->y() + dy);
    } else if (plength == 2) {
        const bool first = id == onetouchPointID;
        const rt::Point* previous = storedTouch(first ? onetouchPointID : twotouchPointID);
        const rt::Point* other = storedTouch(first ? twotouchPointID : onetouchPointID);
        if (!other || !previous) return;
        const double nx = at.x - other->x, ny = at.y - other->y;
        const double px = previous->x - other->x, py = previous->y - other->y;
        const double before = std::sqrt(px * px + py * py);
        // A finger on top of the other gives no direction and no length to measure against.
        if (before >= 1) {
            // Crossing the half-turn is harmless: from 179 to -179 degrees gives -358, which is
            // the same rotation as 2.
            const double turn = (std::atan2(ny, nx) - std::atan2(py, px)) * 180 / std::numbers::pi;
            cutoutPanel->setRotation(cutoutPanel->rotation() + turn);
            const double ratio = std::sqrt(nx * nx + ny * ny) / before;
            cutoutPanel->setScaleX(cutoutPanel->scaleX() * ratio);
            cutoutPanel->setScaleY(cutoutPanel->scaleY() * ratio);
        }
    }
    // Last, because it overwrites the point that the turn and the ratio were measured from.
    store(id, at);
}

// Serves both the end and the out event. When both come for one finger, the second finds no entry
// and changes nothing.
void CutPhotoComponent::touchOut(int id) {
    for (auto it = _preTouches.begin(); it != _preTouches.end(); ++it)
        if (it->first == id) {
            _preTouches.erase(it);
            break;
        }
    plength = int(_preTouches.size());
}

void CutPhotoComponent::onTap(rt::Event& event) {
    auto target = std::dynamic_pointer_cast<rt::DisplayObject>(event.target());
    // While the closing tween runs closing_ is set, so further taps can't send a second result.
    if (!target || closing_) return;
    if (target == btng) {
        // The picture must be ready before the event, as listeners read bitmapdata while handling
        // it, and it must be drawn before the tween starts to shrink the tool.
        bitmapdata = capture();
        rt::Event done(CUTPHOTOCOMPLETE);
        dispatchEvent(done);
        close();
    } else if (target == btnc) {
        close();
    }
}

std::shared_ptr<rt::BitmapData> CutPhotoComponent::capture() const {
    auto picture = std::make_shared<rt::BitmapData>(600, 500, true, 0xFFFFFFFF);
    // Buttons lie outside the window and the touch area is clear, so the whole tool can be drawn.
    picture->draw(*this, rt::Matrix(1, 0, 0, 1, -750, -300));
    return picture;
}

// Shrinks towards 1024, 768, the point where addCutMap() puts the panel. The callback holds a bare
// this, which is why the destructor and release() kill a running tween.
void CutPhotoComponent::close() {
    plength = 0;
    closing_ = rt::tween::Tween::to(sharedAs<CutPhotoComponent>(), CLOSE_SECONDS,
                                    {{"scaleX", 0.1}, {"scaleY", 0.1}, {"x", 1024}, {"y", 768}, {"alpha", 0.1}},
                                    {.onComplete = [this] { resetAfterClose(); }});
}

void CutPhotoComponent::resetAfterClose() {
    closing_ = nullptr;
    // The parent may hold the last other reference, so this one keeps the tool alive through the
    // setters below.
    auto self = sharedAs<CutPhotoComponent>();
    if (auto p = parent()) p->removeChild(self);
    setScaleX(1);
    setScaleY(1);
    setX(0);
    setY(0);
    setAlpha(1);
    cutoutPanel->setX(0);
    cutoutPanel->setY(0);
    cutoutPanel->setScaleX(1);
    cutoutPanel->setScaleY(1);
    cutoutPanel->setRotation(0);
}

// Takes the tool down at once, without the tween. The panel is emptied as well, so the picture no
// longer has a parent here.
void CutPhotoComponent::release() {
    if (closing_) closing_->kill();
    closing_ = nullptr;
    removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &CutPhotoComponent::onTap));
    for (const char* type : kTouchTypes) hotSpr->removeEventListener(type, rt::Listener(this, &CutPhotoComponent::onTouch));
    if (auto p = parent()) p->removeChild(sharedAs<CutPhotoComponent>());
    cutoutPanel->removeChildren();
    removeChildren();
}

} // namespace com::display::ui::pcenter::SetSystemUtil
