/*
 * Checks that the factory is one shared object whose counter rises by one per collection and which
 * keeps its address after a release.
 */
#include <gtest/gtest.h>

#include "engine/asset/LangAssetFactory.h"

using engine::asset::LangAssetFactory;

TEST(LangAssetFactoryTest, OneFactoryThatCountsItsCollections) {
    auto& factory = LangAssetFactory::instance();
    EXPECT_EQ(&LangAssetFactory::instance(), &factory);
    // The shared counter may already be above zero, so only the difference is tested.
    auto before = factory.gcCount();
    factory.gc();
    factory.gc();
    EXPECT_EQ(factory.gcCount(), before + 2);
    LangAssetFactory::release();
    EXPECT_EQ(&LangAssetFactory::instance(), &factory);
}
