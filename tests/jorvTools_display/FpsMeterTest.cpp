// The frame-rate and memory meter.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "StageFixture.h"
#include "jorvTools/debug/FPS.h"
#include "time/Clock.h"

using jorvTools::debug::FPS;

namespace {

// A meter whose memory reading is fixed.
class FixedMemory : public FPS {
public:
    // Replacing the reading makes the memory row and text predictable, whatever the test process
    // really uses.
    explicit FixedMemory(double bytes) : bytes_(bytes) {}

protected:
    double totalMemory() const override { return bytes_; }

private:
    double bytes_;
};

// Colours are ARGB as getPixel32 returns them. The backdrop is mostly transparent while both
// plotted colours are opaque, so an exact comparison tells the three apart.
constexpr std::uint32_t kBackdrop = 0x20FFFF00, kRate = 0xFFCCCCCC, kMemory = 0xFFFF6600;

struct FpsMeter : jorvtest::StageFixture {
    std::shared_ptr<rt::Sprite> host = std::make_shared<rt::Sprite>();
    void SetUp() override { stage->addChild(host); }
    // Moves the clock first and then runs a single frame, so the meter sees one long gap instead
    // of several regular ones. The cast relies on the fixture running on a virtual clock.
    void frameAfter(double ms) {
        static_cast<rt::VirtualClock&>(runtime.clock()).advance(ms);
        runtime.runFrame();
    }
    // Returns the topmost row of that colour in the column, or -1 when there is none.
    static int rowOf(const rt::BitmapData& d, int column, std::uint32_t colour) {
        for (int y = 0; y < FPS::diagramHeight; ++y)
            if (d.getPixel32(column, y) == colour) return y;
        return -1;
    }
};

TEST(FpsSizeText, UnitsAndDecimals) {
    // Two decimals are used below 10 units, one below 100 and none from there on, judged before
    // rounding: 10239 bytes are 9.999 kb and print as 10.00kb. Without decimals the value is cut,
    // so 1048575 bytes give 1023kb. Megabytes are the largest unit.
    const std::pair<double, const char*> cases[] = {
        {0, "0b"},           {1023, "1023b"},          {1024, "1.00kb"},     {1152, "1.13kb"},
        {10239, "10.00kb"},  {10240, "10.0kb"},        {102399, "100.0kb"},  {102400, "100kb"},
        {1048575, "1023kb"}, {1048576, "1.00mb"},      {10485760, "10.0mb"}, {104857600, "100mb"},
        {41943000, "40.0mb"}, {1073741824, "1024mb"},
    };
    for (auto [bytes, text] : cases) EXPECT_EQ(FPS::sizeText(bytes), text) << bytes;
}

TEST_F(FpsMeter, BuildsOnItsFirstArrivalAndSitsAtStagePoint80_90) {
    // The host's scale must be undone for the meter to land on stage point (80, 90): 80 / 2 = 40
    // and 90 / 2 = 45.
    host->setScaleX(2);
    host->setScaleY(2);
    auto meter = std::make_shared<FPS>();
    EXPECT_FALSE(meter->built());
    host->addChild(meter);
    ASSERT_TRUE(meter->built());
    EXPECT_EQ(meter->x(), 40);
    EXPECT_EQ(meter->y(), 45);
    EXPECT_FALSE(meter->mouseEnabled());
    EXPECT_FALSE(meter->mouseChildren());
    EXPECT_EQ(meter->numChildren(), 3);
    auto diagram = meter->getChildAt(0); // beneath the texts
    // The diagram is 60 wide and starts at -60, so its right edge meets the meter's origin.
    EXPECT_EQ(diagram->x(), -60);
    EXPECT_EQ(diagram->y(), 24);
    EXPECT_EQ(meter->diagram()->width(), 60);
    EXPECT_EQ(meter->diagram()->getPixel32(30, 20), kBackdrop);
    EXPECT_EQ(meter->fpsText()->text(), "FPS: 60.00");
    EXPECT_EQ(meter->fpsText()->x(), -62);
    EXPECT_EQ(meter->memText()->y(), 10);
    // The reading of the real process varies, so only the start of the text is checked.
    EXPECT_EQ(meter->memText()->text().rfind("MEM: ", 0), 0u);
    EXPECT_FALSE(meter->fpsText()->selectable());
    EXPECT_EQ(meter->fpsText()->defaultTextFormat().font, std::optional<std::string>("Tahoma"));
    EXPECT_EQ(meter->memText()->textColor(), 0xCCCC00u);

    host->setX(100);
    // Moving the host alone does not prompt this; the resize does, and (80 - 100) / 2 = -10.
    stage->setSize(1024, 768); // placed again on a resize
    EXPECT_EQ(meter->x(), -10);

    // While the first meter is alive a second one stays an empty sprite, and frames running on do
    // not change that.
    auto second = std::make_shared<FPS>();
    stage->addChild(second);
    EXPECT_FALSE(second->built());
    EXPECT_EQ(second->numChildren(), 0);
    runtime.advance(100);
    EXPECT_EQ(second->numChildren(), 0);
}

TEST_F(FpsMeter, PlotsRateAndMemoryRowsNewestOnTheLeft) {
    auto meter = std::make_shared<FixedMemory>(FPS::maxMemory / 2);
    host->addChild(meter);
    // A second of frames fills the diagram's 60 columns, which lets column 59 be checked too.
    runtime.advance(1000); // a steady 60 frames a second: the rate stays in the top row
    auto d = meter->diagram();
    for (int column : {0, 1, 59}) {
        EXPECT_EQ(d->getPixel32(column, 0), kRate) << column;
        EXPECT_EQ(d->getPixel32(column, 20), kMemory) << column;
        EXPECT_EQ(d->getPixel32(column, 10), kBackdrop) << column;
    }
    EXPECT_EQ(meter->memText()->text(), "MEM: 20.0mb");
    const double shown = std::stod(meter->fpsText()->text().substr(5));
    EXPECT_NEAR(shown, 60, 1.5);

    // One slow frame (33 ms: half the nominal rate) lands in the middle row, at the left edge.
    frameAfter(33);
    // The new point enters at column 0 and pushes the older ones one column to the right, so the
    // steady rate is now found in column 1.
    EXPECT_EQ(rowOf(*d, 0, kRate), 19);
    EXPECT_EQ(rowOf(*d, 1, kRate), 0);
}

TEST_F(FpsMeter, MemoryAtTheScaleIsTheTopRowAndAboveItIsLeftOut) {
    auto full = std::make_shared<FixedMemory>(FPS::maxMemory);
    host->addChild(full);
    runtime.advance(100);
    EXPECT_EQ(full->diagram()->getPixel32(0, 0), kMemory); // drawn over the rate point
    host->removeChild(full);
    full.reset(); // the next meter may build now

    // Just above the scale still rounds into the top row; a row of -1 or less is left out.
    auto over = std::make_shared<FixedMemory>(FPS::maxMemory * 1.02);
    host->addChild(over);
    ASSERT_TRUE(over->built());
    runtime.advance(100);
    EXPECT_EQ(over->diagram()->getPixel32(0, 0), kMemory);
    host->removeChild(over);
    over.reset();

    // Half the scale sits in row 20, so the full scale covers about 40 rows. An excess of 2
    // percent is then less than one row and still shows at the top, while 3 percent is more than a
    // row and drops out.
    auto beyond = std::make_shared<FixedMemory>(FPS::maxMemory * 1.03);
    host->addChild(beyond);
    ASSERT_TRUE(beyond->built());
    runtime.advance(100);
    EXPECT_EQ(rowOf(*beyond->diagram(), 0, kMemory), -1);
    // With no memory point over it, the rate point in the top row can be seen again.
    EXPECT_EQ(beyond->diagram()->getPixel32(0, 0), kRate);
}

TEST_F(FpsMeter, OffTheStageItStopsListeningAndNeverTouchesAMissingParent) {
    auto meter = std::make_shared<FixedMemory>(1000);
    host->addChild(meter);
    runtime.advance(100);
    ASSERT_TRUE(meter->sampling());

    host->removeChild(meter);
    EXPECT_FALSE(meter->sampling());
    // A copy is needed, since the meter draws into its own bitmap and a shared pointer to it would
    // change along.
    const auto before = meter->diagram()->clone();
    stage->setSize(640, 480); // a resize with no parent to place against
    runtime.advance(500);
    // compare gives 0 for two bitmaps with the same size and pixels, so no frame was plotted while
    // the meter was away.
    EXPECT_EQ(meter->diagram()->compare(*before), rt::Value(0));

    // The parent leaving the stage stops it as well; coming back resumes.
    host->addChild(meter);
    EXPECT_TRUE(meter->sampling());
    // The meter keeps its parent here and only loses the stage, which is enough to end sampling.
    stage->removeChild(host);
    EXPECT_FALSE(meter->sampling());
    stage->addChild(host);
    EXPECT_TRUE(meter->sampling());
    runtime.advance(100);
    EXPECT_NE(meter->diagram()->compare(*before), rt::Value(0));
}

} // namespace
