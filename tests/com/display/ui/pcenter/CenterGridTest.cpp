// The four drawing grids against the local server: what each asks, the layout of a block, paging
// and its end, a grid torn down mid-request, and the uploads grid's share mode.
#include "com/display/ui/pcenter/CentreFixture.h"

#include "com/display/ui/box/share/ShareBox.h"
#include "com/display/ui/pcenter/Favourite.h"
#include "com/display/ui/pcenter/O_Favourite.h"
#include "com/display/ui/pcenter/O_wasUpload.h"
#include "com/display/ui/pcenter/WasUpload.h"
#include "display/MovieClip.h"

namespace centretest {
namespace {

using namespace com::display::ui::pcenter;

// Creates one grid at a time on a bare layer, where its constructor already sends the request for
// the first page. The answer becomes a block of cards, and a pull on the scroll container asks for
// a further page. Some tests let the local server answer; others have it refuse and hand their own
// text to onAnswer, so that the blocks are known exactly. isloadingSucceed links the steps: it
// turns true when a page has arrived, and until then pulls are ignored.
class CenterGridTest : public CentreFixture {
protected:
    void SetUp() override {
        CentreFixture::SetUp();
        login();
    }
    // Some tests have already cleaned their grid, so clean() must bear a second call.
    void TearDown() override {
        if (grid) grid->clean();
        grid.reset();
        CentreFixture::TearDown();
    }
    // Sends the event that a pull on the list causes, with the step to add to the page number. It
    // needs a grid that has not been cleaned, since clean() sets cs to null.
    void pull(int step) {
        MyEvent e(MyEvent::REFRESH_LOADING, step);
        grid->cs->draggableContainer()->dispatchEvent(e);
    }
    std::shared_ptr<rt::Sprite> layer = std::make_shared<rt::Sprite>();
    std::shared_ptr<CenterGrid> grid;
};

TEST_F(CenterGridTest, EachGridAsksItsListOnce) {
    struct Case {
        const char* route;
        std::function<std::shared_ptr<CenterGrid>(const std::shared_ptr<rt::Sprite>&)> make;
        bool visit;
        std::size_t cards;
    } cases[] = {
        {"HS9", [](auto& l) { return std::make_shared<WasUpload>(l, nullptr); }, false, 14},
        {"HS10", [](auto& l) { return std::make_shared<Favourite>(l); }, false, 9},
        {"HS11", [](auto& l) { return std::make_shared<O_wasUpload>(l, rt::Value(1002)); }, true, 40},
        {"HS12", [](auto& l) { return std::make_shared<O_Favourite>(l, rt::Value("1002")); }, true, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        grid = c.make(layer);
        EXPECT_EQ(grid->cs->parent(), layer);
        EXPECT_EQ(grid->cs->x(), 456);
        EXPECT_EQ(grid->cs->y(), 208);
        ASSERT_TRUE(runUntil([&] { return grid->isloadingSucceed; }, 10000));
        EXPECT_EQ(grid->cardCount(), c.cards);
        auto seen = entries(c.route);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0]["method"], "POST");
        // The grids of another user name that user in the form. The user's own grids send no body
        // at all.
        if (c.visit)
            EXPECT_EQ(seen[0]["form"], lstest::Json::parse(R"([["visit_id","1002"]])"));
        else
            EXPECT_EQ(seen[0]["bodyBytes"], 0);
        // Cleaning takes the grid off the layer, so the next round starts on an empty one.
        grid->clean();
        EXPECT_EQ(layer->numChildren(), 0);
    }
    // The page number stands right before its literal.
    for (const auto& e : entries("HS9")) EXPECT_NE(e["query"].dump().find(R"(["page_index","1分页"])"), std::string::npos) << e.dump();
}

// Writes an answer with n records whose ids count up from 500, so seven records carry 500 to 506.
// With tags set, only the first gets a TagImage. The thumbnails are empty.
std::string records(int n, bool tags = false) {
    std::string out = R"({"ok":1,"data":[)";
    for (int i = 0; i < n; ++i) {
        out += (i ? "," : "") + std::string(R"({"Id":)") + std::to_string(500 + i) + R"(,"ThumbImage":"","PraiseTotal":1)";
        if (tags && i == 0) out += R"(,"TagImage":"http://127.0.0.1:1/tag.png")";
        out += "}";
    }
    return out + "]}";
}

TEST_F(CenterGridTest, BlocksStackWithTheirGapAndCardsSitThreeToARow) {
    // The server's page is refused, so the blocks below are the only ones.
    local->setSwitch("fault:HS10:ok0", true);
    grid = std::make_shared<Favourite>(layer);
    ASSERT_TRUE(quiet());
    ASSERT_EQ(grid->cardCount(), 0u);
    grid->onAnswer(records(7, true));
    ASSERT_EQ(grid->dir_arr.size(), 7u);
    const double w = grid->dir_arr[0]->width(), h = grid->dir_arr[0]->height();
    for (std::size_t n = 0; n < 7; ++n) {
        // The column is n % 3 and the row n / 3. Card 4 thus sits in column 1 and row 1: x is 35.6
        // + w + 46 and y is h + 60.6.
        EXPECT_NEAR(grid->dir_arr[n]->x(), 35.6 + double(n % 3) * (w + 46), 1e-9) << n;
        EXPECT_NEAR(grid->dir_arr[n]->y(), double(n / 3) * (h + 60.6), 1e-9) << n;
        EXPECT_EQ(grid->dir_arr[n]->drawID.toNumber(), 500 + double(n));
    }
    auto first = grid->dir_arr[0]->parent();
    EXPECT_EQ(first->y(), 0);
    // Read before the next answer, since the new block makes the content taller. That block must
    // start 60 below this end.
    const double end = grid->cs->draggableContainer()->content()->height();
    grid->onAnswer(records(41));
    // A page holds at most 40 cards, so the 41st record is left out. dir_arr lists only the newest
    // block, while dir_arrPage gathers them all.
    EXPECT_EQ(grid->dir_arr.size(), 40u);
    EXPECT_NEAR(grid->dir_arr[0]->parent()->y(), end + 60, 1e-9);
    // An empty page keeps the paging open.
    grid->onAnswer(R"({"ok":1,"data":[]})");
    EXPECT_TRUE(grid->isloadingSucceed);
    // The empty page counts as a block as well: 7 cards, 40 cards and none.
    EXPECT_EQ(grid->dir_arrPage.size(), 3u);
}

TEST_F(CenterGridTest, PullsStepThePageAndOnlyAfterAPageArrived) {
    grid = std::make_shared<O_wasUpload>(layer, rt::Value(1002));
    pull(1); // before page 1: ignored
    EXPECT_EQ(grid->page_index, 1);
    ASSERT_TRUE(pumpUntil([&] { return grid->isloadingSucceed; }, 30000));
    // The step is added to the page number, and the flag must fall back to false until the new
    // page is in. Page 2 brings 3 cards to the 40 of page 1.
    pull(1);
    EXPECT_EQ(grid->page_index, 2);
    ASSERT_TRUE(pumpUntil([&] { return grid->isloadingSucceed; }, 30000));
    EXPECT_EQ(grid->cardCount(), 43u);
    // A step of 0 asks for page 2 again, and its 3 cards are added once more, from 43 to 46.
    // Nothing is filtered out as a duplicate.
    pull(0); // the same page again, as a further block
    ASSERT_TRUE(pumpUntil([&] { return grid->isloadingSucceed; }, 30000));
    EXPECT_EQ(grid->dir_arrPage.size(), 3u);
    EXPECT_EQ(grid->cardCount(), 46u);
    pull(2);
    EXPECT_EQ(grid->page_index, 4);
    ASSERT_TRUE(quiet());
    // Pages 1, 2, 2 and 4 were asked for. The pull made before page 1 arrived sent nothing.
    EXPECT_EQ(count("HS11"), 4u);
}

TEST_F(CenterGridTest, AnythingButAListEndsThePagingQuietly) {
    for (const char* kind : {"ok0", "nonjson", "http500", "drop", "missing:data"}) {
        SCOPED_TRACE(kind);
        local->clearSwitches();
        local->setSwitch(std::string("fault:HS9:") + kind, true);
        // The count runs on over the rounds, so it is taken before the grid sends its first
        // request.
        const std::size_t asked = count("HS9");
        grid = std::make_shared<WasUpload>(layer, nullptr);
        ASSERT_TRUE(quiet());
        EXPECT_EQ(grid->cardCount(), 0u);
        EXPECT_FALSE(grid->isloadingSucceed);
        // With no page arrived the flag stays false, so this pull must send nothing, and the count
        // grows by one only.
        pull(1);
        ASSERT_TRUE(quiet());
        EXPECT_EQ(count("HS9"), asked + 1);
        grid->clean();
    }
    local->clearSwitches();
    // An object whose data is not a list is no page either.
    local->setSwitch("fault:HS10:ok0", true);
    grid = std::make_shared<Favourite>(layer);
    ASSERT_TRUE(quiet());
    // The text is valid JSON and reports success, but data is an object and not a list. It must
    // add no block and leave the paging closed.
    grid->onAnswer(R"({"ok":1,"data":{"Id":1}})");
    EXPECT_FALSE(grid->isloadingSucceed);
    EXPECT_TRUE(grid->dir_arrPage.empty());
}

TEST_F(CenterGridTest, ALateAnswerAfterCleanChangesNothing) {
    grid = std::make_shared<O_Favourite>(layer, rt::Value(1002));
    // The request is already under way when the constructor returns, so clean() meets it midway
    // and has to end it.
    EXPECT_TRUE(grid->requesting());
    grid->clean();
    EXPECT_FALSE(grid->requesting());
    runtime.advance(2000);
    EXPECT_EQ(grid->cardCount(), 0u);
    EXPECT_EQ(grid->cs, nullptr);
    EXPECT_EQ(layer->numChildren(), 0);
    // Dropped mid-request, too.
    grid = std::make_shared<O_Favourite>(layer, rt::Value(1002));
    // Here the grid is released without clean(), so its destruction alone must take it off the
    // layer and keep the late answer from reaching it.
    grid.reset();
    runtime.advance(2000);
    EXPECT_EQ(layer->numChildren(), 0);
}

TEST_F(CenterGridTest, ShareModePutsAnOverlayOnEveryCardAndOpensTheShareBox) {
    auto toggle = std::dynamic_pointer_cast<rt::MovieClip>(rt::ui::Skins::create("centre_share"));
    ASSERT_NE(toggle, nullptr);
    // Hidden beforehand to show that the uploads grid itself makes the button visible and sets it
    // to frame 1.
    toggle->setVisible(false);
    auto uploads = std::make_shared<WasUpload>(layer, toggle);
    grid = uploads;
    EXPECT_TRUE(toggle->visible());
    EXPECT_EQ(toggle->currentFrame(), 1);
    ASSERT_TRUE(runUntil([&] { return grid->isloadingSucceed; }, 10000));
    tap(toggle);
    EXPECT_EQ(toggle->currentFrame(), 2);
    // One overlay for each of the 14 cards, in the same order as dir_arr, so index 4 belongs to
    // card 4. It must be the card's topmost child to receive the tap.
    ASSERT_EQ(uploads->shareArr.size(), 14u);
    auto card = grid->dir_arr[4];
    EXPECT_EQ(card->getChildAt(card->numChildren() - 1), uploads->shareArr[4]);
    tap(uploads->shareArr[4]);
    ASSERT_EQ(sentCount(MyEvent::SHOW_BOX), 1u);
    auto box = sent.back().data.as<com::event::vo::ShowBoxEventVO>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->boxClass, com::display::ui::box::share::ShareBox::staticClass());
    EXPECT_EQ(box->data.toNumber(), card->drawID.toNumber());
    ASSERT_TRUE(box->point);
    EXPECT_EQ(box->point->x, 1024);
    EXPECT_EQ(box->point->y, 768);
    auto shot = com::vo::GameVO::I()->saveJietu;
    ASSERT_NE(shot, nullptr);
    // The picture taken for sharing has the card's size with fractions cut off, so a width of
    // 300.7 would give 300.
    EXPECT_EQ(shot->width(), int(card->width()));
    EXPECT_EQ(shot->height(), int(card->height()));
    // The overlay is still visible after the picture was taken, so the card can be shared again.
    EXPECT_TRUE(uploads->shareArr[4]->visible());
    tap(toggle);
    EXPECT_EQ(toggle->currentFrame(), 1);
    EXPECT_TRUE(uploads->shareArr.empty());
    grid->clean();
    // The button belongs to the test and not to the grid, so cleaning hides it and leaves the
    // object in place.
    EXPECT_FALSE(toggle->visible());
}

} // namespace
} // namespace centretest
