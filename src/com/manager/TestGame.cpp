/*
 * Fits the landscape design to the screen by the smaller of two ratios, each capped at 1, and
 * stores the result in AppVO even when there is no layer to scale.
 */
#include "com/manager/TestGame.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "com/vo/AppVO.h"
#include "com/vo/GameVO.h"
#include "device/Capabilities.h"

namespace com::manager {

std::shared_ptr<TestGame> TestGame::I() {
    static const std::shared_ptr<TestGame> instance = std::make_shared<TestGame>();
    return instance;
}

void TestGame::fitToScreen(const std::shared_ptr<rt::DisplayObject>& layer) {
    double w = rt::Capabilities::screenResolutionX();
    double h = rt::Capabilities::screenResolutionY();
    auto game = vo::GameVO::I();
    game->isBIpadX = w;
    game->isBIpadY = h;
    if (w < h) std::swap(w, h);
    const double s1 = std::min(w / vo::AppVO::STAGE_WIDTH, 1.0);
    const double s2 = std::min(h / vo::AppVO::STAGE_HEIGHT, 1.0);
    // On a 1080 x 1920 screen the sides swap, the ratios are 0.9375 and 0.703125, and the smaller
    // gives a mask width of 1440 and an x of 240.
    const double scale = s1 < s2 ? s1 : s2;
    // Both stored as whole pixels, the fraction cut off.
    const int x = static_cast<int>(std::abs(w - scale * vo::AppVO::STAGE_WIDTH) / 2);
    if (layer) {
        layer->setScaleX(scale);
        layer->setScaleY(scale);
        layer->setX(x);
    }
    vo::AppVO::maskWidth = static_cast<int>(scale * vo::AppVO::STAGE_WIDTH);
    vo::AppVO::initX = x;
}

} // namespace com::manager
