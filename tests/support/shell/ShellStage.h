#pragma once
// A 2048 x 1536 stage behind the headless host on the virtual clock, with the shell's test skins,
// the recording sound backend, a running Process and an empty hook log; everything is put back
// afterwards. Tests of views, managers and screens derive their fixture from it.
#include <gtest/gtest.h>

#include <memory>

#include "com/gameBase/Process.h"
#include "display/Stage.h"
#include "host/HeadlessHost.h"
#include "host/StageLayer.h"
#include "media/Sound.h"
#include "media/SoundBackend.h"
#include "support/ShellSkins.h"
#include "support/shell/StandIns.h"
#include "tween/Tween.h"

namespace shelltest {

struct ShellStage : ::testing::Test {
    rt::host::HeadlessHost host{2048, 1536};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(2048, 1536);
    rt::host::StageLayer layer{stage};
    std::shared_ptr<rt::RecordingSoundBackend> sounds = rt::SoundMixer::record();
    double elapsed = 0;

    ShellStage() {
        installShellSkins();
        host.host().addLayer(&layer);
        HookLog::clear();
        com::gameBase::Process::I()->start();
    }
    ~ShellStage() override {
        com::gameBase::Process::destory();
        rt::tween::Tween::killAll();
        stage->removeChildren();
        host.host().removeLayer(&layer);
        HookLog::clear();
        rt::SoundMixer::shutdown();
        removeShellSkins();
    }

    // Advances the clock to an absolute time (ms) since the fixture was made.
    void at(double ms) {
        host.advance(ms - elapsed);
        elapsed = ms;
    }
    void frames(int n) { at(elapsed + host.runtime().frameIntervalMs() * n); }
};

} // namespace shelltest
