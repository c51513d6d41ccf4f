// Screen effects: the four timed kinds, the one that stays, and the clean state of a pooled effect.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "com/display/effect/AEffect.h"
#include "com/vo/GameVO.h"
#include "display/MovieClip.h"
#include "support/shell/ShellStage.h"
#include "talb/myTools/pools/ObjectPool.h"

using com::display::effect::AEffect;
using com::vo::GameVO;
using talb::myTools::pools::ObjectPool;
using talb::myTools::ui::EmptySprite;

namespace {

constexpr int kClipFrames = 20;

std::shared_ptr<rt::MovieClip> clip() {
    std::vector<rt::MovieClip::Frame> frames(kClipFrames);
    auto mc = std::make_shared<rt::MovieClip>(std::move(frames));
    mc->stop();
    return mc;
}

struct AEffectTest : shelltest::ShellStage {
    std::shared_ptr<AEffect> effect = rt::ui::build<AEffect>(rt::ui::Skin(clip()));
    std::shared_ptr<rt::Sprite> layer = std::make_shared<rt::Sprite>();

    AEffectTest() {
        drain();
        stage->addChild(layer);
        effect->setY(500);
    }
    ~AEffectTest() override { drain(); }
    static void drain() {
        while (ObjectPool::freeCount(AEffect::staticClass()) > 0) ObjectPool::getObject(AEffect::staticClass());
    }
    bool pooled() const { return ObjectPool::freeCount(AEffect::staticClass()) == 1 && !effect->parent(); }
};

TEST_F(AEffectTest, KindsByType) {
    struct Values {
        double scale, alpha, y;
    };
    struct Case {
        int type;
        std::optional<Values> at500, at2500; // none: pooled by then
        std::optional<double> pooledAfterMs;
    };
    // Quad out at half time is 3/4 of the way.
    const Case cases[] = {
        {1, std::nullopt, std::nullopt, 400},
        {2, Values{1, 1, 500}, std::nullopt, 2500},
        {3, Values{1, 1, 500}, Values{1, 0.25, 500}, 4000},
        {4, std::nullopt, std::nullopt, 400},
        {5, Values{1, 1, 500}, Values{1, 1, 500}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        drain();
        elapsed = 0;
        effect->setY(500);
        layer->addChild(effect);
        effect->startEffect(c.type);
        at(500);
        if (c.at500) {
            EXPECT_NEAR(effect->scaleX(), c.at500->scale, 1e-6);
            EXPECT_NEAR(effect->alpha(), c.at500->alpha, 1e-6);
            EXPECT_NEAR(effect->y(), c.at500->y, 1e-6);
            EXPECT_FALSE(pooled());
        }
        at(2500);
        if (c.at2500) {
            EXPECT_NEAR(effect->scaleX(), c.at2500->scale, 1e-6);
            EXPECT_NEAR(effect->alpha(), c.at2500->alpha, 1e-6);
            EXPECT_NEAR(effect->y(), c.at2500->y, 1e-6);
        }
        at(5000);
        EXPECT_EQ(pooled(), c.pooledAfterMs.has_value());
        if (!pooled()) effect->dispose();
        EXPECT_EQ(effect->alpha(), 1);
        EXPECT_EQ(effect->scaleX(), 1);
        EXPECT_EQ(effect->scaleY(), 1);
    }
}

TEST_F(AEffectTest, TheClipKindEndsTwoFramesBeforeTheLast) {
    layer->addChild(effect);
    effect->startEffect(1);
    auto mc = effect->mc();
    ASSERT_TRUE(mc);
    EXPECT_EQ(mc->currentFrame(), 1);
    EXPECT_TRUE(mc->isPlaying());
    int lastSeen = 0;
    while (!pooled() && elapsed < 2000) {
        lastSeen = mc->currentFrame();
        frames(1);
    }
    EXPECT_TRUE(pooled());
    EXPECT_EQ(mc->currentFrame(), kClipFrames - 2);
    EXPECT_LT(lastSeen, kClipFrames - 2);
    EXPECT_FALSE(mc->isPlaying());
    EXPECT_FALSE(effect->useUpdate());
}

TEST_F(AEffectTest, TheFadeKindsEndWhenTheirTweenEnds) {
    struct Case {
        int type;
        double lastAliveMs, pooledMs;
    };
    for (const Case c : {Case{2, 2480, 2500}, Case{3, 3980, 4000}, Case{4, 380, 400}}) {
        SCOPED_TRACE(c.type);
        drain();
        elapsed = 0;
        layer->addChild(effect);
        effect->startEffect(c.type);
        at(c.lastAliveMs);
        EXPECT_FALSE(pooled());
        at(c.pooledMs);
        EXPECT_TRUE(pooled());
    }
}

TEST_F(AEffectTest, TheRiseIsAHundredAndItsStartIsScaleZero) {
    layer->addChild(effect);
    effect->startEffect(2);
    EXPECT_EQ(effect->scaleX(), 0);
    EXPECT_EQ(effect->scaleY(), 0);
    at(1500); // halfway through the second segment
    EXPECT_NEAR(effect->y(), 500 - 75, 1e-6);
    EXPECT_NEAR(effect->alpha(), 0.25, 1e-6);
}

TEST_F(AEffectTest, ConstructionSwitchesInputOff) {
    EXPECT_FALSE(effect->mouseEnabled());
    EXPECT_FALSE(effect->mouseChildren());
}

TEST_F(AEffectTest, DisposeLeavesAPooledEffectClean) {
    auto blackLayer = std::make_shared<rt::Sprite>();
    stage->addChild(blackLayer);
    effect->black = ObjectPool::getObject<EmptySprite>();
    blackLayer->addChild(effect->black);
    auto cover = effect->black;
    const std::size_t freeCovers = ObjectPool::freeCount(EmptySprite::staticClass());
    GameVO::I()->tiping = true;
    layer->addChild(effect);
    effect->startEffect(3);
    at(2000);
    effect->dispose();
    EXPECT_FALSE(GameVO::I()->tiping);
    EXPECT_EQ(effect->alpha(), 1);
    EXPECT_EQ(effect->black, nullptr);
    EXPECT_EQ(cover->parent(), nullptr);
    EXPECT_EQ(ObjectPool::freeCount(EmptySprite::staticClass()), freeCovers + 1);
    EXPECT_TRUE(pooled());
    at(6000);
    EXPECT_EQ(ObjectPool::freeCount(AEffect::staticClass()), 1u) << "the stopped fade does not pool it again";
    ObjectPool::getObject<EmptySprite>();
}

} // namespace
