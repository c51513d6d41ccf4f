#include <gtest/gtest.h>

#include "device/NativeAlert.h"
#include "host/HeadlessHost.h"

namespace {

using rt::host::TouchPhase;

// A full-screen layer of one colour that records what it hears.
struct RecordingLayer : rt::host::Layer {
    std::uint32_t colour;
    std::vector<std::string> heard;
    std::function<void(unsigned)> onKeyDown;
    explicit RecordingLayer(std::uint32_t c) : colour(c) {}
    void collectDirty(rt::render::DirtyRegion&) override {}
    void render(rt::render::Surface& target, const rt::render::DirtyRegion& region) override {
        for (auto& r : region.rects()) target.fillRect(r, colour);
    }
    void touch(int id, TouchPhase, double, double, bool) override { heard.push_back("touch" + std::to_string(id)); }
    void key(bool down, unsigned code, unsigned) override {
        heard.push_back(std::string(down ? "down" : "up") + std::to_string(code));
        if (down && onKeyDown) onKeyDown(code);
    }
};

struct AlertFixture : ::testing::Test {
    rt::host::HeadlessHost h{1024, 768};
    RecordingLayer gpu{0xFFFF0000};
    RecordingLayer classic{0xFF00FF00};
    rt::AlertLayer alert{h.runtime()};
    std::vector<int> answers;

    AlertFixture() {
        h.host().addLayer(&gpu);
        h.host().addLayer(&classic);
        h.host().addLayer(&alert);
        rt::NativeAlert::install(&alert);
    }
    ~AlertFixture() override {
        h.host().removeLayer(&alert);
        h.host().removeLayer(&classic);
        h.host().removeLayer(&gpu);
    }
    rt::AlertLayer::Callback record() {
        return [this](int i) { answers.push_back(i); };
    }
    void showTwo() { rt::NativeAlert::show("", "要上传吗？", {"上传", "取消"}, record()); }
};

TEST_F(AlertFixture, ScriptAnswersOnceWhileTouchesReachNeitherLayer) {
    showTwo();
    ASSERT_TRUE(alert.isOpen());
    EXPECT_TRUE(alert.modal());
    h.touchDown(0, 10, 10);
    h.touchUp(0, 10, 10);
    h.touchDown(3, 500, 400);
    h.menu();
    EXPECT_TRUE(gpu.heard.empty());
    EXPECT_TRUE(classic.heard.empty());

    alert.script().answerNext(1);
    EXPECT_TRUE(answers.empty()); // never inside the call
    h.runFrames(3);
    EXPECT_EQ(answers, std::vector<int>{1});
    EXPECT_FALSE(alert.isOpen());

    auto shown = alert.shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "");
    EXPECT_EQ(shown[0].message, "要上传吗？");
    EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{"上传", "取消"}));
    EXPECT_EQ(shown[0].answer, 1);

    // Closed: input reaches both layers again.
    h.touchDown(0, 10, 10);
    EXPECT_EQ(gpu.heard, std::vector<std::string>{"touch0"});
    EXPECT_EQ(classic.heard, std::vector<std::string>{"touch0"});
}

TEST_F(AlertFixture, TappingTheDrawnSecondButtonAnswersOne) {
    showTwo();
    auto layout = alert.layout();
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->buttons.size(), 2u);
    const auto& panel = layout->panel;
    const auto& second = layout->buttons[1];
    EXPECT_TRUE(panel.contains(second));
    EXPECT_GT(second.x, layout->buttons[0].x);
    EXPECT_FALSE(layout->message.empty());

    // Drawn over both layers: the cover dims the green layer outside the panel, the panel is light.
    h.runFrames(1);
    auto& frame = h.host().frame();
    std::uint32_t outside = frame.getPixel32(5, 5);
    EXPECT_LT((outside >> 8) & 0xFF, 0xC0u);
    EXPECT_GT((outside >> 8) & 0xFF, 0x60u);
    std::uint32_t inPanel = frame.getPixel32(panel.x + 4, panel.y + panel.h / 2);
    EXPECT_GT(inPanel & 0xFF, 0xE0u);

    // A press that slides off the button and is released elsewhere does nothing.
    h.touchDown(0, second.x + second.w / 2.0, second.y + second.h / 2.0);
    h.touchMove(0, 5, 5);
    h.touchUp(0, 5, 5);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(alert.isOpen());

    h.click(second.x + second.w / 2.0, second.y + second.h / 2.0);
    EXPECT_EQ(answers, std::vector<int>{1});
    EXPECT_FALSE(alert.isOpen());
    EXPECT_TRUE(classic.heard.empty());

    // The cover is gone once the alert is.
    h.runFrames(1);
    EXPECT_EQ(h.host().frame().getPixel32(5, 5), 0xFF00FF00u);
}

TEST_F(AlertFixture, AlertsWaitInTurnAndTheBackKeyAnswersOnlyOneButtonAlerts) {
    // The back key's press opens the alert (as the drawing board does); its release must not close it.
    classic.onKeyDown = [this](unsigned code) {
        if (code == rt::host::KEY_BACK) rt::NativeAlert::show("", "你的画作还没保存哦，要保存吗？", {"保存", "返回主题"}, record());
    };
    h.back();
    ASSERT_TRUE(alert.isOpen());
    classic.onKeyDown = nullptr;
    rt::NativeAlert::show("", "上传失败", {"确定"}, record());
    EXPECT_EQ(alert.waiting(), 1u);
    EXPECT_EQ(alert.current()->message, "你的画作还没保存哦，要保存吗？");

    // Back on two buttons: closed without an answer; the waiting alert comes up.
    h.back();
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(alert.isOpen());
    EXPECT_EQ(alert.current()->message, "上传失败");
    // Back on one button: its only button.
    h.back();
    EXPECT_EQ(answers, std::vector<int>{0});
    EXPECT_FALSE(alert.isOpen());

    auto shown = alert.shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].answer, -1);
    EXPECT_EQ(shown[1].answer, 0);
}

TEST(NativeAlert, WithoutALayerNothingIsShownAndNoCallbackRuns) {
    rt::NativeAlert::install(nullptr);
    bool called = false;
    rt::NativeAlert::show("Vindrel", "hello", {"确定"}, [&](int) { called = true; });
    EXPECT_FALSE(rt::NativeAlert::isSupported());
    EXPECT_FALSE(called);
}

} // namespace
