// Render textures that copy themselves, within the texture budget.
#include <gtest/gtest.h>

#include "engine/common/SRenderTexture.h"
#include "gpu/Quad.h"

using engine::common::SRenderTexture;

namespace {

// Clones a render texture and checks that the copy is equal, independent, and refused when it
// would exceed the texture budget. That budget is shared by the process, so BudgetGuard saves it
// and puts it back when the test's scope ends.
struct BudgetGuard {
    std::size_t saved = rt::gpu::TextureMemory::budget();
    ~BudgetGuard() { rt::gpu::TextureMemory::setBudget(saved); }
};

TEST(SRenderTexture, ACloneHoldsTheSamePixels) {
    SRenderTexture rt(64, 32);
    EXPECT_DOUBLE_EQ(rt.scale(), 1);
    rt::gpu::Quad q(20, 10, 0x336699);
    q.setAlpha(0.5);
    rt.draw(q);
    auto copy = rt.clone();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->textureWidth(), 64);
    EXPECT_EQ(copy->textureHeight(), 32);
    EXPECT_TRUE(copy->isPersistent());
    EXPECT_TRUE(copy->toSurface().samePixels(rt.toSurface()));
    // Independent afterwards.
    rt.clear(0xFFFFFF, 1);
    // The quad covers 20 x 10 from the origin, so this point was transparent; clearing the
    // original to white must not reach it.
    EXPECT_EQ(copy->getPixel32(30, 20), 0u);
}

TEST(SRenderTexture, OverTheBudgetThereIsNoCopyAndTheBudgetIsUntouched) {
    BudgetGuard guard;
    SRenderTexture rt(100, 100);
    // A copy needs 100 x 100 x 4 = 40000 bytes and this leaves 39999.
    rt::gpu::TextureMemory::setBudget(rt::gpu::TextureMemory::used() + 100 * 100 * 4 - 1);
    const auto used = rt::gpu::TextureMemory::used();
    EXPECT_FALSE(rt.clone());
    EXPECT_EQ(rt::gpu::TextureMemory::used(), used);
}

} // namespace
