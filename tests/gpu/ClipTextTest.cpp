/*
 * Checks frame playback and text drawing by advancing time by hand and by reading pixels back.
 * Clips are advanced directly or through a stage's juggler, with steps chosen to end between frame
 * boundaries so that rounding cannot change the frame. The text test draws into a render texture
 * and counts dark pixels inside and outside the field's box.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "gpu/MovieClip.h"
#include "gpu/RenderTexture.h"
#include "gpu/Stage.h"
#include "gpu/TextField.h"
#include "text/Fonts.h"

using namespace rt::gpu;

namespace {

std::vector<TexturePtr> frames(int n) {
    std::vector<TexturePtr> out;
    // A different blue value for each frame.
    for (int i = 0; i < n; ++i) out.push_back(Texture::fromColor(4, 4, 0xFF000000u | uint32_t(i + 1)));
    return out;
}

TEST(MovieClip, AdvancesFramesAndCompletesOnce) {
    auto clip = std::make_shared<MovieClip>(frames(3), 10);
    EXPECT_NEAR(clip->totalTime(), 0.3, 1e-12);
    int completes = 0;
    clip->addEventListener(rt::Event::COMPLETE, [&](rt::Event&) { ++completes; });
    clip->setLoop(false);
    // At 10 frames a second a frame lasts 0.1 s, so 0.15 s falls within frame 1.
    clip->advanceTime(0.15);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(clip->texture(), clip->getFrameTexture(1));
    // The total of 0.35 s passes the 0.3 s end; without looping the clip stays on its last frame.
    clip->advanceTime(0.2);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(clip->isComplete());
    clip->advanceTime(1);
    EXPECT_EQ(completes, 1);

    clip->setLoop(true);
    // Once looping is on again, a finished clip starts over from frame 0.
    clip->advanceTime(0.05);
    EXPECT_EQ(clip->currentFrame(), 0);
    clip->stop();
    clip->advanceTime(0.2);
    EXPECT_EQ(clip->currentFrame(), 0);
}

TEST(MovieClip, TheStageJugglerDrivesClipsItHolds) {
    auto stage = std::make_shared<Stage>(10, 10);
    auto clip = std::make_shared<MovieClip>(frames(4), 20);
    stage->juggler().add(clip);
    stage->advanceTime(0.06);
    EXPECT_EQ(clip->currentFrame(), 1);
    clip.reset(); // the juggler holds it weakly
    // The expired entry is dropped during this advance.
    stage->advanceTime(0.06);
    EXPECT_EQ(stage->juggler().size(), 0u);
}

TEST(TextField, DrawsItsTextInsideItsBox) {
    if (!rt::text::FontLibrary::instance().ready()) GTEST_SKIP() << "no font";
    auto field = std::make_shared<TextField>(120, 40, "画板 Ok", "微软雅黑", 24, 0x000000);
    field->setX(10), field->setY(5);
    auto rt = RenderTexture::create(160, 60);
    rt->clear(0xFFFFFF, 1);
    rt->draw(*field);
    int dark = 0, outside = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 160; ++x) {
            // Black text on white makes the blue byte enough to tell dark from light.
            const bool isDark = (rt->getPixel32(x, y) & 0xFF) < 128;
            const bool inBox = x >= 10 && x < 130 && y >= 5 && y < 45;
            dark += isDark && inBox;
            outside += isDark && !inBox;
        }
    EXPECT_GT(dark, 50);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(field->textWidth(), 40);
    EXPECT_DOUBLE_EQ(field->width(), 120);
    // Changing the text must change this version.
    const auto v = field->contentVersion();
    field->setText("画");
    EXPECT_NE(field->contentVersion(), v);
}

} // namespace
