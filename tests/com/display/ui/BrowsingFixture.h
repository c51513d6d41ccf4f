#pragma once
// For the browsing cards and screens: the shipped components skin on a 2048 x 1536 stage behind the
// headless host, the scripted server as the server root, a recording alert layer and sound
// backend, fresh shared state, and a trace of the screen events sent on the bus.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../../util/SavedAddressState.h"
#include "codec/Image.h"
#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "com/event/vo/ShowBoxEventVO.h"
#include "com/event/vo/ShowUIEventVO.h"
#include "com/util/GlobalConstants.h"
#include "com/vo/GameVO.h"
#include "com/vo/UserVO.h"
#include "device/Capabilities.h"
#include "device/NativeAlert.h"
#include "display/Stage.h"
#include "fs/File.h"
#include "host/HeadlessHost.h"
#include "host/StageLayer.h"
#include "media/Sound.h"
#include "media/SoundBackend.h"
#include "net/Net.h"
#include "support/ScriptedServer.h"
#include "support/ShellSkins.h"
#include "tavrin/framework/manager/Tavrin_Load.h"
#include "tween/Tween.h"
#include "ui/Skins.h"

namespace browsingtest {

using com::event::MyEvent;
using com::event::MyEventDispatcher;
using vindrel::test::Answer;

inline std::string png(int w, int h, std::uint32_t argb) {
    rt::codec::Pixels p(w, h);
    for (auto& px : p.argb) px = argb;
    auto bytes = rt::codec::encodePng(p).value();
    return std::string(bytes.begin(), bytes.end());
}
inline Answer picture(int w, int h, std::uint32_t argb, int delayMs = 0) {
    return Answer{.body = png(w, h, argb), .contentType = "image/png", .delayMs = delayMs};
}
inline Answer json(const std::string& body, int delayMs = 0) {
    return Answer{.body = body, .contentType = "application/json; charset=utf-8", .delayMs = delayMs};
}

struct BrowsingFixture : ::testing::Test {
    // The screens' lists and praises set the address table's shared query state; put back last.
    comtest::SavedAddressState savedAddresses;
    rt::host::HeadlessHost host{2048, 1536};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(2048, 1536);
    rt::host::StageLayer layer{stage};
    rt::AlertLayer alerts{host.runtime()};
    std::shared_ptr<rt::RecordingSoundBackend> sounds = rt::SoundMixer::record();
    vindrel::test::ScriptedServer server;
    // Screen and box requests in the order they came: type and payload.
    std::vector<std::pair<std::string, rt::Value>> bus;

    BrowsingFixture() {
        rt::net::clearCookies();
        rt::Capabilities::setLanguage("zh-CN");
        rt::NativeAlert::install(&alerts);
        auto r = rt::ui::Skins::load(rt::File::applicationDirectory()->resolvePath("test/comp.skin.json")->nativePath());
        EXPECT_TRUE(r.ok()) << r.error();
        for (const char* name : {"click", "fly"}) rt::SoundLibrary::define(name, shelltest::silentWav(100));
        host.host().addLayer(&layer);
        com::util::GlobalConstants::setServerRoot(server.url("/"));
        com::vo::GameVO::de_obj();
        com::vo::UserVO::deVO();
        for (const char* type : {MyEvent::NEXT_UI, MyEvent::PREV_UI, MyEvent::SHOW_BOX})
            MyEventDispatcher::I()->addEventListener(type, rt::Listener(this, [this](rt::Event& e) { onBus(e); }, 31));
    }
    ~BrowsingFixture() override {
        for (const char* type : {MyEvent::NEXT_UI, MyEvent::PREV_UI, MyEvent::SHOW_BOX})
            MyEventDispatcher::I()->removeEventListener(type, rt::Listener(this, {}, 31));
        tavrin::framework::manager::Tavrin_Load::I().tryToCloseLoad();
        rt::tween::Tween::killAll();
        stage->removeChildren();
        host.host().removeLayer(&layer);
        pump([] { return rt::net::activeTransfers() == 0; }, 3000);
        com::util::GlobalConstants::setServerRoot(com::util::GlobalConstants::DEFAULT_SERVER_ROOT);
        com::vo::GameVO::de_obj();
        com::vo::UserVO::deVO();
        rt::ui::Skins::remove("comp");
        rt::NativeAlert::install(nullptr);
        rt::Capabilities::reset();
        for (const char* name : {"click", "fly"}) rt::SoundLibrary::remove(name);
        rt::SoundMixer::shutdown();
    }

    void onBus(rt::Event& e) {
        auto* me = dynamic_cast<MyEvent*>(&e);
        bus.emplace_back(e.type(), me ? me->data : rt::Value());
    }
    // The data of the NEXT_UI requests for a screen class.
    std::vector<rt::Value> nextsTo(rt::ClassRef cls) const {
        std::vector<rt::Value> out;
        for (const auto& [type, data] : bus)
            if (type == MyEvent::NEXT_UI)
                if (auto vo = data.as<com::event::vo::ShowUIEventVO>(); vo && vo->uiClass == cls) out.push_back(vo->data);
        return out;
    }
    std::vector<vindrel::test::RecordedRequest> requestsTo(const std::string& path) const {
        std::vector<vindrel::test::RecordedRequest> out;
        for (auto& r : server.requests())
            if (r.path == path) out.push_back(r);
        return out;
    }
    std::size_t count(const std::string& type) const {
        std::size_t n = 0;
        for (const auto& b : bus) n += b.first == type;
        return n;
    }

    // Frames without moving the clock while sockets and decoders work in real time.
    bool pump(const std::function<bool()>& pred, int realMs = 8000) {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > until) return false;
            host.runtime().runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Frames for a while of real time, for what should not happen.
    void pumpFor(int realMs) { pump([] { return false; }, realMs); }
    bool settled() const { return rt::net::activeTransfers() == 0; }

    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (const auto& a : alerts.shown()) out.push_back(a.message);
        return out;
    }
    std::vector<std::string> played() const {
        std::vector<std::string> out;
        for (const auto& s : sounds->plays()) out.push_back(s.name);
        return out;
    }
};

} // namespace browsingtest
