#include "engine/TVQQuilletViewMain.h"

#include <algorithm>

#include "core/Log.h"
#include "device/CommonExtension.h"
#include "display/Keyboard.h"
#include "display/KeyboardEvent.h"
#include "runtime/Runtime.h"

namespace engine {

RT_DEFINE_CLASS(TVQQuilletViewMain, "engine::TVQQuilletViewMain", rt::EventDispatcher)

TVQQuilletViewMain* TVQQuilletViewMain::instance = nullptr;

TVQQuilletViewMain::TVQQuilletViewMain() { instance = this; }

TVQQuilletViewMain::~TVQQuilletViewMain() {
    if (instance == this) instance = nullptr;
    if (auto stage = stage_.lock()) stage->removeEventListener(rt::KeyboardEvent::KEY_UP, rt::Listener(this, &TVQQuilletViewMain::onKeyUp));
}

void TVQQuilletViewMain::sendLater(const char* type, std::uint64_t TVQQuilletViewMain::*ticket) {
    rt::Runtime* runtime = rt::Runtime::current();
    auto weak = std::weak_ptr<TVQQuilletViewMain>(sharedAs<TVQQuilletViewMain>());
    if (!runtime || weak.expired()) {
        rt::log::warn(std::string("engine: ") + type + " cannot be sent without a running frame loop");
        return;
    }
    const std::uint64_t mine = ++(this->*ticket);
    const std::uint64_t posted = runtime->frameCount();
    auto id = std::make_shared<rt::Runtime::HookId>(0);
    *id = runtime->addHook(rt::Runtime::Step::EnterFrame, [=] {
        if (runtime->frameCount() <= posted) return;
        runtime->removeHook(*id);
        auto self = weak.lock();
        if (!self || self.get()->*ticket != mine) return;
        rt::Event e(type);
        self->dispatchEvent(e);
    });
}

void TVQQuilletViewMain::initapp(const std::shared_ptr<rt::Stage>& stage, const std::string& appid,
                                 const std::string& appleid, const std::string& appVersion) {
    stage_ = stage;
    appid_ = appid;
    appleid_ = appleid;
    appVersion_ = appVersion;
    if (stage) {
        scale_ = std::min(double(stage->fullScreenWidth()) / DESIGN_WIDTH, double(stage->fullScreenHeight()) / DESIGN_HEIGHT);
        stage->addEventListener(rt::KeyboardEvent::KEY_UP, rt::Listener(this, &TVQQuilletViewMain::onKeyUp));
    }
    rt::CommonExtension().setKeepAwake(true);
    // The stand-in has no widgets or atlas to load: it is ready on the next frame.
    sendLater(INITCOMPLETE, &TVQQuilletViewMain::initTicket_);
}

void TVQQuilletViewMain::onKeyUp(rt::Event& event) {
    auto* key = dynamic_cast<rt::KeyboardEvent*>(&event);
    // The back key leaves the application from any screen; the menu key does nothing.
    if (key && key->keyCode == rt::Keyboard::BACK) rt::CommonExtension().exit();
}

void TVQQuilletViewMain::startDrawBoard(const std::string&, const std::string&) {
    boardOpen_ = true;
    // No board to draw on yet: the user is sent straight back.
    sendLater(DRAWBACK, &TVQQuilletViewMain::backTicket_);
}

void TVQQuilletViewMain::setSampleImage(const std::string&) {}
void TVQQuilletViewMain::setViewImage(const std::vector<std::string>&) {}
void TVQQuilletViewMain::setDrawColor(std::uint32_t) {}
void TVQQuilletViewMain::setCustomDraw() {}
void TVQQuilletViewMain::setDraw(const std::shared_ptr<rt::Bitmap>&) {}
void TVQQuilletViewMain::setDrawDraft() {}
void TVQQuilletViewMain::startPlayBoard(double, double, double, double, const std::string&,
                                        const std::shared_ptr<rt::DisplayObjectContainer>&) {}
void TVQQuilletViewMain::pausePlayBoard() {}
void TVQQuilletViewMain::resumPlayBoard() {}
double TVQQuilletViewMain::getDrawSuccessGlodNumber() { return 0; }

void TVQQuilletViewMain::stop() {
    boardOpen_ = false;
    ++backTicket_; // a closed board sends nothing more
}

} // namespace engine
