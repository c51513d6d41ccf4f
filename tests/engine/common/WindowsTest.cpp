// The engine's windows: instant switching, one instance each, clipping to the design area.
#include <gtest/gtest.h>

#include "core/Error.h"
#include "engine/common/MainWindow.h"
#include "engine/common/SMainWindow.h"
#include "engine/common/TopWindow.h"
#include "host/HeadlessHost.h"
#include "host/StageLayer.h"

using namespace engine::common;

namespace {

// Drives the three engine windows through their static entry points. A window class allows one
// instance at a time, and switchTo() on the main windows releases the view shown so far and puts
// the new one in. The instances outlive a test body, so the fixture drops them in its destructor;
// otherwise the next test would start with a view left in its window.
struct WindowsTest : ::testing::Test {
    ~WindowsTest() override {
        MainWindow::resetForTests();
        SMainWindow::resetForTests();
        TopWindow::resetForTests();
    }
};

struct Counted : ViewSprite {
    int built = 0, released = 0;
    void createChildren() override { ++built; }
    void release() override {
        ++released;
        ViewSprite::release();
    }
};

TEST_F(WindowsTest, SwitchingReleasesTheOldViewAndShowsTheNewOnTop) {
    auto window = MainWindow::instance();
    auto a = std::make_shared<Counted>(), b = std::make_shared<Counted>();
    a->setX(30), a->setY(40);
    MainWindow::switchTo(a);
    // This child lies above a, so finding b at the last index afterwards shows that a new view
    // goes on top and not into the old view's slot.
    auto own = std::make_shared<rt::Sprite>();
    own->setName("PreViewLayerSprite");
    window->addChild(own);
    // Turned off here so that the checks below can tell that a switch turns the mouse on again.
    // Switching to nothing on an empty window leaves it off, as the next test shows.
    window->setMouseChildren(false);

    // Entering the window sets x to 0 but keeps y, so b ends at (0, 60). The view taken out ends
    // at (0, 0).
    b->setX(50), b->setY(60);
    std::vector<std::shared_ptr<ViewSprite>> completed;
    MainWindow::switchTo(b, [&](const std::shared_ptr<ViewSprite>& v) {
        completed.push_back(v);
        EXPECT_EQ(v->parentPtr(), window.get()) << "already in the window";
    });
    EXPECT_EQ(a->parentPtr(), nullptr);
    EXPECT_DOUBLE_EQ(a->x(), 0);
    EXPECT_DOUBLE_EQ(a->y(), 0);
    EXPECT_EQ(a->released, 1);
    EXPECT_DOUBLE_EQ(b->x(), 0);
    EXPECT_DOUBLE_EQ(b->y(), 60);
    EXPECT_EQ(window->getChildAt(window->numChildren() - 1), b);
    EXPECT_EQ(completed, (std::vector<std::shared_ptr<ViewSprite>>{b}));
    EXPECT_EQ(b->built, 1);
    EXPECT_TRUE(window->mouseEnabled());
    EXPECT_TRUE(window->mouseChildren());
    EXPECT_EQ(window->getChildByName("PreViewLayerSprite"), own) << "the user's child stays";
    EXPECT_EQ(window->current(), b);
}

TEST_F(WindowsTest, SwitchingToNothingOnAnEmptyWindowChangesNothing) {
    auto window = MainWindow::instance();
    window->setMouseChildren(false);
    MainWindow::switchTo(nullptr);
    EXPECT_EQ(window->numChildren(), 0);
    EXPECT_FALSE(window->mouseChildren());
    SMainWindow::switchTo(nullptr);
    EXPECT_EQ(SMainWindow::instance()->numChildren(), 0);
}

TEST_F(WindowsTest, ReleaseForgetsTheInstance) {
    auto first = MainWindow::instance();
    auto v = std::make_shared<Counted>();
    MainWindow::switchTo(v);
    first->release();
    EXPECT_EQ(v->released, 1);
    EXPECT_FALSE(MainWindow::exists());
    // The pointer to the first window is still held, so a new one cannot be given the same address
    // and compare equal by chance.
    EXPECT_NE(MainWindow::instance(), first);
    auto s = SMainWindow::instance();
    s->release();
    EXPECT_NE(SMainWindow::instance(), s);
    auto t = TopWindow::instance();
    t->release();
    EXPECT_NE(TopWindow::instance(), t);
}

TEST_F(WindowsTest, ASecondWindowCannotBeMade) {
    // The instances must exist beforehand, as it is the second construction of a class that
    // throws.
    MainWindow::instance();
    SMainWindow::instance();
    TopWindow::instance();
    // Takes a callable because the error is thrown by the window's constructor; the construction
    // has to happen inside the try block.
    auto message = [](auto make) {
        try {
            make();
        } catch (const rt::Error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([] { MainWindow w; }), "single instance MainWindow had created!");
    EXPECT_EQ(message([] { SMainWindow w; }), "single instance SMainWindow had created!");
    EXPECT_EQ(message([] { TopWindow w; }), "single instance TopWindow had created!");
}

// A replay view clears the GPU window when it goes; switched away, nothing is left dangling.
struct ClearsTheGpuWindow : ViewSprite {
    // Runs while MainWindow is switching this view away, so the switchTo() below is entered before
    // the outer one has finished.
    void release() override {
        SMainWindow::instance()->release();
        MainWindow::switchTo(nullptr);
        ViewSprite::release();
    }
};
struct ReleasesItsWindow : SViewSprite {
    void release() override {
        // The view releases its own content first and then the window that may be in the middle of
        // dropping it.
        SViewSprite::release();
        SMainWindow::instance()->release();
    }
};

TEST_F(WindowsTest, AViewWhoseReleaseClearsTheWindowsIsSwitchedAwayCleanly) {
    SMainWindow::switchTo(std::make_shared<ReleasesItsWindow>());
    MainWindow::switchTo(std::make_shared<ClearsTheGpuWindow>());
    MainWindow::switchTo(std::make_shared<Counted>());
    // The outer switch must still end with the Counted view as the single child, despite the
    // nested switch to nothing.
    EXPECT_EQ(MainWindow::instance()->numChildren(), 1);
    SMainWindow::switchTo(std::make_shared<ReleasesItsWindow>());
    SMainWindow::switchTo(nullptr);
    EXPECT_FALSE(SMainWindow::exists()) << "the view released its own window";
}

TEST_F(WindowsTest, ContentOutsideTheDesignAreaIsClipped) {
    rt::host::HeadlessHost h(2300, 100);
    auto stage = std::make_shared<rt::Stage>(2300, 100);
    rt::host::StageLayer layer(stage);
    h.host().addLayer(&layer);
    stage->addChild(MainWindow::instance());
    // The boxes span 1900 to 2000 and 2100 to 2200. Both fit on the stage of 2300, but the second
    // lies past the design width of 2048, so the samples at 1950 and 2150 must differ.
    for (double x : {1900.0, 2100.0}) {
        auto box = std::make_shared<rt::Sprite>();
        box->graphics().beginFill(0xFF0000);
        box->graphics().drawRect(0, 0, 100, 50);
        box->graphics().endFill();
        box->setX(x);
        MainWindow::instance()->addChild(box);
    }
    h.runFrames(1);
    EXPECT_EQ(h.host().frame().getPixel32(1950, 20), 0xFFFF0000u);
    EXPECT_NE(h.host().frame().getPixel32(2150, 20), 0xFFFF0000u);
    stage->removeChildren();
    // The layer is a local that is destroyed before the host, so it has to be taken out first.
    h.host().removeLayer(&layer);
}

} // namespace
