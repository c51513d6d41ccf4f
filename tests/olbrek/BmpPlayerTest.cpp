// The player: the play list and its tick, pools by id, shared pixels, and clips from descriptions.
#include <string>
#include <vector>

#include "BmpFixture.h"
#include "core/Error.h"
#include "core/Log.h"
#include "olbrek/framework/assistant/manager/AssetUtil.h"
#include "olbrek/framework/assistant/manager/EnterFrame.h"

using namespace bmptest;
using olbrek::framework::assistant::manager::AssetUtil;
using olbrek::framework::assistant::manager::EnterFrame;

namespace {

struct Player : BmpFixture {};

TEST_F(Player, ABorrowedCopyComesBackToItsPoolWhenItLeavesTheStage) {
    rt::log::Capture log;
    auto tpl = clip(4, false, "spin");
    auto first = player.borrowMC(tpl);
    EXPECT_NE(first, tpl);
    EXPECT_EQ(first->gcId(), "spin");
    EXPECT_EQ(first->frames(), tpl->frames());
    EXPECT_TRUE(first->isPlay());
    first->setAutoReturn(true);
    stage->addChild(first);
    EXPECT_EQ(player.getEntityCounts("spin"), 1);
    tick(2);
    stage->removeChild(first);
    EXPECT_TRUE(log.contains("自动归还 spin"));
    EXPECT_EQ(player.countsInPool("spin"), 1);
    EXPECT_EQ(player.getEntityCounts("spin"), 0);

    auto again = player.borrowMC(tpl, false);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->currentFrame(), 3) << "as it was returned";
    EXPECT_TRUE(again->isPlay());
    EXPECT_EQ(player.countsInPool("spin"), 0);
    EXPECT_NE(player.borrowMC(tpl), first);

    // Coming on the stage takes a clip out of its pool.
    player.returnMC(again);
    EXPECT_EQ(player.countsInPool("spin"), 1);
    again->setAutoReturn(false);
    stage->addChild(again);
    EXPECT_EQ(player.countsInPool("spin"), 0);
    EXPECT_EQ(player.borrowById("spin"), nullptr);
}

TEST_F(Player, APoolKeepsAHundredClipsAndEachClipOnce) {
    rt::log::Capture log;
    auto tpl = clip(2, false, "many");
    std::vector<std::shared_ptr<BmpMC>> made;
    for (int i = 0; i < 101; ++i) made.push_back(tpl->copy());
    for (const auto& c : made) player.returnMC(c);
    EXPECT_EQ(player.countsInPool("many"), 100);
    EXPECT_TRUE(log.contains("------将一个动画对象归还给对象池-失败------ many 100 100"));

    log.clear();
    player.returnMC(made[0]);
    EXPECT_EQ(player.countsInPool("many"), 100);
    EXPECT_TRUE(log.contains("------将一个动画对象归还给对象池-失败------"));

    auto once = clip(2, false, "once");
    player.returnMC(once);
    player.returnMC(once);
    EXPECT_EQ(player.countsInPool("once"), 1);
    EXPECT_EQ(player.borrowById("once"), once);
    EXPECT_EQ(player.borrowById("once"), nullptr);
}

TEST_F(Player, ClearAllPoolsForgetsThePoolsOfPlayingIdsWithoutDisposingThem) {
    auto playing = clip(2, true, "A");
    stage->addChild(playing);
    auto pooledA = clip(2, false, "A");
    auto pooledB = clip(2, false, "B");
    player.returnMC(pooledA);
    player.returnMC(pooledB);
    const int gcBefore = AssetUtil::collectionCount();

    player.clearAllPools();
    EXPECT_EQ(player.countsInPool("A"), 0);
    EXPECT_EQ(player.countsInPool("B"), 0);
    EXPECT_FALSE(pooledA->disposed());
    EXPECT_FALSE(pooledA->frames()[0]->bitmapData()->disposed());
    EXPECT_TRUE(pooledB->disposed());
    EXPECT_EQ(pooledB->totalFrames(), 0);
    EXPECT_FALSE(playing->disposed());
    tick(70); // the delayed collection asked for
    EXPECT_EQ(AssetUtil::collectionCount(), gcBefore + 1);
}

TEST_F(Player, SharedPixelsSurviveUntilTheirLastHolderFreesThem) {
    // The loading spinner's template stays while its pooled copies are cleared away.
    auto tpl = clip(3, false, "spinner");
    auto pixels = tpl->frames()[0]->bitmapData();
    auto copy = player.borrowMC(tpl);
    copy->setAutoReturn(true);
    stage->addChild(copy);
    tick();
    stage->removeChild(copy);
    EXPECT_EQ(player.countsInPool("spinner"), 1);
    player.clearAllPools();
    EXPECT_TRUE(copy->disposed());
    EXPECT_FALSE(pixels->disposed());
    EXPECT_EQ(tpl->frames()[0]->clipHolders(), 1);

    auto again = player.borrowMC(tpl);
    stage->addChild(again);
    tick();
    EXPECT_EQ(shown(*again), 2);

    // A clone shares the pixels through new records; a duplicate owns copies.
    auto cl = tpl->clone();
    auto du = tpl->duplicate();
    auto duPixels = du->frames()[0]->bitmapData();
    cl->dispose(true);
    EXPECT_FALSE(pixels->disposed());
    du->dispose(true);
    EXPECT_TRUE(duPixels->disposed());
    EXPECT_FALSE(pixels->disposed());

    // The last holders go: the pixels are freed.
    stage->removeChild(again);
    again->dispose(true);
    EXPECT_FALSE(pixels->disposed());
    tpl->dispose(true);
    EXPECT_TRUE(pixels->disposed());
}

TEST_F(Player, TheTickIsRegisteredOnlyWhileSomethingPlays) {
    EXPECT_FALSE(player.ticking());
    auto a = clip(3), b = clip(3);
    stage->addChild(a);
    EXPECT_TRUE(player.ticking());
    stage->addChild(b);
    stage->removeChild(a);
    EXPECT_TRUE(player.ticking());
    stage->removeChild(b);
    EXPECT_FALSE(player.ticking());
    EXPECT_FALSE(EnterFrame::Instance().listening());
    tick();
    EXPECT_EQ(a->currentFrame(), 1) << "off the stage nothing advances";
    stage->addChild(a);
    EXPECT_TRUE(player.ticking());
    tick();
    EXPECT_EQ(a->currentFrame(), 2);
    // A clip held only by the stage and thrown away by its own action leaves the list for good.
    std::weak_ptr<BmpMC> weak = a;
    a->addFrameAction(rt::Function([weak](const rt::Args&) {
                          auto self = weak.lock();
                          self->parent()->removeChild(self);
                          return rt::Value();
                      }),
                      3);
    a.reset();
    tick();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(player.playListSize(), 0);
    EXPECT_FALSE(player.ticking());
}

TEST_F(Player, AThrowingClipIsTracedAndTheOthersStillAdvance) {
    rt::log::Capture log;
    auto bad = clip(3, true, "bad");
    bad->addFrameAction(rt::Function([](const rt::Args&) -> rt::Value { throw rt::ArgumentError("broken frame"); }), 2);
    std::vector<std::shared_ptr<BmpMC>> good;
    for (int i = 0; i < 3; ++i) {
        good.push_back(clip(3));
        stage->addChild(good.back());
    }
    stage->addChild(bad);
    tick();
    EXPECT_TRUE(log.contains("播放某个动画出错: bad ArgumentError: broken frame"));
    for (const auto& g : good) EXPECT_EQ(g->currentFrame(), 2);
    EXPECT_EQ(bad->currentFrame(), 2);
    tick();
    EXPECT_EQ(bad->currentFrame(), 3);
}

TEST_F(Player, AClipDisposedByAnotherClipsActionIsSkippedSafely) {
    for (int order = 0; order < 2; ++order) {
        auto victim = clip(3);
        auto killer = clip(3);
        std::weak_ptr<BmpMC> weak = victim;
        killer->addFrameAction(rt::Function([weak](const rt::Args&) {
                                   if (auto v = weak.lock()) {
                                       v->parent()->removeChild(v);
                                       v->dispose(true);
                                   }
                                   return rt::Value();
                               }),
                               2);
        if (order) {
            stage->addChild(victim);
            stage->addChild(killer);
        } else {
            stage->addChild(killer);
            stage->addChild(victim);
        }
        victim.reset();
        tick();
        EXPECT_TRUE(weak.expired());
        EXPECT_EQ(killer->currentFrame(), 2);
        EXPECT_EQ(player.playListSize(), 1);
        stage->removeChild(killer);
    }
}

TEST_F(Player, BuildsClipsFromFrameDescriptions) {
    static const rt::ClassRef pix = rt::classes::define("tests.olbrek::Pix", rt::BitmapData::staticClass(), [] {
        return std::static_pointer_cast<rt::Object>(std::make_shared<rt::BitmapData>(2, 2, true, 0xFF00FF00));
    });
    rt::Array list;
    for (int i = 0; i < 5; ++i) list.push(rt::Record{{"key", pix}, {"x", i}, {"y", -i}});
    list.get(0).set("frameLabel", "first");
    list.get(1).set("edges", rt::Record{{"type", 1}, {"value", 4}});
    list.get(4).set("edges", rt::Record{{"pts", 9}});
    list.get(2).set("asScript", "stop");
    list.get(3).set("asScript", "noSuchMember");
    const rt::Value description = rt::Record{{"arFrames", list}, {"slow", 1}};

    auto c = player.createMCBy(description, true, std::string("load"));
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->gcId().starts_with("load_"));
    EXPECT_EQ(c->totalFrames(), 5);
    EXPECT_EQ(c->slow(), 1);
    EXPECT_EQ(c->frames()[3]->index(), 4);
    EXPECT_EQ(c->frames()[3]->x, 3);
    EXPECT_EQ(c->frames()[3]->y, -3);
    EXPECT_NE(c->frames()[0]->bitmapData(), nullptr);
    EXPECT_EQ(c->frameOfLabel("first"), 1);
    EXPECT_TRUE(c->existActionOnFrame(c->member("stop"), 3));

    c->gotoAndStop(2);
    EXPECT_EQ(c->getEdges()["pts"], rt::Value(9));

    stage->addChild(c);
    for (int round = 0; round < 2; ++round) {
        c->gotoAndPlay("first");
        tick(12); // slow 1: a step every other tick
        EXPECT_EQ(c->currentFrame(), 3) << "round " << round;
        EXPECT_FALSE(c->isPlay());
    }

    // Another control operation takes its one argument.
    rt::Array jump;
    for (int i = 0; i < 4; ++i) jump.push(rt::Record{{"key", pix}});
    jump.get(1).set("asScript", "gotoAndStop");
    jump.get(1).set("asPara", 4);
    auto d = player.createMCBy(rt::Record{{"arFrames", jump}}, true, std::nullopt, false);
    EXPECT_TRUE(d->gcId().ends_with("BMPMC"));
    EXPECT_EQ(d->slow(), 0);
    stage->addChild(d);
    tick();
    EXPECT_EQ(d->currentFrame(), 4);
    EXPECT_FALSE(d->isPlay());

    auto quiet = player.createMCBy(rt::Record{{"arFrames", jump}}, true, std::nullopt, true);
    stage->addChild(quiet);
    tick(2);
    EXPECT_EQ(quiet->currentFrame(), 3) << "scripts ignored";

    EXPECT_EQ(player.createMCBy(rt::Record{{"slow", 2}}), nullptr);
}

TEST_F(Player, OnlyInstanceBuildsThePlayer) {
    try {
        BmpPlayer other;
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), "BmpPlayer是单例模式，请使用BmpPlayer.Instance获取该实例！");
    }
}

} // namespace
