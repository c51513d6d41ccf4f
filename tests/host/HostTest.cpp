/*
 * Checks how a host combines its stack of layers into one picture and shares input among them. The
 * tests put PaintLayer objects on a headless host, where a layer added later lies above the
 * earlier ones. They then run frames or send input and look at pixels, at the number of paint
 * calls or at the log each layer keeps. Painting depends on the dirty region the layers report, so
 * a layer has to raise its changed flag before it is repainted on its own account.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "host/HeadlessHost.h"
#include "render/Png.h"

namespace {

using rt::host::TouchPhase;

// A layer that fills one rectangle with a colour and records what it hears.
struct PaintLayer : rt::host::Layer {
    rt::render::IRect area;
    std::uint32_t colour;
    // Starts out true so that the first frame paints the rectangle.
    bool changed = true;
    bool isModal = false;
    int renders = 0;
    std::vector<std::string> heard;

    PaintLayer(rt::render::IRect a, std::uint32_t c) : area(a), colour(c) {}
    // Reports the area once and clears the flag. Only the current area is added, so after a move
    // the old place is not repainted.
    void collectDirty(rt::render::DirtyRegion& r) override {
        if (changed) r.add(area);
        changed = false;
    }
    // Counts the call even if the region misses this layer. Cutting each rectangle to the area
    // keeps the paint inside both.
    void render(rt::render::Surface& target, const rt::render::DirtyRegion& region) override {
        ++renders;
        for (auto& r : region.rects()) target.fillRect(r.intersected(area), colour);
    }
    bool modal() const override { return isModal; }
    // Only the id is logged, so press, move and release look alike and a click gives two equal
    // entries.
    void touch(int id, TouchPhase phase, double x, double y, bool primary) override {
        heard.push_back("touch" + std::to_string(id));
    }
    // Releases are left out, so one key stroke gives one entry.
    void key(bool down, unsigned code, unsigned) override {
        if (down) heard.push_back("key" + std::to_string(code));
    }
};

TEST(Host, PaintsLayersBottomToTopAndOnlyWhatChanged) {
    rt::host::HeadlessHost h(200, 100);
    PaintLayer below({0, 0, 100, 100}, 0xFF0000FF);
    PaintLayer above({50, 0, 100, 100}, 0xFFFF0000);
    h.host().setBackground(0xFFFFFFFF);
    h.host().addLayer(&below);
    h.host().addLayer(&above);
    h.runFrames(1);
    const auto& f = h.host().frame();
    EXPECT_EQ(f.getPixel32(10, 10), 0xFF0000FFu);  // only the lower layer
    EXPECT_EQ(f.getPixel32(75, 10), 0xFFFF0000u);  // the upper layer covers the lower
    EXPECT_EQ(f.getPixel32(190, 10), 0xFFFFFFFFu); // background

    // Nothing changed: no layer is asked to paint.
    int before = below.renders;
    h.runFrames(3);
    EXPECT_EQ(below.renders, before);

    // A change in the upper layer repaints its rectangle only; the lower layer paints under it again.
    above.colour = 0xFF00FF00;
    // The old rectangle, x 50 to 150, is not reported. This is why the pixel at (75, 10) still
    // shows the former colour below.
    above.area = {150, 0, 20, 20};
    above.changed = true;
    f.getPixel32(0, 0);
    // Rendering directly gives access to the region of this one frame, here 20 * 20 = 400 pixels.
    const auto& region = h.host().renderFrame();
    EXPECT_EQ(region.area(), 20 * 20);
    EXPECT_EQ(h.host().frame().getPixel32(160, 10), 0xFF00FF00u);
    EXPECT_EQ(h.host().frame().getPixel32(75, 10), 0xFFFF0000u); // untouched outside the region
}

TEST(Host, EveryLayerHearsInputUnlessOneIsModal) {
    rt::host::HeadlessHost h(100, 100);
    // The layers are one pixel in size and the touch lands at (5, 5): input is not filtered by the
    // area a layer paints.
    PaintLayer gpu({0, 0, 1, 1}, 0), classic({0, 0, 1, 1}, 0), overlay({0, 0, 1, 1}, 0);
    h.host().addLayer(&gpu);
    h.host().addLayer(&classic);
    h.host().addLayer(&overlay);
    h.touchDown(2, 5, 5);
    h.back();
    EXPECT_EQ(gpu.heard, (std::vector<std::string>{"touch2", "key16777238"}));
    EXPECT_EQ(classic.heard, gpu.heard);
    overlay.isModal = true;
    gpu.heard.clear();
    classic.heard.clear();
    overlay.heard.clear();
    h.click(5, 5);
    h.menu();
    EXPECT_TRUE(gpu.heard.empty());
    EXPECT_TRUE(classic.heard.empty());
    // The click logs its press and its release, both under id 0, followed by the menu key.
    EXPECT_EQ(overlay.heard, (std::vector<std::string>{"touch0", "touch0", "key16777234"}));
}

TEST(Host, ATouchThatBeganBeforeAModalLayerStillEndsBelowIt) {
    rt::host::HeadlessHost h(100, 100);
    PaintLayer classic({0, 0, 1, 1}, 0), overlay({0, 0, 1, 1}, 0);
    h.host().addLayer(&classic);
    h.host().addLayer(&overlay);
    h.touchDown(1, 5, 5);
    // The layer turns modal while finger 1 is still down.
    overlay.isModal = true;
    h.touchMove(1, 6, 6);
    h.touchUp(1, 6, 6);
    h.touchDown(2, 5, 5); // begins while the modal layer is up: the layers below never hear it
    h.touchUp(2, 5, 5);
    // Finger 1 sent a press, a move and a release, but two entries are expected: the press from
    // before the switch and one of the later events. Finger 2 leaves none.
    EXPECT_EQ(classic.heard, (std::vector<std::string>{"touch1", "touch1"}));
}

TEST(Host, ScreenshotWritesThePicture) {
    rt::host::HeadlessHost h(64, 32);
    PaintLayer layer({0, 0, 32, 32}, 0xFF112233);
    h.host().addLayer(&layer);
    auto path = std::filesystem::temp_directory_path() / "vindrel-host-shot.png";
    std::string error;
    // No frame has been run before this, so the screenshot has to paint the layer itself.
    ASSERT_TRUE(h.screenshot(path.string(), &error)) << error;
    auto back = rt::render::readPng(path.string(), &error);
    ASSERT_TRUE(back.valid()) << error;
    EXPECT_EQ(back.width(), 64);
    EXPECT_EQ(back.getPixel32(5, 5), 0xFF112233u);
    // Column 40 is outside the 32 px layer and shows the background, which is white when none is
    // set.
    EXPECT_EQ(back.getPixel32(40, 5), 0xFFFFFFFFu);
    std::filesystem::remove(path);
}

} // namespace
