// The prototype painter on the shipped skin: the reference picture, the stamping brush, the cart
// and the way back.
#include <gtest/gtest.h>

#include "../BrowsingFixture.h"
#include "com/display/ui/painter/UIDrawing.h"
#include "com/display/ui/shoping/Shop_SeCai.h"
#include "com/vo/AppVO.h"
#include "core/Json.h"

using com::display::ui::painter::PainMain;
using com::display::ui::painter::UIDrawing;
using com::vo::GameVO;

namespace browsingtest {
namespace {

// Puts the painter on a stage and works it with mouse input at stage coordinates, while a local
// server supplies the pictures. A test calls show() with a record of thumbnails, pumps until a
// load has finished, and then reads the display tree, the server's requests and the events on the
// bus. The loading overlay and AppVO::ROOT are shared beyond the fixture, so the destructor resets
// both. Coming back to the screen means tapping its back button first and then calling show()
// again.
struct UIDrawingTest : BrowsingFixture {
    std::shared_ptr<rt::Sprite> root = std::make_shared<rt::Sprite>();
    std::shared_ptr<UIDrawing> screen;

    UIDrawingTest() {
        stage->addChild(root);
        com::vo::AppVO::ROOT = root;
        screen = rt::ui::build<UIDrawing>();
        root->addChild(screen);
    }
    // A running overlay or a ROOT still pointing at this test's sprite would otherwise reach the
    // next test.
    ~UIDrawingTest() override {
        GameVO::I()->loadingMC(false);
        com::vo::AppVO::ROOT = nullptr;
    }
    // Builds the data the screen expects: a record whose keyArr lists one record per picture, with
    // its full server address under ThumbImage. An empty list gives an empty keyArr, not a missing
    // one.
    rt::Value keys(std::initializer_list<const char*> thumbs) {
        rt::Array list;
        for (const char* t : thumbs) list.push(rt::Record{{"ThumbImage", server.url(t)}});
        return rt::Record{{"keyArr", list}};
    }
    void show(const rt::Value& data) {
        screen->setData(data);
        screen->initFun();
    }
    // Clicks the middle of the part as it lies on the stage: bounds starting at 100 with width 40
    // give 120. The part must therefore be laid out on the stage.
    void tap(const std::shared_ptr<rt::MovieClip>& part) {
        auto b = part->getBounds(stage.get());
        host.click(b.x + b.width / 2, b.y + b.height / 2);
    }
    std::shared_ptr<rt::DisplayObjectContainer> content() { return screen->contentAs<rt::DisplayObjectContainer>(); }
    bool overlayOn() { return GameVO::I()->loadingClip() && GameVO::I()->loadingClip()->parent(); }
};

TEST_F(UIDrawingTest, TheLastDrawingIsTheReferencePicture) {
    server.on("/a.png", picture(300, 225, 0xFFFF0000));
    server.on("/b.png", picture(300, 225, 0xFF00FF00));
    show(keys({"/a.png", "/b.png"}));
    EXPECT_EQ(content()->getChildAt(0), screen->painMain());
    // Fails only if the root takes input while no overlay timer runs. During a load at least one
    // of the two must hold the user back.
    EXPECT_FALSE(root->mouseChildren() && root->mouseEnabled() && !GameVO::I()->loadingTimer()->running());
    ASSERT_TRUE(pump([&] { return screen->references().size() == 1; }));
    auto ref = screen->references()[0];
    EXPECT_EQ(content()->getChildAt(1), ref);
    // With a width of 2048 from -1834, the right edge lies at 214, so just that strip is to the
    // right of the content's origin. The picture of 300 by 225 and the size 2048 by 1536 are both
    // 4:3, so nothing is distorted.
    EXPECT_EQ(ref->x(), -1834);
    EXPECT_EQ(ref->y(), 0);
    EXPECT_NEAR(ref->width(), 2048, 0.01);
    EXPECT_NEAR(ref->height(), 1536, 0.01);
    EXPECT_EQ(ref->bitmapData()->getPixel32(5, 5), 0xFF00FF00u);
    // The first record must not even be requested, although its picture is available.
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].path, "/b.png");
    EXPECT_FALSE(GameVO::I()->loadingTimer()->running());
}

TEST_F(UIDrawingTest, WithoutRecordsNothingIsAskedAndAFailureWaitsForTheOverlay) {
    // An empty list and a record without keyArr are treated alike: no request and no overlay.
    for (const rt::Value& data : {keys({}), rt::Value(rt::Record{{"x", 1}})}) {
        show(data);
        pumpFor(50);
        EXPECT_EQ(server.requestCount(), 0u);
        EXPECT_FALSE(GameVO::I()->loadingTimer() && GameVO::I()->loadingTimer()->running());
        tap(screen->backbtn);
    }
    show(keys({"/missing.png"}));
    ASSERT_TRUE(pump([&] { return server.requestCount() == 1 && settled(); }));
    pumpFor(100);
    EXPECT_TRUE(screen->references().empty());
    // A failed load does not take the overlay away. It ends by its own timer, which has run out
    // once 5100 more milliseconds have passed.
    EXPECT_TRUE(GameVO::I()->loadingTimer()->running());
    host.advance(5100);
    EXPECT_FALSE(GameVO::I()->loadingTimer()->running());
}

TEST_F(UIDrawingTest, TheBrushStampsIntoTheLatestStrokeLayer) {
    show(keys({}));
    auto canvas = screen->painMain();
    tap(screen->bi);
    auto first = canvas->strokeLayer();
    ASSERT_TRUE(first);
    // The press itself leaves no stamp. Three moves give exactly three, at (410, 405), (420, 410)
    // and (430, 415).
    host.mouseDown(400, 400);
    for (int i = 1; i <= 3; ++i) host.mouseMove(400 + 10.0 * i, 400 + 5.0 * i);
    ASSERT_EQ(first->numChildren(), 3);
    for (int i = 0; i < 3; ++i) {
        auto stamp = std::dynamic_pointer_cast<rt::Bitmap>(first->getChildAt(i));
        ASSERT_TRUE(stamp);
        // All stamps share one bitmap data, so freeing or changing it for one stamp would affect
        // every stroke.
        EXPECT_EQ(stamp->bitmapData(), canvas->stamp());
        EXPECT_EQ(stamp->x(), 410 + 10.0 * i);
        EXPECT_EQ(stamp->y(), 405 + 5.0 * i);
    }
    // A release off the canvas (on the tool bar) keeps stamping.
    auto bar = screen->bar->getBounds(stage.get());
    host.mouseUp(bar.x + 20, 1400);
    const int afterRelease = first->numChildren();
    host.mouseMove(500, 500);
    EXPECT_GT(first->numChildren(), afterRelease);
    // The next release on the canvas ends it.
    host.mouseDown(500, 500);
    host.mouseUp(500, 500);
    const int stamped = first->numChildren();
    host.mouseMove(520, 520);
    EXPECT_EQ(first->numChildren(), stamped);

    // Each tap on the brush starts a new layer. Later strokes go there, and the earlier layer
    // keeps its stamps unchanged.
    tap(screen->bi);
    auto second = canvas->strokeLayer();
    ASSERT_NE(second, first);
    host.mouseDown(600, 600);
    host.mouseMove(610, 610);
    host.mouseUp(610, 610);
    EXPECT_EQ(second->numChildren(), 1);
    EXPECT_EQ(first->numChildren(), stamped);
}

TEST_F(UIDrawingTest, OnlyTheBrushCartAndBackAct) {
    show(keys({}));
    for (auto part : {screen->tiezhi, screen->baocun, screen->shangchuan, screen->bar}) tap(part);
    // Showing the screen and tapping these four parts sends nothing, so the single event found
    // later must come from the cart.
    EXPECT_TRUE(bus.empty());
    EXPECT_FALSE(screen->painMain()->strokeLayer());
    tap(screen->gouwuche);
    ASSERT_EQ(bus.size(), 1u);
    EXPECT_EQ(bus[0].first, MyEvent::SHOW_BOX);
    auto box = bus[0].second.as<com::event::vo::ShowBoxEventVO>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->boxClass, com::display::ui::shoping::Shop_SeCai::staticClass());
    EXPECT_EQ(box->data.toNumber(), 3);
    ASSERT_TRUE(box->point);
    EXPECT_EQ(box->point->x, 434);
    EXPECT_EQ(box->point->y, 219);
    EXPECT_TRUE(box->black);
    EXPECT_FALSE(box->tween);
}

TEST_F(UIDrawingTest, BackFreesTheCanvasAndASecondShowingLaysItsPictureAbove) {
    server.on("/a.png", picture(300, 225, 0xFFFF0000));
    // Sent 50 bytes at a time with long pauses, so the load is surely still under way when the
    // back button is tapped.
    server.on("/slow.png", Answer{.body = png(300, 225, 0xFF0000FF), .contentType = "image/png", .chunkBytes = 50,
                                  .chunkPauseMs = 500});
    show(keys({"/a.png"}));
    ASSERT_TRUE(pump([&] { return screen->references().size() == 1; }));
    auto canvas = screen->painMain();
    // Held here because the screen drops its canvas on the way back, and the pixels must still be
    // reachable to be asked whether they were freed.
    auto pixels = canvas->canvas()->bitmapData();
    tap(screen->backbtn);
    EXPECT_TRUE(pixels->disposed());
    EXPECT_FALSE(canvas->parent());
    EXPECT_FALSE(screen->painMain());
    EXPECT_EQ(count(MyEvent::PREV_UI), 1u);

    show(keys({"/a.png"}));
    // References from earlier showings are kept, so the second one makes two. The new picture lies
    // above the old one, while the new canvas goes to the very bottom.
    ASSERT_TRUE(pump([&] { return screen->references().size() == 2; }));
    EXPECT_GT(content()->getChildIndex(screen->references()[1].get()), content()->getChildIndex(screen->references()[0].get()));
    EXPECT_EQ(content()->getChildAt(0), screen->painMain());

    // Back while a picture is on its way (the overlay has gone by itself) closes its load.
    tap(screen->backbtn);
    show(keys({"/slow.png"}));
    // Two requests for the first picture and one for the slow one: showing the same picture again
    // asks the server again.
    ASSERT_TRUE(pump([&] { return server.requestCount() == 3; }));
    host.advance(5100);
    tap(screen->backbtn);
    EXPECT_EQ(count(MyEvent::PREV_UI), 3u);
    // Longer than one pause between chunks, so a load left open would go on here. No third
    // reference may appear.
    pumpFor(700);
    EXPECT_EQ(screen->references().size(), 2u);
}

} // namespace
} // namespace browsingtest
