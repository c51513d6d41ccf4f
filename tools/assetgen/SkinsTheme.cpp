// The browsing screens' skins: the theme home with its avatar and three buttons, the past-theme
// gallery with its card, and the soliciting theme with its tabs and banner above the grid.
#include <string>

#include "assetgen/SkinNodes.h"
#include "assetgen/Skins.h"

namespace assetgen::skins {

using namespace nodes;

namespace {

constexpr const char* LINE = "#E0C9A6";

// A 120 x 120 round avatar: a face on white, under a round mask at the same place.
std::vector<json> avatar(double x, double y) {
    return {
        named(clip({frame({shape({circle(60, 60, 60, WHITE), circle(60, 48, 24, "#E8D9C2"),
                                  {{"fill", "#E8D9C2"}, {"ellipse", {24, 76, 72, 44}}}})})}),
              "user_head", x, y),
        shape({circle(x + 60, y + 60, 60, WHITE)}, "head_zhezhao"),
    };
}

json themeHome() {
    std::vector<json> children = {
        shape({rect(0, 0, 2048, 1536, CREAM)}, "bg"),
        shape({rect(0, 0, 2048, 180, SUNNY)}, "header"),
        text("title_txt", 1010, 52, 500, 90, "主题", 64, INK, true),
        use("gallery", "btn_gallery", 380, 40),
        use("soliciting_theme", "btn_soliciting", 700, 40),
        use("about", "btn_about", 1740, 40),
    };
    for (auto& part : avatar(1580, 30)) children.push_back(part);
    return sprite(std::move(children));
}

// A past theme's thumbnail (300 x 225 holder) and its author (60 x 60 holder) below it.
json galleryCard() {
    return sprite({
        shape({outlined(rect(0, 0, 310, 300, PAPER, 12), LINE, 3)}),
        named(clip({frame({shape({rect(0, 0, 300, 225, "#F1E6D3")})})}), "_sub", 5, 5),
        named(clip({frame({shape({rect(0, 0, 60, 60, "#E8D9C2", 30)})})}), "_head", 12, 234),
        text("", 84, 246, 210, 40, "往期作品", 26, "#9C8A76"),
    });
}

json gallery() {
    return sprite({
        shape({rect(0, 0, 2048, 1536, CREAM)}, "bg"),
        shape({rect(0, 0, 2048, 130, SUNNY)}, "header"),
        text("", 524, 22, 1000, 90, "往期主题", 60, INK, true),
        use("backBtn", "btn_fanhui", 40, 15),
    });
}

// A tab: a plate with its label _txt; the screen styles the label.
json tab(const std::string& label) {
    return clip({frame({shape({outlined(rect(0, 0, 320, 84, PAPER, 24), LINE, 3)}),
                        text("_txt", 0, 14, 320, 56, label, 36, "#000000", true)})});
}

json collectTheme() {
    std::vector<json> children = {
        shape({rect(0, 0, 2048, 1536, CREAM)}, "bg"),
        shape({rect(0, 0, 2048, 130, SUNNY)}, "header"),
        text("", 524, 22, 1000, 90, "征集主题", 60, INK, true),
        use("back_btn", "btn_fanhui", 40, 15),
        use("about", "btn_about", 1740, 15),
        named(clip({frame({shape({outlined(rect(0, 0, 1900, 220, "#F7C8A0", 36), GOLD_DEEP, 4)}),
                           text("", 0, 50, 1900, 80, "春天的故事 · 接着画下去", 56, INK, true),
                           text("", 0, 140, 1900, 50, "点这里，续画第1254号作品", 32, "#8A6A50")})}),
              "banner", 74, 150),
        named(tab("最新"), "newest", 334, 396),
        named(tab("人气"), "popularity", 864, 396),
        named(tab("推荐"), "recommend", 1394, 396),
        shape({rect(0, 496, 2048, 4, LINE)}, "rule"),
    };
    for (auto& part : avatar(1580, 5)) children.push_back(part);
    return sprite(std::move(children));
}

} // namespace

void theme(SkinLibraryText& lib) {
    lib.symbol("ui_theme", themeHome());
    lib.symbol("btn_gallery", plate(280, 100, SKY, "#3A8FCC", "往期主题", 40));
    lib.symbol("btn_soliciting", plate(280, 100, CORAL, "#E05E50", "征集主题", 40));
    lib.symbol("ui_gallery", gallery());
    lib.symbol("ui_galleryCard", galleryCard());
    lib.symbol("ui_collectTheme", collectTheme());
}

} // namespace assetgen::skins
