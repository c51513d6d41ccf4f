// Grey, disabled and highlight looks.
#include <gtest/gtest.h>

#include <memory>

#include "com/util/DisplayUtil.h"
#include "display/BitmapData.h"
#include "display/ColorMatrixFilter.h"
#include "display/GlowFilter.h"
#include "display/Shape.h"
#include "display/SimpleButton.h"
#include "display/Sprite.h"

using com::util::DisplayUtil;

namespace {

std::shared_ptr<rt::Sprite> square(std::uint32_t color, double alpha) {
    auto s = std::make_shared<rt::Sprite>();
    s->graphics().beginFill(color, alpha);
    s->graphics().drawRect(0, 0, 20, 20);
    s->graphics().endFill();
    return s;
}

std::uint32_t pixelOf(const std::shared_ptr<rt::Sprite>& s) {
    auto host = std::make_shared<rt::Sprite>();
    host->addChild(s);
    rt::BitmapData shot(20, 20, true, 0);
    shot.draw(*host);
    return shot.getPixel32(10, 10);
}

TEST(DisplayUtil, TheGreyListKeepsItsFirstDepthAndGreysRed) {
    const auto& first = DisplayUtil::getGrayFilters(0);
    const auto& second = DisplayUtil::getGrayFilters(0.5);
    EXPECT_EQ(&first, &second);
    ASSERT_EQ(second.size(), 1u);
    auto matrix = std::dynamic_pointer_cast<rt::ColorMatrixFilter>(second[0]);
    ASSERT_TRUE(matrix);
    EXPECT_EQ(matrix->matrix, DisplayUtil::saturationMatrix(0));

    auto red = square(0xFF0000, 0.6);
    const std::uint32_t before = pixelOf(red);
    DisplayUtil::grayDisplay(red, true, 0.9);
    const std::uint32_t after = pixelOf(red);
    const int a = int(after >> 24), r = int(after >> 16 & 0xFF), g = int(after >> 8 & 0xFF), b = int(after & 0xFF);
    EXPECT_EQ(a, int(before >> 24));
    EXPECT_NEAR(r, 0.3086 * 255, 2);
    EXPECT_NEAR(g, r, 1);
    EXPECT_NEAR(b, r, 1);

    DisplayUtil::grayDisplay(red, false);
    EXPECT_TRUE(red->filters().empty());
}

TEST(DisplayUtil, SaturationMatrixWeighsLuminance) {
    const auto full = DisplayUtil::saturationMatrix(0);
    for (int row = 0; row < 3; ++row) {
        EXPECT_DOUBLE_EQ(full[row * 5 + 0], 0.3086);
        EXPECT_DOUBLE_EQ(full[row * 5 + 1], 0.6094);
        EXPECT_DOUBLE_EQ(full[row * 5 + 2], 0.082);
    }
    EXPECT_DOUBLE_EQ(full[18], 1);
    const auto none = DisplayUtil::saturationMatrix(1);
    const std::vector<double> identity = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    for (std::size_t i = 0; i < 20; ++i) EXPECT_NEAR(none[i], identity[i], 1e-12) << i;
}

TEST(DisplayUtil, DisabledListIsSharedFullGrey) {
    EXPECT_EQ(&DisplayUtil::getDisbledFilters(), &DisplayUtil::getDisbledFilters());
    auto m = std::dynamic_pointer_cast<rt::ColorMatrixFilter>(DisplayUtil::getDisbledFilters().at(0));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->matrix, DisplayUtil::saturationMatrix(0));
}

TEST(DisplayUtil, HighlightIsOneWhiteGlowAndUnHighlightEmpties) {
    auto s = square(0x00FF00, 1);
    DisplayUtil::grayDisplay(s);
    DisplayUtil::Highlight(s);
    auto list = s->filters();
    ASSERT_EQ(list.size(), 1u);
    auto glow = std::dynamic_pointer_cast<rt::GlowFilter>(list[0]);
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->color, 0xFFFFFFu);
    EXPECT_EQ(glow->alpha, 1);
    EXPECT_EQ(glow->blurX, 8);
    EXPECT_EQ(glow->blurY, 8);
    EXPECT_EQ(glow->strength, 3);
    EXPECT_EQ(glow->quality, 2);
    DisplayUtil::Highlight(s, 0xFF0000);
    EXPECT_EQ(std::dynamic_pointer_cast<rt::GlowFilter>(s->filters().at(0))->color, 0xFF0000u);
    DisplayUtil::unHighlight(s);
    EXPECT_TRUE(s->filters().empty());
}

TEST(DisplayUtil, DisabledSimpleButtonTakesNoInput) {
    auto btn = std::make_shared<rt::SimpleButton>(square(0x0000FF, 1));
    DisplayUtil::disbledSimpleButton(btn);
    EXPECT_FALSE(btn->enabled());
    EXPECT_FALSE(btn->mouseEnabled());
    EXPECT_EQ(btn->filters().size(), 1u);
    DisplayUtil::disbledSimpleButton(btn, false);
    EXPECT_TRUE(btn->enabled());
    EXPECT_TRUE(btn->mouseEnabled());
    EXPECT_TRUE(btn->filters().empty());
}

} // namespace
