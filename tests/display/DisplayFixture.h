#pragma once
// A stage on a virtual clock, and small builders for the display tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "display/Shape.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "runtime/Runtime.h"

namespace displaytest {

struct DisplayFixture : ::testing::Test {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(400, 300);

    // A sprite holding a filled rectangle at its origin.
    static std::shared_ptr<rt::Sprite> box(const std::string& name, double x, double y, double w, double h,
                                           uint32_t color = 0xFF0000, double alpha = 1) {
        auto s = std::make_shared<rt::Sprite>();
        s->setName(name);
        s->graphics().beginFill(color, alpha);
        s->graphics().drawRect(0, 0, w, h);
        s->graphics().endFill();
        s->setX(x);
        s->setY(y);
        return s;
    }

    std::string targetName(double x, double y) {
        auto t = stage->hitTarget(x, y);
        return t.get() == stage.get() ? "stage" : t->name();
    }
};

// Channel-wise closeness of two straight ARGB values.
inline ::testing::AssertionResult near(uint32_t actual, uint32_t expected, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8) {
        int a = int((actual >> shift) & 0xFF), e = int((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "0x%08X vs expected 0x%08X", actual, expected);
            return ::testing::AssertionFailure() << buf;
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace displaytest
