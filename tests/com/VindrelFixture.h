/*
 * Prepares the process-wide state the shell reads, runs the shell, and undoes it all again. The
 * constructor copies the libraries and sets the hooks; a test may then alter files, languages or
 * the reader before start() builds the host, the stage, the layers and the root. After that,
 * frames() and advance() move time on, while bus, languageReads and exitCode record what the shell
 * did. The destructor first lets running loads end, then releases the objects and resets the
 * singletons, so the next test begins from the same state.
 */
#pragma once
// The document class started on the headless host with a copy of the shipped libraries and
// language files in a temporary application folder (so a test can take one away or spoil it),
// a scripted drawing engine, the native alert layer, and the shell's singletons put back afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Vindrel.h"
#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "com/event/vo/ShowUIEventVO.h"
#include "com/gameBase/Process.h"
#include "com/manager/AdjustmentLayerManager.h"
#include "com/manager/BoxManager.h"
#include "com/manager/DrawManager_w.h"
#include "com/manager/EffectManager.h"
#include "com/manager/LoadUIManager.h"
#include "com/manager/ScreenManager.h"
#include "com/util/GlobalConstants.h"
#include "com/util/LangUtil.h"
#include "com/vo/AppVO.h"
#include "com/vo/GameVO.h"
#include "com/vo/GlobalVO.h"
#include "com/vo/UserVO.h"
#include "device/Capabilities.h"
#include "device/CommonExtension.h"
#include "device/NativeAlert.h"
#include "host/HeadlessHost.h"
#include "host/StageLayer.h"
#include "jorvTools/debug/DebugText.h"
#include "net/Net.h"
#include "support/ScriptedQuilletView.h"
#include "support/TempFolders.h"
#include "tween/Tween.h"
#include "ui/Framework.h"
#include "ui/ResourceLoader.h"
#include "ui/Skins.h"

namespace vindreltest {

namespace fs = std::filesystem;

// One event seen on the bus. ui is null unless the event is a MyEvent whose data is a
// ShowUIEventVO.
struct BusEvent {
    std::string type;
    std::uint64_t frame;
    std::shared_ptr<com::event::vo::ShowUIEventVO> ui;
};

struct VindrelFixture : ::testing::Test {
    // Read before the folders are pointed elsewhere.
    std::string shipped = assets();
    vindrel::test::TempFolders folders;
    // Declared before the stage, the layers and the root, so as a member it is destroyed after
    // them. It is null until start() is called.
    std::unique_ptr<rt::host::HeadlessHost> headless;
    std::shared_ptr<rt::Stage> stage;
    std::unique_ptr<rt::host::StageLayer> layer;
    std::unique_ptr<rt::AlertLayer> alerts;
    std::shared_ptr<vindrel::test::ScriptedQuilletView> engine = std::make_shared<vindrel::test::ScriptedQuilletView>();
    std::shared_ptr<Vindrel> root;
    std::vector<BusEvent> bus;
    std::vector<std::string> languageReads;
    std::optional<int> exitCode;
    rt::Listener onBus{[this](rt::Event& e) {
        auto* my = dynamic_cast<com::event::MyEvent*>(&e);
        // Frame 0 is noted when no runtime exists, as before start().
        bus.push_back({e.type(), rt::Runtime::current() ? rt::Runtime::current()->frameCount() : 0,
                       my ? my->data.as<com::event::vo::ShowUIEventVO>() : nullptr});
    }};
    // A freshly built table with the texts compiled in. Tests compare against it, and the
    // destructor copies it back over the shared one.
    com::util::LangUtil builtIn;

    static std::string assets() {
        const char* env = std::getenv("VINDREL_ASSETS");
        // A variable that is set but empty counts as unset.
        return env && *env ? std::string(env) : rt::File::applicationDirectory()->nativePath();
    }

    VindrelFixture() {
        // Only these three folders are copied. Tests spoil the copies; the shipped files stay as
        // they are.
        for (const char* folder : {"shell", "test", "com.tavrin"})
            fs::copy(fs::path(shipped) / folder, fs::path(folders.application) / folder, fs::copy_options::recursive);
        // Hands out the one engine each time, so a test can look at its calls before and after the
        // shell asks for it.
        com::manager::DrawManager_w::setFacadeFactory([this] { return engine; });
        // Notes the path and then reads as usual. A test that installs its own reader replaces
        // this one and has to note the paths itself.
        Vindrel::setLanguageReader([this](const std::string& path, auto done) {
            languageReads.push_back(path);
            Vindrel::readLanguageFile(path, std::move(done));
        });
        rt::Capabilities::setLanguages({"zh-CN"});
        // The theme home's account check goes nowhere (the discard port refuses at once).
        com::util::GlobalConstants::setServerRoot("http://127.0.0.1:9/");
        rt::CommonExtension::setExitHandler([this](int code) { exitCode = code; });
        // This local hides the member bus for the rest of the constructor; the listener, defined
        // outside it, still fills the member.
        auto bus = com::event::MyEventDispatcher::I();
        for (const char* type : {com::event::MyEvent::SHOW_MUST_UI, com::event::MyEvent::ACTIVATE,
                                 com::event::MyEvent::DEACTIVATE})
            bus->addEventListener(type, onBus);
    }

    ~VindrelFixture() override {
        // The framework's loader steps on this runtime's frames: let a running batch end first.
        // So must the account check the theme home started.
        auto busy = [] { return rt::ui::Framework::loader().loading() || rt::net::activeTransfers() > 0; };
        // Without start() there are no frames to run, hence the check of headless. The limit of
        // 3000 frames keeps a load that never ends from hanging the test run.
        for (int i = 0; headless && i < 3000 && busy(); ++i) frames(1);
        rt::tween::Tween::killAll();
        // The stage holds the root as a child, so it must let go before clearing the pointer can
        // release it.
        if (stage) stage->removeChildren();
        root = nullptr;
        auto bus = com::event::MyEventDispatcher::I();
        for (const char* type : {com::event::MyEvent::SHOW_MUST_UI, com::event::MyEvent::ACTIVATE,
                                 com::event::MyEvent::DEACTIVATE})
            bus->removeEventListener(type, onBus);
        com::manager::DrawManager_w::destory();
        // The factory captures this fixture and must not stay installed after it is gone.
        com::manager::DrawManager_w::setFacadeFactory({});
        com::manager::ScreenManager::destory();
        com::manager::BoxManager::destory();
        com::manager::LoadUIManager::destory();
        com::gameBase::Process::destory();
        // These managers are kept rather than destroyed, so their pointers to display objects of
        // this test are cleared by hand.
        com::manager::EffectManager::I()->container = nullptr;
        com::manager::EffectManager::I()->blackLayer = nullptr;
        com::manager::AdjustmentLayerManager::I()->container = nullptr;
        com::vo::GameVO::de_obj();
        com::vo::UserVO::deVO();
        com::vo::AppVO::ROOT = nullptr;
        com::vo::AppVO::STAGE = nullptr;
        com::vo::AppVO::maskWidth = com::vo::AppVO::STAGE_WIDTH;
        com::vo::AppVO::initX = 0;
        com::vo::GlobalVO::I()->configVO.debug = false;
        jorvTools::debug::DebugText::I().destroy();
        *com::util::LangUtil::I() = builtIn;
        // Emptied so that the next test has to load its libraries itself; otherwise one that
        // removes a library would still find its skins.
        rt::ui::Skins::clear();
        Vindrel::setLanguageReader({});
        Vindrel::setFallbackLanguage(Vindrel::defaultFallbackLanguage());
        rt::CommonExtension::setExitHandler({});
        // Uninstalled while the alert layer still exists; the layer itself goes later, with the
        // members.
        rt::NativeAlert::install(nullptr);
        if (headless) {
            // The host was given raw pointers, and both layers are destroyed before it. Left in,
            // they would dangle.
            if (alerts) headless->host().removeLayer(alerts.get());
            if (layer) headless->host().removeLayer(layer.get());
        }
        rt::Capabilities::reset();
        com::util::GlobalConstants::setServerRoot(com::util::GlobalConstants::DEFAULT_SERVER_ROOT);
    }

    // A host of the screen's size (the window's client area), the app's root on its stage.
    void start(int width = 2048, int height = 1536) {
        // Comes first because the alert layer needs its runtime. Whatever the start depends on,
        // such as drafts, languages or removed libraries, must be arranged before this call.
        headless = std::make_unique<rt::host::HeadlessHost>(width, height);
        rt::Capabilities::setScreenResolution(width, height);
        stage = std::make_shared<rt::Stage>(width, height);
        layer = std::make_unique<rt::host::StageLayer>(stage);
        alerts = std::make_unique<rt::AlertLayer>(headless->runtime());
        headless->host().addLayer(layer.get());
        headless->host().addLayer(alerts.get());
        // Installed before the root is made, so an alert raised during its start has somewhere to
        // appear.
        rt::NativeAlert::install(alerts.get());
        root = std::make_shared<Vindrel>();
        stage->addChild(root);
    }

    // Like the next two, needs start() first, since it uses headless unchecked.
    void frames(int n) { headless->runFrames(n); }
    void advance(double ms) { headless->advance(ms); }
    std::uint64_t frameCount() { return headless->runtime().frameCount(); }

    // Replaces a copied file or adds a new one, creating its folders as needed.
    void writeApp(const std::string& path, const std::string& text) {
        fs::create_directories((fs::path(folders.application) / path).parent_path());
        std::ofstream(fs::path(folders.application) / path, std::ios::binary) << text;
    }
    // Removing a file that is not there is no error, so a misspelt path goes unnoticed here.
    void removeApp(const std::string& path) { fs::remove(fs::path(folders.application) / path); }
    void writeStorage(const std::string& path, const std::string& text) {
        fs::create_directories((fs::path(folders.storage) / path).parent_path());
        std::ofstream(fs::path(folders.storage) / path, std::ios::binary) << text;
    }

    // Types in order of arrival, for checking a sequence; count() is for when only the number
    // matters.
    std::vector<std::string> types() const {
        std::vector<std::string> out;
        for (const auto& e : bus) out.push_back(e.type);
        return out;
    }
    int count(const std::string& type) const {
        int n = 0;
        for (const auto& e : bus) n += e.type == type;
        return n;
    }
};

} // namespace vindreltest
