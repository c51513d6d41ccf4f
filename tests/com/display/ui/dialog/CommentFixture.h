#pragma once
// For the comment dialog and its entries: the shipped comment, emoji and shell skins, the busy
// spinner prepared, a 2048 x 1536 stage, dates in Asia/Shanghai, and answers of the scripted
// server as the comment service and the avatar host.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "../AccountFixture.h"
#include "codec/Image.h"
#include "com/manager/AniEffectManager.h"
#include "display/MovieClip.h"
#include "display/Stage.h"
#include "net/Net.h"
#include "olbrek/framework/animotion/BmpMC.h"
#include "olbrek/framework/animotion/BmpPlayer.h"
#include "tavrin/framework/manager/Tavrin_Load.h"
#include "ui/Skins.h"

namespace commenttest {

using vindrel::test::Answer;

inline const std::string kComment = "/app_Oskendar/comment.php";

inline std::string png(int w, int h, std::uint32_t argb) {
    rt::codec::Pixels p(w, h);
    for (auto& px : p.argb) px = argb;
    auto bytes = rt::codec::encodePng(p).value();
    return std::string(bytes.begin(), bytes.end());
}

class CommentFixture : public accounttest::AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        const char* tz = std::getenv("TZ");
        oldTz = tz ? tz : "";
        hadTz = tz != nullptr;
        ::setenv("TZ", "Asia/Shanghai", 1);
        ::tzset();
        const char* assets = std::getenv("VINDREL_ASSETS");
        ASSERT_TRUE(assets);
        for (const char* lib : {"test/pinglun", "test/biaoqing", "shell/shell"})
            ASSERT_TRUE(rt::ui::Skins::load(std::string(assets) + "/" + lib + ".skin.json").ok()) << lib;
        using olbrek::framework::animotion::BmpPlayer;
        com::vo::GameVO::I()->assesPool[com::manager::AniEffectManager::LOADING_CLIP] = BmpPlayer::Instance().buildFromMC(
            std::dynamic_pointer_cast<rt::MovieClip>(rt::ui::Skins::create("jiazaizhong")), false);
        server.on("/head/ok.png", Answer{.body = png(120, 120, 0xFF3366CC), .contentType = "image/png"});
    }
    void TearDown() override {
        tavrin::framework::manager::Tavrin_Load::I().tryToCloseLoad();
        stage->removeChildren();
        pumpUntil([] { return rt::net::activeTransfers() == 0; }, 3000);
        com::manager::AniEffectManager::destory();
        rt::ui::Skins::clear();
        if (hadTz)
            ::setenv("TZ", oldTz.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
        AccountFixture::TearDown();
    }

    std::string head(const std::string& name = "ok") const { return server.url("/head/" + name + ".png"); }
    std::string emojiAddress(int id) const { return server.url("/app_Selvane/comment/emoji/" + std::to_string(id) + ".png"); }
    void tap(double x, double y) {
        stage->injectTouch(1, rt::TouchPhase::Down, x, y);
        stage->injectTouch(1, rt::TouchPhase::Up, x, y);
    }
    void tapMiddle(const std::shared_ptr<rt::DisplayObject>& o) {
        auto b = o->getBounds(stage.get());
        tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    bool spinning() const { return com::manager::AniEffectManager::I()->loading() != nullptr; }

    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(2048, 1536);
    std::string oldTz;
    bool hadTz = false;
};

} // namespace commenttest
