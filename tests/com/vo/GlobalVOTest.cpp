// The configuration holder and the page stacks start empty.
#include <gtest/gtest.h>

#include "com/vo/GlobalVO.h"
#include "com/vo/PageStackVO.h"

using com::vo::GlobalVO;
using com::vo::PageStackVO;

namespace {

// Checks that the shared configuration starts with neutral values and that both page stacks start
// empty, each reached through an I() that returns the same object on every call here.
TEST(GlobalVO, ConfigStartsWithoutDebugCodeOrLogin) {
    ASSERT_EQ(GlobalVO::I(), GlobalVO::I());
    const auto& config = GlobalVO::I()->configVO;
    EXPECT_FALSE(config.debug);
    EXPECT_TRUE(config.code.isUndefined());
    EXPECT_EQ(config.update, 0);
    EXPECT_FALSE(config.isLoingSussces);
}

TEST(PageStackVO, BothStacksStartEmptyAndAreShared) {
    ASSERT_EQ(PageStackVO::I(), PageStackVO::I());
    EXPECT_TRUE(PageStackVO::I()->keyArray.empty());
    EXPECT_TRUE(PageStackVO::I()->drawDataArray.empty());
    // The second I() sees what the first one pushed; the pop also leaves the shared stack empty
    // again.
    PageStackVO::I()->keyArray.push("1002");
    EXPECT_EQ(PageStackVO::I()->keyArray.pop().toString(), "1002");
}

} // namespace
