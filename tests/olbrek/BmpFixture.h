/*
 * Gives each test its own virtual runtime and a 400 by 300 stage, while the BmpPlayer is a
 * singleton that outlives them. Clips are built from frames of distinct solid colours, the clock
 * is moved on by whole frames, and the displayed bitmap is then traced back to a frame number.
 */
#pragma once
// A stage on a virtual clock for the bitmap animation tests, and small clip builders.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/Stage.h"
#include "olbrek/framework/animotion/BmpFrame.h"
#include "olbrek/framework/animotion/BmpMC.h"
#include "olbrek/framework/animotion/BmpPlayer.h"
#include "runtime/Runtime.h"

namespace bmptest {

using olbrek::framework::animotion::BmpFrame;
using olbrek::framework::animotion::BmpMC;
using olbrek::framework::animotion::BmpPlayer;

struct BmpFixture : ::testing::Test {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(400, 300);
    BmpPlayer& player = BmpPlayer::Instance();

    // Clears what the shared player would otherwise carry into the next test, including a
    // maxOfEach that a test has changed.
    void TearDown() override {
        stage->removeChildren();
        player.clearAllPools();
        player.maxOfEach = 100;
    }

    void tick(int n = 1) { runtime.advance(runtime.frameIntervalMs() * n); }

    // Opaque, one colour per frame number.
    static uint32_t colour(int frame) { return 0xFF000000u | (uint32_t(frame) * 0x0A1420u & 0xFFFFFFu) | 0x10u; }

    // Frame numbers start at 1, so frames(3)[0] has index 1 and colour(1).
    static BmpMC::Frames frames(int n, int w = 4, int h = 4) {
        BmpMC::Frames f;
        for (int i = 1; i <= n; ++i)
            f.push_back(std::make_shared<BmpFrame>(i, std::make_shared<rt::BitmapData>(w, h, true, colour(i))));
        return f;
    }

    static std::shared_ptr<BmpMC> clip(int n, bool play = true, std::optional<std::string> id = std::nullopt) {
        return std::make_shared<BmpMC>(frames(n), play, std::move(id));
    }

    // The frame number whose pixels the clip shows; 0 for none.
    static int shown(const BmpMC& c) {
        auto b = c.displayBitmap();
        if (!b || !b->bitmapData()) return 0;
        // Compares bitmaps by pointer. Frames that share pixels report the first of them, and
        // pixels from none of the clip's frames give -1.
        for (std::size_t i = 0; i < c.frames().size(); ++i)
            if (c.frames()[i] && c.frames()[i]->bitmapData() == b->bitmapData()) return int(i) + 1;
        return -1;
    }
};

} // namespace bmptest
