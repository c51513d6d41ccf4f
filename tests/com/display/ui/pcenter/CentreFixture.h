#pragma once
// The centres against the local server in process, logged in as 1001 (小画家) unless a test logs
// out: the shipped skins, a content layer, the bus events the centres send, the server's routes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "com/display/ui/AccountFixture.h"
#include "com/display/ui/HeadManager.h"
#include "com/event/vo/ShowBoxEventVO.h"
#include "com/event/vo/ShowUIEventVO.h"
#include "com/vo/PageStackVO.h"
#include "display/MouseEvent.h"
#include "localserver/Harness.h"
#include "media/Sound.h"
#include "media/SoundBackend.h"
#include "net/Net.h"
#include "support/ShellSkins.h"
#include "tween/Tween.h"
#include "ui/Framework.h"
#include "ui/ResourceCache.h"
#include "ui/Skins.h"
#include "ui/TimerManager.h"

namespace centretest {

using namespace accounttest;
namespace fs = std::filesystem;

class CentreFixture : public AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        const char* assets = std::getenv("VINDREL_ASSETS");
        ASSERT_NE(assets, nullptr);
        ASSERT_TRUE(rt::ui::Skins::load(std::string(assets) + "/test/comp.skin.json").ok());
        for (const char* s : {"click", "money"}) rt::SoundLibrary::define(s, shelltest::silentWav(100));
        base = lstest::makeTempDir();
        local = lstest::serveCopy(base);
        GlobalConstants::setServerRoot(local->root());
        com::vo::PageStackVO::I()->keyArray.clear();
        for (const char* type : {MyEvent::SHOW_BOX, MyEvent::PREV_UI, MyEvent::CLOSE_UI, MyEvent::SHOW_MUST_UI}) {
            MyEventDispatcher::I()->addEventListener(type, rt::Listener(this, [this](rt::Event& e) {
                auto* my = dynamic_cast<MyEvent*>(&e);
                sent.push_back({e.type(), my ? my->data : rt::Value()});
            }, 21));
        }
    }
    void TearDown() override {
        for (const char* type : {MyEvent::SHOW_BOX, MyEvent::PREV_UI, MyEvent::CLOSE_UI, MyEvent::SHOW_MUST_UI})
            MyEventDispatcher::I()->removeEventListener(type, rt::Listener(this, {}, 21));
        rt::ui::Framework::timer().clearAll();
        rt::tween::Tween::killAll();
        com::display::ui::HeadManager::I()->cleadPerHead();
        ASSERT_TRUE(runUntil([] { return rt::net::activeTransfers() == 0; }));
        com::vo::PageStackVO::I()->keyArray.clear();
        rt::ui::Framework::cache().clear();
        AccountFixture::TearDown();
        rt::ui::Skins::clear();
        rt::SoundMixer::shutdown();
        local.reset();
        std::error_code ignored;
        fs::remove_all(base, ignored);
    }

    void login(const char* email = "test@example.com") {
        account().login(rt::Record{{"emailStr", rt::Value(email)}, {"passStr", rt::Value("123456")}});
        settle();
        ASSERT_TRUE(config().isLoingSussces);
    }
    // The routes the server answered, in order, from `from` on.
    std::vector<std::string> routes(std::size_t from = 0) const {
        return lstest::routesIn(lstest::readAll(base / "requests.log"), from);
    }
    // The log's entries of one route.
    std::vector<lstest::Json> entries(const std::string& route) const {
        return lstest::requestsIn(lstest::readAll(base / "requests.log"), route);
    }
    std::size_t count(const std::string& route) const { return entries(route).size(); }
    // Until every transfer has ended. The sockets and the server take real time, so the clock
    // stands still and the limit is real time: on a loaded machine a budget of virtual time ran
    // out while the pictures of a page were still coming.
    bool quiet() { return pumpUntil([] { return rt::net::activeTransfers() == 0; }, 30000); }
    std::size_t sentCount(const std::string& type) const {
        return std::size_t(std::count_if(sent.begin(), sent.end(), [&](const auto& s) { return s.type == type; }));
    }
    static void tap(const std::shared_ptr<rt::DisplayObject>& target) {
        rt::MouseEvent e(rt::MouseEvent::CLICK);
        target->dispatchEvent(e);
    }
    static std::string textOf(const std::shared_ptr<rt::DisplayObject>& from, const std::string& name) {
        auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(from);
        auto t = c ? std::dynamic_pointer_cast<rt::TextField>(c->getChildByName(name)) : nullptr;
        return t ? t->text() : std::string("<none>");
    }
    static bool visibleChild(const std::shared_ptr<rt::DisplayObject>& from, const std::string& name) {
        auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(from);
        auto d = c ? c->getChildByName(name) : nullptr;
        return d && d->visible();
    }

    struct Sent {
        std::string type;
        rt::Value data;
    };
    std::vector<Sent> sent;
    fs::path base;
    std::unique_ptr<localserver::LocalServer> local;
    std::shared_ptr<rt::RecordingSoundBackend> sounds = rt::SoundMixer::record();
};

} // namespace centretest
