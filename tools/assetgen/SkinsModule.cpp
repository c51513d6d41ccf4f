// The about, feedback and recommended-apps pages' symbols (comp): the two feedback forms, the two
// list panels, the coin clip with its amount label and sound, and the carousel's dot.
#include <string>
#include <vector>

#include "assetgen/ShellLibrary.h"
#include "assetgen/SkinNodes.h"
#include "assetgen/Skins.h"

namespace assetgen::skins {

using namespace nodes;

namespace {

constexpr double FORM_W = 808, FORM_H = 520;
constexpr double PANEL_W = 1460;

json input(const std::string& name, double x, double y, double w, double h) {
    return {{"name", name}, {"type", "text"}, {"x", x},       {"y", y},         {"width", w},   {"height", h},
            {"text", ""},   {"font", "微软雅黑"}, {"size", 35}, {"color", "#333333"}, {"input", true}, {"multiline", true},
            {"wordWrap", true}};
}

json form(const std::string& title) {
    json b = use("btn_Tijiao", "btn_fankui_tijiao", (FORM_W - 260) / 2, FORM_H - 130);
    b["mouseChildren"] = false;
    return sprite({
        shape({outlined(rect(0, 0, FORM_W, FORM_H, PAPER, 36), "#B8D8EE", 4)}),
        text("", 0, 24, FORM_W, 60, title, 44, INK, true),
        shape({outlined(rect(40, 100, FORM_W - 80, 260, WHITE, 16), "#C9DCEA", 3)}),
        input("txt_Tijiao", 56, 112, FORM_W - 112, 236),
        b,
    });
}

// A panel whose title band stays above the entries added below it.
json panel(const std::string& title) {
    return sprite({
        shape({rect(0, 0, PANEL_W, 80, SKY, 20)}),
        text("", 0, 14, PANEL_W, 56, title, 40, WHITE, true),
    });
}

// A coin that turns (its width shrinks and grows back) while it rises a little.
json coinClip() {
    static const double WIDTH[12] = {1, 0.87, 0.5, 0.1, 0.5, 0.87, 1, 0.87, 0.5, 0.1, 0.5, 0.87};
    std::vector<json> frames;
    for (int i = 0; i < 12; ++i) {
        const double w = 160 * WIDTH[i], y = -4.0 * i;
        frames.push_back(frame({shape({{{"fill", GOLD_DEEP}, {"ellipse", {80 - w / 2, y, w, 160}}},
                                       {{"fill", GOLD}, {"ellipse", {80 - w / 2 + 8 * WIDTH[i], y + 8, w - 16 * WIDTH[i], 144}}}})}));
    }
    return clip(std::move(frames));
}

} // namespace

void module(SkinLibraryText& lib) {
    lib.symbol("btn_fankui_tijiao", plate(260, 100, MINT, "#35A386", "提交", 40));
    lib.symbol("mcFanKuiUI", form("意见反馈"));
    lib.symbol("mcFanKuiUIEn", form("Feedback"));
    lib.symbol("QAAPanelUI", panel("我的问题"));
    lib.symbol("FAQPanelUI", panel("常见问题"));
    lib.symbol("gold_mc", coinClip());
    lib.symbol("sprJinBiPanel2", sprite({
                                     shape({rect(-110, -45, 220, 90, "#5A3A28", 45, 0.55)}),
                                     text("txt_jinbinum", -110, -38, 220, 76, "+0", 56, GOLD, true),
                                 }));
    lib.symbol("mcSwitch", clip({frame({shape({circle(14, 14, 14, "#B0B0B0")})}),
                                 frame({shape({outlined(circle(14, 14, 14, WHITE), "#B0B0B0", 2)})})}));
    lib.sounds["sdJinbi"] = "sounds/sdJinbi.wav";
    const std::string wav = tone(1320, 2200, 260, 1);
    lib.files.push_back({"sounds/sdJinbi.wav", std::vector<std::uint8_t>(wav.begin(), wav.end())});
}

} // namespace assetgen::skins
