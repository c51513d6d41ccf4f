// Every screen and box the registry binds: its base, and a build from a skin that shows it.
#include <gtest/gtest.h>

#include <memory>

#include "com/display/ui/HomeCenter.h"
#include "com/display/ui/base/CenterSubLevel.h"
#include "com/display/ui/base/ThemeSubLevel.h"
#include "com/display/ui/box/BoxAlert.h"
#include "com/display/ui/box/BoxSubLevel.h"
#include "com/display/ui/box/BoxSwAlert.h"
#include "com/display/ui/box/comment/BoxComment.h"
#include "com/display/ui/box/share/ShareBox.h"
#include "com/display/ui/collect/CollectTheme.h"
#include "com/display/ui/gallery/UIGallery.h"
#include "com/display/ui/login/LoginBox.h"
#include "com/display/ui/painter/UIDrawing.h"
#include "com/display/ui/pcenter/OtherPersonalCenter.h"
#include "com/display/ui/pcenter/PersonalCenter.h"
#include "com/display/ui/shoping/Shop_Gold.h"
#include "com/display/ui/shoping/Shop_Huabi.h"
#include "com/display/ui/shoping/Shop_SeCai.h"
#include "com/display/ui/theme/UICurrTheme.h"
#include "com/display/ui/theme/UIHandscrollView.h"
#include "com/display/ui/theme/UIThemeHome.h"
#include "runtime/Runtime.h"
#include "support/ShellSkins.h"
#include "talb/myTools/pools/construct.h"

namespace ui = com::display::ui;

namespace {

TEST(DeclaredViewsTest, EachHasItsBaseAndIsBuiltFromItsSkin) {
    rt::Runtime runtime;
    shelltest::installShellSkins();
    struct Case {
        rt::ClassRef cls, base;
    };
    const Case cases[] = {
        {ui::theme::UIThemeHome::staticClass(), ui::base::UISubLevel::staticClass()},
        {ui::collect::CollectTheme::staticClass(), ui::base::ThemeSubLevel::staticClass()},
        {ui::gallery::UIGallery::staticClass(), ui::base::UISubLevel::staticClass()},
        {ui::theme::UICurrTheme::staticClass(), ui::base::ThemeSubLevel::staticClass()},
        {ui::theme::UIHandscrollView::staticClass(), ui::base::UISubLevel::staticClass()},
        {ui::box::comment::BoxComment::staticClass(), ui::box::BoxSubLevel::staticClass()},
        {ui::pcenter::PersonalCenter::staticClass(), ui::base::CenterSubLevel::staticClass()},
        {ui::pcenter::OtherPersonalCenter::staticClass(), ui::base::CenterSubLevel::staticClass()},
        {ui::login::LoginBox::staticClass(), ui::box::BoxSubLevel::staticClass()},
        {ui::painter::UIDrawing::staticClass(), ui::base::UISubLevel::staticClass()},
        {ui::shoping::Shop_SeCai::staticClass(), ui::box::BoxSubLevel::staticClass()},
        {ui::shoping::Shop_Gold::staticClass(), ui::box::BoxSubLevel::staticClass()},
        {ui::shoping::Shop_Huabi::staticClass(), ui::box::BoxSubLevel::staticClass()},
        {ui::HomeCenter::staticClass(), ui::base::UISubLevel::staticClass()},
        {ui::box::share::ShareBox::staticClass(), ui::box::BoxSubLevel::staticClass()},
        {ui::box::BoxAlert::staticClass(), ui::base::UISubLevel::staticClass()},
        {ui::box::BoxSwAlert::staticClass(), ui::box::BoxBase::staticClass()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls->name());
        EXPECT_TRUE(c.cls->isSubclassOf(c.base));
        auto view = std::dynamic_pointer_cast<rt::ui::BaseBuilder>(
            talb::myTools::pools::construct(c.cls, {rt::Value("test_screen")}));
        ASSERT_TRUE(view);
        EXPECT_EQ(rt::classOf(*view), c.cls);
        EXPECT_EQ(view->skinName(), "test_screen");
        EXPECT_TRUE(view->content());
    }
    EXPECT_EQ(ui::login::LoginBox::SKIN, std::string("ui_Login"));
    shelltest::removeShellSkins();
}

} // namespace
