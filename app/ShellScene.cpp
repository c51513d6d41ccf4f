#include "ShellScene.h"

#include <chrono>

#include "Vindrel.h"
#include "com/display/ui/base/UISubLevel.h"
#include "com/gameBase/Process.h"
#include "com/manager/AdjustmentLayerManager.h"
#include "com/manager/BoxManager.h"
#include "com/manager/DrawManager_w.h"
#include "com/manager/EffectManager.h"
#include "com/manager/LoadUIManager.h"
#include "com/manager/ScreenManager.h"
#include "com/vo/AppVO.h"
#include "com/vo/GameVO.h"
#include "com/vo/UserVO.h"
#include "tween/Tween.h"
#include "ui/BaseBuilder.h"
#include "net/Net.h"
#include "runtime/Runtime.h"
#include "ui/Framework.h"
#include "ui/ResourceLoader.h"
#include "ui/Skins.h"

namespace app {

using namespace com;

ShellScene::ShellScene(SceneContext& context) : host_(context.host), stage_(context.stage) {
    root_ = std::make_shared<Vindrel>();
    stage_->addChild(root_);
}

ShellScene::~ShellScene() {
    // The framework's loader is process-wide and steps on this runtime's frames: let a batch that
    // is still running end here, or the next scene's batch would wait behind it for ever.
    auto& runtime = host_.runtime();
    // Requests that are under way (the account check) end here too, for the same reason.
    auto busy = [] { return rt::ui::Framework::loader().loading() || rt::net::activeTransfers() > 0; };
    // At most two seconds of the wall clock, so a request that hangs does not hold up quitting.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (busy() && std::chrono::steady_clock::now() < until) runtime.advance(runtime.frameIntervalMs());
    rt::tween::Tween::killAll();
    if (root_ && root_->parent()) root_->parent()->removeChild(root_);
    // The pool is process-wide and keeps the screens and boxes after the scene: taken apart here,
    // so none of them still answers the bus in a later scene of the same process.
    if (auto registry = manager::LoadUIManager::I())
        for (const auto& binding : registry->bindings())
            if (auto made = std::dynamic_pointer_cast<rt::ui::BaseBuilder>(registry->instanceOf(binding.first)))
                made->destory();
    manager::DrawManager_w::destory();
    manager::ScreenManager::destory();
    manager::BoxManager::destory();
    manager::LoadUIManager::destory();
    gameBase::Process::destory();
    manager::EffectManager::I()->container = nullptr;
    manager::EffectManager::I()->blackLayer = nullptr;
    manager::AdjustmentLayerManager::I()->container = nullptr;
    vo::GameVO::de_obj();
    vo::UserVO::deVO();
    vo::AppVO::ROOT = nullptr;
    vo::AppVO::STAGE = nullptr;
    rt::ui::Skins::clear();
    root_ = nullptr;
}

std::string ShellScene::currentScreen() const {
    auto ui = manager::ScreenManager::I()->curUI();
    if (!ui) return "";
    std::string name = ui->classRef() ? ui->classRef()->name() : std::string();
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

ScreenFit ShellScene::screenFit() const {
    if (!root_ || !root_->gameLayer()) return {};
    return {root_->gameLayer()->scaleX(), root_->gameLayer()->x(), root_->gameLayer()->y()};
}

} // namespace app
