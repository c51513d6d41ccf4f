// The skins of the handscroll screen and the prototype painter: the three cards, the theme's
// screen with its strip band, the painter's tool bar, its canvas and its stamp.
#include <string>

#include "assetgen/SkinNodes.h"
#include "assetgen/Skins.h"

namespace assetgen::skins {

using namespace nodes;

namespace {

constexpr const char* LINE = "#E0C9A6";

json hidden(json node) {
    node["visible"] = false;
    return node;
}

// The dimming cover of a card: drawn over everything, hidden until the card is dimmed.
json cover(double w, double h) { return hidden(shape({rect(0, 0, w, h, "#000000", 12, 0.55)}, "_meng")); }

// A grid candidate: the 300 x 225 picture area, then the author and the praise count below it.
json gridCard() {
    return sprite({
        shape({outlined(rect(0, 0, 300, 300, PAPER, 12), LINE, 3), rect(0, 0, 300, 225, "#F1E6D3")}),
        named(clip({frame({shape({circle(30, 30, 30, "#E8D9C2")})})}), "_head", 12, 234),
        shape({circle(42, 264, 30, WHITE)}, "_head_zhezhao"),
        named(clip({frame({shape({circle(20, 22, 12, CORAL), circle(36, 22, 12, CORAL),
                                  {{"fill", CORAL}, {"path", json::array({{9, 28}, {47, 28}, {28, 50}})}, {"closed", true}}}),
                           text("_txt", 52, 6, 90, 40, "0", 28, INK)})}),
              "_taoxin", 150, 240),
        cover(300, 300),
    });
}

// A link of the chain strip: its picture is stretched to 553 x 415.1 over the frame.
json chainCard() {
    return sprite({
        shape({outlined(rect(0, 0, 554, 420, PAPER, 8), LINE, 3)}),
        text("", 0, 170, 554, 80, "…", 60, "#C9B08A"),
        cover(554, 420),
    });
}

// The strip's new slot: where the user's continuation goes.
json newCard() {
    return sprite({
        shape({outlined(rect(0, 0, 554, 420, "#FFF1D6", 8), SUNNY, 6), rect(257, 120, 40, 140, SUNNY, 12),
               rect(207, 170, 140, 40, SUNNY, 12)}),
        text("", 0, 290, 554, 70, "续画一笔", 44, GOLD_DEEP, true),
        cover(554, 420),
    });
}

json currTheme() {
    return sprite({
        shape({rect(0, 0, 2048, 1536, CREAM)}, "bg"),
        shape({rect(0, 0, 2048, 130, SUNNY)}, "header"),
        shape({rect(0, 140, 2048, 480, "#F6EAD6")}, "strip_band"),
        shape({rect(0, 640, 2048, 896, PAPER)}, "candidates"),
        text("title_txt", 424, 22, 1200, 90, "", 60, INK, true),
        use("backBtn", "btn_fanhui", 40, 15),
        named(clip({frame({shape({circle(60, 60, 56, WHITE), circle(60, 60, 30, "#E8D9C2")})})}), "user_head", 1580, 5),
        shape({circle(1640, 65, 30, WHITE)}, "head_zhezhao"),
        use("paint", "btn_paint", 1760, 15),
    });
}

// The painter's tools stand on a bar at the right edge; the canvas lies under the whole skin.
json painter() {
    return sprite({
        named(clip({frame({shape({rect(0, 0, 220, 1536, "#6B4C3B", 0, 0.85)})})}), "bar", 1828, 0),
        use("backbtn", "btn_fanhui", 1848, 40),
        use("bi", "btn_bi", 1848, 220),
        use("gouwuche", "btn_gouwuche", 1848, 380),
        use("tiezhi", "btn_tiezhi", 1848, 540),
        use("baocun", "btn_baocun", 1848, 700),
        use("shangchuan", "btn_shangchuan", 1848, 860),
    });
}

// A small flower: the brush's stamp.
json stamp() {
    return sprite({shape({circle(24, 10, 10, CORAL), circle(38, 24, 10, CORAL), circle(24, 38, 10, CORAL),
                          circle(10, 24, 10, CORAL), circle(24, 24, 8, GOLD)})});
}

} // namespace

void browsing(SkinLibraryText& lib) {
    lib.symbol("ui_card", gridCard());
    lib.symbol("ui_Npercard", chainCard());
    lib.symbol("ui_newCard", newCard());
    lib.symbol("ui_currTheme", currTheme());
    lib.symbol("btn_paint", plate(240, 100, MINT, "#35A386", "画一笔", 40));
    lib.symbol("ui_Huabanface", painter());
    lib.symbol("btn_bi", plate(180, 120, SKY, "#3A8FCC", "画笔", 40));
    lib.symbol("btn_gouwuche", plate(180, 120, GOLD, GOLD_DEEP, "商店", 40));
    lib.symbol("btn_tiezhi", plate(180, 120, SKY, "#3A8FCC", "贴纸", 40));
    lib.symbol("btn_baocun", plate(180, 120, SKY, "#3A8FCC", "保存", 40));
    lib.symbol("btn_shangchuan", plate(180, 120, MINT, "#35A386", "上传", 40));
    lib.symbol("baidi", sprite({shape({rect(0, 0, 2048, 1536, WHITE)})}));
    lib.symbol("bi_stamp", stamp());
}

} // namespace assetgen::skins
