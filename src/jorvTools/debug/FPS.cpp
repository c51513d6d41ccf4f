/*
 * Measures the time between frames and the process memory, and shows both as text and as dots in a
 * scrolling bitmap. Arriving on the stage leads to build, once per meter, and then to start;
 * leaving it leads to stopSampling. Two clocks run side by side: diagramTimer spans one frame for
 * the plot, tfTimer spans ten for the rate text. builtMeter is shared by all meters and lets just
 * one of them build, until its destructor clears the pointer.
 */
#include "jorvTools/debug/FPS.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "display/TextFieldAutoSize.h"
#include "display/TextFormat.h"
#include "time/Clock.h"

namespace jorvTools::debug {

RT_DEFINE_CLASS(FPS, "jorvTools.debug::FPS", rt::Sprite)

namespace {

// In these three the top byte is opacity, 0x20 for a faint backdrop and 0xFF for solid dots.
constexpr std::uint32_t kBackdrop = 0x20FFFF00;
constexpr std::uint32_t kRateColor = 0xFFCCCCCC;
constexpr std::uint32_t kMemoryColor = 0xFFFF6600;

// The meter that built itself; others stay empty while it lives.
FPS* builtMeter = nullptr;

// x with n decimals, ties away from zero on the exact value, as the runtime's toFixed writes it.
std::string fixed(double x, int n) {
    if (!std::isfinite(x)) return x != x ? "NaN" : (x > 0 ? "Infinity" : "-Infinity");
    char exact[1200];
    // No double needs more than 1074 decimals, so this prints the exact value and the rounding
    // below sees its true digits. A huge number is cut at the buffer's end, which loses only
    // decimals far beyond those used.
    std::snprintf(exact, sizeof exact, "%.1080f", std::fabs(x));
    std::string s(exact);
    const std::size_t dot = s.find('.');
    std::string digits = s.substr(0, dot) + s.substr(dot + 1, std::size_t(n));
    std::size_t intLength = dot;
    // One further digit decides: 1.005 is stored slightly below its written value, has 4 in the
    // third place and gives 1.00.
    if (s[dot + 1 + std::size_t(n)] >= '5') {
        std::size_t i = digits.size();
        // Carries leftwards through nines: 9.999 with two decimals turns 999 into 000, gains a
        // leading 1 and reads 10.00 once intLength has grown to 2.
        while (i > 0) {
            --i;
            if (digits[i] != '9') {
                ++digits[i];
                break;
            }
            digits[i] = '0';
            if (i == 0) {
                digits.insert(digits.begin(), '1');
                ++intLength;
            }
        }
    }
    std::string out = (x < 0 ? "-" : "") + digits.substr(0, intLength);
    if (n > 0) out += "." + digits.substr(intLength);
    return out;
}

std::string whole(double x) { return std::to_string(static_cast<long long>(std::trunc(x))); }

std::shared_ptr<rt::TextField> meterText(double x, double y, std::uint32_t color) {
    auto tf = std::make_shared<rt::TextField>();
    rt::TextFormat format;
    format.font = "Tahoma";
    format.size = 10;
    format.color = color;
    tf->setDefaultTextFormat(format);
    tf->setAutoSize(rt::TextFieldAutoSize::LEFT);
    tf->setSelectable(false);
    tf->setX(x);
    tf->setY(y);
    return tf;
}

} // namespace

FPS::FPS() {
    addEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener(this, &FPS::onAddedToStage));
    addEventListener(rt::Event::REMOVED_FROM_STAGE, rt::Listener(this, &FPS::onRemovedFromStage));
}

FPS::~FPS() {
    if (builtMeter == this) builtMeter = nullptr;
}

std::string FPS::sizeText(double m) {
    // The size picks unit and decimals so that about three digits show: 1536 gives 1.50kb, 15360
    // gives 15.0kb and 153600 gives 150kb.
    constexpr double kb = 1024, mb = 1048576;
    if (m < kb) return whole(m) + "b";
    if (m < 10 * kb) return fixed(m / kb, 2) + "kb";
    if (m < 100 * kb) return fixed(m / kb, 1) + "kb";
    if (m < mb) return whole(m / kb) + "kb";
    if (m < 10 * mb) return fixed(m / mb, 2) + "mb";
    if (m < 100 * mb) return fixed(m / mb, 1) + "mb";
    return whole(m / mb) + "mb";
}

double FPS::processMemory() {
    std::ifstream statm("/proc/self/statm");
    double size = 0, resident = 0;
    // The file counts in pages, total first and resident second; the total is read only to get
    // past it.
    if (!(statm >> size >> resident)) return 0;
    return resident * double(sysconf(_SC_PAGESIZE));
}

void FPS::onAddedToStage(rt::Event&) {
    auto stage = this->stage();
    if (!stage) return;
    if (!built_) {
        // This meter stays empty for now, but can still build if it is added to a stage again
        // after the working one is destroyed.
        if (builtMeter) return; // another meter works already
        build(*stage);
    }
    start(stage);
}

void FPS::onRemovedFromStage(rt::Event&) { stopSampling(); }

void FPS::build(rt::Stage& stage) {
    builtMeter = this;
    built_ = true;
    graphics().beginFill(0x000000, 0.2);
    // The panel spans x -60 to 0, so the meter's own position is its top right corner.
    graphics().drawRect(-60, 0, 60, diagramHeight * 2);
    graphics().endFill();
    setMouseEnabled(false);
    setMouseChildren(false);

    fpsText_ = meterText(-62, 0, 0xCCCCCC);
    fpsText_->setText("FPS: " + fixed(stage.frameRate(), 2));
    addChild(fpsText_);
    memText_ = meterText(-62, 10, 0xCCCC00);
    memText_->setText("MEM: " + sizeText(totalMemory()));
    addChild(memText_);

    diagram_ = std::make_shared<rt::BitmapData>(diagramWidth, diagramHeight, true, kBackdrop);
    diagramBitmap_ = std::make_shared<rt::Bitmap>(diagram_);
    diagramBitmap_->setX(-60);
    diagramBitmap_->setY(24);
    // Index 0 puts the diagram behind the two texts.
    addChildAt(diagramBitmap_, 0);
}

void FPS::start(const std::shared_ptr<rt::Stage>& stage) {
    if (sampling_) return;
    sampling_ = true;
    stage_ = stage;
    place();
    stage->addEventListener(rt::Event::RESIZE, rt::Listener(this, &FPS::onResize));
    addEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &FPS::onEnterFrame));
    // Restarted on each arrival, so time spent off the stage is not plotted as one slow frame.
    diagramTimer = tfTimer = rt::getTimer();
}

void FPS::stopSampling() {
    if (!sampling_) return;
    sampling_ = false;
    removeEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &FPS::onEnterFrame));
    if (auto stage = stage_.lock()) stage->removeEventListener(rt::Event::RESIZE, rt::Listener(this, &FPS::onResize));
    stage_.reset();
}

void FPS::onResize(rt::Event&) { place(); }

void FPS::place() {
    // Off the display list there is nothing to place against.
    auto p = parent();
    if (!p) return;
    // Converting from stage coordinates keeps the meter at the same spot on screen wherever its
    // parent lies.
    const rt::Point at = p->globalToLocal(rt::Point(80, 90));
    setX(at.x);
    setY(at.y);
}

void FPS::plot(double level, std::uint32_t color) {
    // Level 1 is row 0 at the top and 0.5 is row 20; level 0 gives row 40, which is outside the
    // diagram and draws nothing.
    const double row = std::trunc(diagramHeight * (1 - level));
    if (row >= 0 && row < diagramHeight) diagram_->setPixel32(0, int(row), color);
}

void FPS::onEnterFrame(rt::Event&) {
    auto stage = stage_.lock();
    if (!stage) return;
    const int now = rt::getTimer();
    if (++tfDelay >= tfDelayMax) {
        tfDelay = 0;
        // Ten frames in 200 ms read as 50.00.
        fpsText_->setText("FPS: " + fixed(double(tfDelayMax) * 1000 / double(now - tfTimer), 2));
        tfTimer = now;
    }
    const double nominal = stage->frameRate();
    const double rate = 1000 / double(now - diagramTimer);
    // The cap also covers two frames within the same millisecond, where the rate is infinite.
    const double level = rate > nominal ? 1 : rate / nominal;
    diagramTimer = now;

    diagram_->scroll(1, 0);
    // The newest frame goes in column 0, which must be wiped of the previous frame's dots after
    // the shift.
    diagram_->fillRect(rt::Rectangle(0, 0, 1, diagramHeight), kBackdrop);
    plot(level, kRateColor);
    const double memory = totalMemory();
    memText_->setText("MEM: " + sizeText(memory));
    // Plotted last, so the memory dot wins when both fall on one row.
    plot(memory / maxMemory, kMemoryColor);
    // The runtime frees at once: there is no collection to force here.
}

} // namespace jorvTools::debug
