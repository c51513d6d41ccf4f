// The developer overlay: text box, menu, dragging, and the frame-rate overlay switch.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "StageFixture.h"
#include "core/Log.h"
#include "display/MouseEvent.h"
#include "jorvTools/debug/DebugText.h"

using jorvTools::debug::DebugText;

namespace {

// The overlay is one shared instance that outlives each test, so it is torn down both before and
// after every case. Otherwise text, switches and listeners of one test would reach the next.
struct DebugOverlay : jorvtest::StageFixture {
    std::shared_ptr<rt::Sprite> layer = std::make_shared<rt::Sprite>();
    DebugText& overlay = DebugText::I();

    void SetUp() override {
        overlay.destroy();
        stage->addChild(layer);
    }
    void TearDown() override { overlay.destroy(); }

    // Root at (50, 50): the box spans 50..350, the entries x 350..430 and y 70 + 23 i.
    void createAt50() { overlay.create(layer, rt::Record{{"x", 50}, {"y", 50}}); }
    // Taps the middle of an entry's width, 10 pixels below its top edge. The coordinates hold only
    // while the root stands at (50, 50), so createAt50 has to come first.
    void tapEntry(int i) { tap(390, 80 + 23 * i); }
    // Reads a point just inside the right edge of the 80 pixel wide entry. The mask drops alpha,
    // leaving the RGB value for comparison.
    std::uint32_t entryPixel(int i) { return jorvtest::pixelOf(*overlay.entry(i), 78, 1) & 0xFFFFFF; }
};

// Printing does not build the overlay on demand, and the echo to the trace log is left out too.
TEST_F(DebugOverlay, PrintBeforeCreateAddsAndTracesNothing) {
    rt::log::Capture capture;
    overlay.print("too early");
    EXPECT_FALSE(overlay.created());
    EXPECT_TRUE(capture.lines(rt::LogLevel::Trace).empty());
    EXPECT_EQ(layer->numChildren(), 0);
}

TEST_F(DebugOverlay, MenuGeometryAndEntryColours) {
    // Without a position record the layer is moved to the default place checked below.
    overlay.create(layer);
    EXPECT_EQ(layer->x(), -380);
    EXPECT_EQ(layer->y(), -110);
    // The overlay has to go before it is built anew at another place, and the child count of 3
    // below covers the second build alone.
    overlay.destroy();

    createAt50();
    EXPECT_EQ(layer->x(), 50);
    EXPECT_EQ(layer->y(), 50);
    // Menu first (beneath), then the white background, then the text box.
    ASSERT_EQ(layer->numChildren(), 3);
    EXPECT_EQ(layer->getChildAt(0), overlay.menu());
    EXPECT_EQ(layer->getChildAt(1), overlay.background());
    EXPECT_EQ(layer->getChildAt(2), overlay.textBox());

    auto box = overlay.textBox();
    EXPECT_EQ(box->boxWidth(), 300);
    EXPECT_EQ(box->boxHeight(), 300);
    EXPECT_TRUE(box->selectable());
    EXPECT_FALSE(box->wordWrap());
    // The last pixel of a 300 x 300 area, which shows that the background reaches as far as the
    // text box.
    EXPECT_EQ(jorvtest::pixelOf(*overlay.background(), 299, 299), 0xFFFFFFFFu);

    const rt::Rectangle menuBack = overlay.menuBackground()->getBounds(layer);
    EXPECT_EQ(menuBack, rt::Rectangle(300, 0, 100, 152));
    // Red marks a switch that is on, blue one that is off. Selection, visibility and dragging
    // start on; redraw regions and frame rate start off.
    const std::uint32_t colours[] = {0xFF0000, 0xFF0000, 0xFF0000, 0x66CCFF, 0x66CCFF};
    for (int i = 0; i < DebugText::entryCount; ++i) {
        auto entry = overlay.entry(i);
        EXPECT_EQ(entry->x(), 0);
        EXPECT_EQ(entry->y(), 20 + 23 * i);
        EXPECT_EQ(entryPixel(i), colours[i]) << i;
        auto label = std::dynamic_pointer_cast<rt::TextField>(entry->getChildAt(0));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), DebugText::titleList[std::size_t(i)]);
        // A label that took the mouse would become the target of a tap in place of its entry.
        EXPECT_FALSE(label->mouseEnabled());
    }
    auto title = std::dynamic_pointer_cast<rt::TextField>(overlay.menu()->getChildAt(1));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "菜单");
    EXPECT_EQ(title->textColor(), 0xFF6600u);
    EXPECT_FALSE(title->selectable());
}

TEST_F(DebugOverlay, PrintsAppendLinesAndEchoThemOnRequest) {
    createAt50();
    rt::log::Capture capture;
    overlay.print("第一行");
    overlay.print("quiet", false);
    // Each print ends its line with a carriage return. The second argument governs the trace echo
    // alone, so the quiet line still reaches the box.
    EXPECT_EQ(overlay.textBox()->text(), "第一行\rquiet\r");
    EXPECT_EQ(capture.lines(rt::LogLevel::Trace), (std::vector<std::string>{"第一行"}));
}

TEST_F(DebugOverlay, HidingTheBoxThroughTheMenuThenPrintingShowsItAgain) {
    createAt50();
    tapEntry(1);
    EXPECT_FALSE(overlay.textBox()->visible());
    EXPECT_FALSE(overlay.background()->visible());
    EXPECT_EQ(entryPixel(1), 0x66CCFFu);

    overlay.print("shown again");
    EXPECT_TRUE(overlay.textBox()->visible());
    EXPECT_TRUE(overlay.background()->visible());
    EXPECT_EQ(entryPixel(1), 0x66CCFFu); // the entry keeps its colour

    // Visibility and colour each flip from their own present state. The print had shown the box
    // without touching the blue, so this tap hides the box and turns the entry red.
    tapEntry(1);
    EXPECT_FALSE(overlay.textBox()->visible());
    EXPECT_EQ(entryPixel(1), 0xFF0000u);
}

TEST_F(DebugOverlay, DraggingKeepsTheGrabPointAndLeavesTheTextSelectable) {
    createAt50();
    tapEntry(0); // selection off
    EXPECT_FALSE(overlay.textBox()->selectable());
    ASSERT_EQ(layer->x(), 50);

    // The grab point lies at (50, 50) within the layer, and the layer follows the pointer minus
    // that offset: 160 - 50 = 110 and 170 - 50 = 120.
    press(100, 100);
    EXPECT_TRUE(overlay.dragging());
    EXPECT_FALSE(overlay.textBox()->selectable());
    move(130, 140);
    move(160, 170);
    release(160, 170);
    EXPECT_FALSE(overlay.dragging());
    EXPECT_EQ(layer->x(), 110);
    EXPECT_EQ(layer->y(), 120);
    // The end of a drag switches selection on, even though entry 0 had turned it off before.
    EXPECT_TRUE(overlay.textBox()->selectable());
    // The listener for the release sits on the stage only while a drag lasts.
    EXPECT_FALSE(stage->hasEventListener(rt::MouseEvent::MOUSE_UP));
}

TEST_F(DebugOverlay, NoDragWhileDraggingIsSwitchedOff) {
    createAt50();
    tapEntry(2);
    EXPECT_FALSE(overlay.canDrag());
    EXPECT_EQ(entryPixel(2), 0x66CCFFu);
    press(100, 100);
    move(200, 200);
    release(200, 200);
    EXPECT_EQ(layer->x(), 50);
    EXPECT_EQ(layer->y(), 50);
    EXPECT_FALSE(overlay.dragging());
}

TEST_F(DebugOverlay, RedrawRegionAndFrameRateEntriesSwitchOnThenOff) {
    createAt50();
    EXPECT_FALSE(overlay.redrawRegionsShown());
    tapEntry(3);
    EXPECT_TRUE(overlay.redrawRegionsShown());
    EXPECT_EQ(entryPixel(3), 0xFF0000u);
    tapEntry(3);
    EXPECT_FALSE(overlay.redrawRegionsShown());

    tapEntry(4);
    EXPECT_EQ(entryPixel(4), 0xFF0000u);
    auto stats = overlay.stats();
    ASSERT_TRUE(stats);
    EXPECT_TRUE(stats->visible());
    EXPECT_TRUE(stats->sampling());
    EXPECT_EQ(stats->stage(), stage);
    // Lets frames run so that the meter has a rate to write.
    runtime.advance(500);
    EXPECT_NE(stats->text()->text().find("FPS: "), std::string::npos);

    tapEntry(4);
    EXPECT_EQ(entryPixel(4), 0x66CCFFu);
    EXPECT_FALSE(stats->visible());
    EXPECT_FALSE(stats->sampling()); // hidden: no work per frame
}

TEST_F(DebugOverlay, DestroyTakesEverythingDownAndPrintsStop) {
    layer->addChild(std::make_shared<rt::Sprite>()); // the host's own child goes as well
    createAt50();
    overlay.destroy();
    EXPECT_EQ(layer->numChildren(), 0);
    // The layer belongs to the host and lives on, so the overlay has to take its own listener off
    // it.
    EXPECT_FALSE(layer->hasEventListener(rt::MouseEvent::MOUSE_DOWN));
    rt::log::Capture capture;
    overlay.print("gone");
    EXPECT_TRUE(capture.lines(rt::LogLevel::Trace).empty());
    // A second destroy in a row is allowed; SetUp relies on this as well.
    overlay.destroy();

    createAt50(); // and it can be built again
    overlay.print("back");
    // The rebuilt box starts empty and holds nothing from its earlier life.
    EXPECT_EQ(overlay.textBox()->text(), "back\r");
}

} // namespace
