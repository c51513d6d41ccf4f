#include "Vindrel.h"

#include <algorithm>
#include <map>

#include "caesarUnshift.h"
#include "codec/Xml.h"
#include "com/display/ui/theme/UIThemeHome.h"
#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "com/event/vo/ShowUIEventVO.h"
#include "com/gameBase/Process.h"
#include "com/manager/AdjustmentLayerManager.h"
#include "com/manager/BoxManager.h"
#include "com/manager/DrawManager_w.h"
#include "com/manager/EffectManager.h"
#include "com/manager/ImportLib.h"
#include "com/manager/ScreenManager.h"
#include "com/manager/TestGame.h"
#include "com/util/GlobalConstants.h"
#include "com/util/LangUtil.h"
#include "com/vo/AppVO.h"
#include "com/vo/GameVO.h"
#include "com/vo/GlobalVO.h"
#include "core/Log.h"
#include "device/Capabilities.h"
#include "device/CommonExtension.h"
#include "device/NativeAlert.h"
#include "display/MovieClip.h"
#include "display/Stage.h"
#include "fs/File.h"
#include "fs/FileStream.h"
#include "jorvTools/debug/DebugText.h"
#include "net/Events.h"
#include "olbrek/framework/animotion/BmpMC.h"
#include "olbrek/framework/animotion/BmpPlayer.h"
#include "runtime/Runtime.h"
#include "talb/myTools/util/DrawShape.h"
#include "talb/myTools/util/UIUtil.h"
#include "ui/Framework.h"
#include "ui/Log.h"
#include "ui/ResourceLoader.h"
#include "ui/Skins.h"

RT_DEFINE_CLASS(Vindrel, "Vindrel", rt::Sprite)

using namespace com;

namespace {

// Stored shifted; restored at each use with the amount beside it.
constexpr const char* CONSOLE_LINE = "Zmrhvip wxevxih"; // 4
constexpr const char* INFO_SCENE = "tdfof sfbez";       // 1: the scene line
constexpr const char* INFO_SCREEN = "vfuhhq";           // 3: screen resolution
constexpr const char* INFO_STAGE = "vwdjh";             // 3: stage size
constexpr const char* INFO_DESIGN = "ghvljq";           // 3: design size
constexpr const char* LANG_EXTENSION = ".apo";          // 3
constexpr const char* FALLBACK_LANGUAGE = "bj";         // 2

std::string& fallbackCode() {
    static std::string code = Vindrel::defaultFallbackLanguage();
    return code;
}

bool isLanguageCode(const std::string& code) {
    return code.size() == 2 && std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

struct PendingRead {
    std::shared_ptr<rt::FileStream> stream;
    std::function<void(std::optional<std::string>)> done;
};

} // namespace

void Vindrel::readLanguageFile(const std::string& path, std::function<void(std::optional<std::string>)> done) {
    auto pending = std::make_shared<PendingRead>();
    pending->stream = std::make_shared<rt::FileStream>();
    pending->done = std::move(done);
    // The stream's listeners keep the read alive until it has reported; the stream itself is let
    // go on a later frame, outside its own dispatch.
    auto finish = [pending](std::optional<std::string> text) {
        if (!pending->done) return;
        auto report = std::move(pending->done);
        pending->done = nullptr;
        rt::callLater([pending] { pending->stream.reset(); });
        report(std::move(text));
    };
    rt::FileStream* stream = pending->stream.get();
    stream->addEventListener(rt::Event::COMPLETE, rt::Listener([stream, finish](rt::Event&) {
        std::string text = stream->readUTFBytes(stream->bytesAvailable());
        stream->close();
        finish(std::move(text));
    }));
    stream->addEventListener(rt::IOErrorEvent::IO_ERROR, rt::Listener([finish](rt::Event&) { finish(std::nullopt); }));
    stream->openAsync(*rt::File::applicationDirectory()->resolvePath(path), rt::FileMode::READ);
}

namespace {

Vindrel::LanguageReader& languageReader() {
    static Vindrel::LanguageReader reader;
    return reader;
}

void print(const std::string& line) { jorvTools::debug::DebugText::I().print(line); }

// Nothing can be shown without skins: say so, and quit once the user has read it.
void skinsFailed(const std::vector<std::string>& names) {
    for (const auto& name : names) {
        rt::log::error("skin library failed to load: " + name);
        rt::ui::Framework::log()->error("skin library failed to load: " + name);
    }
    auto quit = [](int) { rt::CommonExtension().exit(1); };
    if (!rt::NativeAlert::isSupported()) return quit(0);
    rt::NativeAlert::show("Vindrel", util::LangUtil::I()->TIPS_LOAD_GAME_FAIL, {"确定"}, quit);
}

} // namespace

const std::vector<std::string>& Vindrel::skinLibraries() {
    static const std::vector<std::string> files = {"test/biaoqing.skin.json", "test/pinglun.skin.json",
                                                   "test/comp.skin.json"};
    return files;
}

std::string Vindrel::defaultFallbackLanguage() { return caesarUnshift(FALLBACK_LANGUAGE, 2); }

void Vindrel::setFallbackLanguage(const std::string& code) {
    fallbackCode() = isLanguageCode(code) ? code : defaultFallbackLanguage();
}

std::string Vindrel::fallbackLanguage() { return fallbackCode(); }

void Vindrel::setLanguageReader(LanguageReader reader) { languageReader() = std::move(reader); }

Vindrel::Vindrel() {
    // First of all: the screen fit below makes GameVO, whose loading clip comes from this library.
    manager::ImportLib lib;
    if (!lib.ok()) skinsFailed({manager::ImportLib::LIBRARY + std::string(": ") + lib.error()});
    gameLayer_ = std::make_shared<rt::Sprite>();
    maskLayer_ = std::make_shared<rt::Sprite>();
    addChild(gameLayer_);
    addChild(maskLayer_);
    gameLayer_->setMask(maskLayer_);
    manager::TestGame::I()->fitToScreen(gameLayer_);
    if (auto* runtime = rt::Runtime::current()) runtime->setFrameRate(FRAME_RATE);
    addEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener(this, &Vindrel::onAddedToStage));
}

Vindrel::~Vindrel() = default;

void Vindrel::onAddedToStage(rt::Event&) {
    removeEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener(this, &Vindrel::onAddedToStage));
    auto s = stage();
    vo::AppVO::ROOT = sharedAs<Vindrel>();
    vo::AppVO::STAGE = s;
    s->setAlign("TL");
    s->setScaleMode("noScale");
    s->setFrameRate(FRAME_RATE);
    if (!vo::AppVO::LOADED()) init();
}

void Vindrel::init(const std::string&, const rt::Value&) {
    if (initialised_) return;
    initialised_ = true;
    vo::AppVO::ROOT = sharedAs<Vindrel>();
    vo::AppVO::STAGE = stage();
    rt::log::info(caesarUnshift(CONSOLE_LINE, 4));
    createLayers();
    addEventListener(rt::Event::ACTIVATE, rt::Listener(this, &Vindrel::onActivate));
    addEventListener(rt::Event::DEACTIVATE, rt::Listener(this, &Vindrel::onDeactivate));
}

void Vindrel::createLayers() {
    if (vo::GlobalVO::I()->configVO.debug) {
        // On the root itself: neither masked nor scaled by the fit.
        debugLayer_ = std::make_shared<rt::Sprite>();
        addChild(debugLayer_);
        rt::Record at;
        at.set("x", -380);
        at.set("y", 700);
        jorvTools::debug::DebugText::I().create(debugLayer_, rt::Value(at));
        debugLayer_->setScaleX(1.5);
        debugLayer_->setScaleY(1.5);
        auto log = rt::ui::Framework::log();
        log->setVisible(true);
        log->setX(0);
        log->setY(100);
    }
    windowLayer_ = std::make_shared<rt::Sprite>();
    gameLayer_->addChild(windowLayer_);
    manager::ScreenManager::I()->content = windowLayer_;
    blackLayer_ = std::make_shared<rt::Sprite>();
    boxLayer_ = std::make_shared<rt::Sprite>();
    gameLayer_->addChild(blackLayer_);
    gameLayer_->addChild(boxLayer_);
    manager::BoxManager::I()->container = boxLayer_;
    manager::BoxManager::I()->blackLayer = blackLayer_;
    adjustmentLayer_ = std::make_shared<rt::Sprite>();
    gameLayer_->addChild(adjustmentLayer_);
    manager::AdjustmentLayerManager::I()->container = adjustmentLayer_;
    effectLayer_ = std::make_shared<rt::Sprite>();
    talb::myTools::util::UIUtil::close(effectLayer_);
    gameLayer_->addChild(effectLayer_);
    manager::EffectManager::I()->container = effectLayer_;
    manager::EffectManager::I()->blackLayer = blackLayer_;
    showScreenInfo();
    startApp();
}

void Vindrel::showScreenInfo() {
    auto s = stage();
    auto number = [](double v) { return rt::numberToString(v); };
    print(caesarUnshift(INFO_SCENE, 1) + " 场景初始化完成");
    print(caesarUnshift(INFO_SCREEN, 3) + " X:" + number(rt::Capabilities::screenResolutionX()) +
          " Y:" + number(rt::Capabilities::screenResolutionY()));
    print(caesarUnshift(INFO_STAGE, 3) + " " + number(s ? s->stageWidth() : 0) + "x" + number(s ? s->stageHeight() : 0));
    print(caesarUnshift(INFO_DESIGN, 3) + " 2048x1536");
    talb::myTools::util::DrawShape::drawRectangle(*maskLayer_, vo::AppVO::initX, 0, vo::AppVO::maskWidth,
                                                  vo::AppVO::STAGE_HEIGHT, 1);
}

void Vindrel::startApp() {
    // The drafts index, counted as the bridge recounts it after a save.
    manager::DrawManager_w::updateDraftsNum();
    manager::DrawManager_w::I()->init();
    // The shell's per-frame list runs from the start, so views that ask for updates get them.
    gameBase::Process::I()->start();
    loadLanguage();
    prepareLoading();
    loadAssets();
}

void Vindrel::loadLanguage() {
    const auto languages = rt::Capabilities::languages();
    language_ = languages.empty() ? std::string() : languages.front().substr(0, 2);
    loadLanguageFile();
}

void Vindrel::loadLanguageFile() {
    const std::string path = util::GlobalConstants::DIR_LANG() + language_ + caesarUnshift(LANG_EXTENSION, 3);
    std::weak_ptr<Vindrel> self = sharedAs<Vindrel>();
    auto done = [self](std::optional<std::string> text) {
        if (auto v = self.lock()) v->onLanguage(text);
    };
    // A code from the device that is no language code has no file.
    if (!isLanguageCode(language_)) {
        rt::callLater([done] { done(std::nullopt); });
        return;
    }
    if (languageReader()) languageReader()(path, done);
    else readLanguageFile(path, done);
}

void Vindrel::onLanguage(const std::optional<std::string>& text) {
    if (!text) {
        if (fallbackTried_) return;
        fallbackTried_ = true;
        language_ = fallbackCode();
        loadLanguageFile();
        return;
    }
    auto doc = rt::codec::parseXml(*text);
    if (!doc.ok()) {
        rt::log::warn("language file " + language_ + " is not valid XML: " + doc.error());
        return;
    }
    rt::Record table;
    for (const auto& node : doc.value().root().child("address").children()) {
        std::string name = node.name();
        if (auto colon = name.find(':'); colon != std::string::npos) name = name.substr(colon + 1);
        table.set(name, node.text());
    }
    util::LangUtil::I()->Init(table);
}

void Vindrel::prepareLoading() {
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(rt::ui::Skins::create("jiazaizhong"));
    std::map<std::string, std::shared_ptr<olbrek::framework::animotion::BmpMC>> pool;
    if (clip) pool["jiazaizhong"] = olbrek::framework::animotion::BmpPlayer::Instance().buildFromMC(clip, false);
    vo::GameVO::I()->assesPool = std::move(pool);
}

void Vindrel::loadAssets() {
    rt::ui::Framework::init(sharedAs<Vindrel>());
    std::vector<rt::ui::ResourceItem> items;
    for (const auto& file : skinLibraries())
        items.emplace_back(rt::File::applicationDirectory()->resolvePath(file)->nativePath(),
                           rt::ui::ResourceType::SkinLibrary);
    std::weak_ptr<Vindrel> self = sharedAs<Vindrel>();
    rt::ui::Framework::loader().loadAssets(std::move(items), [self] {
        if (auto v = self.lock()) v->loadComplete();
    });
}

void Vindrel::loadComplete() {
    std::vector<std::string> failed;
    for (const auto& r : rt::ui::Framework::loader().results())
        if (!r.ok()) failed.push_back(r.url + ": " + r.error);
    if (!failed.empty()) return skinsFailed(failed);
    started_ = true;
    event::MyEvent e(event::MyEvent::SHOW_MUST_UI,
                     rt::Value(std::make_shared<event::vo::ShowUIEventVO>(
                         display::ui::theme::UIThemeHome::staticClass(), rt::Value(), 0)));
    event::MyEventDispatcher::I()->dispatchEvent(e);
}

void Vindrel::onActivate(rt::Event&) {
    removeEventListener(rt::Event::ACTIVATE, rt::Listener(this, &Vindrel::onActivate));
    addEventListener(rt::Event::DEACTIVATE, rt::Listener(this, &Vindrel::onDeactivate));
    event::MyEvent e(event::MyEvent::ACTIVATE);
    event::MyEventDispatcher::I()->dispatchEvent(e);
}

void Vindrel::onDeactivate(rt::Event&) {
    addEventListener(rt::Event::ACTIVATE, rt::Listener(this, &Vindrel::onActivate));
    removeEventListener(rt::Event::DEACTIVATE, rt::Listener(this, &Vindrel::onDeactivate));
    event::MyEvent e(event::MyEvent::DEACTIVATE);
    event::MyEventDispatcher::I()->dispatchEvent(e);
}
