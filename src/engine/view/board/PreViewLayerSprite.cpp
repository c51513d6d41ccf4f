/*
 * Shows thumbnails side by side in a draggable strip and leaves the slot after them open for the
 * live board. showImages places the thumbnails, then punches the hole and hands a snapshot with
 * the same position and size to the GPU twin. Each drag passes its x on to the twin, which keeps
 * the two strips aligned. The drawboard and viewImages must be set before showImages is called.
 */
#include "engine/view/board/PreViewLayerSprite.h"

#include "display/MouseEvent.h"
#include "engine/common/MainWindow.h"
#include "engine/common/SMainWindow.h"
#include "engine/view/board/DrawBoard.h"
#include "engine/view/board/PreViewLayer2Sprite.h"

namespace engine::view::board {

RT_DEFINE_CLASS(PreViewLayerSprite, "engine::view::board::PreViewLayerSprite", common::ViewSprite)

namespace {

// Looked up by name at each use, so neither half owns the other; null when the GPU window or the
// twin is absent.
std::shared_ptr<PreViewLayer2Sprite> twin() {
    if (!common::SMainWindow::exists()) return nullptr;
    return std::dynamic_pointer_cast<PreViewLayer2Sprite>(
        common::SMainWindow::instance()->getChildByName(PreViewLayer2Sprite::NAME));
}

} // namespace

PreViewLayerSprite::PreViewLayerSprite() : scrollPanel_(std::make_shared<common::ViewSprite>()) {
    setName(NAME);
    graphics().beginFill(0x000000, 0.4);
    graphics().drawRect(0, 0, 2048, 1536);
    graphics().endFill();
    scroller_ = std::make_shared<display::HDragScroller>(scrollPanel_, 0, 2048, SLOT_HEIGHT);
    scroller_->setX(0);
    scroller_->setY(512);
    // The GPU strip, the snapshot and the hole move together.
    scroller_->movecallBack = [](double x) {
        if (auto t = twin()) t->scrollTo(x);
    };
    addChild(scroller_);
    addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &PreViewLayerSprite::onClick));
}

PreViewLayerSprite::~PreViewLayerSprite() = default;

void PreViewLayerSprite::showImages() {
    if (!viewImages || !scrollPanel_) return;
    for (std::size_t i = 0; i < viewImages->size(); ++i) {
        if (const auto& image = (*viewImages)[i]) {
            image->setX(SLOT_WIDTH * double(i));
            image->setWidth(SLOT_WIDTH);
            image->setHeight(SLOT_HEIGHT);
            scrollPanel_->addChild(image);
        }
        // Failed thumbnails count too, so the others keep the slot of their own index.
        maxImg = int(i);
    }
    addCurrentBoard();
}

void PreViewLayerSprite::addCurrentBoard() {
    // One slot past the last thumbnail: three of them leave maxImg at 2 and put the board at 3072,
    // while an empty list leaves -1 and puts it at 0.
    const double at = SLOT_WIDTH * double(maxImg + 1);
    if (!rtps_) rtps_ = std::make_shared<common::PunchHoleLayer>();
    rtps_->setX(at);
    scrollPanel_->addChild(rtps_);
    rtps_->punch(std::static_pointer_cast<rt::DisplayObjectContainer>(shared_from_this()), int(SLOT_WIDTH),
                 int(SLOT_HEIGHT));
    auto gpu = twin();
    auto board = drawboard.lock();
    if (gpu && board) {
        if (auto snapshot = board->snapshotCanvas()) {
            snapshot->setX(at);
            snapshot->setWidth(SLOT_WIDTH);
            snapshot->setHeight(SLOT_HEIGHT);
            gpu->addView(snapshot);
        }
    }
    // Back to the start value, so that a later empty list begins at slot 0 again.
    maxImg = -1;
}

void PreViewLayerSprite::onClick(rt::Event& e) {
    // Only the dimming closes: presses in the window land on the scroller's parts.
    if (e.target().get() != this) return;
    closeBoth();
}

// The local pointers keep each half alive between its removal from the window and its release.
void PreViewLayerSprite::closeBoth() {
    if (common::MainWindow::exists()) {
        auto window = common::MainWindow::instance();
        if (auto overlay = std::dynamic_pointer_cast<PreViewLayerSprite>(window->getChildByName(NAME))) {
            window->removeChild(overlay);
            overlay->release();
        }
    }
    if (auto gpu = twin()) {
        common::SMainWindow::instance()->removeChild(gpu);
        gpu->release();
    }
}

void PreViewLayerSprite::release() {
    removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &PreViewLayerSprite::onClick));
    graphics().clear();
    // The hole is undone before the base class release, while this container and the layer are
    // still whole.
    if (rtps_) rtps_->unpunch();
    drawboard.reset();
    viewImages.reset();
    ViewSprite::release();
    scroller_.reset();
    scrollPanel_.reset();
    rtps_.reset();
}

} // namespace engine::view::board
