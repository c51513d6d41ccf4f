#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "jorvTools/utils/stringUtils/GUID.h"

using jorvTools::utils::stringUtils::GUID;

TEST(GUID, Layout) {
    const std::regex layout("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
    std::set<std::string> seen;
    const auto before = GUID::counter;
    for (int i = 0; i < 200; ++i) {
        const std::string id = GUID::getGUID();
        EXPECT_TRUE(std::regex_match(id, layout)) << id;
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
