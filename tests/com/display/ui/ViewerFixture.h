/*
 * Extends the browsing fixture with the app state the viewer needs and offers helpers for records,
 * engine calls, taps and bus events. The constructor hands its sprites to the app's singletons and
 * starts DrawManager_w over the scripted engine. Tests then act through tapOn or send and read
 * what reached the engine with engineCalls. The singletons outlive a test, so the destructor
 * empties or destroys them again.
 */
#pragma once
// For the handscroll viewer and its big cards: the browsing fixture with the app's root on the
// stage, the shell and comment libraries, the bridge over a scripted engine that is ready, the box
// layer, an empty viewer stack, and big-card records served by the scripted server.
#include <cstdlib>
#include <string>

#include "BrowsingFixture.h"
#include "com/manager/BoxManager.h"
#include "com/manager/DrawManager_w.h"
#include "com/vo/AppVO.h"
#include "com/vo/PageStackVO.h"
#include "core/Json.h"
#include "display/Sprite.h"
#include "support/ScriptedQuilletView.h"

namespace browsingtest {

struct ViewerFixture : BrowsingFixture {
    static constexpr const char* kComment = "/app_Oskendar/comment.php";
    static constexpr const char* kHandscroll = "/app_Oskendar/handscroll.php";
    static constexpr const char* kProperty = "/app_Oskendar/property.php";

    std::shared_ptr<rt::Sprite> root = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> boxes = std::make_shared<rt::Sprite>();
    std::shared_ptr<vindrel::test::ScriptedQuilletView> engine = std::make_shared<vindrel::test::ScriptedQuilletView>();

    ViewerFixture() {
        // Without VINDREL_ASSETS the path begins with a slash and is looked up from the file
        // system root. A failed load is reported with the library's name, and the loop goes on to
        // the next one.
        const char* assets = std::getenv("VINDREL_ASSETS");
        for (const char* lib : {"shell/shell", "test/pinglun", "test/biaoqing"})
            EXPECT_TRUE(rt::ui::Skins::load(std::string(assets ? assets : "") + "/" + lib + ".skin.json").ok()) << lib;
        for (const char* name : {"good", "money"}) rt::SoundLibrary::define(name, shelltest::silentWav(100));
        stage->addChild(root);
        // boxes is added after root and so lies above it.
        stage->addChild(boxes);
        com::vo::AppVO::ROOT = root;
        com::manager::BoxManager::I()->container = boxes;
        // The order matters: the factory must be in place before the manager is initialised so
        // that it gets this engine, and INITCOMPLETE is fired once init() has run.
        com::manager::DrawManager_w::setFacadeFactory([this] { return engine; });
        com::manager::DrawManager_w::I()->init();
        engine->fire("INITCOMPLETE");
        com::vo::PageStackVO::I()->drawDataArray.clear();
        server.onAct(kComment, "comment_get", json(R"({"ok":1,"total_num":12})"));
    }
    ~ViewerFixture() override {
        com::vo::PageStackVO::I()->drawDataArray.clear();
        com::manager::DrawManager_w::destory();
        // The factory's lambda captures this, so it is replaced by an empty one before the fixture
        // is gone.
        com::manager::DrawManager_w::setFacadeFactory({});
        com::manager::BoxManager::destory();
        com::vo::AppVO::ROOT.reset();
        // Removal takes the bare library name, without the folder used for loading: test/pinglun
        // is removed as pinglun.
        for (const char* lib : {"shell", "pinglun", "biaoqing"}) rt::ui::Skins::remove(lib);
        for (const char* name : {"good", "money"}) rt::SoundLibrary::remove(name);
    }

    // A big card's record; `extra` goes into the object as it is.
    rt::Value bigRecord(int id, const std::string& extra = "") {
        // An id of 7 gives Id 7, NickName 作者7 and the paths /r/7.rec and /i/7.png on the scripted
        // server. extra lands right before the closing brace, so it must begin with a comma when
        // it is not empty.
        const std::string n = std::to_string(id);
        return rt::json::parse(R"({"Id":)" + n + R"(,"NickName":"作者)" + n + R"(","Avatar":0,"PraiseTotal":4,"Praise_state":0,)" +
                               R"("Record":")" + server.url("/r/" + n + ".rec") + R"(","Image":")" + server.url("/i/" + n + ".png") +
                               R"(","ThumbImage":"t")" + extra + "}")
            .value;
    }
    std::vector<std::string> engineCalls(const std::string& prefix = "") const {
        std::vector<std::string> out;
        // rfind from position 0 matches at the start only, which makes it a prefix test. Calls
        // beginning with initapp are dropped, and an empty prefix keeps the rest in order.
        for (const auto& c : engine->calls)
            if (c.rfind("initapp", 0) != 0 && c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }
    void tapOn(const std::shared_ptr<rt::DisplayObject>& target, double x = 20, double y = 20) {
        // x and y are in the target's own space. With no scaling, a target at (300, 100) on the
        // stage is clicked at (320, 120) by default.
        const auto p = target->localToGlobal({x, y});
        host.click(p.x, p.y);
    }
    void send(const char* type, const rt::Value& data = {}) {
        MyEvent e(type, data);
        MyEventDispatcher::I()->dispatchEvent(e);
    }
};

} // namespace browsingtest
