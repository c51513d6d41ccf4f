// Effect requests: where the effect goes and stands, its data and kind, and the input cover.
#include "ManagerFixture.h"

#include "com/display/effect/AEffect.h"
#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "com/event/vo/ShowEffectEventVO.h"
#include "display/BitmapData.h"
#include "display/MouseEvent.h"

using com::display::effect::AEffect;
using com::event::MyEvent;
using com::event::vo::ShowEffectEventVO;
using talb::myTools::pools::ObjectPool;

namespace effecttest {

// Records what it was started with and whether it was on a container then.
class TestEffect : public AEffect {
    RT_CLASS(TestEffect)
public:
    TestEffect() = default;
    std::vector<int> started;
    bool hadParentAtStart = false;
    // Notes the state before the base class runs, so hadParentAtStart tells whether the effect was
    // on a container when it was started. The base call keeps the normal behaviour of an effect.
    void startEffect(int type) override {
        started.push_back(type);
        hadParentAtStart = parent() != nullptr;
        AEffect::startEffect(type);
    }
};
RT_DEFINE_CLASS(TestEffect, "effecttest::TestEffect", AEffect)

} // namespace effecttest

namespace {

using effecttest::TestEffect;

struct EffectManagerTest : managertest::ManagerFixture {
    // Effects are pooled by class, and a TestEffect kept from one test would bring its old started
    // list into the next.
    ~EffectManagerTest() override { drain(TestEffect::staticClass()); }

    // Sends the request over the bus, so the tests also cover the manager's listener.
    static void showEffect(const std::shared_ptr<ShowEffectEventVO>& vo) {
        MyEvent e(MyEvent::SHOW_EFFECT, rt::Value(vo));
        com::event::MyEventDispatcher::I()->dispatchEvent(e);
    }
    // A null container means the manager's own effect layer, and a missing point means the
    // position of the pointer.
    static std::shared_ptr<ShowEffectEventVO> request(std::optional<rt::Point> point, bool black = false,
                                                      std::shared_ptr<rt::DisplayObjectContainer> container = nullptr,
                                                      int type = 1, rt::Value data = {}) {
        return std::make_shared<ShowEffectEventVO>(TestEffect::staticClass(), point, black, container, type, data);
    }
    // The last child is drawn on top. The result is null when the container is empty or its top
    // child is no TestEffect.
    static std::shared_ptr<TestEffect> top(const rt::DisplayObjectContainer& c) {
        return c.numChildren() ? std::dynamic_pointer_cast<TestEffect>(c.getChildAt(c.numChildren() - 1)) : nullptr;
    }
};

TEST_F(EffectManagerTest, AnEffectIsPlacedGivenItsDataStartedAndThenAddedOnTop) {
    // With a child already on the layer, finding the effect at the last index shows that it was
    // added above what was there.
    effects->addChild(std::make_shared<rt::Sprite>());
    showEffect(request(rt::Point(300, 200), false, nullptr, 5, "gift"));
    auto fx = top(*effects);
    ASSERT_TRUE(fx);
    EXPECT_EQ(effects->numChildren(), 2);
    EXPECT_EQ(fx->x(), 300);
    EXPECT_EQ(fx->y(), 200);
    EXPECT_EQ(fx->data(), rt::Value("gift"));
    EXPECT_EQ(fx->started, std::vector<int>{5});
    // The effect is started before it is added, so code in startEffect cannot count on having a
    // parent.
    EXPECT_FALSE(fx->hadParentAtStart);
    EXPECT_EQ(fx->black, nullptr);
    EXPECT_EQ(black->numChildren(), 0);
}

TEST_F(EffectManagerTest, WithoutAPointItStandsAtThePointerInItsContainer) {
    auto holder = std::make_shared<rt::Sprite>();
    holder->setX(100);
    holder->setY(50);
    windows->addChild(holder);
    host.mouseMove(500, 400);
    showEffect(request(std::nullopt, false, holder));
    auto fx = top(*holder);
    ASSERT_TRUE(fx);
    // The pointer is at (500, 400) on the stage and the holder stands at (100, 50), so the
    // position in the holder is (400, 350).
    EXPECT_EQ(fx->x(), 400);
    EXPECT_EQ(fx->y(), 350);
    EXPECT_EQ(effects->numChildren(), 0);
}

TEST_F(EffectManagerTest, TheBlackFlagLaysAnInvisibleCoverThatBlocksTheScreen) {
    auto button = std::make_shared<rt::Sprite>();
    button->graphics().beginFill(0x00FF00);
    button->graphics().drawRect(0, 0, 200, 200);
    button->graphics().endFill();
    windows->addChild(button);
    int taps = 0;
    button->addEventListener(rt::MouseEvent::CLICK, [&](rt::Event&) { ++taps; });

    // The effect itself stands far from the button, so only the cover can keep the tap at (100,
    // 100) from it.
    showEffect(request(rt::Point(1000, 1000), true, nullptr, 5));
    auto fx = top(*effects);
    ASSERT_TRUE(fx && fx->black);
    EXPECT_EQ(fx->black->parent(), black);
    EXPECT_EQ(fx->black->getBounds(black.get()), rt::Rectangle(0, 0, 2048, 1536));
    rt::BitmapData shot(2048, 1536, true, 0);
    shot.draw(*black);
    // The cover draws no visible pixel yet still takes taps over the whole stage.
    EXPECT_EQ(shot.getPixel32(100, 100), 0u) << "nothing to see";
    host.click(100, 100);
    EXPECT_EQ(taps, 0);

    // Disposing the effect has to remove its cover as well, or the screen would stay blocked. The
    // tap that then counts also proves that the button was a valid target.
    fx->dispose();
    EXPECT_EQ(black->numChildren(), 0);
    host.click(100, 100);
    EXPECT_EQ(taps, 1);
}

TEST_F(EffectManagerTest, ARequestForAClassThatIsNoEffectShowsNothing) {
    // Sprite can be displayed but is not an AEffect, and the second request names no class at all.
    // Both must be turned away without adding a child.
    showEffect(std::make_shared<ShowEffectEventVO>(rt::Sprite::staticClass(), rt::Point(0, 0)));
    showEffect(std::make_shared<ShowEffectEventVO>(nullptr, rt::Point(0, 0)));
    EXPECT_EQ(effects->numChildren(), 0);
    // The rejected request must not leave a plain Sprite behind in the pool either.
    EXPECT_EQ(ObjectPool::freeCount(rt::Sprite::staticClass()), 0u);
}

} // namespace
