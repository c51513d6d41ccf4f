// The past-theme gallery on the shipped skin against the scripted server: titles over rows, the
// picture queue, the tap that opens a past theme, its failures and its one request per run.
#include <gtest/gtest.h>

#include "../BrowsingFixture.h"
#include "com/display/ui/gallery/UIGallery.h"
#include "com/display/ui/theme/UICurrTheme.h"
#include "display/Stage.h"

using com::display::ui::cards::GalleryCard;
using com::display::ui::gallery::UIGallery;
using com::display::ui::theme::UICurrTheme;
using tavrin::framework::manager::Tavrin_Load;

namespace browsingtest {
namespace {

const std::string kScript = "/app_Oskendar/handscroll.php";

// The gallery is built and put on the stage for each test, but it asks for nothing until
// initFun(). That lets a test script the server first and then call show().
struct UIGalleryTest : BrowsingFixture {
    std::shared_ptr<UIGallery> gallery;

    UIGalleryTest() {
        gallery = rt::ui::build<UIGallery>();
        stage->addChild(gallery);
    }
    // Runs before the base fixture is taken down. In the test that calls destory() itself, this is
    // one more call on an already cleared gallery.
    ~UIGalleryTest() override { gallery->destory(); }

    // Themes 11, 12, ... with `per` drawings each; avatars as given in turn.
    std::string pastThemes(int themes, int per, const std::vector<std::string>& avatars = {},
                           int withoutDrawings = -1) {
        std::string out = R"({"ok":1,"data":[)";
        // k counts cards across all themes, so the given avatars are dealt out in turn over row
        // ends; a theme without drawings uses none up.
        int k = 0;
        for (int i = 0; i < themes; ++i) {
            const std::string id = std::to_string(11 + i);
            out += std::string(i ? "," : "") + R"({"Theme_Id":)" + id + R"(,"Theme_Title":"往期)" + id + R"(")";
            // Theme ids start at 11, so index 1 is theme 12 with the title 往期12.
            if (i != withoutDrawings) {
                out += R"(,"Theme_Drawings":[)";
                for (int j = 0; j < per; ++j, ++k) {
                    // A drawing's id is the theme id, a 0 and its place: the fourth drawing of
                    // theme 12 is 1203. servePictures() builds the same ids, and the two must stay
                    // in step or the pictures will not be found.
                    const std::string d = id + "0" + std::to_string(j);
                    // Given avatars are raw JSON, quotes included, so a test can pass the number 0
                    // as well as the string "0". Without any, each card gets an address of its
                    // own.
                    const std::string avatar = avatars.empty() ? "\"" + server.url("/a/" + d + ".png") + "\""
                                                               : avatars[std::size_t(k) % avatars.size()];
                    out += std::string(j ? "," : "") + R"({"Id":)" + d + R"(,"ThumbImage":")" +
                           server.url("/t/" + d + ".png") + R"(","Avatar":)" + avatar + "}";
                }
                out += "]";
            }
            out += "}";
        }
        return out + "]}";
    }
    void servePictures(int themes, int per, int delayMs = 0) {
        for (int i = 0; i < themes; ++i)
            for (int j = 0; j < per; ++j) {
                const std::string d = std::to_string(11 + i) + "0" + std::to_string(j);
                // The thumbnail and the avatar differ in size, so a mix-up of the two holders
                // would show in the measured pictures.
                server.on("/t/" + d + ".png", picture(300, 225, 0xFF336699, delayMs));
                server.on("/a/" + d + ".png", picture(120, 120, 0xFF996633, delayMs));
            }
    }
    void show() {
        gallery->initFun();
        // The wait ends when the gallery is built, or when the loader is idle again without having
        // built it, which is how the failure tests get through. The request count keeps it from
        // ending before the server has heard anything.
        ASSERT_TRUE(pump([&] { return gallery->ui || (!Tavrin_Load::I().isLoading() && server.requestCount() > 0); }));
    }
    std::size_t pastRequests() const {
        std::size_t k = 0;
        // The comparison adds 1 or 0. Requests to the same script with another type are left out.
        for (const auto& r : server.requests()) k += r.path == kScript && r.queryValue("type") == "previous";
        return k;
    }
    std::vector<std::string> pictureRequests() const {
        std::vector<std::string> out;
        // Whatever did not go to the script counts as a picture, in the order the server received
        // it.
        for (const auto& r : server.requests())
            if (r.path != kScript) out.push_back(r.path);
        return out;
    }
};

TEST_F(UIGalleryTest, TitlesStandOverTheirRowsInThemeOrder) {
    server.onAct(kScript, "theme", json(pastThemes(3, 5)));
    servePictures(3, 5);
    show();
    ASSERT_TRUE(gallery->ui);
    ASSERT_EQ(pastRequests(), 1u);
    EXPECT_EQ(requestsTo(kScript)[0].target, "/app_Oskendar/handscroll.php?&app_id=210&act=theme&type=previous&app_lang=scn");

    auto area = gallery->scrollArea();
    ASSERT_TRUE(area);
    EXPECT_EQ(area->x(), 0);
    EXPECT_EQ(area->y(), 150);
    EXPECT_EQ(area->width(), 2078);
    EXPECT_EQ(area->height(), 1386);
    // title, row, title, row, title, row
    auto content = area->draggableContainer();
    // Three themes give six children, with titles at 0, 2, 4 and their rows at 1, 3, 5.
    ASSERT_EQ(content->numChildren(), 6);
    double lastBottom = 0;
    for (int i = 0; i < 3; ++i) {
        auto title = gallery->titles()[std::size_t(i)];
        auto row = gallery->rowScrollers()[std::size_t(i)];
        EXPECT_EQ(content->getChildAt(2 * i), title);
        EXPECT_EQ(content->getChildAt(2 * i + 1), row);
        EXPECT_EQ(title->text(), "往期" + std::to_string(11 + i));
        EXPECT_EQ(title->getTextFormat().size, 36);
        EXPECT_EQ(title->x(), 10);
        EXPECT_NEAR(title->width(), title->textWidth() + 10, 0.01);
        EXPECT_NEAR(title->y() + title->textHeight() + 10, row->y(), 0.01);
        EXPECT_GE(title->y(), lastBottom);
        // The row spacing depends on the card height h, which is read from a real card: rows start
        // at 200, 350 + h and 500 + 2h.
        const double h = gallery->rows()[0][0]->height();
        EXPECT_NEAR(row->y(), 200 + i * (h + 150), 0.01);
        EXPECT_EQ(row->width(), 2048);
        lastBottom = row->y() + row->height();
        const auto& cards = gallery->rows()[std::size_t(i)];
        ASSERT_EQ(cards.size(), 5u);
        for (int j = 0; j < 5; ++j) {
            // The offset of 1 is added once and does not grow with j: the cards stand at 1, then
            // one width + 1, then two widths + 1.
            EXPECT_DOUBLE_EQ(cards[std::size_t(j)]->x(), j * cards[0]->width() + 1);
            // sign is the index of the theme and ID the place in its row; together they lead from
            // a card back to its drawing.
            EXPECT_EQ(cards[std::size_t(j)]->sign, i);
            EXPECT_EQ(cards[std::size_t(j)]->ID, j);
        }
    }

    // Every card gets its thumbnail and its avatar, stretched to their holders.
    ASSERT_TRUE(pump([&] { return gallery->pictures()->placed() == 30; }));
    const auto& card = gallery->rows()[1][3];
    // The loaded picture is looked for as the last child, on top of what the holder already
    // contained.
    auto thumb = card->_sub->getChildAt(card->_sub->numChildren() - 1);
    EXPECT_NEAR(thumb->width(), 300, 0.5);
    EXPECT_NEAR(thumb->height(), 225, 0.5);
    auto head = card->_head->getChildAt(card->_head->numChildren() - 1);
    // The avatar is served at 120 by 120 and must come out at 60, so it is scaled to the holder
    // and not shown at its own size.
    EXPECT_NEAR(head->width(), 60, 0.5);
    EXPECT_NEAR(head->height(), 60, 0.5);
}

TEST_F(UIGalleryTest, TwoDownloadsAtATimeThumbnailThenAvatarCardByCard) {
    server.onAct(kScript, "theme", json(pastThemes(2, 3)));
    // The delay of 120 makes the downloads overlap; if they finished at once, the limit of two
    // might never be seen.
    servePictures(2, 3, 120);
    show();
    std::size_t most = 0;
    ASSERT_TRUE(pump([&] {
        // Sampled at every check of the wait, so a third download running at one of those moments
        // would raise the maximum above 2.
        most = std::max(most, gallery->pictures()->inFlight());
        return gallery->pictures()->placed() == 12;
    }));
    EXPECT_EQ(most, 2u);
    std::vector<std::string> expected;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) {
            const std::string d = std::to_string(11 + i) + "0" + std::to_string(j);
            expected.push_back("/t/" + d + ".png");
            expected.push_back("/a/" + d + ".png");
        }
    auto got = pictureRequests();
    // Two at a time: requests may cross within a pair, never beyond it.
    ASSERT_EQ(got.size(), expected.size());
    // Compares each request's place with its place in the strict order. Two neighbours may arrive
    // as 1, 0 in place of 0, 1, which is a shift of one; a larger shift means the queue ran ahead.
    for (std::size_t k = 0; k < got.size(); ++k) {
        const auto at = std::find(expected.begin(), expected.end(), got[k]) - expected.begin();
        EXPECT_LE(std::abs(long(at) - long(k)), 1) << got[k];
    }
}

TEST_F(UIGalleryTest, NoAvatarForZeroAndAnEmptyRowWithoutDrawings) {
    // Each row has three cards and three avatar values, so both filled rows try every value once.
    // The theme at index 1 has no Theme_Drawings field at all.
    server.onAct(kScript, "theme", json(pastThemes(3, 3, {"0", "\"0\"", "\"\""}, 1)));
    servePictures(3, 3);
    show();
    ASSERT_TRUE(gallery->ui);
    // The number of placed pictures is not the measure here, since no avatar is expected; the
    // queue must instead be empty with nothing in flight.
    ASSERT_TRUE(pump([&] { return gallery->pictures()->waiting() == 0 && gallery->pictures()->inFlight() == 0; }));
    for (const auto& p : pictureRequests()) EXPECT_EQ(p.rfind("/t/", 0), 0u) << p;
    // Two rows of three thumbnails; the theme without drawings adds none.
    EXPECT_EQ(pictureRequests().size(), 6u);
    EXPECT_TRUE(gallery->rows()[1].empty());
    EXPECT_EQ(gallery->rowScrollers()[1]->height(), 0);
    // The rows still follow one another.
    EXPECT_LT(gallery->rowScrollers()[0]->y(), gallery->rowScrollers()[1]->y());
    // The empty row has no height, so the next title may stand at the same y; hence less or equal
    // here, but strictly less above.
    EXPECT_LE(gallery->rowScrollers()[1]->y(), gallery->titles()[2]->y());
}

TEST_F(UIGalleryTest, ATapWithinTenUnitsOpensThePastTheme) {
    server.onAct(kScript, "theme", json(pastThemes(3, 5)));
    servePictures(3, 5);
    show();
    ASSERT_TRUE(gallery->ui);
    const auto& card = gallery->rows()[1][2];
    const auto at = card->localToGlobal({100, 100});
    struct Case {
        double dx, dy;
        std::size_t opened;
    } cases[] = {{10, 10, 1}, {11, 0, 0}, {0, 11, 0}, {-10, -10, 1}};
    std::size_t before = 0;
    for (const auto& c : cases) {
        host.mouseDown(at.x, at.y);
        host.mouseMove(at.x + c.dx, at.y + c.dy);
        host.mouseUp(at.x + c.dx, at.y + c.dy);
        host.runtime().runFrame();
        host.advance(600); // the row settles where it was
        const auto opened = nextsTo(UICurrTheme::staticClass());
        // nextsTo() returns all openings so far, so the expected total is carried along: 1, 1, 1
        // and 2 over the four cases.
        ASSERT_EQ(opened.size(), before + c.opened) << c.dx << "," << c.dy;
        before = opened.size();
    }
    const auto data = nextsTo(UICurrTheme::staticClass())[0];
    // The card came from row 1, so the opened theme must be 12, with the title of that row.
    EXPECT_EQ(data["Id"].toNumber(), 12);
    EXPECT_EQ(data["currUIID"].toNumber(), 9);
    EXPECT_EQ(data["Title"].toString(), "往期12");

    // Cleared so that the count of PREV_UI covers the back button alone.
    bus.clear();
    const auto b = gallery->backBtn->getBounds(stage.get());
    host.click(b.x + b.width / 2, b.y + b.height / 2);
    EXPECT_EQ(count(MyEvent::PREV_UI), 1u);
}

TEST_F(UIGalleryTest, AFailureLeavesItEmptyUntilTheNextShowing) {
    struct Case {
        const char* name;
        Answer answer;
    } cases[] = {
        {"ok0", json(R"({"ok":0,"message":"没有往期"})")},
        {"nonjson", json("<html>")},
        {"drop", Answer{.body = std::string(4000, 'x'), .dropAfter = 10}},
        {"data not a list", json(R"({"ok":1,"data":"x"})")},
    };
    std::size_t asked = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        server.onAct(kScript, "theme", k.answer);
        show();
        ++asked;
        // A short extra run gives an automatic retry the chance to appear; the request count below
        // must still equal the number of showings.
        pumpFor(30);
        EXPECT_FALSE(gallery->ui);
        EXPECT_FALSE(gallery->scrollArea());
        // No alert appears for any of the four, not even for the refusal that brings its own
        // message.
        EXPECT_TRUE(alerts.shown().empty());
        EXPECT_EQ(pastRequests(), asked);
    }
    // Cleared: the next showing builds it, and later ones ask nothing.
    server.onAct(kScript, "theme", json(pastThemes(1, 2)));
    servePictures(1, 2);
    show();
    EXPECT_TRUE(gallery->ui);
    // Once the gallery is built, further showings reuse it: after four failures and one success
    // the server has seen five requests.
    gallery->initFun();
    gallery->initFun();
    pumpFor(50);
    EXPECT_EQ(pastRequests(), asked + 1);
    EXPECT_EQ(gallery->rows().size(), 1u);
}

TEST_F(UIGalleryTest, ARequestClosedByAnotherScreenIsAskedAgain) {
    // The answer takes 400, which leaves time for another load to push this one aside.
    server.onAct(kScript, "theme", json(pastThemes(1, 2), 400));
    server.on("/other", json("{}"));
    gallery->initFun();
    // The request must have reached the server before it is interrupted, or there would be nothing
    // to ask again.
    ASSERT_TRUE(pump([&] { return pastRequests() == 1; }));
    Tavrin_Load::I().load(server.url("/other"));
    // Longer than the 400 of the first answer, so a gallery built from the abandoned request would
    // be visible by now.
    pumpFor(700);
    EXPECT_FALSE(gallery->ui);
    server.onAct(kScript, "theme", json(pastThemes(1, 2)));
    show();
    EXPECT_TRUE(gallery->ui);
}

TEST_F(UIGalleryTest, DestoryDisposesThePicturesAndIsSafeTwice) {
    server.onAct(kScript, "theme", json(pastThemes(2, 2)));
    servePictures(2, 2);
    show();
    // Two themes of two drawings with two pictures each make eight; all must be placed, so that
    // there is a thumbnail to take away.
    ASSERT_TRUE(pump([&] { return gallery->pictures()->placed() == 8; }));
    // Holding the card keeps it alive past destory(), so that its holder can be counted
    // afterwards.
    auto card = gallery->rows()[0][0];
    const int subChildren = card->_sub->numChildren();
    gallery->destory();
    gallery->destory();
    EXPECT_FALSE(gallery->ui);
    EXPECT_FALSE(gallery->scrollArea());
    EXPECT_FALSE(gallery->pictures());
    // Exactly the loaded thumbnail has gone from the holder; its other children stay.
    EXPECT_EQ(card->_sub->numChildren(), subChildren - 1);
    EXPECT_TRUE(gallery->records().empty());
}

} // namespace
} // namespace browsingtest
