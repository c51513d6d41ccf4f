// The process-wide pool: last given back first handed out, per class, never checked or reset.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "TalbFixture.h"
#include "core/Error.h"
#include "display/Shape.h"
#include "talb/myTools/pools/ObjectPool.h"
#include "talb/myTools/pools/construct.h"
#include "talb/myTools/ui/EmptySprite.h"

using talb::myTools::pools::construct;
using talb::myTools::pools::defineConstructor;
using talb::myTools::pools::ObjectPool;
using talb::myTools::ui::EmptySprite;

namespace pooltest {

// Each test names its own classes, so lists left behind by other tests do not interfere.
struct Plain : rt::Object {
    RT_CLASS(Plain)
};
struct Base : rt::Object {
    RT_CLASS(Base)
};
struct Derived : Base {
    RT_CLASS(Derived)
};
struct Twice : rt::Object {
    RT_CLASS(Twice)
};
// Remembers the arguments it was built with.
struct WithArgs : rt::Object {
    // With the arguments kept, a test can tell a newly built object from one that came out of the
    // pool with its old state.
    RT_CLASS(WithArgs)
public:
    rt::Args args;
};
struct Failing : rt::Object {
    RT_CLASS(Failing)
};

RT_DEFINE_CLASS(Plain, "pooltest::Plain", rt::Object)
RT_DEFINE_CLASS(Base, "pooltest::Base", rt::Object)
RT_DEFINE_CLASS(Derived, "pooltest::Derived", Base)
RT_DEFINE_CLASS(Twice, "pooltest::Twice", rt::Object)
RT_DEFINE_CLASS(WithArgs, "pooltest::WithArgs", rt::Object)
RT_DEFINE_CLASS(Failing, "pooltest::Failing", rt::Object)

struct Registration {
    // Runs while this file's globals are set up, so both constructors are known before any test
    // starts. The other classes here get none, and the test for error 1063 depends on that for
    // Plain.
    Registration() {
        defineConstructor(WithArgs::staticClass(), [](const rt::Args& args) {
            auto o = std::make_shared<WithArgs>();
            o->args = args;
            return o;
        });
        // The return type must be written out: the body just throws, so the compiler would
        // otherwise deduce void.
        defineConstructor(Failing::staticClass(),
                          [](const rt::Args&) -> std::shared_ptr<rt::Object> { throw rt::ArgumentError("boom"); });
    }
} registration;

TEST(ObjectPool, LastGivenBackIsHandedOutFirstThenANewOne) {
    // Holds only while no earlier test has named Plain, because getObject() sets up the list even
    // when it finds it empty.
    EXPECT_FALSE(ObjectPool::hasList(Plain::staticClass()));
    auto fresh = ObjectPool::getObject<Plain>();
    ASSERT_TRUE(fresh);
    // A class named once keeps its (empty) list.
    EXPECT_TRUE(ObjectPool::hasList(Plain::staticClass()));
    // A new object goes straight to the caller and is not entered in the list; it gets there
    // through disposeObject().
    EXPECT_EQ(ObjectPool::freeCount(Plain::staticClass()), 0u);

    // a goes in before b, so b comes out first, then a, and the third request has to build. a and
    // b are still held here, so the new object cannot reuse either address and the inequalities
    // mean something.
    auto a = std::make_shared<Plain>(), b = std::make_shared<Plain>();
    ObjectPool::disposeObject(a);
    ObjectPool::disposeObject(b);
    EXPECT_EQ(ObjectPool::getObject<Plain>(), b);
    EXPECT_EQ(ObjectPool::getObject<Plain>(), a);
    auto c = ObjectPool::getObject<Plain>();
    ASSERT_TRUE(c);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
}

TEST(ObjectPool, ParametersAreIgnoredWhileTheListHoldsAnObject) {
    auto pooled = std::dynamic_pointer_cast<WithArgs>(ObjectPool::getObject(WithArgs::staticClass(), {1, "x"}));
    ASSERT_TRUE(pooled);
    EXPECT_EQ(pooled->args, (rt::Args{1, "x"}));
    ObjectPool::disposeObject(pooled);
    // The list holds one object, so 7, 8 and 9 are dropped without notice. A caller who needs
    // certain values must set them after getting the object.
    auto again = ObjectPool::getObject<WithArgs>({7, 8, 9});
    EXPECT_EQ(again, pooled);
    EXPECT_EQ(again->args, (rt::Args{1, "x"})); // as it went in
}

TEST(ObjectPool, TenArgumentsBuildElevenGiveNull) {
    // Ten is the largest count that is passed on. One more gives null, not an exception, so the
    // result needs a null check.
    const rt::Args ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    auto built = std::dynamic_pointer_cast<WithArgs>(construct(WithArgs::staticClass(), ten));
    ASSERT_TRUE(built);
    EXPECT_EQ(built->args, ten);

    rt::Args eleven = ten;
    eleven.push_back(11);
    EXPECT_EQ(construct(WithArgs::staticClass(), eleven), nullptr);
    // Compared with a count taken just before, so the check holds whatever earlier tests left in
    // this class's list.
    const auto before = ObjectPool::freeCount(WithArgs::staticClass());
    EXPECT_EQ(ObjectPool::getObject(WithArgs::staticClass(), eleven), nullptr);
    EXPECT_EQ(ObjectPool::freeCount(WithArgs::staticClass()), before);
}

TEST(ObjectPool, ArgumentsForAClassWithoutConstructorAreTheRuntimesCountError) {
    try {
        // Plain has no registered constructor, so even one argument is too many. If nothing is
        // thrown, FAIL() ends the test here.
        construct(Plain::staticClass(), {1});
        FAIL() << "expected an ArgumentError";
    } catch (const rt::ArgumentError& e) {
        EXPECT_EQ(e.errorID(), 1063);
    }
}

TEST(ObjectPool, AConstructorErrorReachesTheCallerAndLeavesThePoolAlone) {
    // The exception passes through getObject() unchanged, and no half-built object is left in the
    // list.
    EXPECT_THROW(ObjectPool::getObject(Failing::staticClass()), rt::ArgumentError);
    EXPECT_EQ(ObjectPool::freeCount(Failing::staticClass()), 0u);
}

TEST(ObjectPool, AnObjectGivenBackTwiceIsHandedOutTwice) {
    // Kept as intended: callers must not give an object back twice.
    auto o = std::make_shared<Twice>();
    ObjectPool::disposeObject(o);
    ObjectPool::disposeObject(o);
    // Both requests give the same object, so two callers would now share its state.
    // disposeObject() does not look for duplicates.
    EXPECT_EQ(ObjectPool::getObject<Twice>(), o);
    EXPECT_EQ(ObjectPool::getObject<Twice>(), o);
}

TEST(ObjectPool, ADerivedObjectNeverLandsInItsBaseClassList) {
    auto d = std::make_shared<Derived>();
    // Without a class argument the object's own runtime class picks the list. The request for Base
    // therefore finds nothing and builds, while d waits under Derived.
    ObjectPool::disposeObject(d);
    auto base = ObjectPool::getObject<Base>();
    ASSERT_TRUE(base);
    EXPECT_NE(base.get(), d.get());
    EXPECT_EQ(ObjectPool::getObject<Derived>(), d);

    // Given back under another class, it goes into that class's list.
    ObjectPool::disposeObject(d, Base::staticClass());
    EXPECT_EQ(ObjectPool::getObject<Base>(), d);
}

using EmptySpriteTest = talbtest::StageFixture;

TEST_F(EmptySpriteTest, DisposeResetsLeavesTheStageAndIsHandedOutNext) {
    auto cover = ObjectPool::getObject<EmptySprite>();
    ASSERT_TRUE(cover);
    // Every property below is moved away from its default, so a reset that dispose() leaves out
    // shows up as a failed check.
    stage->addChild(cover);
    cover->addChild(std::make_shared<rt::Shape>());
    cover->addChild(std::make_shared<rt::Sprite>());
    cover->graphics().beginFill(0, 0.4);
    cover->graphics().drawRect(0, 0, 2048, 1536);
    auto mask = std::make_shared<rt::Shape>();
    cover->setMask(mask);
    cover->setVisible(false);
    cover->setX(12);
    cover->setY(-5);
    cover->setScaleX(2);
    cover->setScaleY(0.5);
    cover->setRotation(30);
    cover->setMouseEnabled(false);
    cover->setMouseChildren(false);
    cover->setAlpha(0.4);

    // Besides resetting, dispose() takes the sprite off its parent and gives it to the pool, so
    // callers must not add a disposeObject() of their own.
    cover->dispose();
    EXPECT_EQ(cover->numChildren(), 0);
    EXPECT_TRUE(cover->graphics().empty());
    EXPECT_EQ(cover->mask(), nullptr);
    EXPECT_EQ(cover->parent(), nullptr);
    EXPECT_TRUE(cover->visible());
    EXPECT_EQ(cover->x(), 0);
    EXPECT_EQ(cover->y(), 0);
    EXPECT_EQ(cover->scaleX(), 1);
    EXPECT_EQ(cover->scaleY(), 1);
    EXPECT_EQ(cover->rotation(), 0);
    EXPECT_TRUE(cover->mouseEnabled());
    EXPECT_TRUE(cover->mouseChildren());
    // The next user gets the sprite with this alpha and has to set its own.
    EXPECT_NEAR(cover->alpha(), 0.4, 1e-9); // opacity is the owner's business
    EXPECT_EQ(ObjectPool::getObject<EmptySprite>(), cover);
}

TEST_F(EmptySpriteTest, ACoverWhoseOnlyOwnerIsItsParentSurvivesItsDispose) {
    std::weak_ptr<EmptySprite> weak;
    {
        // When this block ends, the stage holds the sole strong reference, and dispose() makes the
        // stage let go.
        auto cover = std::make_shared<EmptySprite>();
        stage->addChild(cover);
        weak = cover;
    }
    // The temporary from lock() keeps the cover alive during the call. After that only the pool's
    // list can, so a dispose() that left the parent without entering the pool would lose the
    // object.
    weak.lock()->dispose();
    auto back = ObjectPool::getObject<EmptySprite>();
    EXPECT_EQ(back, weak.lock());
    EXPECT_TRUE(back);
}

} // namespace pooltest
