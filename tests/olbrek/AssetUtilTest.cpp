// Asset and display-tree helpers: visibility, nested clips, classes by name, binding skin
// children to fields and releasing them, and the delayed collection.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Error.h"
#include "core/Log.h"
#include "display/BitmapData.h"
#include "display/MovieClip.h"
#include "display/Shape.h"
#include "display/Sprite.h"
#include "olbrek/framework/assistant/components/BaseComponent.h"
#include "olbrek/framework/assistant/manager/AssetUtil.h"
#include "runtime/Runtime.h"
#include "ui/SkinLibrary.h"
#include "ui/Skins.h"

using olbrek::framework::assistant::components::BaseComponent;
using olbrek::framework::assistant::manager::AssetUtil;
using olbrek::framework::assistant::manager::IDescribable;
using olbrek::framework::assistant::manager::TypeDescription;

namespace olbrektest {

// A library clip class and a component class, registered by name.
class StarClip : public rt::MovieClip {
    RT_CLASS(StarClip)
};
// The registered string is the key for lookups by name. ClassesByName finds this class both as
// assets.lib::StarClip and with a dot in place of the double colon.
RT_DEFINE_CLASS(StarClip, "assets.lib::StarClip", rt::MovieClip)

class PushButton : public BaseComponent {
    RT_CLASS(PushButton)
};
RT_DEFINE_CLASS(PushButton, "assets.ui::PushButton", BaseComponent)

class PushButtonPlus : public PushButton {
    RT_CLASS(PushButtonPlus)
};
// The chain PushButtonPlus, PushButton, BaseComponent gives the isExtends test a direct and a more
// distant superclass to look for.
RT_DEFINE_CLASS(PushButtonPlus, "assets.ui::PushButtonPlus", PushButton)

// A view whose fields are bound from a skin.
class View : public rt::Object, public IDescribable {
    RT_CLASS(View)
public:
    // These field names match the children that skin() makes. The ok_btn child is a plain sprite
    // while the field wants a PushButton, so binding has to create the component and give it the
    // child as its skin.
    std::shared_ptr<rt::Sprite> title;
    std::shared_ptr<rt::MovieClip> icon;
    std::shared_ptr<PushButton> ok_btn;
    std::shared_ptr<rt::DisplayObject> extra;
    // An rt::Value can be null, so releaseAllReferences clears it even when it holds a string,
    // whereas count, n and flag keep their numbers.
    rt::Value caption = "text";
    double count = 5;
    int n = 3;
    bool flag = true;

    // Both start non-null, because a null start would make the checks after a release pass without
    // any work done. Neither is described under its own name; they are reached through heldProp
    // and fixedProp.
    std::shared_ptr<rt::Sprite> held = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> fixed = std::make_shared<rt::Sprite>();
    // Counts writes through sink, which has a setter but no getter. It has to stay 0 when
    // references are released.
    int writeOnlyCalls = 0;

    // Covers the kinds of member a walk over the description can meet: plain fields, a setter that
    // throws, a read-write pair, a getter alone, a setter alone and a number behind accessors.
    const TypeDescription& describeType() const override {
        // Built on the first call and then shared by every View, so a pointer to it, as passed to
        // releaseAllReferences below, stays valid after the call.
        static const TypeDescription d =
            TypeDescription::of<View>()
                .var("title", &View::title)
                .var("icon", &View::icon)
                .var("ok_btn", &View::ok_btn)
                .var("extra", &View::extra)
                .var("caption", &View::caption, "String")
                .var("count", &View::count)
                .var("n", &View::n)
                .var("flag", &View::flag)
                .property<std::shared_ptr<rt::Sprite>>(
                    "picky", [](View&) { return std::shared_ptr<rt::Sprite>(); },
                    [](View&, const std::shared_ptr<rt::Sprite>&) { throw rt::Error("refuses null"); })
                .property<std::shared_ptr<rt::Sprite>>(
                    "heldProp", [](View& v) { return v.held; },
                    [](View& v, const std::shared_ptr<rt::Sprite>& s) { v.held = s; })
                .property<std::shared_ptr<rt::Sprite>>("fixedProp", [](View& v) { return v.fixed; }, nullptr)
                .property<std::shared_ptr<rt::Sprite>>(
                    "sink", nullptr, [](View& v, const std::shared_ptr<rt::Sprite>&) { ++v.writeOnlyCalls; })
                .property<double>(
                    "countProp", [](View& v) { return v.count; }, [](View& v, double c) { v.count = c; })
                .done();
        return d;
    }
};
RT_DEFINE_CLASS(View, "tests.olbrek::View", rt::Object)

} // namespace olbrektest

namespace {

using namespace olbrektest;

std::shared_ptr<rt::Sprite> named(const std::string& name) {
    auto s = std::make_shared<rt::Sprite>();
    s->setName(name);
    return s;
}

// Child names follow the child index, so row(4) holds c0 to c3 and getChildAt(3) is c3.
std::shared_ptr<rt::Sprite> row(int n) {
    auto res = std::make_shared<rt::Sprite>();
    for (int i = 0; i < n; ++i) res->addChild(named("c" + std::to_string(i)));
    return res;
}

// Keeps the order of the list, so comparing the result checks the order of the children as well as
// which ones were returned.
std::vector<std::string> names(const std::vector<std::shared_ptr<rt::DisplayObject>>& list) {
    std::vector<std::string> out;
    for (const auto& d : list) out.push_back(d->name());
    return out;
}

// A skin with the children that View binds.
std::shared_ptr<rt::Sprite> skin() {
    // Each call makes new objects, which lets a test tell by pointer which of two skins a field
    // was bound from. The icon is a MovieClip because View::icon accepts no plain sprite.
    auto s = std::make_shared<rt::Sprite>();
    s->addChild(named("title"));
    auto icon = std::make_shared<rt::MovieClip>();
    icon->setName("icon");
    s->addChild(icon);
    s->addChild(named("ok_btn"));
    return s;
}

// One instance serves the whole test program, so what a test sets on it or on its static members
// is still there for the next test.
AssetUtil& util() { return AssetUtil::Instance(); }

TEST(AssetUtil, ShowAndHideChildren) {
    auto res = row(4);
    EXPECT_EQ(util().showAt(res, 2)->name(), "c2");
    EXPECT_EQ(names(util().getChildrenWithVisible(res, false)), (std::vector<std::string>{"c0", "c1", "c3"}));
    EXPECT_EQ(names(util().getChildrenWithVisible(res, true)), (std::vector<std::string>{"c2"}));

    EXPECT_EQ(util().showByName(res, "c1")->name(), "c1");
    EXPECT_EQ(names(util().getChildrenWithVisible(res, true)), (std::vector<std::string>{"c1"}));
    // A name that no child has gives null, but the other children are hidden all the same: c1 was
    // visible before this call and nothing is after it.
    EXPECT_EQ(util().showByName(res, "none"), nullptr);
    EXPECT_TRUE(util().getChildrenWithVisible(res, true).empty());

    // Makes the four children visible again, so that showChild has three of them to hide.
    util().setChildrenVisible(res, true);
    EXPECT_EQ(util().getChildrenWithVisible(res, true).size(), 4u);
    util().showChild(res, res->getChildAt(3));
    EXPECT_EQ(names(util().getChildrenWithVisible(res, true)), (std::vector<std::string>{"c3"}));
}

TEST(AssetUtil, ShowChildRefusesAForeignChildAndShowAtAMissingIndexHidesAll) {
    auto res = row(3);
    // Leaves c0 as the one visible child, a state in which a partly executed showChild would be
    // noticed.
    util().showAt(res, 0);
    auto stranger = named("x");
    try {
        util().showChild(res, stranger);
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), "child必须是res的子对象！");
    }
    EXPECT_EQ(names(util().getChildrenWithVisible(res, true)), (std::vector<std::string>{"c0"})); // unchanged

    // The valid indexes are 0 to 2. The children are hidden before the index is found to be
    // missing, so a caller that catches the RangeError is left with an empty-looking container,
    // while the refused showChild above changed nothing.
    EXPECT_THROW(util().showAt(res, 3), rt::RangeError);
    EXPECT_TRUE(util().getChildrenWithVisible(res, true).empty());
    EXPECT_THROW(util().setChildrenVisible(nullptr, true), rt::TypeError);
}

TEST(AssetUtil, StopAllDescendsThroughClipsOnly) {
    // The tree is top > child > grandchild beside top > box > boxed, where box is a plain Sprite
    // and the rest are clips.
    auto top = std::make_shared<rt::MovieClip>(std::vector<rt::MovieClip::Frame>(3));
    auto child = std::make_shared<rt::MovieClip>(std::vector<rt::MovieClip::Frame>(3));
    auto grandchild = std::make_shared<rt::MovieClip>(std::vector<rt::MovieClip::Frame>(3));
    auto box = std::make_shared<rt::Sprite>();
    auto boxed = std::make_shared<rt::MovieClip>(std::vector<rt::MovieClip::Frame>(3));
    top->addChild(child);
    child->addChild(grandchild);
    top->addChild(box);
    box->addChild(boxed);

    // Without the second argument the clip passed in keeps playing and just its nested clips stop;
    // true stops it as well.
    util().stopAll(top);
    EXPECT_TRUE(top->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    EXPECT_FALSE(grandchild->isPlaying());
    EXPECT_TRUE(boxed->isPlaying()); // inside a plain container
    util().stopAll(top, true);
    EXPECT_FALSE(top->isPlaying());
    // Null is accepted here, unlike in setChildrenVisible, which throws a TypeError for it.
    util().stopAll(nullptr, true);
}

TEST(AssetUtil, RemoveAllLeavesTheGrandchildrensOwnChildrenAttached) {
    auto c = std::make_shared<rt::Sprite>();
    auto child = named("child");
    auto grandchild = named("grandchild");
    auto great = named("great");
    // Builds c > child > grandchild > great, with a second child directly under c.
    c->addChild(child);
    child->addChild(grandchild);
    grandchild->addChild(great);
    c->addChild(named("second"));

    // With false the call goes one level deeper: c and child are both emptied, but grandchild is
    // merely detached and still holds great.
    util().removeAll(c, false);
    EXPECT_EQ(c->numChildren(), 0);
    EXPECT_EQ(child->numChildren(), 0);
    EXPECT_EQ(great->parentPtr(), grandchild.get());

    auto d = std::make_shared<rt::Sprite>();
    auto keep = named("keep");
    auto inner = named("inner");
    d->addChild(keep);
    keep->addChild(inner);
    // With the default argument d alone is emptied, and keep leaves it with inner still attached.
    util().removeAll(d);
    EXPECT_EQ(d->numChildren(), 0);
    EXPECT_EQ(inner->parentPtr(), keep.get());
    util().removeAll(nullptr);
}

TEST(AssetUtil, ClassesByName) {
    EXPECT_EQ(util().getClass("assets.lib::StarClip"), StarClip::staticClass());
    EXPECT_EQ(util().getClass("assets.lib.StarClip"), StarClip::staticClass());
    try {
        util().getClass("no.such::Thing");
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), "指定的类定义不存在：no.such::Thing");
    }
    // The typed builders have two ways to fail. A known class of the wrong kind gives null, as
    // with a bitmap from StarClip, while an unknown name throws.
    EXPECT_NE(std::dynamic_pointer_cast<StarClip>(util().getMCBy("assets.lib::StarClip")), nullptr);
    EXPECT_NE(util().getSpriteBy("assets.lib::StarClip"), nullptr); // a clip is a sprite
    EXPECT_EQ(util().getBitmapDataBy("assets.lib::StarClip"), nullptr);
    EXPECT_EQ(util().getButtonBy("assets.lib::StarClip"), nullptr);
    EXPECT_NE(util().getAssetBy("flash.display::Shape"), nullptr);
    EXPECT_EQ(util().getMCBy("flash.display::Shape"), nullptr);
    EXPECT_NE(util().getDrawableBy("flash.display::Shape"), nullptr);
    // View is registered but is not a display object, so the name resolves and the result is still
    // null.
    EXPECT_EQ(util().getDrawableBy("tests.olbrek::View"), nullptr);
    EXPECT_THROW(util().getMCBy("no.such::Thing"), rt::Error);

    auto star = std::make_shared<StarClip>();
    // The copy is a new instance of the source's own class. A clip that is a plain rt::MovieClip
    // gives null, so a non-null argument does not guarantee a copy.
    auto copy = util().copyMC(star);
    EXPECT_NE(std::dynamic_pointer_cast<StarClip>(copy), nullptr);
    EXPECT_NE(copy, star);
    EXPECT_EQ(util().copyMC(std::make_shared<rt::MovieClip>()), nullptr);
    EXPECT_EQ(util().copyMC(nullptr), nullptr);
}

TEST(AssetUtil, BuildersByNameFallBackToLoadedSkinSymbols) {
    // The symbol has two empty frames, so a total of 2 further down shows that the clip was built
    // from this timeline.
    auto lib = rt::ui::SkinLibrary::parse(R"({"format": "skin-library/1", "symbols": {
        "olbrek_test_spin": {"type": "clip", "frames": [{"children": []}, {"children": []}]}}})",
                                          "olbrek_test.skin.json", "olbrek_test");
    ASSERT_TRUE(lib.ok()) << lib.error();
    rt::ui::Skins::add(lib.library);
    auto clip = util().getMCBy("olbrek_test_spin");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->totalFrames(), 2);
    EXPECT_THROW(util().getClass("olbrek_test_spin"), rt::Error); // a symbol is not a class
    // Takes the library out again under the id that was given to parse, because the registration
    // would otherwise outlast this test.
    rt::ui::Skins::remove("olbrek_test");
}

TEST(AssetUtil, IsExtendsCountsSuperclassesOnly) {
    // A class does not count as extending itself, so its own name gives false although the lookup
    // succeeds.
    EXPECT_FALSE(util().isExtends(PushButton::staticClass(), "assets.ui::PushButton"));
    EXPECT_TRUE(util().isExtends(PushButton::staticClass(), "olbrek.framework.assistant.components::BaseComponent"));
    EXPECT_TRUE(util().isExtends(PushButtonPlus::staticClass(), "flash.display::Sprite"));
    PushButtonPlus plus;
    EXPECT_TRUE(util().isExtends(&plus, "assets.ui::PushButton"));
    EXPECT_FALSE(util().isExtends(&plus, "assets.ui::PushButtonPlus"));
    // The cast gives the null the type rt::Object*, so this checks the form that takes an object.
    // The answer is false and nothing is thrown.
    EXPECT_FALSE(util().isExtends(static_cast<rt::Object*>(nullptr), "flash.display::Sprite"));
}

TEST(AssetUtil, TransferDefinitionsBindsChildrenAndKeepsAComponentsFirstSkin) {
    auto view = std::make_shared<View>();
    auto first = skin();
    auto second = skin();
    auto prop = named("extra_object");
    // Binding has to look at the skin's properties as well as its children, since getChildByName
    // could not find this one.
    first->setProp("extra", prop); // a property of the skin, not a child

    util().transferDefinitions(first, view);
    EXPECT_EQ(view->title, first->getChildByName("title"));
    EXPECT_EQ(view->icon, first->getChildByName("icon"));
    EXPECT_EQ(view->extra, prop);
    ASSERT_NE(view->ok_btn, nullptr);
    // Kept so that the second binding can be checked for leaving the same component in place, not
    // an equal new one.
    auto component = view->ok_btn;
    EXPECT_EQ(component->skin(), first->getChildByName("ok_btn"));

    // The filter returns true for the names to bind, and a name it rejects keeps its value. Title
    // moves to the second skin, icon stays with the first, and ok_btn keeps both its component and
    // that component's first skin.
    util().transferDefinitions(second, view, nullptr, [](const std::string& name) { return name != "icon"; });
    EXPECT_EQ(view->title, second->getChildByName("title"));
    EXPECT_EQ(view->icon, first->getChildByName("icon")); // filtered out
    EXPECT_EQ(view->ok_btn, component);
    EXPECT_EQ(component->skin(), first->getChildByName("ok_btn"));

    // The target comes first here, the reverse of transferDefinitions. Fields are matched by name
    // and not by value: icon is cleared although it still points at a child of the first skin.
    util().releaseReferences(view, second);
    EXPECT_EQ(view->title, nullptr);
    EXPECT_EQ(view->icon, nullptr);
    EXPECT_EQ(view->ok_btn, nullptr);
    EXPECT_EQ(view->extra, prop); // second has no "extra"

    // A null on either side makes the call do nothing.
    util().transferDefinitions(nullptr, view);
    util().transferDefinitions(first, nullptr);
}

TEST(AssetUtil, ReleaseAllReferencesNullsReferencesAndSkipsNumbersAndOneWayProperties) {
    auto view = std::make_shared<View>();
    util().transferDefinitions(skin(), view);
    // Saved before the release, so that the read-only property can be compared with its earlier
    // value.
    auto fixed = view->fixed;
    // The throwing setter of picky must not end the walk. The field held becomes null through
    // heldProp, and count is left alone both as a field and through countProp.
    util().releaseAllReferences(view);
    EXPECT_EQ(view->title, nullptr);
    EXPECT_EQ(view->icon, nullptr);
    EXPECT_EQ(view->ok_btn, nullptr);
    EXPECT_TRUE(view->caption.isNull());
    EXPECT_EQ(view->count, 5);
    EXPECT_EQ(view->n, 3);
    EXPECT_TRUE(view->flag);
    EXPECT_EQ(view->held, nullptr); // after the refusing setter, the walk went on
    EXPECT_EQ(view->fixed, fixed);  // read-only
    EXPECT_EQ(view->writeOnlyCalls, 0);

    // A filter and a ready-made description.
    auto other = std::make_shared<View>();
    other->caption = "kept";
    util().transferDefinitions(skin(), other);
    // Here too the filter returns true for the names to act on, so title is cleared while icon and
    // caption survive.
    util().releaseAllReferences(other, &other->describeType(), [](const std::string& n) { return n == "title"; });
    EXPECT_EQ(other->title, nullptr);
    EXPECT_NE(other->icon, nullptr);
    EXPECT_EQ(other->caption, rt::Value("kept"));
}

TEST(AssetUtil, ThreeRequestsWithinASecondGiveOneCollectionASecondAfterTheFirst) {
    // On the virtual clock time passes only through advance(), which makes the delays below exact
    // and free of real waiting.
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    rt::log::Capture log;
    int hooked = 0;
    AssetUtil::setCollector([&] { ++hooked; });
    // The count is static and may already include collections from elsewhere, so the test compares
    // with this starting value.
    const int before = AssetUtil::collectionCount();
    // Requests arrive at 0, 300 and 600 ms. Nothing has run at 990 ms and one collection has run
    // at 1020 ms, so later requests join the first one's delay. Had each restarted it, the
    // collection would come at about 1600 ms.
    util().doGC();
    runtime.advance(300);
    util().doGC();
    runtime.advance(300);
    util().doGC();
    runtime.advance(390); // 990 ms after the first request
    EXPECT_EQ(AssetUtil::collectionCount(), before);
    runtime.advance(30);
    EXPECT_EQ(AssetUtil::collectionCount(), before + 1);
    EXPECT_EQ(hooked, 1);
    EXPECT_TRUE(log.contains("=======DoGC====="));
    runtime.advance(3000);
    EXPECT_EQ(AssetUtil::collectionCount(), before + 1);

    util().doGC(); // a request after the collection schedules a new one
    // The immediate collection raises the count by one, and the pending one still raises it again
    // after its own delay.
    util().doGC(true); // at once, leaving the pending one alone
    EXPECT_EQ(AssetUtil::collectionCount(), before + 2);
    runtime.advance(1020);
    EXPECT_EQ(AssetUtil::collectionCount(), before + 3);
    // The collector captures the local hooked by reference, so it must be dropped before this
    // function returns.
    AssetUtil::setCollector(nullptr);
}

TEST(AssetUtil, OnlyInstanceBuildsIt) {
    try {
        // The constructor can be called from outside, so it is the exception that keeps a second
        // instance from existing.
        AssetUtil other;
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), "AssetUtil是单例模式，请使用AssetUtil.Instance获取该实例！");
    }
}

TEST(AssetUtil, FlashVarsComeFromTheRootsParameters) {
    auto root = std::make_shared<rt::Sprite>();
    auto leaf = named("leaf");
    root->addChild(leaf);
    // Null also stands for a root without parameters, a missing key and a null object, so a caller
    // cannot tell these cases apart.
    EXPECT_TRUE(util().getFlashVars(leaf, "lang").isNull());
    root->setProp("parameters", rt::Record{{"lang", "zh"}});
    EXPECT_EQ(util().getFlashVars(leaf, "lang"), rt::Value("zh"));
    EXPECT_TRUE(util().getFlashVars(leaf, "other").isNull());
    EXPECT_TRUE(util().getFlashVars(nullptr, "lang").isNull());
}

} // namespace
