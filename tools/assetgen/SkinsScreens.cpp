// The screens' skins: the parents' centre, and a labelled placeholder with a
// way back (or a close button, for boxes) for every other skin the screen registry binds, until
// their screens are drawn.
#include <string>

#include "assetgen/SkinNodes.h"
#include "assetgen/Skins.h"

namespace assetgen::skins {

using namespace nodes;

namespace {

json parentsCentre() {
    // One frame, so the screen can stop its tree like a clip.
    return clip({frame({
        shape({rect(0, 0, 2048, 1536, "#E4F2FB")}, "bg"),
        shape({outlined(rect(100, 200, 1848, 1260, WHITE, 48), "#B8D8EE", 4)}, "board"),
        text("", 1560, 60, 440, 80, "家长中心", 56, INK, true),
        use("tuijian", "tab_tuijian", 574, 55.15),
        use("fankui", "tab_fankui", 874, 55.15),
        use("aboutInfo", "tab_about", 1174, 55.15),
        use("fanhui", "btn_fanhui", 40, 40),
    })});
}

struct Placeholder {
    const char* symbol;
    const char* caption;
    bool box;          // drawn around its centre, with a close button
    bool done = false; // also a done button (boxes with `wancheng`)
};

const Placeholder PLACEHOLDERS[] = {
};

// `lib` names the library of the shared buttons when the placeholder lies in another one.
json placeholder(const Placeholder& p, const std::string& lib = {}) {
    if (!p.box)
        return sprite({
            shape({rect(0, 0, 2048, 1536, "#F3EEE6")}),
            shape({outlined(rect(324, 368, 1400, 800, PAPER, 48), "#D9C7AE", 4)}),
            text("", 324, 620, 1400, 110, p.caption, 80, INK, true),
            text("", 324, 760, 1400, 70, p.symbol, 44, "#9C8A76"),
            use("back_btn", lib + "btn_fanhui", 40, 40),
        });
    std::vector<json> children = {
        shape({rect(-600, -394, 1200, 800, "#5A3A28", 40, 0.25),
               outlined(rect(-600, -400, 1200, 800, PAPER, 40), "#D9C7AE", 4)}),
        text("", -600, -120, 1200, 110, p.caption, 72, INK, true),
        text("", -600, 10, 1200, 70, p.symbol, 40, "#9C8A76"),
        use("close_btn", lib + "btn_close", 470, -370),
    };
    if (p.done) children.push_back(use("wancheng", lib + "btn_wancheng", -130, 230));
    return sprite(std::move(children));
}

} // namespace

void screens(SkinLibraryText& lib) {
    lib.symbol("btn_about", plate(260, 100, MINT, "#35A386", "家长中心", 40));
    lib.symbol("ui_jiazhangzhongxin", parentsCentre());
    lib.symbol("tab_tuijian", plate(280, 110, SKY, "#3A8FCC", "精品推荐", 40));
    lib.symbol("tab_fankui", plate(280, 110, SKY, "#3A8FCC", "意见反馈", 40));
    lib.symbol("tab_about", plate(280, 110, SKY, "#3A8FCC", "关于我们", 40));
    lib.symbol("btn_fanhui", plate(180, 100, CORAL, "#E05E50", "返回", 40));
    lib.symbol("btn_close", plate(100, 100, CORAL, "#E05E50", "×", 56));
    lib.symbol("btn_wancheng", plate(260, 100, MINT, "#35A386", "完成", 40));
    for (const Placeholder& p : PLACEHOLDERS) lib.symbol(p.symbol, placeholder(p));
}

} // namespace assetgen::skins
