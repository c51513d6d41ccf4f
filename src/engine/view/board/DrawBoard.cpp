/*
 * Owns the layers of one drawing and joins tools, stickers, history and recording. Finger tracks
 * from the tracker go to the current tool, which draws on the live layer and is then baked into
 * the canvas texture. When the last finger lifts, the stroke's record goes to the recording
 * manager and a history step is pushed. createChildren builds the layers and helpers, and release
 * takes them down; many methods test their pointers because they can be called outside that span.
 * The panel is held weakly and asked for anew on each use.
 */
#include "engine/view/board/DrawBoard.h"

#include <unordered_set>

#include "engine/asset/BoardAssetLoader.h"
#include "engine/player/ClearRecord.h"
#include "engine/tools/BitmapBrushTool.h"
#include "engine/tools/EraserTool.h"
#include "engine/tools/ScrapeTool.h"
#include "engine/tools/StampTool.h"
#include "engine/tools/ToolCacheType.h"
#include "engine/view/board/DisplaySnapshot.h"

namespace engine::view::board {

RT_DEFINE_CLASS(DrawBoard, "engine::view::board::DrawBoard", engine::common::SViewSprite)

namespace {

constexpr std::uint32_t WHITE = 0xFFFFFF;

// True for tools whose stroke goes into the canvas at each sample; CLICKDRAW tools stay on the
// live layer until the last finger lifts. A tool not derived from DrawToolBase has no cache type
// to ask and counts as baking on every move.
bool bakesOnEveryMove(const tools::IDrawTool& tool) {
    auto* base = dynamic_cast<const tools::DrawToolBase*>(&tool);
    return !base || base->cacheType() != std::optional<std::string>(tools::ToolCacheType::CLICKDRAW);
}

} // namespace

DrawBoard::DrawBoard(double canvasWidth, double canvasHeight, unsigned historyCount)
    : canvasWidth_(canvasWidth), canvasHeight_(canvasHeight), historyCount_(historyCount) {}

DrawBoard::~DrawBoard() = default;

void DrawBoard::createChildren() {
    const int w = int(canvasWidth_), h = int(canvasHeight_);
    const rt::render::RectF clip{0, 0, canvasWidth_, canvasHeight_};

    // The order of the addChild calls is the stacking order, so a layer moved here changes what
    // covers what.
    container_ = std::make_shared<rt::gpu::Sprite>();
    container_->setName("container");
    container_->setClipRect(clip);
    addChild(container_);

    backgroundTexture_ = rt::gpu::Texture::fromColor(w, h, 0xFFFFFFFF);
    background_ = std::make_shared<rt::gpu::Image>(backgroundTexture_);
    container_->addChild(background_);

    canvasTexture_ = std::make_shared<common::SRenderTexture>(w, h, true);
    canvas_ = std::make_shared<common::SImage>(canvasTexture_);
    canvas_->setName("canvas");
    container_->addChild(canvas_);

    drawingLayer_ = std::make_shared<rt::gpu::Shape>();
    drawingLayer_->setName("drawing_layer");
    container_->addChild(drawingLayer_);

    objectLayer_ = std::make_shared<rt::gpu::Sprite>();
    objectLayer_->setClipRect(clip);
    objectLayer_->setName("object_layer");
    container_->addChild(objectLayer_);

    // The tracker listens on the canvas image, so positions arrive in canvas coordinates. Its
    // callbacks capture this, which is why release has to dispose it.
    tracker_ = std::make_unique<CanvasTouchTracker>(
        canvas_, [this](const std::vector<tools::TouchTrack>& tracks) { onCanvasTouchMove(tracks); },
        [this] { onCanvasTouchEnd(); });

    stickers_ = std::make_unique<StickerObjectManager>();
    stickers_->rdm = rdmanager;
    stickers_->drawboard = this;
    // setLocked may have run before these objects existed; it then only stored the flag, which is
    // applied here.
    if (locked_) {
        canvas_->setTouchable(false);
        stickers_->setLocked(true);
    }

    resetHistory(historyCount_);
    updateHistoryButtons();
}

void DrawBoard::release() {
    // With the panel dropped first, nothing later in the teardown can reach it through panel().
    drawpanel.reset();
    if (rdmanager) rdmanager->dispose();
    rdmanager.reset();
    if (container_) container_->setClipRect(std::nullopt);
    if (objectLayer_) objectLayer_->setClipRect(std::nullopt);
    if (canvasTexture_) canvasTexture_->dispose();
    if (backgroundTexture_) backgroundTexture_->dispose();
    if (_tool) _tool->release();
    _tool.reset();
    if (tracker_) tracker_->dispose();
    tracker_.reset();
    if (stickers_) stickers_->dispose();
    stickers_.reset();
    // History points are disposed from the newest to the oldest.
    for (auto it = history_.rbegin(); it != history_.rend(); ++it) (*it)->dispose();
    history_.clear();
    historyPosition_ = 0;
    releaseDrafts();
    // The base class is released while the layers are still held; the references are dropped only
    // afterwards.
    SViewSprite::release();
    canvasTexture_.reset();
    backgroundTexture_.reset();
    container_.reset();
    canvas_.reset();
    drawingLayer_.reset();
    objectLayer_.reset();
    background_.reset();
    guide_.reset();
}

// --- toolbar ---

bool DrawBoard::useTool(const std::string& rest) {
    if (rest == "Back") useToolBack();
    else if (rest == "Cha") useToolCha();
    else if (rest == "HisBack") useToolHisBack();
    else if (rest == "HisAntiBack") useToolHisAntiBack();
    else if (rest == "Finish") useToolFinish();
    else {
        // The panel acts on these; the board has them and does nothing.
        static const std::unordered_set<std::string> panelOnly{"View", "Color", "Pencil", "YinZhang", "TieZhi", "Store"};
        return panelOnly.count(rest) != 0;
    }
    return true;
}

// An untouched board is left at once; otherwise the user is asked through confirmLeave.
void DrawBoard::useToolBack() {
    if (!hadDraw) {
        if (auto p = panel()) p->goBack();
        return;
    }
    confirmLeave();
}

void DrawBoard::useToolFinish() {
    if (hadDraw) askUpload();
}

// --- tools ---

void DrawBoard::replaceTool(std::shared_ptr<tools::IDrawTool> tool) {
    // The outgoing tool is released before it is replaced. The argument must therefore not be the
    // current tool, which would end up released yet still in use.
    if (_tool) _tool->release();
    _tool = std::move(tool);
}

void DrawBoard::useBrush(rt::gpu::TexturePtr tip, const std::string& tipName, double spacing, int direction) {
    auto brush = std::make_shared<tools::BitmapBrushTool>(16, 0, 1);
    brush->setBitmap(std::move(tip));
    brush->setBitmapname(tipName);
    brush->setSpacing(spacing);
    brush->setDirection(direction);
    // Colour and alpha come from the panel, so a new brush continues with the current choice.
    // Without a panel the constructor's values stay.
    if (auto p = panel()) {
        brush->setColor(p->currentColor());
        brush->setAlpha(p->currentAlpha());
    }
    replaceTool(std::move(brush));
}

void DrawBoard::setColor(std::uint32_t color) {
    if (!_tool) return;
    // restoreBrush is not given the colour. useBrush reads it from the panel, so a caller should
    // update the panel before the board, as ColorBarSprite does.
    if (auto* brush = dynamic_cast<tools::BitmapBrushTool*>(_tool.get())) brush->setColor(color);
    else if (auto p = panel()) p->restoreBrush();
}

void DrawBoard::setAlpha(double alpha) {
    if (!_tool) return;
    if (auto* brush = dynamic_cast<tools::BitmapBrushTool*>(_tool.get())) brush->setAlpha(alpha);
    else if (auto p = panel()) p->restoreBrush();
}

void DrawBoard::setBrushTip(rt::gpu::TexturePtr tip, const std::string& tipName, double spacing) {
    if (!_tool) return;
    // The tip, its name and its spacing belong together and are changed as a set. With another
    // tool current they are left unused and the panel is asked for a brush.
    if (auto* brush = dynamic_cast<tools::BitmapBrushTool*>(_tool.get())) {
        brush->setBitmap(std::move(tip));
        brush->setBitmapname(tipName);
        brush->setSpacing(spacing);
    } else if (auto p = panel()) {
        p->restoreBrush();
    }
}

void DrawBoard::useToolCha() {
    // The cast also gives null when there is no tool, so a first eraser is made in that case too.
    if (dynamic_cast<tools::EraserTool*>(_tool.get())) return;
    auto eraser = std::make_shared<tools::EraserTool>();
    // The pointer is copied, not moved, because buildTip is still called through it once the
    // eraser is current.
    replaceTool(eraser);
    eraser->buildTip();
}

void DrawBoard::useStamp(rt::gpu::TexturePtr texture, const std::string& name, const std::string& rotation) {
    // Unlike the brush, a stamp takes neither colour nor alpha from the panel.
    auto stamp = std::make_shared<tools::StampTool>(4, WHITE, 1);
    stamp->setBitmap(std::move(texture));
    stamp->setBitmapname(name);
    stamp->setRandomRotation(rotation);
    replaceTool(std::move(stamp));
}

void DrawBoard::useScrape(rt::gpu::TexturePtr texture, const std::string& name) {
    auto scrape = std::make_shared<tools::ScrapeTool>(48, WHITE, 1);
    scrape->setBitmap(std::move(texture));
    scrape->setBitmapname(name);
    replaceTool(std::move(scrape));
}

// --- canvas touches ---

void DrawBoard::bakeTool() {
    if (_tool && canvasTexture_ && drawingLayer_) _tool->bake(*canvasTexture_, *drawingLayer_);
}

void DrawBoard::onCanvasTouchMove(const std::vector<tools::TouchTrack>& tracks) {
    // In any other draw method, or while locked, no stroke is made, but the touch still closes an
    // open sub-bar below.
    if (drawmethod == DRAW && _tool && !locked_) {
        _tool->apply(*drawingLayer_, tracks);
        if (bakesOnEveryMove(*_tool)) bakeTool();
    }
    if (auto p = panel()) p->closeSubBar();
}

void DrawBoard::onCanvasTouchEnd() {
    if (drawmethod != DRAW || !_tool || locked_) return;
    // Tools that wait are baked here, before the history step, so that the step is taken from a
    // canvas that holds the stroke.
    if (!bakesOnEveryMove(*_tool)) bakeTool();
    if (rdmanager) rdmanager->addData(_tool->getRecord());
    // The record now belongs to the finished stroke; clearing it keeps the next stroke from adding
    // to it or handing it over twice.
    _tool->setRecord(nullptr);
    pushHistory();
    hadDraw = true;
}

// --- content ---

void DrawBoard::addSticker(rt::gpu::TexturePtr texture, const std::string& name) {
    if (!objectLayer_ || !stickers_) return;
    auto sticker = std::make_shared<StickerImage>(std::move(texture));
    // With the pivot in the middle, x and y give the sticker's centre: (1024, 768) on the default
    // 2048 by 1536 canvas.
    sticker->centrePivot();
    sticker->setX(canvasWidth_ / 2);
    sticker->setY(canvasHeight_ / 2);
    // The counter is not reset by clearCanvas, so a later sticker does not repeat an earlier
    // number. The picture's own name is kept apart in mapindex.
    sticker->setName(StickerImage::PREFIX + std::to_string(stickerCounter_++));
    sticker->mapindex = name;
    objectLayer_->addChild(sticker);
    stickers_->addObject(sticker);
    pushHistory();
    hadDraw = true;
    // pushHistory above counts one recording entry by default, and this is the matching call; a
    // new sticker has no record to give.
    if (rdmanager) rdmanager->addData(nullptr);
}

// Pushes no history step, so the caller has to. The drawing must come before the dispose, and the
// sticker goes away even when there is no canvas to draw on.
void DrawBoard::bakeSticker(const StickerImagePtr& sticker) {
    if (!sticker) return;
    // The object layer shares the canvas's origin: the sticker's own matrix places it.
    if (canvasTexture_) canvasTexture_->draw(*sticker);
    sticker->removeFromParent();
    sticker->dispose();
}

void DrawBoard::clearCanvas() {
    if (!canvasTexture_) return;
    canvasTexture_->clear();
    if (stickers_) stickers_->clear();
    // Pushed after both the canvas and the stickers are cleared, so one step covers both.
    pushHistory();
    // Puts the clearing into the recording as an entry of its own, matching the one entry counted
    // by the history step.
    if (rdmanager) rdmanager->addData(std::make_shared<engine::player::ClearRecord>());
}

// Can be called before the layers exist: the flag is kept and createChildren applies it.
void DrawBoard::setLocked(bool locked) {
    locked_ = locked;
    if (canvas_) canvas_->setTouchable(!locked);
    if (stickers_) stickers_->setLocked(locked);
    if (auto p = panel()) p->setToolbarEnabled(!locked);
}

void DrawBoard::enterCustomSkinMode() {
    // Entering the mode a second time replaces the guide lines instead of stacking another copy.
    if (guide_) {
        guide_->removeFromParent(true);
        guide_.reset();
    }
    auto& assets = asset::BoardAssetLoader::assetManager;
    if (container_ && assets) guide_ = assets->createImage(GUIDE_LINES);
    if (guide_) {
        container_->addChild(guide_);
        // The guide lies above the canvas; if it took touches, strokes could not start beneath it.
        guide_->setTouchable(false);
    }
    iscustomStyle = true;
}

void DrawBoard::setCanvasImage(const std::shared_ptr<rt::BitmapData>& bitmap) {
    if (!canvasTexture_) return;
    // A picture that cannot be read leaves the drawing as it is.
    auto texture = rt::gpu::Texture::fromBitmapData(bitmap);
    if (!texture) return;
    // Cleared only once the new texture exists. The old pixels have to go first, or they would
    // show around a smaller picture or through transparent parts.
    canvasTexture_->clear();
    rt::gpu::Image image(texture);
    canvasTexture_->draw(image, rt::render::Affine{});
    texture->dispose();
    // Starting history afresh keeps undo from going back to the drawing that was replaced.
    resetHistory(historyCount_);
    updateHistoryButtons();
}

void DrawBoard::setBackgroundColor(std::uint32_t color) {
    if (!background_ || !container_) return;
    // Forces full opacity: 0x336699 becomes 0xFF336699.
    auto texture = rt::gpu::Texture::fromColor(int(canvasWidth_), int(canvasHeight_), color | 0xFF000000u);
    if (!texture) return; // no room: the old background stays
    // The image is taken off the stage before its texture is disposed, so nothing shown refers to
    // a dead texture.
    background_->removeFromParent(true);
    if (backgroundTexture_) backgroundTexture_->dispose();
    backgroundTexture_ = texture;
    background_ = std::make_shared<rt::gpu::Image>(texture);
    // Index 0 keeps the background beneath the canvas; a plain addChild would cover the drawing.
    container_->addChildAt(background_, 0);
}

std::shared_ptr<common::SImage> DrawBoard::snapshotCanvas() {
    if (!canvasTexture_) return nullptr;
    auto copy = canvasTexture_->clone();
    if (!copy) return nullptr;
    return std::make_shared<common::SImage>(copy);
}

std::shared_ptr<rt::BitmapData> DrawBoard::captureImage() {
    if (!container_) return nullptr;
    // The guide's earlier visibility is remembered and put back even when the capture gives null,
    // so guide lines that were already hidden stay hidden.
    const bool shown = guide_ && guide_->visible();
    if (guide_) guide_->setVisible(false);
    auto bitmap = DisplaySnapshot::capture(*container_, int(canvasWidth_), int(canvasHeight_));
    if (guide_) guide_->setVisible(shown);
    return bitmap;
}

} // namespace engine::view::board
