/*
 * Starts the engine on the scene's stage and fills its two windows when it reports that it is
 * ready. The constructor only registers for that event and begins the start-up; onReady then
 * creates the two views, which build their contents in createChildren. Until the engine has set
 * its scene rectangle, the screen fit is the identity.
 */
#include "EnginePreview.h"

#include <algorithm>

#include "engine/TVQQuilletViewMain.h"
#include "engine/asset/BoardAssetLoader.h"
#include "engine/asset/LoadToolResItem.h"
#include "engine/common/EngineGlobals.h"
#include "engine/common/MainWindow.h"
#include "engine/common/PunchHoleLayer.h"
#include "engine/common/SImage.h"
#include "engine/common/SMainWindow.h"
#include "engine/common/SViewSprite.h"
#include "engine/common/ViewSprite.h"
#include "engine/display/ToastTip.h"

namespace app {

namespace {

using namespace engine::common;
using engine::asset::LoadToolResItem;

// Every group's pictures, one row per group, each fitted into a 96-unit cell.
class WidgetRows : public SViewSprite {
protected:
    // Goes through the engine's tool table and lays the pictures out by hand. The background is
    // added first, so it lies beneath them.
    void createChildren() override {
        if (auto bg = engine::asset::BoardAssetLoader::assetManager->createImage("imgBoardBG")) addChild(bg);
        double y = 140;
        for (const auto& [group, entries] : LoadToolResItem::toolObject) {
            // Groups whose name ends in "button" take their textures from the button lookup. The
            // length test comes first because size() - 6 would wrap round for a shorter name.
            const bool buttons = group.size() >= 6 && group.compare(group.size() - 6, 6, "button") == 0;
            double x = 140;
            for (const auto& entry : entries) {
                const std::string name = entry.get("name");
                auto tex = buttons ? LoadToolResItem::getButtonTexture(name) : LoadToolResItem::getToolTexture(name);
                // An entry without a texture leaves no gap, since x moves on only after a picture
                // is added.
                if (!tex) continue;
                auto img = std::make_shared<SImage>(tex);
                // Shrinks but never enlarges: a picture of 192 x 96 gets 0.5, one of 48 x 48 stays
                // at 1.
                const double k = std::min(1.0, 96 / std::max(tex->width(), tex->height()));
                img->setScale(k);
                img->setX(x), img->setY(y);
                addChild(img);
                x += 104;
                // A row holds 16 pictures: after the sixteenth x is 140 + 16 * 104 = 1804, past
                // the limit, and the next row begins.
                if (x > 1800) x = 140, y += 104;
            }
            y += 112;
        }
    }
};

// A grey sheet over the whole design with a window cut through it.
class Cover : public ViewSprite {
protected:
    void createChildren() override {
        graphics().beginFill(0x808080);
        graphics().drawRect(0, 0, EngineGlobals::visulWidth, EngineGlobals::visulHeight);
        graphics().endFill();
        auto hole = std::make_shared<PunchHoleLayer>();
        // On the 2048 x 1536 design, an opening of 1848 x 1336 at (100, 100) leaves a border of
        // 100 on each side.
        hole->punch(sharedAs<rt::DisplayObjectContainer>(), 1848, 1336);
        hole->setX(100), hole->setY(100);
        addChild(hole);
    }
};

} // namespace

EnginePreview::EnginePreview(SceneContext& context) {
    // The letterbox around the design stays dark, as on the device.
    context.stage->setColor(0x000000);
    facade_ = std::make_shared<engine::TVQQuilletViewMain>();
    // The listener is set before initapp, so the event is caught even if it comes during that
    // call.
    facade_->addEventListener(engine::TVQQuilletViewMain::INITCOMPLETE, rt::Listener(this, &EnginePreview::onReady));
    facade_->initapp(context.stage, "210", context.settings.storeId, "2.4.0");
}

// Unhooks the same object and method pair that was registered, so a facade still held elsewhere
// cannot call a scene that is gone.
EnginePreview::~EnginePreview() {
    facade_->removeEventListener(engine::TVQQuilletViewMain::INITCOMPLETE, rt::Listener(this, &EnginePreview::onReady));
    facade_.reset();
}

ScreenFit EnginePreview::screenFit() const {
    const auto& scene = EngineGlobals::sceneRectangle;
    if (!scene) return {};
    return {EngineGlobals::scale, scene->x, scene->y};
}

void EnginePreview::onReady(rt::Event&) {
    // WidgetRows reads the engine's asset manager and tool table, so it is created here and not in
    // the constructor.
    SMainWindow::switchTo(std::make_shared<WidgetRows>());
    MainWindow::switchTo(std::make_shared<Cover>());
    engine::display::ToastTip::showTip("INITCOMPLETE");
}

} // namespace app
