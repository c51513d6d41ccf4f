// The crop tool: moving, turning and scaling by touch points on the headless stage, placing the
// picture, the capture of the window by its pixels and the closing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "com/display/ui/pcenter/CropSkins.h"
#include "com/display/ui/pcenter/SetSystemUtil/CutPhotoComponent.h"
#include "support/shell/ShellStage.h"

using com::display::ui::pcenter::SetSystemUtil::CutPhotoComponent;

namespace {

struct CutPhotoComponentTest : shelltest::ShellStage {
    std::shared_ptr<CutPhotoComponent> tool;
    int completes = 0;

    CutPhotoComponentTest() {
        croptest::installCropSkins();
        tool = std::make_shared<CutPhotoComponent>();
        tool->addEventListener(CutPhotoComponent::CUTPHOTOCOMPLETE, rt::Listener([this](rt::Event&) {
            ++completes;
            EXPECT_EQ(tool->scaleX(), 1) << "sent before the closing starts";
        }));
        stage->addChild(tool);
        tool->addCutMap(croptest::quadrants());
    }
    ~CutPhotoComponentTest() override { croptest::removeCropSkins(); }

    rt::Sprite& panel() { return *tool->cutoutPanel; }
    // Each channel of the result at (x, y), against `factor` times the colour.
    void expectPixel(int x, int y, std::uint32_t color, double factor) {
        std::uint32_t got = tool->bitmapdata->getPixel32(x, y);
        for (int shift : {16, 8, 0}) {
            double want = factor * double((color >> shift) & 0xFF);
            EXPECT_NEAR(double((got >> shift) & 0xFF), want, 2.0) << "at " << x << "," << y << " shift " << shift;
        }
    }
    void tick() { host.click(748 + 50, 1159 + 50); }
    // Back on the stage with a new picture, the panel dragged by (-174, -368): the picture's
    // top-left corner lies on the window's.
    void reopenDragged() {
        stage->addChild(tool);
        tool->addCutMap(croptest::quadrants());
        host.touchDown(1, 1000, 1000);
        host.touchMove(1, 826, 632);
        host.touchUp(1, 826, 632);
    }
};

TEST_F(CutPhotoComponentTest, TouchesMoveTurnAndScaleThePanel) {
    ASSERT_EQ(panel().x(), 1024);
    ASSERT_EQ(panel().y(), 768);
    // One finger: small moves add up until they reach 9.
    host.touchDown(1, 500, 500);
    host.touchMove(1, 508, 500);
    EXPECT_EQ(panel().x(), 1024);
    host.touchMove(1, 512, 500);
    EXPECT_EQ(panel().x(), 1036);
    host.touchUp(1, 512, 500);
    EXPECT_EQ(tool->plength, 0);

    // Two fingers whose distance doubles on the same line.
    host.touchDown(2, 1024, 768);
    host.touchDown(3, 1124, 768);
    host.touchMove(3, 1224, 768);
    EXPECT_NEAR(panel().scaleX(), 2, 1e-9);
    EXPECT_NEAR(panel().scaleY(), 2, 1e-9);
    EXPECT_NEAR(panel().rotation(), 0, 1e-9);
    host.touchUp(3, 1224, 768);

    // A quarter turn about the other finger.
    host.touchDown(4, 1124, 768);
    host.touchMove(4, 1024, 868);
    EXPECT_NEAR(panel().rotation(), 90, 0.01);
    EXPECT_NEAR(panel().scaleX(), 2, 1e-9);

    // Three fingers: nothing moves.
    host.touchDown(5, 400, 400);
    ASSERT_EQ(tool->plength, 3);
    host.touchMove(5, 450, 400);
    EXPECT_NEAR(panel().rotation(), 90, 0.01);
    EXPECT_NEAR(panel().scaleX(), 2, 1e-9);
    EXPECT_EQ(panel().x(), 1036);
    host.touchUp(5, 450, 400);
    host.touchUp(4, 1024, 868);
    host.touchUp(2, 1024, 768);
    EXPECT_EQ(tool->plength, 0);
}

TEST_F(CutPhotoComponentTest, AFingerOnTopOfTheOtherLeavesTheNumbersFinite) {
    host.touchDown(1, 1000, 700);
    host.touchDown(2, 1100, 700);
    host.touchMove(2, 1000, 700);
    host.touchMove(2, 1200, 750);
    host.touchMove(2, 1000, 700);
    host.touchMove(2, 1000, 600);
    EXPECT_TRUE(std::isfinite(panel().scaleX()));
    EXPECT_TRUE(std::isfinite(panel().scaleY()));
    EXPECT_TRUE(std::isfinite(panel().rotation()));
    EXPECT_NE(tool->storedTouch(2), nullptr);
    EXPECT_EQ(tool->storedTouch(2)->y, 600) << "the position is stored even when nothing turns";
}

TEST_F(CutPhotoComponentTest, AFingerThatLeavesAndComesBackIsCountedOnce) {
    host.touchDown(1, 500, 500);
    host.touchMove(1, 798, 1209); // onto the tick: out of the touch area
    EXPECT_EQ(tool->plength, 0);
    host.touchMove(1, 500, 500);
    EXPECT_EQ(tool->plength, 1);
    host.touchUp(1, 500, 500);
    EXPECT_EQ(tool->plength, 0) << "the lift and the out that follows it forget the point once";
    host.touchDown(2, 500, 500);
    host.touchMove(2, 540, 520);
    EXPECT_EQ(panel().x(), 1064);
    EXPECT_EQ(panel().y(), 788);
}

TEST_F(CutPhotoComponentTest, ThePictureIsCentredOnThePanelRoundedDown) {
    for (auto [w, h] : std::vector<std::pair<int, int>>{{1000, 800}, {999, 799}}) {
        auto picture = std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(w, h));
        tool->addCutMap(picture);
        EXPECT_EQ(picture->x(), -500) << w;
        EXPECT_EQ(picture->y(), -400) << h;
        EXPECT_EQ(panel().numChildren(), 1);
        EXPECT_EQ(panel().x(), 1024);
        EXPECT_EQ(panel().y(), 768);
    }
}

TEST_F(CutPhotoComponentTest, TheTickCapturesTheWindowByItsPixels) {
    tick();
    ASSERT_EQ(completes, 1);
    ASSERT_NE(tool->bitmapdata, nullptr);
    EXPECT_EQ(tool->bitmapdata->width(), 600);
    EXPECT_EQ(tool->bitmapdata->height(), 500);
    expectPixel(350, 250, 0xFF808080, 0.4); // tool (1100, 550): the background, off the picture
    expectPixel(20, 20, 0xFFFFFFFF, 0.4);   // in the hole of the art: the white fill

    // Closing: 0.4 s, then off the stage and reset.
    at(elapsed + 200);
    EXPECT_NE(tool->parent(), nullptr);
    EXPECT_LT(tool->scaleX(), 1);
    at(elapsed + 250);
    EXPECT_EQ(tool->parent(), nullptr);
    EXPECT_EQ(tool->scaleX(), 1);
    EXPECT_EQ(tool->alpha(), 1);
    EXPECT_EQ(tool->x(), 0);
    EXPECT_EQ(panel().x(), 0);
    EXPECT_EQ(panel().rotation(), 0);

    // Used again: dragged so that the picture's corner lies in the window, then turned.
    reopenDragged();
    tick();
    expectPixel(10, 10, croptest::RED, 0.4);
    at(elapsed + 500);

    reopenDragged();
    host.touchDown(2, 1500, 1000);
    host.touchDown(3, 1600, 1000);
    host.touchMove(3, 1500, 1100);
    host.touchUp(3, 1500, 1100);
    host.touchUp(2, 1500, 1000);
    EXPECT_NEAR(panel().rotation(), 90, 0.01);
    tick();
    expectPixel(10, 10, croptest::BLUE, 0.4); // picture (10, 190)
    EXPECT_EQ(completes, 3);
}

TEST_F(CutPhotoComponentTest, TheCrossOnlyCloses) {
    host.click(1217 + 50, 1144 + 50);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(tool->bitmapdata, nullptr);
    at(elapsed + 450);
    EXPECT_EQ(tool->parent(), nullptr);
}

} // namespace
