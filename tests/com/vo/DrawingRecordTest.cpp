// What cards and lists read from a drawing record, and how a server list is paged.
#include <gtest/gtest.h>

#include <string>

#include "com/vo/DrawingRecord.h"
#include "com/vo/ListPaging.h"
#include "core/Json.h"

using com::vo::DrawingRecord;
using com::vo::ListPaging;

namespace {

// Checks how loosely typed server data is read. Record texts are parsed and handed to the static
// DrawingRecord helpers, which compare ids, detect an avatar and turn a colour text into a number.
// ListPaging gets whole answers as text and keeps the page state between calls: rebuild starts at
// page 1, accept takes an answer, and pull asks for a further page once an answer has been laid
// out. A failed answer blocks pulling until the next rebuild.
rt::Value record(const std::string& json) { return rt::json::parse(json).value; }

// Number and text forms of an id match, as 5 and "5" do. Text that is no number does not match 0,
// and a missing id matches nothing, not even null against null.
TEST(DrawingRecord, IdsCompareAsNumbers) {
    struct Case {
        rt::Value a, b;
        bool same;
    } cases[] = {
        {5, "5", true}, {"1254", 1254, true}, {"a", 0, false}, {rt::Value(), 0, false}, {nullptr, nullptr, false}, {7, 8, false},
    };
    for (const auto& k : cases) EXPECT_EQ(DrawingRecord::sameId(k.a, k.b), k.same) << k.a.toString() << " " << k.b.toString();
}

TEST(DrawingRecord, AnAvatarIsAnAddressThatIsNotLooselyZero) {
    struct Case {
        const char* json;
        bool has;
    } cases[] = {
        {R"({"Avatar":0})", false}, {R"({"Avatar":"0"})", false}, {R"({"Avatar":""})", false},
        {R"({})", false},           {R"({"Avatar":null})", false}, {R"({"Avatar":"http://h/a.png"})", true},
    };
    for (const auto& k : cases) EXPECT_EQ(DrawingRecord::hasAvatar(record(k.json)), k.has) << k.json;
}

// Six hex digits after # get full alpha in front, so #3a7bd5 becomes 0xFF3A7BD5. Five digits,
// letters beyond F, an empty or missing value and a bare number all fall back to white.
TEST(DrawingRecord, TheCanvasColourIsOpaqueOrWhite) {
    struct Case {
        const char* json;
        std::uint32_t colour;
    } cases[] = {
        {R"({"BgColor":"#3a7bd5"})", 0xFF3A7BD5}, {R"({"BgColor":"#FFF7E8"})", 0xFFFFF7E8},
        {R"({"BgColor":""})", 0xFFFFFFFF},        {R"({"BgColor":"#12345"})", 0xFFFFFFFF},
        {R"({"BgColor":"#GG0000"})", 0xFFFFFFFF}, {R"({})", 0xFFFFFFFF},
        {R"({"BgColor":1234567})", 0xFFFFFFFF},
    };
    for (const auto& k : cases) EXPECT_EQ(DrawingRecord::bgColor(record(k.json)), k.colour) << k.json;
}

// Builds an answer with n records whose ids run from 1; page(2) gives
// {"ok":1,"data":[{"Id":1},{"Id":2}]}. An ok of 0 makes it a refusal.
std::string page(int n, int ok = 1) {
    std::string out = R"({"ok":)" + std::to_string(ok) + R"(,"data":[)";
    for (int i = 0; i < n; ++i) out += (i ? "," : "") + std::string(R"({"Id":)") + std::to_string(i + 1) + "}";
    return out + "]}";
}

TEST(ListPaging, AtMostFortyRecordsAndAPullAsksTheNextPage) {
    ListPaging paging;
    paging.rebuild();
    EXPECT_EQ(paging.page(), 1);
    // Nothing is laid out yet: a pull asks nothing.
    EXPECT_FALSE(paging.pull(1));
    auto first = paging.accept(rt::Value(page(45)));
    ASSERT_TRUE(first);
    // Of the 45 records the first 40 are kept, in order, so the last one has the id 40.
    EXPECT_EQ(first->size(), 40u);
    EXPECT_EQ(first->get(39)["Id"].toNumber(), 40);
    ASSERT_TRUE(paging.pull(1));
    EXPECT_EQ(paging.page(), 2);
    // Page 2 is on its way.
    EXPECT_FALSE(paging.pull(1));
    ASSERT_TRUE(paging.accept(rt::Value(page(3))));
    // The argument is the number of pages to go forward: from page 2, pull(2) leads to page 4.
    ASSERT_TRUE(paging.pull(2));
    EXPECT_EQ(paging.page(), 4);
}

TEST(ListPaging, ARefusedOrBrokenAnswerEndsThePagingUntilARebuild) {
    // The endings are a refusal, null, undefined, text that is not JSON, data that is no list, and
    // data that is absent.
    for (const rt::Value& end : {rt::Value(page(0, 0)), rt::Value(nullptr), rt::Value(), rt::Value("<html>"),
                                 rt::Value(R"({"ok":1,"data":"x"})"), rt::Value(R"({"ok":1})")}) {
        ListPaging paging;
        paging.rebuild();
        // A good first page comes before the bad answer, so the blocked pull below is due to that
        // answer and not to an empty list.
        ASSERT_TRUE(paging.accept(rt::Value(page(40))));
        ASSERT_TRUE(paging.pull(1));
        EXPECT_FALSE(paging.accept(end)) << end.toString();
        EXPECT_TRUE(paging.ended());
        EXPECT_FALSE(paging.pull(1));
        paging.rebuild();
        EXPECT_EQ(paging.page(), 1);
        EXPECT_FALSE(paging.ended());
    }
}

TEST(ListPaging, AnEmptyPageLaysOutNothingAndPagingGoesOn) {
    ListPaging paging;
    paging.rebuild();
    auto empty = paging.accept(rt::Value(page(0)));
    // An empty list is still an accepted answer: the result is present but holds no records,
    // unlike the missing result of a refusal.
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    EXPECT_TRUE(paging.pull(1));
}

} // namespace
