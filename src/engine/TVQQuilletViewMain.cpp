/*
 * Runs the drawing engine behind one facade. initapp computes the scale, puts the two ordinary
 * windows on the stage and starts the GPU layer; its root event starts the asset loader, whose
 * completion sends INITCOMPLETE. After that, startDrawBoard shows a panel in the GPU window and
 * startPlayBoard a replay in the ordinary one, each closing the other first. The setters and the
 * pause and resume calls look their view up by name and do nothing when it is not shown. Views
 * report back through callbacks that the facade turns into events.
 */
#include "engine/TVQQuilletViewMain.h"

#include "core/Log.h"
#include "device/CommonExtension.h"
#include "display/Keyboard.h"
#include "display/KeyboardEvent.h"
#include "engine/asset/BoardAssetLoader.h"
#include "engine/common/EngineGlobals.h"
#include "engine/common/IBackKeyHandler.h"
#include "engine/common/MainWindow.h"
#include "engine/common/SMainWindow.h"
#include "engine/common/TopWindow.h"
#include "engine/display/ToastTip.h"
#include "engine/net/NetMonitor.h"
#include "engine/utils/FitUtil.h"
#include "engine/utils/Log.h"
#include "engine/view/board/DrawPanel.h"
#include "engine/view/player/PlayBoardView.h"
#include "fs/File.h"
#include "host/GpuLayer.h"
#include "runtime/Runtime.h"
#include "ui/Skins.h"

namespace engine {

using common::EngineGlobals;
using common::MainWindow;
using common::SMainWindow;
using common::TopWindow;

RT_DEFINE_CLASS(TVQQuilletViewMain, "engine::TVQQuilletViewMain", rt::EventDispatcher)

TVQQuilletViewMain* TVQQuilletViewMain::instance = nullptr;

TVQQuilletViewMain::TVQQuilletViewMain() { instance = this; }

TVQQuilletViewMain::~TVQQuilletViewMain() {
    // A newer facade may have taken over the pointer, and it must then stay.
    if (instance == this) instance = nullptr;
    teardown();
}

// Undoes initapp roughly from the outside in: input and GPU layer first, then the loader, the
// windows and last the globals. The key listener goes even if the engine never started, and
// clearing started_ makes a second call harmless to the shared windows.
void TVQQuilletViewMain::teardown() {
    if (auto stage = stage_.lock()) stage->removeEventListener(rt::KeyboardEvent::KEY_UP, rt::Listener(this, &TVQQuilletViewMain::onKeyUp));
    if (!started_) return;
    started_ = false;
    if (gpuStage_) {
        gpuStage_->removeEventListener(rt::gpu::GpuEvent::ROOT_CREATED, rt::Listener(this, &TVQQuilletViewMain::onRootCreated));
        rt::host::stopGpuLayer(gpuStage_);
    }
    if (loader_) loader_->removeEventListener(asset::BoardAssetLoader::ASSETLOADCOMPLETE, rt::Listener(this, &TVQQuilletViewMain::onAssetsLoaded));
    loader_.reset();
    // The engine's windows are process-wide: a facade that goes takes them with it, so a later one
    // starts clean.
    display::ToastTip::resetForTests();
    // The stage's child list would otherwise keep both windows shown after the resets below.
    // exists() is asked first so that teardown does not call instance() on a window that is not
    // there.
    for (auto w : {std::static_pointer_cast<rt::DisplayObject>(MainWindow::exists() ? MainWindow::instance() : nullptr),
                   std::static_pointer_cast<rt::DisplayObject>(TopWindow::exists() ? TopWindow::instance() : nullptr)})
        if (w && w->parent()) w->parent()->removeChild(w);
    SMainWindow::resetForTests();
    MainWindow::resetForTests();
    TopWindow::resetForTests();
    gpuStage_.reset();
    EngineGlobals::stage.reset();
    EngineGlobals::root.reset();
}

void TVQQuilletViewMain::initapp(const std::shared_ptr<rt::Stage>& stage, const std::string& appid,
                                 const std::string& appleid, const std::string& appVersion) {
    // A second call keeps the first stage, ids and scale.
    if (started_) {
        utils::Log::warn("initapp: the engine has started already");
        return;
    }
    // Refused before started_ is set, so a later call with a stage can still start the engine.
    if (!stage) {
        utils::Log::error("initapp: no stage to start on");
        return;
    }
    started_ = true;
    stage_ = stage;
    EngineGlobals::visulWidth = DESIGN_WIDTH;
    EngineGlobals::visulHeight = DESIGN_HEIGHT;
    EngineGlobals::stage = stage;
    EngineGlobals::root = stage;
    rt::Rectangle scene(0, 0, DESIGN_WIDTH, DESIGN_HEIGHT);
    // The scale and the scene rectangle must be in the globals before createFlashLayers and
    // startGpu run, as both read them from there.
    EngineGlobals::scale = utils::FitUtil::fitInside(
        utils::FitUtil::Area{double(stage->fullScreenWidth()), double(stage->fullScreenHeight()), 1, 1}, scene);
    EngineGlobals::sceneRectangle = scene;
    scale_ = EngineGlobals::scale;
    appid_ = EngineGlobals::appid = appid;
    appleid_ = EngineGlobals::appleid = appleid;
    appVersion_ = EngineGlobals::appVersion = appVersion;
    rt::CommonExtension().setKeepAwake(true);
    stage->addEventListener(rt::KeyboardEvent::KEY_UP, rt::Listener(this, &TVQQuilletViewMain::onKeyUp));
    createFlashLayers(*stage);
    startGpu(stage);
}

// Dereferences sceneRectangle, so initapp must have set it. MainWindow is added before TopWindow,
// which puts the toasts' window above the replay's.
void TVQQuilletViewMain::createFlashLayers(rt::Stage& stage) {
    const rt::Rectangle& scene = *EngineGlobals::sceneRectangle;
    for (auto window : {std::static_pointer_cast<rt::DisplayObject>(MainWindow::instance()),
                        std::static_pointer_cast<rt::DisplayObject>(TopWindow::instance())}) {
        window->setScaleX(EngineGlobals::scale);
        window->setScaleY(EngineGlobals::scale);
        window->setX(scene.x);
        window->setY(scene.y);
        stage.addChild(window);
    }
    // The busy clip lives in the engine's own skin, which the toasts' overlay needs first.
    const std::string skin = rt::File::applicationDirectory()->resolvePath(SKIN)->nativePath();
    // A skin already registered under this name is kept, so a later facade does not load it twice.
    // A failed load is logged and the start goes on.
    if (!rt::ui::Skins::get("engine")) {
        auto loaded = rt::ui::Skins::load(skin);
        if (!loaded.ok()) utils::Log::error("engine skin " + skin + ": " + loaded.error());
    }
    display::ToastTip::initialize(TopWindow::instance());
}

void TVQQuilletViewMain::startGpu(const std::shared_ptr<rt::Stage>& stage) {
    const rt::Rectangle& scene = *EngineGlobals::sceneRectangle;
    rt::host::GpuLayerOptions options;
    // The layer makes its root through this call, so the GPU window is the same SMainWindow that
    // the rest of the facade reaches through instance().
    options.makeRoot = [] { return SMainWindow::instance(); };
    options.viewPort = {scene.x, scene.y, scene.width, scene.height};
    options.stageWidth = DESIGN_WIDTH;
    options.stageHeight = DESIGN_HEIGHT;
    gpuStage_ = rt::host::startGpuLayer(stage, std::move(options));
    // Around the letterboxed design the screen keeps the stage's own colour.
    gpuStage_->setColor(stage->color());
    gpuStage_->addEventListener(rt::gpu::GpuEvent::ROOT_CREATED, rt::Listener(this, &TVQQuilletViewMain::onRootCreated));
}

void TVQQuilletViewMain::onRootCreated(rt::Event&) {
    // Handled once: another root event would otherwise replace a loader that is still at work.
    gpuStage_->removeEventListener(rt::gpu::GpuEvent::ROOT_CREATED, rt::Listener(this, &TVQQuilletViewMain::onRootCreated));
    loader_ = std::make_shared<asset::BoardAssetLoader>();
    loader_->addEventListener(asset::BoardAssetLoader::ASSETLOADCOMPLETE, rt::Listener(this, &TVQQuilletViewMain::onAssetsLoaded));
    loader_->loadAll(SMainWindow::instance());
}

void TVQQuilletViewMain::onAssetsLoaded(rt::Event&) {
    // loader_ is empty once teardown has run or the completion was handled, since the move below
    // takes it. The loader is the sender of this very event, so destroying it here would free an
    // object whose dispatch is still running.
    if (!loader_) return;
    loader_->removeEventListener(asset::BoardAssetLoader::ASSETLOADCOMPLETE, rt::Listener(this, &TVQQuilletViewMain::onAssetsLoaded));
    loader_->release();
    // Dropped once its own report has returned.
    rt::callLater([gone = std::move(loader_)] {});
    if (initSent_) return;
    // Set before the dispatch, so a listener that leads back here cannot cause a second
    // INITCOMPLETE.
    initSent_ = true;
    rt::Event e(INITCOMPLETE);
    dispatchEvent(e);
}

// On the back key, a child named "spc" that implements IBackKeyHandler is asked first; if it
// returns true the key is used up, otherwise the application exits.
void TVQQuilletViewMain::onKeyUp(rt::Event& event) {
    auto* key = dynamic_cast<rt::KeyboardEvent*>(&event);
    if (!key || key->keyCode != rt::Keyboard::BACK) return; // the menu key and the others do nothing
    // The draw panel may keep the key to ask before a drawing is lost.
    if (SMainWindow::exists())
        if (auto* handler = dynamic_cast<common::IBackKeyHandler*>(SMainWindow::instance()->getChildByName("spc").get()))
            if (handler->handleBackKey()) return;
    // Detached before the exit, so another release of the key does not ask for it twice.
    if (auto stage = stage_.lock()) stage->removeEventListener(rt::KeyboardEvent::KEY_UP, rt::Listener(this, &TVQQuilletViewMain::onKeyUp));
    rt::CommonExtension().exit(0);
}

void TVQQuilletViewMain::startDrawBoard(const std::string& themeID, const std::string& parentID) {
    // Holds the facade for the length of the call, as closing a view may run code that drops the
    // last outside reference.
    auto self = sharedAs<TVQQuilletViewMain>();
    // A replay still shown goes first.
    MainWindow::switchTo(nullptr);
    auto panel = std::make_shared<view::board::DrawPanel>();
    panel->setName(DRAW_VIEW);
    panel->themeID = themeID;
    panel->parentID = parentID;
    auto weak = std::weak_ptr<TVQQuilletViewMain>(self);
    // Sent inside the panel's own handlers: a listener's stop releases the panel there, which
    // calls them last.
    auto sender = [weak](const char* type) {
        // Captures the pointer to the type text and not a copy, so sender may be given only text
        // that outlives the panel, such as the event constants. The weak reference keeps the panel
        // from holding the facade; once that is gone, the callback does nothing.
        return [weak, type] {
            if (auto facade = weak.lock()) {
                rt::Event e(type);
                facade->dispatchEvent(e);
            }
        };
    };
    panel->backfun = sender(DRAWBACK);
    panel->uploadFun = sender(UPLOADSUCCESS);
    panel->loginFun = sender(REQUESTLOGIN);
    panel->saveFun = sender(SAVECOMPLETE);
    // Shown only after its name, ids and callbacks are set, so that nothing it does on being shown
    // finds them missing.
    SMainWindow::switchTo(panel);
    // The board asks it before an upload.
    net::NetMonitor::initialize();
    if (auto* monitor = net::NetMonitor::instance()) {
        // Gets an empty callback before it starts, so this start registers no handler of its own.
        monitor->callback({});
        monitor->start();
    }
}

// Returns null when there is no GPU window, no child of that name or a child of another class,
// which lets the setters below skip quietly. Call them after startDrawBoard, since a value set
// earlier is not kept.
std::shared_ptr<view::board::DrawPanel> TVQQuilletViewMain::drawPanel() const {
    if (!SMainWindow::exists()) return nullptr;
    return std::dynamic_pointer_cast<view::board::DrawPanel>(SMainWindow::instance()->getChildByName(DRAW_VIEW));
}

void TVQQuilletViewMain::setSampleImage(const std::string& imgurl) {
    if (auto panel = drawPanel()) panel->loadSampleImage(imgurl);
}

void TVQQuilletViewMain::setViewImage(const std::vector<std::string>& imgs) {
    if (auto panel = drawPanel()) panel->loadParentImages(imgs);
}

void TVQQuilletViewMain::setDrawColor(std::uint32_t c) {
    if (auto panel = drawPanel()) panel->setDrawColor(c);
}

void TVQQuilletViewMain::setCustomDraw() {
    if (auto panel = drawPanel()) panel->enterCustomSkinMode();
}

void TVQQuilletViewMain::setDraw(const std::shared_ptr<rt::Bitmap>& bm) {
    // A null bitmap is passed on as null image data; the call is not skipped.
    if (auto panel = drawPanel()) panel->setDraw(bm ? bm->bitmapData() : nullptr);
}

void TVQQuilletViewMain::setDrawDraft() {
    if (auto panel = drawPanel()) panel->loadDraft();
}

void TVQQuilletViewMain::startPlayBoard(double playx, double playy, double playwidth, double playheight,
                                        const std::string& recordURL,
                                        const std::shared_ptr<rt::DisplayObjectContainer>& board) {
    auto self = sharedAs<TVQQuilletViewMain>();
    // A draw panel still shown goes unsaved.
    SMainWindow::switchTo(nullptr);
    auto view = std::make_shared<view::player::PlayBoardView>();
    view->playBoardx = playx;
    view->playBoardy = playy;
    view->playBoardWidth = playwidth;
    view->playBoardHeight = playheight;
    view->playURL = recordURL;
    // The host container goes to the view with the address and the rectangle before switchTo shows
    // it.
    view->show = board;
    auto weak = std::weak_ptr<TVQQuilletViewMain>(self);
    view->comp = [weak] {
        if (auto facade = weak.lock()) facade->onPlayComplete();
    };
    view->setName(PLAY_VIEW);
    MainWindow::switchTo(view);
}

void TVQQuilletViewMain::onPlayComplete() {
    // Keeps the facade alive while the view that called back is removed and the listeners run.
    auto self = sharedAs<TVQQuilletViewMain>();
    // The replay is closed before PLAYCOMPLETE goes out. In the reverse order, a replay started by
    // a listener would be closed at once.
    if (MainWindow::exists()) MainWindow::switchTo(nullptr);
    rt::Event e(PLAYCOMPLETE);
    dispatchEvent(e);
}

std::shared_ptr<view::player::PlayBoardView> TVQQuilletViewMain::playView() const {
    if (!MainWindow::exists()) return nullptr;
    return std::dynamic_pointer_cast<view::player::PlayBoardView>(MainWindow::instance()->getChildByName(PLAY_VIEW));
}

void TVQQuilletViewMain::pausePlayBoard() {
    if (auto view = playView()) view->pause();
}

void TVQQuilletViewMain::resumPlayBoard() {
    if (auto view = playView()) view->resume();
}
// Reads a static member, so it needs no open panel.
double TVQQuilletViewMain::getDrawSuccessGlodNumber() { return view::board::IBoardPanel::drawjinbiNum; }

// Closes the views but leaves the engine started: windows, GPU layer and key listener stay, and a
// board can be opened again without initapp.
void TVQQuilletViewMain::stop() {
    // The GPU view first: a replay's host window below may still point at it.
    if (SMainWindow::exists()) SMainWindow::switchTo(nullptr);
    if (MainWindow::exists()) MainWindow::switchTo(nullptr);
}

} // namespace engine
