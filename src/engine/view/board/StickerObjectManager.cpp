/*
 * Keeps a list of stickers in step with the display layer they lie on and turns touches on that
 * layer into edits. The first sticker added fixes the layer and creates the hit sheet, button bar
 * and touch tracker; the tracker then calls the begin, move and end handlers, which share
 * currentSelectSB. Begin selects, move transforms and shifts the bar, and end records history or
 * carries out a button. For a restore, objectsFromXml() has to run before clear(), with its result
 * passed as the stickers to keep, because it finds reusable stickers on the layer.
 */
#include "engine/view/board/StickerObjectManager.h"

#include <algorithm>
#include <cmath>

#include "core/Value.h"
#include "codec/Xml.h"
#include "engine/asset/BoardAssetLoader.h"
#include "engine/asset/LangAssetFactory.h"
#include "engine/asset/LoadToolResItem.h"
#include "engine/common/EngineGlobals.h"
#include "engine/player/StickerRecord.h"
#include "engine/tools/DrawToolBase.h"
#include "engine/utils/Log.h"
#include "engine/view/board/DrawBoard.h"

namespace engine::view::board {

RT_DEFINE_CLASS(StickerObjectManager, "engine::view::board::StickerObjectManager", rt::EventDispatcher)

namespace {

// True only when the prefix stands at the very start: "tietu3" matches, "mytietu" doesn't.
bool isSticker(const std::string& name) { return name.rfind(StickerImage::PREFIX, 0) == 0; }

// The name that decides a touch: a button of the bar when the touch hit one (or a part of one),
// else the name of the object hit.
std::string touchedName(const rt::gpu::Touch& touch, const rt::gpu::DisplayObject* container) {
    // The target may be a picture or label inside a button, so the parents are searched up to the
    // layer, which is itself left out. Without a target the name is empty and counts as neither
    // sticker nor button.
    auto target = touch.target();
    if (!target) return {};
    for (const rt::gpu::DisplayObject* o = target.get(); o && o != container; o = o->parentPtr())
        if (o->name() == StickerObjectManager::CLOSE_BUTTON || o->name() == StickerObjectManager::BAKE_BUTTON)
            return o->name();
    return target->name();
}

void appendAttribute(std::string& out, const char* key, const std::string& value) {
    out += ' ';
    out += key;
    out += "=\"";
    // Names and picture codes may hold quotes or "&", which would break the attribute unless
    // escaped.
    out += rt::codec::escapeXml(value);
    out += '"';
}

} // namespace

StickerObjectManager::StickerObjectManager() = default;

StickerObjectManager::~StickerObjectManager() {
    if (tracker_) tracker_->dispose();
    // Stickers are shared and can outlive the manager, so the listeners that point to it have to
    // go first.
    for (const auto& sticker : objects_)
        sticker->removeEventListener(rt::Event::REMOVED, rt::Listener(this, &StickerObjectManager::cleanUp));
}

void StickerObjectManager::setLocked(bool locked) {
    // Remembered as well as applied: the tracker doesn't exist before the first sticker, and
    // addObject() hands it this value when it is made.
    locked_ = locked;
    if (tracker_) tracker_->setEnabled(!locked);
}

void StickerObjectManager::addObject(const StickerImagePtr& sticker) {
    if (!sticker) return;
    // Runs for the first sticker only, and again after dispose() has dropped the layer. Later
    // stickers are expected on this same layer, since their own parent isn't looked at.
    if (!container_) {
        container_ = sticker->parent();
        if (!container_) return; // only placed stickers are managed
        hitSheet_ = std::make_shared<rt::gpu::Quad>(common::EngineGlobals::visulWidth,
                                                    common::EngineGlobals::visulHeight, 0xFFFFFF);
        hitSheet_->setAlpha(0);
        hitSheet_->setName(HIT_SHEET);
        if (auto& assets = asset::BoardAssetLoader::assetManager) buttonBar_ = assets->createSprite(BUTTON_BAR);
        if (!buttonBar_) {
            utils::Log::warn("StickerObjectManager: no " + std::string(BUTTON_BAR) + " in the board atlas");
            // An empty sprite stands in for missing art, so the code below can use buttonBar_
            // without a null check.
            buttonBar_ = std::make_shared<rt::gpu::Sprite>();
        }
        buttonBar_->setName(BAR_NAME);
        tracker_ = std::make_unique<ObjectTouchTracker>(
            container_, [this](rt::gpu::TouchEvent& e, rt::gpu::Touch& t) { onObjectTouchBegin(e, t); },
            [this](const std::vector<ObjectTouchTrack>& tracks, rt::gpu::TouchEvent& e, rt::gpu::Touch& t) {
                onObjectTouchMove(tracks, e, t);
            },
            [this](rt::gpu::TouchEvent& e, rt::gpu::Touch& t) { onObjectTouchEnd(e, t); });
        tracker_->setEnabled(!locked_);
    }
    // clear() strips the layer bare, sheet and bar included, so both are put back here when the
    // next sticker arrives. The sheet goes to index 0 and the bar to 1, below the stickers, an
    // order that sortedObjects() relies on.
    if (container_->getChildIndex(hitSheet_) < 0) {
        container_->addChildAt(hitSheet_, 0);
        hitSheet_->setVisible(true);
    }
    if (container_->getChildIndex(buttonBar_) < 0) {
        container_->addChildAt(buttonBar_, std::min(1, container_->numChildren()));
        buttonBar_->setVisible(false);
    }
    // Whoever takes the sticker off the layer, cleanUp() then drops it from the list as well.
    sticker->addEventListener(rt::Event::REMOVED, rt::Listener(this, &StickerObjectManager::cleanUp));
    if (std::find(objects_.begin(), objects_.end(), sticker) == objects_.end()) objects_.push_back(sticker);
}

void StickerObjectManager::cleanUp(rt::Event& e) {
    // Only the sticker's own removal; REMOVED bubbles.
    if (e.targetPtr() != e.currentTargetPtr()) return;
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [&](const StickerImagePtr& s) { return s.get() == e.targetPtr(); });
    if (it != objects_.end()) removeObject(*it);
}

void StickerObjectManager::removeObject(const StickerImagePtr& sticker) {
    if (!sticker) return;
    StickerImagePtr keep = sticker; // the reference may live in the list
    keep->removeEventListener(rt::Event::REMOVED, rt::Listener(this, &StickerObjectManager::cleanUp));
    objects_.erase(std::remove(objects_.begin(), objects_.end(), keep), objects_.end());
    // The selection must not point to a sticker that is no longer managed.
    if (currentSelectSB == keep) currentSelectSB.reset();
}

std::vector<StickerImagePtr> StickerObjectManager::sortedObjects() const {
    std::vector<StickerImagePtr> out;
    if (!container_) return out;
    std::vector<StickerImagePtr> slots(objects_.size());
    // Counts the children that aren't stickers; these lie at the bottom, so subtracting them turns
    // a child index into a place among the stickers. With 5 children and 3 stickers, others is 2
    // and the child at index 4 goes to slot 2, the top. A sticker whose slot falls outside the
    // range is left out.
    const int others = container_->numChildren() - int(objects_.size());
    for (const auto& sticker : objects_) {
        const int slot = container_->getChildIndex(sticker) - others;
        if (slot >= 0 && slot < int(slots.size())) slots[std::size_t(slot)] = sticker;
    }
    for (auto& s : slots)
        if (s) out.push_back(std::move(s));
    return out;
}

// Writes the elements in the order given, so passing sortedObjects() keeps the stacking. The
// picture code travels in "stroke", and scaleX alone stands for the scale, as the sticker is
// scaled evenly. objectsFromXml() reads these same attribute names back, so both must change
// together.
std::string StickerObjectManager::objectsToXml(const std::vector<StickerImagePtr>& stickers) const {
    std::string out = "<Surface><fills/><strokes/>";
    for (std::size_t i = 0; i < stickers.size(); ++i) {
        const auto& s = *stickers[i];
        out += "<GeometryGroup";
        appendAttribute(out, "id", "SBObject_" + std::to_string(i));
        appendAttribute(out, "name", s.name());
        appendAttribute(out, "stroke", s.mapindex);
        appendAttribute(out, "x", rt::numberToString(s.x()));
        appendAttribute(out, "y", rt::numberToString(s.y()));
        appendAttribute(out, "color", std::to_string(s.color()));
        appendAttribute(out, "alpha", rt::numberToString(s.alpha()));
        appendAttribute(out, "scale", rt::numberToString(s.scaleX()));
        appendAttribute(out, "rotation", rt::numberToString(s.rotation()));
        out += "/>";
    }
    out += "</Surface>";
    return out;
}

rt::gpu::TexturePtr StickerObjectManager::stickerTexture(const std::string& code) {
    if (auto& assets = asset::BoardAssetLoader::assetManager)
        if (auto texture = assets->getTexture(PICTURE_PREFIX + code)) return texture;
    return asset::LoadToolResItem::getToolTexture(code);
}

std::vector<StickerImagePtr> StickerObjectManager::objectsFromXml(const std::string& xml) {
    std::vector<StickerImagePtr> out;
    auto doc = rt::codec::parseXml(xml);
    if (!doc) {
        utils::Log::warn("StickerObjectManager: sticker data does not parse");
        return out;
    }
    for (const auto& node : doc->root().children("GeometryGroup")) {
        const std::string name = node.attribute("name");
        const std::string code = node.attribute("stroke");
        StickerImagePtr sticker;
        // A sticker still on the layer keeps its texture and only has its fields overwritten
        // below. It isn't added to the layer or the list here; new stickers come back without a
        // parent and the caller places them.
        if (container_) sticker = std::dynamic_pointer_cast<StickerImage>(container_->getChildByName(name));
        if (!sticker) {
            auto texture = stickerTexture(code);
            if (!texture) continue; // neither source has the picture
            sticker = std::make_shared<StickerImage>(texture);
            sticker->centrePivot();
        }
        sticker->setName(name);
        sticker->setX(rt::stringToNumber(node.attribute("x")));
        sticker->setY(rt::stringToNumber(node.attribute("y")));
        // Missing colour, alpha and scale fall back to white (16777215 is 0xFFFFFF), opaque and
        // full size.
        sticker->setColor(std::uint32_t(rt::stringToNumber(node.attribute("color", "16777215"))));
        sticker->setAlpha(rt::stringToNumber(node.attribute("alpha", "1")));
        sticker->setScale(rt::stringToNumber(node.attribute("scale", "1")));
        sticker->setRotation(rt::stringToNumber(node.attribute("rotation")));
        sticker->mapindex = code;
        out.push_back(std::move(sticker));
    }
    return out;
}

void StickerObjectManager::selectObject(const StickerImagePtr& sticker) {
    // A sticker that isn't on the layer can't be raised or given a bar, so the current selection
    // is left as it is.
    if (!sticker || !container_ || container_->getChildIndex(sticker) < 0) return;
    currentSelectSB = sticker;
    // Raising it to the top also changes its place in sortedObjects() and so in the saved XML.
    container_->setChildIndex(sticker, container_->numChildren() - 1);
    // Starts with the bar on the left and level with the sticker's top; updateButtonSide() then
    // changes this only near an edge, so it has to run before placeButtons().
    btnOffsetx = btnOffsety = -1;
    updateButtonSide();
    placeButtons();
    buttonBar_->setVisible(true);
}

void StickerObjectManager::clear(const std::vector<StickerImagePtr>& keep) {
    if (container_) {
        while (container_->numChildren() > 0) {
            // Removal triggers cleanUp(), which takes the sticker out of objects_ and drops the
            // selection; the local pointer keeps it alive for the check below. The sheet and the
            // bar are only detached, as their members still hold them.
            auto child = container_->removeChildAt(container_->numChildren() - 1);
            auto sticker = std::dynamic_pointer_cast<StickerImage>(child);
            if (sticker && std::find(keep.begin(), keep.end(), sticker) == keep.end()) sticker->dispose();
        }
    }
    // Stickers that left the layer some other way.
    for (const auto& sticker : std::vector<StickerImagePtr>(objects_)) removeObject(sticker);
    if (buttonBar_) buttonBar_->setVisible(false);
    setDrawMethod(DrawBoard::DRAW);
}

void StickerObjectManager::hideObjectButtons() {
    if (buttonBar_) buttonBar_->setVisible(false);
}

void StickerObjectManager::dispose() {
    // Comes first because it needs the layer to find the stickers and the board to reset the draw
    // method; both pointers are dropped further down.
    clear();
    objects_.clear();
    currentSelectSB.reset();
    currentPoint = {};
    if (tracker_) tracker_->dispose();
    tracker_.reset();
    if (hitSheet_) {
        hitSheet_->removeFromParent(true);
        hitSheet_.reset();
    }
    if (buttonBar_) {
        buttonBar_->removeFromParent(true);
        buttonBar_.reset();
    }
    container_.reset();
    drawboard = nullptr;
    rdm.reset();
}

void StickerObjectManager::setDrawMethod(const char* method) {
    if (drawboard) drawboard->drawmethod = method;
}

// --- touches ---

void StickerObjectManager::onObjectTouchBegin(rt::gpu::TouchEvent&, rt::gpu::Touch& touch) {
    // Kept so that onObjectTouchEnd() can tell a tap from a drag.
    currentPoint = {touch.globalX(), touch.globalY()};
    const std::string name = touchedName(touch, container_.get());
    if (isSticker(name)) {
        auto sticker = std::dynamic_pointer_cast<StickerImage>(touch.target());
        if (!sticker) return;
        selectObject(sticker);
        setDrawMethod(DrawBoard::OBJECT);
        // From now on the sheet catches touches beside the stickers, which lets the end handler
        // close the selection.
        hitSheet_->setVisible(true);
    } else if (name != CLOSE_BUTTON && name != BAKE_BUTTON) {
        // A press on a bar button keeps the selection, because the button acts on it at the end of
        // the touch.
        currentSelectSB.reset();
    }
}

void StickerObjectManager::onObjectTouchMove(const std::vector<ObjectTouchTrack>& tracks, rt::gpu::TouchEvent&,
                                             rt::gpu::Touch&) {
    if (!currentSelectSB) return;
    auto& s = *currentSelectSB;
    // A finger without a previous point counts as not having moved.
    auto previous = [](const ObjectTouchTrack& t) { return t.previous.value_or(t.current); };
    if (tracks.size() == 1) {
        const auto was = previous(tracks[0]);
        s.setX(s.x() + tracks[0].current.x - was.x);
        s.setY(s.y() + tracks[0].current.y - was.y);
    } else if (tracks.size() == 2) {
        const auto &a = tracks[0], &b = tracks[1];
        const auto pa = previous(a), pb = previous(b);
        const double cx = a.current.x - b.current.x, cy = a.current.y - b.current.y;
        const double px = pa.x - pb.x, py = pa.y - pb.y;
        const double before = std::hypot(px, py);
        // Fingers that were (almost) on one point give no angle and no ratio.
        if (before >= 1) {
            // Adds the change in the angle of the line between the fingers: from (100, 0) to (0,
            // 100) it turns by a quarter circle. The scale follows the ratio of the lengths: 100
            // to 150 makes 1 into 1.5, while 1.6 would become 2.4 and is held at 2.
            s.setRotation(s.rotation() + std::atan2(cy, cx) - std::atan2(py, px));
            s.setScale(std::clamp(s.scaleX() * std::hypot(cx, cy) / before, MIN_SCALE, MAX_SCALE));
        }
        // With both fingers moving 20 to the right, the sum 40 shifts the sticker by 10 in this
        // call.
        s.setX(s.x() + (a.current.x - pa.x + b.current.x - pb.x) / 4);
        s.setY(s.y() + (a.current.y - pa.y + b.current.y - pb.y) / 4);
    }
    updateButtonSide();
    placeButtons();
}

void StickerObjectManager::onObjectTouchEnd(rt::gpu::TouchEvent&, rt::gpu::Touch& touch) {
    const std::string name = touchedName(touch, container_.get());
    if (isSticker(name)) {
        // Only a touch that ends away from its start makes a history point; a plain tap just
        // leaves the sticker selected, with bar and sheet still showing.
        if (touch.globalX() != currentPoint.x || touch.globalY() != currentPoint.y) {
            if (drawboard) drawboard->pushHistory();
            if (rdm) rdm->addData(nullptr);
        }
        return;
    }
    if (currentSelectSB && (name == CLOSE_BUTTON || name == BAKE_BUTTON)) {
        // This copy keeps the sticker alive while it is removed, since cleanUp() drops the list's
        // pointer on the way.
        auto sticker = currentSelectSB;
        currentSelectSB.reset();
        // Matches the number of addData() calls made for this action: one for closing, two for
        // baking (the record, then the null).
        int entries = 1;
        if (name == CLOSE_BUTTON) {
            sticker->removeFromParent();
            sticker->dispose();
        } else {
            auto record = std::make_shared<engine::player::StickerRecord>();
            // The values are copied before the sticker is handed to the board, which takes it over
            // from there.
            record->bitmapname = sticker->mapindex;
            record->drawingData = {tools::DrawToolBase::roundCoordinate(sticker->x()),
                                   tools::DrawToolBase::roundCoordinate(sticker->y())};
            record->paramData = {sticker->rotation(), sticker->scaleX(), sticker->alpha()};
            if (drawboard) drawboard->bakeSticker(sticker);
            else sticker->removeFromParent(), sticker->dispose();
            if (rdm) rdm->addData(record);
            entries = 2;
        }
        if (drawboard) drawboard->pushHistory(entries);
        if (rdm) rdm->addData(nullptr);
        asset::LangAssetFactory::instance().gc();
    }
    // Reached after a button and after a touch on anything else: the selection mode ends and
    // drawing takes over again.
    if (hitSheet_) hitSheet_->setVisible(false);
    if (buttonBar_) buttonBar_->setVisible(false);
    setDrawMethod(DrawBoard::DRAW);
}

// --- the button bar ---

void StickerObjectManager::updateButtonSide() {
    if (!currentSelectSB || !container_) return;
    const auto& s = *currentSelectSB;
    // Measured in the layer's space, so rotation and scale are already in the width and height.
    const auto bounds = s.getBounds(container_.get());
    const double w = bounds.w, h = bounds.h;
    // The layer's own size depends on what lies on it; the sheet's size sets a lower limit.
    const double cw = std::max(container_->width(), hitSheet_ ? hitSheet_->width() : 0.0);
    const double ch = std::max(container_->height(), hitSheet_ ? hitSheet_->height() : 0.0);
    // Changes the side only near an edge, so the bar doesn't flip back and forth during a drag.
    // With a layer 1000 wide and a sticker 200 wide, x below 100 puts it on the right, above 900
    // on the left, and between them it stays where it was.
    if (s.x() < w / 2) btnOffsetx = 0;
    if (s.x() > cw - w / 2) btnOffsetx = -1;
    if (s.y() < h / 2) btnOffsety = 0;
    if (s.y() > ch - h / 2) btnOffsety = -1;
}

void StickerObjectManager::placeButtons() {
    if (!currentSelectSB || !container_ || !buttonBar_) return;
    const auto& s = *currentSelectSB;
    const auto bounds = s.getBounds(container_.get());
    const double bw = buttonBar_->width(), bh = buttonBar_->height();
    // For x 300, width 200 and a bar 60 wide, the bar starts at 400 on the right or at 140 on the
    // left. Vertically it lines up with the sticker's bottom edge for 0 and with its top edge
    // otherwise.
    buttonBar_->setX(btnOffsetx == 0 ? s.x() + bounds.w / 2 : s.x() - bounds.w / 2 - bw);
    buttonBar_->setY(btnOffsety == 0 ? s.y() + bounds.h / 2 - bh : s.y() - bounds.h / 2);
}

} // namespace engine::view::board
