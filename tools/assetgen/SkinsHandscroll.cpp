// The skins of the handscroll viewer: the screen, the big card with its buttons and picture area,
// and the praise heart of the grid's candidates.
#include <string>

#include "assetgen/SkinNodes.h"
#include "assetgen/Skins.h"

namespace assetgen::skins {

using namespace nodes;

namespace {

constexpr const char* LINE = "#E0C9A6";
constexpr const char* HEART_EMPTY = "#FFFFFF";

// A heart of size s at (x, y): two lobes and a point.
std::vector<json> heartShape(double x, double y, double s, const char* fill) {
    const double r = s / 4;
    return {circle(x + r, y + r, r, fill), circle(x + 3 * r, y + r, r, fill),
            {{"fill", fill},
             {"path", json::array({{x, y + r * 1.3}, {x + s, y + r * 1.3}, {x + s / 2, y + s}})},
             {"closed", true}}};
}

json heartFrame(const char* fill) {
    auto draws = heartShape(0, 0, 56, fill);
    draws.insert(draws.begin(), circle(28, 28, 36, "#000000", 0.01));
    return frame({shape(draws)});
}

// The candidate's heart: _xin frame 1 empty, frame 2 full.
json praise() {
    return sprite({named(clip({heartFrame(HEART_EMPTY), heartFrame(CORAL)}), "_xin", 230, 14)});
}

// A round button of the big card with a label, frame 3 being its selected look.
json roundButton(const char* color, const char* pressed, const std::string& label, const char* selected = nullptr) {
    auto look = [&](const char* fill) {
        return frame({shape({circle(50, 50, 50, fill)}), text("", 0, 28, 100, 44, label, 32, WHITE, true)});
    };
    std::vector<json> frames = {look(color), look(pressed)};
    if (selected) frames.push_back(look(selected));
    return clip(frames);
}

// A progress clip of five frames: the bar fills a fifth more each frame.
json progressBar() {
    std::vector<json> frames;
    for (int i = 1; i <= 5; ++i)
        frames.push_back(frame({shape({rect(0, 0, 400, 24, "#E8D9C2", 12), rect(0, 0, 80.0 * i, 24, SUNNY, 12)})}));
    return clip(frames);
}

// The big card: the 1440 x 1080 picture area at its origin, the author and the buttons below it.
json bigCard() {
    return sprite({
        // A border drawn as fills, so the card's bounds are exactly its 1460 x 1210 and the strip's
        // cards meet edge to edge.
        shape({rect(0, 0, 1460, 1210, LINE, 16), rect(3, 3, 1454, 1204, PAPER, 14)}),
        named(clip({frame({shape({rect(0, 0, 1440, 1080, "#F1E6D3")})})}), "_sub"),
        named(progressBar(), "_bar", 520, 528),
        named(clip({frame({shape({circle(50, 50, 50, "#E8D9C2")})})}), "touxiang", 30, 1098),
        shape({circle(80, 1148, 50, WHITE)}, "zhezhao"),
        text("nickname", 150, 1120, 420, 56, "", 40, INK, true),
        named(roundButton("#F3C6BF", "#E09A90", "赞", CORAL), "zan", 640, 1098),
        text("taoxinNum", 750, 1120, 150, 56, "0", 40, INK),
        named(roundButton(SKY, "#3A8FCC", "评"), "xiaoxi", 920, 1098),
        text("xiaoxiNum", 1030, 1120, 120, 56, "0", 40, INK),
        named(roundButton(MINT, "#35A386", "▶"), "bofang", 1170, 1098),
        text("playNum", 1280, 1120, 150, 56, "", 40, INK),
    });
}

json viewer() {
    return sprite({
        shape({rect(0, 0, 2048, 1536, "#F3EEE6")}, "bg"),
        shape({rect(0, 0, 2048, 130, SUNNY)}, "header"),
        text("title_txt", 424, 22, 1200, 90, "", 60, INK, true),
        use("backbtn", "btn_fanhui", 40, 15),
    });
}

} // namespace

void handscroll(SkinLibraryText& lib) {
    lib.symbol("ui_praise", praise());
    lib.symbol("ui_BigCard", bigCard());
    lib.symbol("ui_currTheme_sub", viewer());
}

} // namespace assetgen::skins
