#include <gtest/gtest.h>

#include <set>
#include <string>

#include "jorvTools/utils/stringUtils/GUID.h"

using jorvTools::utils::stringUtils::GUID;

namespace {

// 8-4-4-4-12 upper-case hexadecimal digits.
bool hasLayout(const std::string& id) {
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const char c = id[i];
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    }
    return true;
}

} // namespace

TEST(GUID, Layout) {
    EXPECT_FALSE(hasLayout("a9993e36-4706-816a-ba3e-25717850c26c")); // lower case fails the check
    std::set<std::string> seen;
    const auto before = GUID::counter;
    for (int i = 0; i < 200; ++i) {
        const std::string id = GUID::getGUID();
        EXPECT_TRUE(hasLayout(id)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200u); // also within one millisecond
    EXPECT_EQ(GUID::counter, before + 200);
}

TEST(GUID, Digest) {
    EXPECT_EQ(GUID::calculate("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(GUID::calculate(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    // One byte per 16-bit unit: U+4E2D hashes as its low byte 0x2D, the same as "-".
    EXPECT_EQ(GUID::calculate("中"), GUID::calculate("-"));
    EXPECT_EQ(GUID::calculate(std::u16string(u"abc")), GUID::calculate("abc"));
}
