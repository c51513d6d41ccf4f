/*
 * Draws the canvas into pixels at construction and turns pointer drags into stamp pictures.
 * Presses have no effect until createBi() has run; from then on a press adds the move and release
 * listeners, each move puts one picture into the newest layer, and the release takes both
 * listeners off again. clean() ends this cycle and frees the canvas.
 */
#include "com/display/ui/painter/PainMain.h"

#include <cmath>

#include "display/Matrix.h"
#include "display/MouseEvent.h"
#include "ui/Skins.h"

namespace com::display::ui::painter {

RT_DEFINE_CLASS(PainMain, "com.display.ui.painter::PainMain", rt::Sprite)

std::shared_ptr<rt::BitmapData> PainMain::drawSymbol(const char* symbol) {
    auto art = rt::ui::Skins::create(symbol);
    if (!art) return nullptr;
    // Measured in the art's own coordinates. The size reaches from the origin to the far edge, so
    // x 10 with width 90.5 gives ceil(100.5) = 101 pixels; empty art still gets 1 by 1.
    const rt::Rectangle b = art->getBounds(art.get());
    const int w = std::max(1, int(std::ceil(b.x + b.width))), h = std::max(1, int(std::ceil(b.y + b.height)));
    auto pixels = std::make_shared<rt::BitmapData>(w, h, true, 0);
    pixels->draw(*art);
    return pixels;
}

PainMain::PainMain() {
    if (auto pixels = drawSymbol(CANVAS_SYMBOL)) {
        canvas_ = std::make_shared<rt::Bitmap>(pixels);
        addChild(canvas_);
    }
}

PainMain::~PainMain() = default;

void PainMain::createBi() {
    layer_ = std::make_shared<rt::Sprite>();
    // The strokes take no presses: every press belongs to the canvas.
    layer_->setMouseEnabled(false);
    layer_->setMouseChildren(false);
    addChild(layer_);
    // Drawn on the first call and reused by later layers; a null result is tried again next time.
    if (!stamp_) stamp_ = drawSymbol(STAMP_SYMBOL);
    // A second call swaps the layer only, as the press listener is already in place.
    if (armed_) return;
    armed_ = true;
    addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener(this, &PainMain::onPress));
}

void PainMain::onPress(rt::Event&) {
    addEventListener(rt::MouseEvent::MOUSE_MOVE, rt::Listener(this, &PainMain::onMove));
    addEventListener(rt::MouseEvent::MOUSE_UP, rt::Listener(this, &PainMain::onRelease));
}

void PainMain::onMove(rt::Event& e) {
    auto* me = dynamic_cast<rt::MouseEvent*>(&e);
    if (!me || !layer_ || !stamp_) return;
    // The layer is never moved inside this sprite, so the sprite's local point is also the
    // layer's; the stamp's top left corner lands there.
    const rt::Point at = globalToLocal({me->stageX, me->stageY});
    auto mark = std::make_shared<rt::Bitmap>(stamp_);
    mark->setX(at.x);
    mark->setY(at.y);
    layer_->addChild(mark);
}

void PainMain::onRelease(rt::Event&) {
    removeEventListener(rt::MouseEvent::MOUSE_MOVE, rt::Listener(this, &PainMain::onMove));
    removeEventListener(rt::MouseEvent::MOUSE_UP, rt::Listener(this, &PainMain::onRelease));
}

void PainMain::clean() {
    // The move and release listeners go too, since a press may still be held.
    removeEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener(this, &PainMain::onPress));
    removeEventListener(rt::MouseEvent::MOUSE_MOVE, rt::Listener(this, &PainMain::onMove));
    removeEventListener(rt::MouseEvent::MOUSE_UP, rt::Listener(this, &PainMain::onRelease));
    armed_ = false;
    // A second call, or a canvas that was never drawn, ends here.
    if (!canvas_) return;
    if (auto pixels = canvas_->bitmapData(); pixels && !pixels->disposed()) pixels->dispose();
    if (canvas_->parentPtr()) removeChild(canvas_);
    canvas_.reset();
}

} // namespace com::display::ui::painter
