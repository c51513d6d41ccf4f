/*
 * Builds the drawing screen and connects its parts: the board, a strip with the sample picture,
 * the toolbar and the pop-up bars. The strip and the board lie side by side and move together, so
 * the strip's right edge is the board's left edge. Toolbar buttons arrive through useTool, while
 * the board and the bars call back through the IBoardPanel methods for colour, alpha, history
 * buttons and leaving. Pictures and the guest check load asynchronously, with callbacks that hold
 * the panel weakly. Members are built in createChildren and dropped in release, so the methods in
 * between check them for null.
 */
#include "engine/view/board/DrawPanel.h"

#include <algorithm>
#include <cmath>

#include "core/Json.h"
#include "display/TextFieldAutoSize.h"
#include "display/TextFormat.h"
#include "engine/ane/CommonAneBridge.h"
#include "engine/asset/BoardAssetLoader.h"
#include "engine/asset/EngineTexts.h"
#include "engine/center/WidgetShopComponent.h"
#include "engine/common/EngineGlobals.h"
#include "engine/common/MainWindow.h"
#include "engine/common/SMainWindow.h"
#include "engine/loader/ImageLoader.h"
#include "engine/loader/LocalImageLoader.h"
#include "engine/loader/RemoteImageQueue.h"
#include "engine/loader/TextLoader.h"
#include "engine/view/board/ClearBarSprite.h"
#include "engine/view/board/ColorBarSprite.h"
#include "engine/view/board/DrawBoard.h"
#include "engine/view/board/GuaYingBarSprite.h"
#include "engine/view/board/PencilBarSprite.h"
#include "engine/view/board/PreViewLayer2Sprite.h"
#include "engine/view/board/PreViewLayerSprite.h"
#include "engine/view/board/SToolBarComponent.h"
#include "engine/view/board/TieTuBarSprite.h"
#include "engine/view/data/GouWuTemplete.h"
#include "gpu/Touch.h"

namespace engine::view::board {

RT_DEFINE_CLASS(DrawPanel, "engine::view::board::DrawPanel", common::SViewSprite)

namespace {

// Layout size of the panel, in its own coordinates. The board and the sample picture each take
// this full size, and the strip moves between x -2048 and 0.
constexpr double DESIGN_W = 2048;
constexpr double DESIGN_H = 1536;

// May be null, in which case the two helpers below return null and their callers skip the element.
std::shared_ptr<rt::gpu::AssetManager> atlas() { return asset::BoardAssetLoader::assetManager; }

rt::gpu::ImagePtr atlasImage(const std::string& name) {
    auto a = atlas();
    return a ? a->createImage(name) : nullptr;
}

rt::gpu::ButtonPtr atlasButton(const std::string& name) {
    auto a = atlas();
    return a ? a->createButton(name) : nullptr;
}

// The first named object from the hit one up to (not including) the strip.
std::string namedUnder(rt::gpu::DisplayObjectPtr hit, const rt::gpu::DisplayObject* strip) {
    // Walking up lets a touch on an unnamed inner part of a button count as the button itself.
    while (hit && hit.get() != strip) {
        if (!hit->name().empty()) return hit->name();
        hit = hit->parent();
    }
    return {};
}

} // namespace

DrawPanel::DrawPanel() { setName(NAME); }

DrawPanel::~DrawPanel() = default;

// --- building ---

void DrawPanel::createChildren() {
    // The strip and the board slide past the panel's edges; the clip hides the part outside.
    setClipRect(rt::render::RectF{0, 0, DESIGN_W, DESIGN_H});
    // Shared through IBoardPanel and set by an upload's answer, so the value from an earlier
    // drawing is cleared here.
    drawjinbiNum = 0;
    data::GouWuTemplete::instance()->queryOwnedItems();
    if (auto bg = atlasImage("imgBoardBG")) addChild(bg);

    // shared_from_this requires the panel to be owned by a shared_ptr already, so this cannot move
    // into the constructor.
    auto self = std::static_pointer_cast<DrawPanel>(shared_from_this());
    drawboard = std::make_shared<DrawBoard>(DESIGN_W, DESIGN_H, 6);
    drawboard->drawpanel = std::static_pointer_cast<IBoardPanel>(self);
    addChild(drawboard);

    drawsample = std::make_shared<common::SViewSprite>();
    drawsample->setName("drawsample");
    // Parked one full width to the left, out of sight, until a sample picture is there.
    drawsample->setX(-DESIGN_W);
    drawsample->addEventListener(rt::gpu::TouchEvent::TOUCH, rt::Listener(this, &DrawPanel::onStripTouch));
    addChild(drawsample);

    // Created before the colour bar, because the tint and alpha calls below do nothing without a
    // toolbar.
    toolbar = std::make_shared<SToolBarComponent>();
    toolbar->drawboard = drawboard;
    toolbar->drawpanel = std::static_pointer_cast<IBoardPanel>(self);
    addChild(toolbar);

    colorbar = std::make_shared<ColorBarSprite>();
    placeBar(colorbar, 115, 100);
    colorbar->drawboard = drawboard;
    colorbar->drawpanel = std::static_pointer_cast<IBoardPanel>(self);
    setColorButtonAlpha(colorbar->selectedAlpha());
    tintColorButton(colorbar->selectedColor());
    pencilbar = std::make_shared<PencilBarSprite>();
    pencilbar->drawboard = drawboard;
    pencilbar->drawpanel = std::static_pointer_cast<IBoardPanel>(self);
    placeBar(pencilbar, 350, 110);
    clearbar = std::make_shared<ClearBarSprite>();
    clearbar->drawboard = drawboard;
    clearbar->drawpanel = std::static_pointer_cast<IBoardPanel>(self);
    placeBar(clearbar, 996.25, 125);
    gyBar = std::make_shared<GuaYingBarSprite>();
    gyBar->drawboard = drawboard;
    gyBar->drawpanel = std::static_pointer_cast<IBoardPanel>(self);
    placeBar(gyBar, 405, 120);
    tzBar = std::make_shared<TieTuBarSprite>();
    tzBar->drawboard = drawboard;
    tzBar->drawpanel = std::static_pointer_cast<IBoardPanel>(self);
    placeBar(tzBar, 435, 120);

    btnleft = atlasButton("btnViewLeft");
    btnright = atlasButton("btnViewRight");
    // The loop takes addresses so it can tell which button it holds and give it its name;
    // onStripTouch depends on those names.
    for (auto* pair : {&btnleft, &btnright}) {
        auto& button = *pair;
        if (!button) continue;
        button->setName(pair == &btnleft ? "btnleft" : "btnright");
        // Just past the picture's right edge, which is the board's left edge. With the strip at
        // -2048 the button therefore appears at panel x 0.
        button->setX(DESIGN_W);
        button->setY((DESIGN_H - button->height()) / 2);
        button->setVisible(false);
        drawsample->addChild(button);
    }

    // Needs both the board and the pencil bar, so it comes after they are built.
    restoreBrush();
    checkGuest();
    findDraft();
}

// Bars start hidden; toggleBar shows them.
void DrawPanel::placeBar(const rt::gpu::DisplayObjectPtr& bar, double x, double y) {
    bar->setX(x);
    bar->setY(y);
    bar->setVisible(false);
    addChild(bar);
}

// --- the guest check ---

void DrawPanel::checkGuest() {
    // Weak, so a request still under way does not keep a closed panel alive.
    std::weak_ptr<DrawPanel> self = std::static_pointer_cast<DrawPanel>(shared_from_this());
    checklogin = std::make_shared<loader::TextLoader>(
        [self](std::optional<std::string> text, const std::string&, int code) {
            if (auto panel = self.lock()) panel->onGuestAnswer(text, code);
        },
        "");
    checklogin->load(common::EngineGlobals::serverRoot + "app_Oskendar/handscroll.php?act=guest_check" +
                     common::EngineGlobals::requestParams());
}

// Asks a guest whether to go on or log in. A failed request or an unreadable answer is passed over
// silently, and an accepted check needs no prompt.
void DrawPanel::onGuestAnswer(const std::optional<std::string>& text, int code) {
    checklogin.reset();
    if (code != 1 || !text) return;
    auto parsed = rt::json::parse(*text);
    if (!parsed.ok || !parsed.value.isRecord()) return;
    if (data::GouWuTemplete::isOk(parsed.value.asRecord().get("ok"))) return;
    std::weak_ptr<DrawPanel> self = std::static_pointer_cast<DrawPanel>(shared_from_this());
    ane::CommonAneBridge().alert("", "要使用游客帐号上传作品吗？", "继续",
                                 [self](int index) {
                                     auto panel = self.lock();
                                     // Index 1 is the login button. Going on as a guest needs no
                                     // action.
                                     if (panel && index == 1 && panel->loginFun) {
                                         auto login = panel->loginFun;
                                         login();
                                     }
                                 },
                                 std::string("注册/登录"));
}

// --- the sample picture and the split ---

void DrawPanel::loadSampleImage(const std::string& url) {
    // Loads the picture to draw from and locks the board until onSample has it. An empty address
    // changes nothing.
    if (url.empty() || !drawsample) return;
    std::weak_ptr<DrawPanel> self = std::static_pointer_cast<DrawPanel>(shared_from_this());
    // A second call replaces the first, whose loader must not report any more.
    if (sampleLoader_) sampleLoader_->release();
    sampleLoader_ = std::make_shared<loader::ImageLoader>([self](std::shared_ptr<rt::Bitmap> picture, const std::string&,
                                                                 int code) {
        if (auto panel = self.lock()) panel->onSample(code == 1 ? picture : nullptr);
    });
    sampleLoader_->onProgress([self](double ratio, const std::string&) {
        if (auto panel = self.lock()) panel->onSampleProgress(ratio);
    });
    sampleLoader_->load(url);
    if (drawboard) drawboard->setLocked(true);
    if (!progressTXT) {
        progressTXT = std::make_shared<rt::TextField>();
        progressTXT->setDefaultTextFormat(rt::TextFormat("雅黑", 45));
        progressTXT->setAutoSize(rt::TextFieldAutoSize::CENTER);
        // With no width of its own and centred auto-sizing, the text grows to both sides of x
        // 1024, half of the design width.
        progressTXT->setWidth(0);
        progressTXT->setX(1024);
        progressTXT->setY(768);
        // The text sits on the main window and not inside this panel, so removeProgressText has to
        // take it off explicitly.
        common::MainWindow::instance()->addChild(progressTXT);
    }
}

// A report that comes after removeProgressText finds no field and is dropped.
void DrawPanel::onSampleProgress(double ratio) {
    if (!progressTXT) return;
    // Cut, not rounded: 0.009 shows 0.
    progressTXT->setText("正在加载:" + std::to_string(static_cast<long long>(std::floor(ratio * 100))) + "%");
}

// Turns the loaded picture into the strip's image and opens the split view. A failed load and a
// failed texture take the same path: an alert, then back out of the panel, with the board still
// locked.
void DrawPanel::onSample(const std::shared_ptr<rt::Bitmap>& picture) {
    auto data = picture ? picture->bitmapData() : nullptr;
    auto texture = data ? rt::gpu::Texture::fromBitmapData(data) : nullptr;
    // The texture has been made from the pixels by now, so they are freed on both paths.
    if (data) data->dispose();
    if (!texture || !drawsample) {
        std::weak_ptr<DrawPanel> self = std::static_pointer_cast<DrawPanel>(shared_from_this());
        ane::CommonAneBridge().alert("", "参考图加载失败,即将退出", asset::EngineTexts::getText("ok").value_or("确定"),
                                     [self](int index) {
                                         if (auto panel = self.lock(); panel && index == 0) panel->goBack();
                                     });
        return;
    }
    sampleImage_ = std::make_shared<rt::gpu::Image>(texture);
    sampleImage_->setName("imgSample");
    // Stretched to the full design size whatever the picture's own proportions.
    sampleImage_->setWidth(DESIGN_W);
    sampleImage_->setHeight(DESIGN_H);
    // Index 0 keeps the picture beneath the two arrow buttons, which would otherwise be covered.
    drawsample->addChildAt(sampleImage_, 0);
    if (toolbar) {
        toolbar->setScrollBarDimmed(false);
        toolbar->scrollTo(SPLIT, true);
    }
    removeProgressText();
    if (drawboard) drawboard->setLocked(false);
    if (btnleft) btnleft->setVisible(true);
    showHint(true);
}

void DrawPanel::removeProgressText() {
    if (progressTXT && progressTXT->parent()) progressTXT->parent()->removeChild(progressTXT);
    progressTXT.reset();
}

// The hint is found by name, so showing it twice reuses the one already there. It goes away once
// the user drags the strip or taps an arrow.
void DrawPanel::showHint(bool show) {
    auto tip = getChildByName("showtip");
    if (!show) {
        if (tip) removeChild(tip);
        return;
    }
    if (!tip) tip = atlasImage("imgzhiyin");
    if (!tip) return;
    tip->setName("showtip");
    tip->setX(GUIDE_X);
    tip->setY(GUIDE_Y);
    addChild(tip);
}

// Handles both gestures on the strip: dragging the picture moves the split freely, and tapping an
// arrow jumps between the split and the whole board.
void DrawPanel::onStripTouch(rt::Event& e) {
    auto* touchEvent = dynamic_cast<rt::gpu::TouchEvent*>(&e);
    if (!touchEvent || !drawsample) return;
    auto touch = touchEvent->getTouch(drawsample.get());
    if (!touch) return;
    const std::string name = namedUnder(touch->target(), drawsample.get());
    switch (touch->phase()) {
    case rt::gpu::TouchPhase::Began:
        if (name.empty()) return;
        startx = touch->globalX();
        draggingSample_ = name == "imgSample";
        return;
    case rt::gpu::TouchPhase::Moved: {
        if (!draggingSample_) return;
        // Moves by the distance since the last event, within -2048 and 0. From startx 500 to 560 a
        // strip at -1024 goes to -964, and the board follows to 1084.
        const double x = std::clamp(drawsample->x() + (touch->globalX() - startx), -DESIGN_W, 0.0);
        drawsample->setX(x);
        if (drawboard) drawboard->setX(DESIGN_W + x);
        // Updated even when the strip is stopped at an end, so turning back moves it at once.
        startx = touch->globalX();
        return;
    }
    case rt::gpu::TouchPhase::Ended: {
        const bool dragged = draggingSample_;
        // Cleared on each end, since a touch that begins on something unnamed leaves the flag as
        // it is.
        draggingSample_ = false;
        if (dragged) {
            showHint(false);
            return;
        }
        if (name == "btnleft" || name == "btnright") {
            const bool toWhole = name == "btnleft";
            // The arrows take turns: the left one gives the board the whole width, the right one
            // brings the split back.
            if (btnleft) btnleft->setVisible(!toWhole);
            if (btnright) btnright->setVisible(toWhole);
            if (toolbar) toolbar->scrollTo(toWhole ? 1 : SPLIT, true);
            showHint(false);
        }
        return;
    }
    default: return;
    }
}

// `p` is the board's share of the width. At 1 the board fills the panel and the strip is out on
// the left; at 0 the picture fills it. With 0.25 the board starts at 1536 and the strip at -512,
// whose right edge is again 1536.
void DrawPanel::useToolScroll(double p) {
    closeSubBar();
    if (drawboard) drawboard->setX(DESIGN_W * (1 - p));
    if (drawsample) drawsample->setX(-DESIGN_W * p);
}

// --- thumbnails and the preview ---

void DrawPanel::releaseThumbnails() {
    // The queue stops before the pictures go, so it cannot deliver into a list being cleared.
    if (limg) limg->release();
    limg.reset();
    if (imgarr)
        for (auto& data : *imgarr)
            if (data && !data->disposed()) data->dispose();
    imgarr.reset();
}

// Loads the pictures for the preview, replacing an earlier set. Each keeps the position of its
// address in `urls`, whatever order the answers come in.
void DrawPanel::loadParentImages(const std::vector<std::string>& urls) {
    if (urls.empty()) return;
    releaseThumbnails();
    imgarr.emplace();
    limg = std::make_shared<loader::RemoteImageQueue>();
    std::weak_ptr<DrawPanel> self = std::static_pointer_cast<DrawPanel>(shared_from_this());
    limg->onItemComplete([self](const std::string&, const std::string& name, std::shared_ptr<rt::BitmapData> data, int code) {
        auto panel = self.lock();
        // The name must be longer than its "img" prefix, or there would be no number to parse and
        // stoul would throw.
        if (!panel || code != 1 || !data || !panel->imgarr || name.size() <= 3) return;
        const std::size_t index = std::stoul(name.substr(3));
        // Grows on demand: if img2 arrives first the list gets 3 slots, with 0 and 1 null until
        // their pictures come. A failed picture leaves its slot null or absent.
        if (panel->imgarr->size() <= index) panel->imgarr->resize(index + 1);
        (*panel->imgarr)[index] = data;
    });
    limg->onAllComplete([self](const std::string&) {
        auto panel = self.lock();
        if (!panel) return;
        if (panel->toolbar) panel->toolbar->setViewButtonDimmed(false);
        // The queue releases itself after this report.
        panel->limg.reset();
    });
    // Queued after both callbacks are set, so no result can be missed.
    for (std::size_t i = 0; i < urls.size(); ++i) limg->loader("img" + std::to_string(i), urls[i]);
}

// Opens the preview as two layers, one on each window. Both are looked up by name first, so
// pressing again while they are open adds nothing.
void DrawPanel::useToolView() {
    closeSubBar();
    auto window = common::MainWindow::instance();
    std::shared_ptr<PreViewLayerSprite> overlay;
    if (!window->getChildByName(PreViewLayerSprite::NAME)) {
        overlay = std::make_shared<PreViewLayerSprite>();
        overlay->drawboard = drawboard;
        if (imgarr && std::any_of(imgarr->begin(), imgarr->end(), [](const auto& d) { return d != nullptr; })) {
            std::vector<std::shared_ptr<rt::Bitmap>> images;
            // The overlay gets clones, since releaseThumbnails may dispose the originals while it
            // is open. Missing pictures stay as null to keep the positions.
            for (const auto& data : *imgarr)
                images.push_back(data && !data->disposed() ? std::make_shared<rt::Bitmap>(data->clone()) : nullptr);
            overlay->viewImages = std::move(images);
        }
        window->addChild(overlay);
    }
    auto gpuWindow = common::SMainWindow::instance();
    if (!gpuWindow->getChildByName(PreViewLayer2Sprite::NAME)) gpuWindow->addChild(std::make_shared<PreViewLayer2Sprite>());
    // Runs last, when both layers are on their windows, and only for an overlay made by this call.
    if (overlay) overlay->showImages();
}

// --- the pop-up bars ---

rt::gpu::DisplayObjectPtr DrawPanel::colorbarView() const { return colorbar; }
rt::gpu::DisplayObjectPtr DrawPanel::pencilbarView() const { return pencilbar; }
rt::gpu::DisplayObjectPtr DrawPanel::clearbarView() const { return clearbar; }
rt::gpu::DisplayObjectPtr DrawPanel::gyBarView() const { return gyBar; }
rt::gpu::DisplayObjectPtr DrawPanel::tzBarView() const { return tzBar; }

// Opens a bar, or closes it if it is open. Opening closes the one in currentStyle first, so two
// bars opened this way do not overlap. `rebuild` resets the bar's view after it is shown.
void DrawPanel::toggleBar(const rt::gpu::DisplayObjectPtr& bar, bool rebuild) {
    if (!bar) return;
    if (bar->visible()) {
        bar->setVisible(false);
        if (currentStyle == bar) currentStyle.reset();
        return;
    }
    closeSubBar();
    bar->setVisible(true);
    currentStyle = bar;
    if (rebuild)
        if (auto view = std::dynamic_pointer_cast<common::SViewSprite>(bar)) view->resetView();
}

void DrawPanel::closeSubBar() {
    if (currentStyle) currentStyle->setVisible(false);
    currentStyle.reset();
}

// Picks the action by the button's name. False means the name is unknown here.
bool DrawPanel::useTool(const std::string& rest) {
    if (rest == "View") useToolView();
    else if (rest == "Color") useToolColor();
    else if (rest == "Pencil") useToolPencil();
    else if (rest == "YinZhang") useToolYinZhang();
    else if (rest == "TieZhi") useToolTieZhi();
    else if (rest == "Cha") useToolCha();
    else if (rest == "Store") useToolStore();
    else if (rest == "Up") useToolUp();
    else if (rest == "Down") useToolDown();
    else if (rest == "Back" || rest == "HisBack" || rest == "HisAntiBack" || rest == "Finish") closeSubBar();
    else return false;
    // Back, the history buttons and Finish count as handled although this panel merely closes the
    // open bar for them.
    return true;
}

void DrawPanel::useToolUp() {
    closeSubBar();
    if (toolbar) toolbar->hideBar();
}

void DrawPanel::useToolDown() {
    closeSubBar();
    if (toolbar) toolbar->showBar();
}

// --- what the board and the bars ask ---

void DrawPanel::goBack() {
    if (backfun) {
        // The copy keeps the function alive during the call, because leaving may release the panel
        // and clear backfun.
        auto back = backfun;
        back();
    }
}

// Gives the board the brush selected in the pencil bar, then brings the thickness mark into line.
// Without a texture the board keeps what it has.
void DrawPanel::restoreBrush() {
    if (!pencilbar || !drawboard) return;
    auto [texture, name] = pencilbar->selectedBrushTexture();
    if (!texture) return;
    auto params = pencilbar->selectedBrushParams();
    const double rotate = params.rotate.value_or(0);
    // The rotation is cut to a whole number, 30.7 to 30. Infinity and NaN become 0, since
    // converting them to int is undefined.
    drawboard->useBrush(texture, name, params.midu, std::isfinite(rotate) ? int(rotate) : 0);
    pencilbar->updateThicknessMark();
}

std::uint32_t DrawPanel::currentColor() const { return colorbar ? colorbar->selectedColor() : 0; }

// The colour bar's alpha passes through the pencil bar, which adapts it to the brush. Without the
// bars the result is opaque.
double DrawPanel::currentAlpha() const {
    if (!colorbar || !pencilbar) return 1;
    return pencilbar->alphaForBrush(colorbar->selectedAlpha());
}

// Closes the open bar as well, so picking a colour also puts the colour bar away.
void DrawPanel::tintColorButton(std::uint32_t color) {
    if (!toolbar) return;
    closeSubBar();
    toolbar->tintColorButton(color);
}

void DrawPanel::setColorButtonAlpha(double alpha) {
    if (!toolbar) return;
    closeSubBar();
    toolbar->setColorButtonAlpha(alpha);
}

// The null check matters during setup too: the board is added before the toolbar exists.
void DrawPanel::setUndoEnabled(bool on) {
    if (toolbar) toolbar->setUndoEnabled(on);
}

void DrawPanel::setRedoEnabled(bool on) {
    if (toolbar) toolbar->setRedoEnabled(on);
}

void DrawPanel::setToolbarEnabled(bool on) {
    // The flag is inverted: untouch true means the toolbar is off.
    if (toolbar) toolbar->untouch = !on;
}

// The shop component is made on first use and then reused until release.
void DrawPanel::openShop(const std::string& section) {
    if (!goumaiComp) goumaiComp = std::make_shared<center::WidgetShopComponent>();
    goumaiComp->openIn(common::MainWindow::instance(), drawboard, section);
}

// True means the key is used up. A busy board swallows it, a board with a drawing treats it as its
// Back button, and an untouched board leaves it to the caller.
bool DrawPanel::handleBackKey() {
    if (!drawboard) return false;
    if (drawboard->busy()) return true;
    if (!drawboard->hadDraw) return false;
    drawboard->useToolBack();
    return true;
}

// --- the facade's other calls ---

void DrawPanel::setDrawColor(std::uint32_t color) {
    if (drawboard) drawboard->setBackgroundColor(color);
}

void DrawPanel::enterCustomSkinMode() {
    if (drawboard) drawboard->enterCustomSkinMode();
}

void DrawPanel::setDraw(const std::shared_ptr<rt::BitmapData>& picture) {
    if (drawboard) drawboard->setCanvasImage(picture);
}

// Tears down in order: loaders and listeners first, so nothing reports into a half-released panel,
// then textures and windows, and the references last.
void DrawPanel::release() {
    setClipRect(std::nullopt);
    if (sampleLoader_) sampleLoader_->release();
    sampleLoader_.reset();
    if (draftLoader_) draftLoader_->release();
    draftLoader_.reset();
    if (checklogin) checklogin->release();
    checklogin.reset();
    if (drawsample) drawsample->removeEventListener(rt::gpu::TouchEvent::TOUCH, rt::Listener(this, &DrawPanel::onStripTouch));
    if (sampleImage_) {
        // Disposed by hand, as onSample created this texture for the strip.
        if (sampleImage_->texture()) sampleImage_->texture()->dispose();
        sampleImage_.reset();
    }
    if (drawsample) drawsample->release();
    if (goumaiComp) {
        // The shop was opened in the main window, so it is detached there separately.
        if (goumaiComp->parent()) goumaiComp->parent()->removeChild(goumaiComp);
        goumaiComp->release();
        goumaiComp.reset();
    }
    PreViewLayerSprite::closeBoth();
    // Cleared so the owner's callbacks, and whatever they captured, are let go.
    backfun = uploadFun = loginFun = saveFun = nullptr;
    releaseThumbnails();
    removeProgressText();
    draftcnt = rt::Value();
    currentdraftObj = rt::Value();
    currentStyle.reset();
    SViewSprite::release();
    // Dropped after the base release, so the parts still exist while the display tree is taken
    // down.
    drawboard.reset();
    drawsample.reset();
    toolbar.reset();
    colorbar.reset();
    pencilbar.reset();
    clearbar.reset();
    gyBar.reset();
    tzBar.reset();
    btnleft.reset();
    btnright.reset();
}

} // namespace engine::view::board
