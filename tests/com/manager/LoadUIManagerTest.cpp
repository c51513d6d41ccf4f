// The screen registry: the binding table, one skinned instance per class made on first request
// and pooled, synchronous callbacks, and the refusal of an unbound class.
#include <gtest/gtest.h>

#include "com/display/ui/base/UISubLevel.h"
#include "com/display/ui/theme/UIThemeHome.h"
#include "com/manager/LoadUIManager.h"
#include "core/Log.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "jorvTools/debug/DebugText.h"
#include "runtime/Runtime.h"
#include "support/ShellSkins.h"
#include "talb/myTools/pools/ObjectPool.h"

using com::manager::LoadUIManager;
using talb::myTools::pools::ObjectPool;

namespace {

// The skins go in before a test can ask for a screen and come out last, after the registry and the
// debug text have been destroyed, because both are process-wide and would otherwise carry state
// over.
struct LoadUIManagerTest : ::testing::Test {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    LoadUIManagerTest() { shelltest::installShellSkins(); }
    ~LoadUIManagerTest() override {
        LoadUIManager::destory();
        jorvTools::debug::DebugText::I().destroy();
        shelltest::removeShellSkins();
    }
};

TEST_F(LoadUIManagerTest, BindsTheAppsScreensAndBoxesInItsOrder) {
    std::vector<std::pair<std::string, std::string>> table;
    // Classes are turned into short names so that a mismatch prints readable pairs. Comparing
    // vectors also makes the order of the bindings part of the check.
    for (const auto& [cls, skin] : LoadUIManager::I()->bindings()) table.emplace_back(cls->shortName(), skin);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"UIThemeHome", "ui_theme"},
        {"CollectTheme", "ui_collectTheme"},
        {"UIGallery", "ui_gallery"},
        {"UICurrTheme", "ui_currTheme"},
        {"UIHandscrollView", "ui_currTheme_sub"},
        {"BoxComment", "ui_comment"},
        {"PersonalCenter", "ui_personal_center"},
        {"OtherPersonalCenter", "ui_otherpersonal_center"},
        {"LoginBox", "ui_Login"},
        {"UIDrawing", "ui_Huabanface"},
        {"Shop_SeCai", "ui_secai"},
        {"Shop_Gold", "ui_jinbi"},
        {"Shop_Huabi", "ui_huabi"},
        {"HomeCenter", "ui_jiazhangzhongxin"},
        {"ShareBox", "ShareUI"},
        {"BoxAlert", "box_alert"},
        {"BoxSwAlert", "box_choice_alert"},
    };
    EXPECT_EQ(table, expected);
}

TEST_F(LoadUIManagerTest, MakesOneSkinnedInstanceIntoThePoolAndCallsBackAtOnce) {
    using com::display::ui::theme::UIThemeHome;
    auto registry = LoadUIManager::I();
    // The class already has a binding from the app's own table. The test skin has to be bound
    // before the first request, since that is when the instance is built.
    registry->bindUI(UIThemeHome::staticClass(), "test_screen");
    rt::log::Capture log;
    std::vector<rt::Value> ready;
    // The log capture above must exist before this call. The omitted failure callback shows up in
    // the logged line as null, between the ready callback and the data.
    registry->showUI(UIThemeHome::staticClass(), [&](const rt::Value& d) { ready.push_back(d); }, {}, "d1");
    ASSERT_EQ(ready.size(), 1u) << "before showUI returns";
    EXPECT_EQ(ready[0], rt::Value("d1"));
    EXPECT_TRUE(log.contains("LoadUIManager::showUI:: [class UIThemeHome] function Function() {} null d1 true"));
    // The callback receives the data and not the screen; the new instance waits in the pool, and
    // instanceOf looks it up there without taking it out.
    ASSERT_EQ(ObjectPool::freeCount(UIThemeHome::staticClass()), 1u);
    auto made = registry->instanceOf(UIThemeHome::staticClass());
    ASSERT_TRUE(made);
    EXPECT_TRUE(std::dynamic_pointer_cast<UIThemeHome>(made)->back_btn) << "built from its skin";

    registry->showUI(UIThemeHome::staticClass(), [&](const rt::Value& d) { ready.push_back(d); });
    EXPECT_EQ(ready.size(), 2u);
    EXPECT_EQ(ObjectPool::freeCount(UIThemeHome::staticClass()), 1u) << "made once";
    // Taking the object out proves that it is the same instance, and also empties the pool of this
    // class for later tests.
    EXPECT_EQ(ObjectPool::getObject(UIThemeHome::staticClass()), made);
}

TEST_F(LoadUIManagerTest, AnUnboundClassIsPrintedAndFails) {
    auto root = std::make_shared<rt::Sprite>();
    // The refusal is printed to the debug text box, so the box has to exist before the request is
    // made.
    jorvTools::debug::DebugText::I().create(root);
    auto cls = com::display::ui::base::UISubLevel::staticClass();
    bool readied = false;
    rt::Value failed;
    // The fourth argument goes to whichever callback runs: here the failure callback gets the 7
    // and the ready callback stays silent.
    LoadUIManager::I()->showUI(cls, [&](const rt::Value&) { readied = true; }, [&](const rt::Value& d) { failed = d; },
                               7);
    EXPECT_FALSE(readied);
    EXPECT_EQ(failed, rt::Value(7));
    EXPECT_NE(jorvTools::debug::DebugText::I().textBox()->text().find("没有绑定界面：[class UISubLevel]"),
              std::string::npos);
    // The refusal comes before anything is built, so the pool gains no instance of the class.
    EXPECT_EQ(ObjectPool::freeCount(cls), 0u);
    EXPECT_FALSE(LoadUIManager::I()->isBound(nullptr));
}

} // namespace
