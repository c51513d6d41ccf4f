// A theme poster on its own against the scripted server: its texts and date line, its panel
// colour, the picture with its percentage, a failed picture, and the tap that opens the theme.
#include <gtest/gtest.h>

#include "../BrowsingFixture.h"
#include "codec/Image.h"
#include "com/display/ui/theme/ThemePoster.h"
#include "com/display/ui/theme/UICurrTheme.h"
#include "com/util/LangUtil.h"
#include "core/Json.h"
#include "display/BitmapData.h"
#include "jorvTools/TzGuard.h"

using com::display::ui::theme::ThemePoster;
using com::display::ui::theme::UICurrTheme;
using com::util::LangUtil;
using com::vo::GameVO;

namespace browsingtest {
namespace {

// The loading overlay's lock is on while its timer runs.
bool overlayOn() {
    auto t = GameVO::I()->loadingTimer();
    return t && t->running();
}

std::string jpeg(int w, int h, std::uint32_t argb) {
    auto bytes = rt::codec::encodeJpeg(rt::codec::Pixels(w, h, argb)).value();
    return std::string(bytes.begin(), bytes.end());
}

struct ThemePosterTest : BrowsingFixture {
    jorvtest::TzGuard tz{"Asia/Shanghai"};
    std::shared_ptr<ThemePoster> poster = std::make_shared<ThemePoster>();

    ThemePosterTest() {
        LangUtil::I()->Init(rt::Record{{"TIPS_IMAGE_SPEECH_CONNECT_ERROR", "图片加载失败."}});
        stage->addChild(poster);
    }
    ~ThemePosterTest() override {
        poster->closeLoad();
        LangUtil::I()->Init(rt::Record{{"TIPS_IMAGE_SPEECH_CONNECT_ERROR", "[000]图片加载失败"}});
    }

    rt::Value record(const std::string& extra = "") {
        return rt::json::parse(R"({"Id":21,"Title":"春天的故事","Description":"画出春天","MaxLength":5,)"
                               R"("DueTime":1441036800,"ThemeImage":")" +
                               server.url("/poster.jpg") + R"(")" + extra + "}")
            .value;
    }
    void make(const rt::Value& r) {
        poster->initVars(0, 0, 1230, 1182, r);
        poster->initWork();
        poster->setColor();
        poster->initShowInfo();
    }
    // The poster drawn on black: the pixel at (x, y) as RGB.
    std::uint32_t pixel(double x, double y) {
        auto bd = std::make_shared<rt::BitmapData>(1240, 1190, false, 0xFF000000);
        bd->draw(*poster);
        return bd->getPixel32(int(x), int(y)) & 0xFFFFFF;
    }
};

TEST_F(ThemePosterTest, TextsAndTheDateLineInTheLocalZone) {
    make(record());
    EXPECT_EQ(poster->titleText()->text(), "春天的故事");
    EXPECT_EQ(poster->descriptionText()->text(), "        画出春天");
    // 31 August 2015, 16:00 UTC is 1 September in Shanghai.
    EXPECT_EQ(poster->periodText()->text(), "期数:共5期\t\t截止日期: 2015-9-1");
    struct Row {
        std::shared_ptr<rt::TextField> field;
        double x, y, width, size;
        const char* align;
    } rows[] = {
        {poster->titleText(), 0, 32, 1230, 48, "center"},
        {poster->descriptionText(), 30, 100, 1170, 36, "left"},
        {poster->periodText(), 0, 220, 1230, 36, "right"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.field->text());
        auto holder = r.field->parent();
        ASSERT_TRUE(holder && holder->parent().get() == poster.get());
        EXPECT_EQ(holder->x(), r.x);
        EXPECT_EQ(holder->y(), r.y);
        EXPECT_EQ(r.field->width(), r.width);
        const auto f = r.field->getTextFormat();
        EXPECT_EQ(f.size, r.size);
        EXPECT_EQ(f.bold, true);
        EXPECT_EQ(f.align, r.align);
        EXPECT_FALSE(r.field->selectable());
        EXPECT_TRUE(r.field->wordWrap());
    }
}

TEST_F(ThemePosterTest, ThePanelTakesAWellFormedThemeColourOnly) {
    struct Case {
        const char* extra;
        std::uint32_t rgb;
    } cases[] = {
        {R"(,"ThemeColor":"#3a7bd5")", 0x3A7BD5}, {R"(,"ThemeColor":"bad")", 0xFFFFFF},
        {R"(,"ThemeColor":"#12345")", 0xFFFFFF},  {R"(,"ThemeColor":"")", 0xFFFFFF},
        {"", 0xFFFFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra);
        stage->removeChild(poster);
        poster = std::make_shared<ThemePoster>();
        stage->addChild(poster);
        poster->initVars(0, 0, 1230, 1182, record(c.extra));
        poster->initWork();
        const auto panel = poster->panel();
        EXPECT_EQ(pixel(600, 1100), 0xFFFFFFu);
        poster->setColor();
        // The same shape, still the bottom-most child.
        EXPECT_EQ(poster->getChildAt(0), panel);
        EXPECT_EQ(poster->numChildren(), 1);
        EXPECT_EQ(pixel(600, 1100), c.rgb);
    }
    // The grey half-transparent outline darkens the white edge evenly.
    const std::uint32_t edge = pixel(600, 0);
    EXPECT_EQ(edge & 0xFF, (edge >> 8) & 0xFF);
    EXPECT_EQ(edge & 0xFF, (edge >> 16) & 0xFF);
    EXPECT_LT(edge & 0xFF, 0xF0u);
    EXPECT_GT(edge & 0xFF, 0x66u);
}

TEST_F(ThemePosterTest, PercentLineRoundsAndAnUnknownTotalIsNothing) {
    EXPECT_EQ(ThemePoster::percentLine(2, 3), "已加载： 67%");
    EXPECT_EQ(ThemePoster::percentLine(3, 3), "已加载： 100%");
    EXPECT_EQ(ThemePoster::percentLine(500, 0), "已加载： 0%");
}

TEST_F(ThemePosterTest, ThePictureFillsItsAreaAndTheOverlayGoesOff) {
    const std::string body = jpeg(1228, 921, 0xFF3A7BD5);
    // Without a length, the percentage stays at 0 % while the bytes come.
    server.on("/poster.jpg", Answer{.body = body, .contentType = "image/jpeg", .chunkBytes = body.size() / 3,
                                    .chunkPauseMs = 150, .announceLength = false});
    make(record(R"(,"ThemeColor":"#F7C8A0")"));
    poster->initImage();
    ASSERT_TRUE(poster->percentText());
    EXPECT_NEAR(poster->percentText()->y(), poster->height() * 4 / 7, 40);
    EXPECT_EQ(poster->percentText()->text(), "已加载： 0%");
    EXPECT_TRUE(overlayOn());
    std::set<std::string> seen;
    ASSERT_TRUE(pump([&] {
        if (poster->percentText()) seen.insert(poster->percentText()->text());
        return poster->picture() != nullptr;
    }));
    EXPECT_EQ(seen, (std::set<std::string>{"已加载： 0%"}));
    const auto pic = poster->picture();
    EXPECT_EQ(pic->x(), 1);
    EXPECT_EQ(pic->y(), 260);
    EXPECT_EQ(pic->width(), 1228);
    EXPECT_EQ(pic->height(), 921);
    EXPECT_FALSE(poster->percentText());
    EXPECT_FALSE(overlayOn());

    // With a length, the percentage climbs.
    auto second = std::make_shared<ThemePoster>();
    stage->addChild(second);
    server.on("/poster.jpg", Answer{.body = body, .contentType = "image/jpeg", .chunkBytes = body.size() / 3 + 1,
                                    .chunkPauseMs = 150});
    second->initVars(0, 0, 1230, 1182, record());
    second->initWork();
    second->initShowInfo();
    second->initImage();
    seen.clear();
    ASSERT_TRUE(pump([&] {
        if (second->percentText()) seen.insert(second->percentText()->text());
        return second->picture() != nullptr;
    }));
    EXPECT_GE(seen.size(), 3u);
    EXPECT_TRUE(seen.count("已加载： 100%"));
}

TEST_F(ThemePosterTest, AFailedPictureShowsTheTextSilently) {
    for (const Answer& a : {Answer{.status = 404, .body = "none"}, Answer{.body = "<html>", .contentType = "image/jpeg"}}) {
        GameVO::de_obj();
        stage->removeChild(poster);
        poster = std::make_shared<ThemePoster>();
        stage->addChild(poster);
        server.on("/poster.jpg", a);
        make(record());
        poster->initImage();
        ASSERT_TRUE(pump([&] { return !poster->loading(); }));
        ASSERT_TRUE(poster->percentText());
        EXPECT_EQ(poster->percentText()->text(), "图片加载失败.");
        EXPECT_FALSE(poster->picture());
        EXPECT_TRUE(GameVO::I()->tiping);
        EXPECT_FALSE(overlayOn());
        EXPECT_TRUE(alerts.shown().empty());
        // The panel and texts stay.
        EXPECT_EQ(poster->periodText()->text().rfind("期数:共5期", 0), 0u);
    }
}

TEST_F(ThemePosterTest, AClosedLoadTouchesNothing) {
    server.on("/poster.jpg", Answer{.body = jpeg(1228, 921, 0xFF000000), .contentType = "image/jpeg", .delayMs = 200});
    make(record());
    poster->initImage();
    poster->closeLoad();
    // Another lock set since stays on.
    GameVO::I()->loadingMC(true);
    pumpFor(600);
    EXPECT_FALSE(poster->picture());
    EXPECT_TRUE(overlayOn());
    GameVO::I()->loadingMC(false);
}

TEST_F(ThemePosterTest, ATapWithinTenPixelsOpensTheThemeWithItsRecord) {
    const rt::Value r = record();
    make(r);
    poster->setX(100);
    poster->setY(100);
    struct Case {
        double dx, dy;
        std::size_t opened;
    } cases[] = {{10, 300, 1}, {-10, 0, 1}, {11, 0, 0}, {-11, 5, 0}};
    std::size_t before = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        host.touchDown(1, 600, 700);
        host.touchMove(1, 600 + c.dx, 700 + c.dy);
        host.touchUp(1, 600 + c.dx, 700 + c.dy);
        host.runtime().runFrame();
        const auto opened = nextsTo(UICurrTheme::staticClass());
        ASSERT_EQ(opened.size(), before + c.opened);
        before = opened.size();
    }
    const auto opened = nextsTo(UICurrTheme::staticClass());
    ASSERT_FALSE(opened.empty());
    // The record object itself, type 1.
    EXPECT_TRUE(opened[0].strictEquals(r));
    EXPECT_EQ(bus[0].second.as<com::event::vo::ShowUIEventVO>()->showType, 1);

    // A touch that ends off the poster opens nothing; the next is judged by its own start.
    host.touchDown(1, 600, 700);
    host.touchUp(1, 1500, 1400);
    host.touchDown(1, 1200, 700);
    host.touchUp(1, 1205, 700);
    host.runtime().runFrame();
    EXPECT_EQ(nextsTo(UICurrTheme::staticClass()).size(), before + 1);
}

} // namespace
} // namespace browsingtest
