#pragma once
// The game layer as start-up builds it (window, black, box, adjustment and effect layers) on a
// headless stage, with the shell's test skins and a recording sound backend.
#include <gtest/gtest.h>

#include <memory>

#include "com/manager/EffectManager.h"
#include "com/manager/GameSoundManager.h"
#include "com/vo/AppVO.h"
#include "com/vo/GameVO.h"
#include "display/Stage.h"
#include "host/HeadlessHost.h"
#include "host/StageLayer.h"
#include "media/SoundBackend.h"
#include "olbrek/framework/animotion/BmpPlayer.h"
#include "support/ShellSkins.h"
#include "talb/myTools/pools/ObjectPool.h"
#include "talb/myTools/util/UIUtil.h"

namespace managertest {

struct ManagerFixture : ::testing::Test {
    rt::host::HeadlessHost h{2048, 1536};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(2048, 1536);
    rt::host::StageLayer layer{stage};
    std::shared_ptr<rt::Sprite> game = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> windows = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> black = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> boxes = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> adjustment = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> effects = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::RecordingSoundBackend> rec = rt::SoundMixer::record();

    ManagerFixture() {
        h.host().addLayer(&layer);
        shelltest::installShellSkins();
        stage->addChild(game);
        for (auto& l : {windows, black, boxes, adjustment, effects}) game->addChild(l);
        talb::myTools::util::UIUtil::close(effects);
        com::vo::AppVO::STAGE = stage;
        com::vo::AppVO::ROOT = game;
        com::manager::EffectManager::I()->container = effects;
        com::manager::EffectManager::I()->blackLayer = black;
    }
    ~ManagerFixture() override {
        stage->removeChildren();
        olbrek::framework::animotion::BmpPlayer::Instance().clearAllPools();
        com::manager::GameSoundManager::destory();
        com::vo::GameVO::de_obj();
        com::manager::EffectManager::I()->container = nullptr;
        com::manager::EffectManager::I()->blackLayer = nullptr;
        com::vo::AppVO::STAGE = nullptr;
        com::vo::AppVO::ROOT = nullptr;
        rt::SoundMixer::shutdown();
        shelltest::removeShellSkins();
        h.host().removeLayer(&layer);
    }

    void frames(int n) { h.runFrames(n); }
    void seconds(double s) { h.advance(s * 1000); }

    // Empties the pool's list of a class, so the next test starts without leftovers.
    static void drain(rt::ClassRef cls) {
        while (talb::myTools::pools::ObjectPool::freeCount(cls) > 0) talb::myTools::pools::ObjectPool::getObject(cls);
    }
};

} // namespace managertest
