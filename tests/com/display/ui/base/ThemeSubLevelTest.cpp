// The theme screens' card feeding: card i takes record i.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "com/display/ui/base/ThemeSubLevel.h"
#include "runtime/Runtime.h"
#include "support/shell/StandIns.h"

using com::display::ui::base::ThemeSubLevel;
using shelltest::RecordingCard;

namespace {

// Feeds three recording cards through a ThemeSubLevel and checks which calls each card got, in
// which order and with which argument. The records cover a filled TagImage, an empty one and none
// at all. cards runs parallel to items, so one index means a card and its record, and names()
// drops the arguments where the order of calls is what counts.
struct ThemeSubLevelTest : ::testing::Test {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    std::shared_ptr<ThemeSubLevel> screen = rt::ui::build<ThemeSubLevel>();
    rt::Array items{rt::Record{{"TagImage", "t.png"}}, rt::Record{{"TagImage", ""}}, rt::Record{}};
    std::vector<std::shared_ptr<RecordingCard>> cards{rt::ui::build<RecordingCard>(), rt::ui::build<RecordingCard>(),
                                                      rt::ui::build<RecordingCard>()};

    static std::vector<std::string> names(const RecordingCard& card) {
        std::vector<std::string> out;
        for (const auto& [name, arg] : card.calls) out.push_back(name);
        return out;
    }
};

TEST_F(ThemeSubLevelTest, LoadImageLoadsTheTagPictureOnlyWhereThereIsOne) {
    screen->loadImage(items, cards);
    using V = std::vector<std::string>;
    // The tag picture is asked for before initImage. An empty TagImage on card 1 is treated like
    // the missing one on card 2.
    EXPECT_EQ(names(*cards[0]), (V{"loadRuXuan", "initImage"}));
    EXPECT_EQ(cards[0]->calls[0].second, rt::Value("t.png"));
    EXPECT_EQ(names(*cards[1]), (V{"initImage"}));
    EXPECT_EQ(names(*cards[2]), (V{"initImage"}));
    // initImage comes last on each card, so back() is that call. It gets the whole record, while
    // loadRuXuan gets the TagImage text alone.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(cards[i]->calls.back().second, items.get(i)) << "record " << i;
}

TEST_F(ThemeSubLevelTest, LoadTaoxinHandsEachCardItsRecord) {
    screen->loadTaoxin(items, cards);
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(cards[i]->calls.size(), 1u);
        EXPECT_EQ(cards[i]->calls[0].first, "initTaoxin");
        EXPECT_EQ(cards[i]->calls[0].second, items.get(i));
    }
}

TEST_F(ThemeSubLevelTest, CanCloneBitSetsEveryCard) {
    for (const auto& card : cards) EXPECT_FALSE(card->isCanCloneBit);
    // The empty array shows that the flag follows the cards and does not depend on there being
    // records.
    screen->canCloneBit(rt::Array{}, cards);
    for (const auto& card : cards) EXPECT_TRUE(card->isCanCloneBit);
}

TEST_F(ThemeSubLevelTest, CardsBeyondTheRecordsGetUndefined) {
    screen->loadImage(rt::Array{rt::Record{{"TagImage", "a.png"}}}, cards);
    // Index 2 is past the single record, so the card gets undefined. That holds no TagImage, which
    // leaves initImage as its one call.
    EXPECT_EQ(cards[2]->calls.size(), 1u);
    EXPECT_TRUE(cards[2]->calls[0].second.isUndefined());
}

} // namespace
