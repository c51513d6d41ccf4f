// The gold exchange panel's symbols in the engine's skin: background, top bar with the exchange tab
// and the close control, gold balance, section title bar (folded and unfolded), section total,
// exchange button, and the cells' price label and ticks. Only the named parts are the code's
// business; the looks are ours.
#include <cmath>
#include <string>
#include <vector>

#include <cairo.h>

#include "assetgen/Draw.h"
#include "assetgen/EngineAssets.h"
#include "assetgen/Png.h"
#include "assetgen/SkinNodes.h"
#include "assetgen/Skins.h"

namespace assetgen {

namespace {

using namespace nodes;

std::string png(const Image& image) {
    auto bytes = encodePng(image);
    return std::string(bytes.begin(), bytes.end());
}

// Warm paper with soft diagonal stripes and a rounded inner board for the sections.
Image background() {
    Canvas c(2048, 1536);
    setColor(c.cr(), hex("#FFF1D6"), 1);
    cairo_paint(c.cr());
    setColor(c.cr(), hex("#FFE4B3"), 0.55);
    cairo_set_line_width(c.cr(), 28);
    for (int x = -1536; x < 2048; x += 96) {
        cairo_move_to(c.cr(), x, 1536);
        cairo_line_to(c.cr(), x + 1536, 0);
    }
    cairo_stroke(c.cr());
    roundRect(c.cr(), 140, 310, 1768, 1010, 36);
    setColor(c.cr(), hex(PAPER), 0.96);
    cairo_fill_preserve(c.cr());
    setColor(c.cr(), hex("#E8C9A0"), 1);
    cairo_set_line_width(c.cr(), 4);
    cairo_stroke(c.cr());
    return c.toImage();
}

// A gold coin with a rim and a shine.
Image coin(int size) {
    Canvas c(size, size);
    const double r = size / 2.0;
    cairo_arc(c.cr(), r, r, r - 2, 0, 2 * M_PI);
    setColor(c.cr(), hex(GOLD_DEEP), 1);
    cairo_fill(c.cr());
    cairo_arc(c.cr(), r, r, r - 7, 0, 2 * M_PI);
    setColor(c.cr(), hex(GOLD), 1);
    cairo_fill(c.cr());
    cairo_arc(c.cr(), r - r / 3, r - r / 3, r / 5, 0, 2 * M_PI);
    setColor(c.cr(), hex(WHITE), 0.7);
    cairo_fill(c.cr());
    return c.toImage();
}

json bitmap(const std::string& image, double x, double y) {
    return {{"type", "bitmap"}, {"image", image}, {"x", x}, {"y", y}};
}

json leftText(const std::string& name, double x, double y, double w, double h, double size, const char* color) {
    json n = text(name, x, y, w, h, "", size, color, true);
    n["align"] = "left";
    return n;
}

// A tick drawn from (0, 0): it must not widen the cell it sits on.
json tick(const char* color) {
    json path = {{"fill", color}, {"path", {{0, 18}, {8, 10}, {15, 19}, {30, 2}, {38, 9}, {15, 34}}}, {"closed", true}};
    return sprite({shape({circle(19, 19, 19, WHITE, 0.85), path})});
}

} // namespace

void shopSkin(SkinLibraryText& lib, std::vector<EngineFile>& files) {
    lib.images["shop_bg"] = "shop_bg.png";
    lib.images["shop_coin"] = "shop_coin.png";
    files.push_back({"engine/shop_bg.png", png(background())});
    files.push_back({"engine/shop_coin.png", png(coin(64))});

    lib.symbol("imgGouWuBG", sprite({bitmap("shop_bg", 0, 0)}));

    json tab = clip({frame({shape({rect(0, 0, 300, 96, SUNNY, 30)}), text("", 0, 22, 300, 56, "金币兑换", 40, INK, true)}),
                     frame({shape({rect(0, 0, 300, 96, CREAM, 30)}), text("", 0, 22, 300, 56, "金币兑换", 40, INK)})});
    tab["name"] = "btn_duihuan", tab["x"] = 164, tab["y"] = 170, tab["mouseChildren"] = false;
    json close = sprite({shape({circle(50, 50, 48, CORAL), rect(22, 44, 56, 12, WHITE, 6)})});
    close["name"] = "img_goumaiComplete", close["x"] = 1830, close["y"] = 40, close["mouseChildren"] = false;
    lib.symbol("sprDuiHuanTopbarApp",
               sprite({shape({rect(0, 0, 2048, 140, SKY), rect(0, 130, 2048, 14, "#3E93C9")}),
                       text("", 624, 34, 800, 72, "兑换商店", 56, WHITE, true), tab, close}));

    lib.symbol("sprJinbiShow", sprite({shape({rect(0, 0, 400, 96, CREAM, 48)}), bitmap("shop_coin", 16, 16),
                                       leftText("txt_money", 96, 22, 290, 56, 40, GOLD_DEEP)}));

    auto bar = [](const char* fill, const char* arrow, bool open) {
        json mark = open ? json{{"fill", arrow}, {"path", {{1620, 30}, {1670, 30}, {1645, 62}}}, {"closed", true}}
                         : json{{"fill", arrow}, {"path", {{1630, 22}, {1662, 46}, {1630, 70}}}, {"closed", true}};
        return frame({shape({rect(0, 0, 1712, 92, fill, 24), mark}), leftText("txt_title", 40, 16, 900, 60, 40, INK)});
    };
    lib.symbol("sprTitleExtendBar", clip({bar("#FFE2A8", GOLD_DEEP, false), bar(SUNNY, INK, true)}));

    lib.symbol("sprbMoneyTitle", sprite({shape({rect(0, 0, 190, 80, CREAM, 20)}), bitmap("shop_coin", 8, 8),
                                         leftText("txt_money", 80, 12, 100, 56, 36, GOLD_DEEP)}));
    json button = sprite({shape({rect(0, 6, 190, 80, "#2E9C7E", 26), rect(0, 0, 190, 80, MINT, 26)}),
                          text("", 0, 14, 190, 52, "兑换", 38, WHITE, true)});
    lib.symbol("btnDuiHuanCN", button);

    lib.symbol("sprsMoneyTitle", sprite({shape({rect(0, 0, 84, 40, GOLD, 14)}), leftText("txt_money", 10, 2, 40, 36, 26, INK)}));
    lib.symbol("imgBlackGou", tick(INK));
    lib.symbol("imgRedGou", tick("#E53935"));
}

} // namespace assetgen
