#pragma once
// The game layer as start-up builds it (window, black, box, adjustment and effect layers) on the
// shell's test stage, with the managers pointed at it and reset afterwards.
#include <memory>

#include "com/manager/AniEffectManager.h"
#include "com/manager/BoxManager.h"
#include "com/manager/EffectManager.h"
#include "com/manager/GameSoundManager.h"
#include "com/manager/LoadUIManager.h"
#include "com/manager/ScreenManager.h"
#include "com/vo/AppVO.h"
#include "com/vo/GameVO.h"
#include "olbrek/framework/animotion/BmpPlayer.h"
#include "support/shell/ShellStage.h"
#include "talb/myTools/pools/ObjectPool.h"
#include "talb/myTools/ui/EmptySprite.h"
#include "talb/myTools/util/UIUtil.h"

namespace managertest {

struct ManagerFixture : shelltest::ShellStage {
    std::shared_ptr<rt::Sprite> game = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> windows = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> black = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> boxes = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> adjustment = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> effects = std::make_shared<rt::Sprite>();

    ManagerFixture() {
        stage->addChild(game);
        for (auto& l : {windows, black, boxes, adjustment, effects}) game->addChild(l);
        talb::myTools::util::UIUtil::close(effects);
        com::vo::AppVO::STAGE = stage;
        com::vo::AppVO::ROOT = game;
        com::manager::ScreenManager::I()->content = windows;
        com::manager::BoxManager::I()->container = boxes;
        com::manager::BoxManager::I()->blackLayer = black;
        com::manager::EffectManager::I()->container = effects;
        com::manager::EffectManager::I()->blackLayer = black;
    }
    ~ManagerFixture() override {
        com::manager::AniEffectManager::destory();
        com::manager::BoxManager::destory();
        com::manager::ScreenManager::destory();
        com::manager::LoadUIManager::destory();
        com::manager::GameSoundManager::destory();
        stage->removeChildren();
        olbrek::framework::animotion::BmpPlayer::Instance().clearAllPools();
        com::vo::GameVO::de_obj();
        com::manager::EffectManager::I()->container = nullptr;
        com::manager::EffectManager::I()->blackLayer = nullptr;
        com::vo::AppVO::STAGE = nullptr;
        com::vo::AppVO::ROOT = nullptr;
        for (auto cls : drained) drain(cls);
        drain(talb::myTools::ui::EmptySprite::staticClass());
    }

    // Binds a stand-in class to a test skin; its pool is emptied after the test.
    void bind(rt::ClassRef cls, const std::string& skin) {
        com::manager::LoadUIManager::I()->bindUI(cls, skin);
        drained.push_back(cls);
    }

    // Empties the pool's list of a class, so the next test starts without leftovers.
    static void drain(rt::ClassRef cls) {
        while (talb::myTools::pools::ObjectPool::freeCount(cls) > 0) talb::myTools::pools::ObjectPool::getObject(cls);
    }

    std::vector<rt::ClassRef> drained;
};

} // namespace managertest
