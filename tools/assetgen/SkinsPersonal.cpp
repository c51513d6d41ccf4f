// The user's own side: the settings panel, the avatar crop tool and the two alert boxes.
#include <string>

#include "assetgen/SkinNodes.h"
#include "assetgen/Skins.h"

namespace assetgen::skins {

using namespace nodes;

namespace {

constexpr const char* HINT = "#999999";
constexpr const char* FIELD_INK = "#5D6C71";

// A one-line input box with its frame; password fields hide what is typed.
json input(const std::string& name, double x, double y, double w, bool password = false) {
    // Takes the corner and width of the frame, not of the text, and insets the text itself: 16 at
    // each side, and 14 above and below the 62 high line in the 90 high frame. Pass the same x, y
    // and w as to fieldFrame().
    json n = {{"name", name}, {"type", "text"}, {"x", x + 16}, {"y", y + 14}, {"width", w - 32}, {"height", 62},
              {"text", ""}, {"font", "微软雅黑"}, {"size", 40}, {"color", FIELD_INK}, {"input", true},
              {"multiline", false}, {"selectable", true}, {"maxChars", 20}};
    // The key is left out for plain fields instead of being set to false.
    if (password) n["password"] = true;
    return n;
}

json fieldFrame(double x, double y, double w) { return shape({outlined(rect(x, y, w, 90, WHITE, 20), "#D9C7AE", 3)}); }

// Right-aligned in a box of 300, so labels of different lengths all end at x + 300. From x 20 that
// is 320, which leaves 20 before the fields at 340.
json label(double x, double y, const std::string& value) {
    json n = text("", x, y, 300, 60, value, 40, INK, true);
    n["align"] = "right";
    return n;
}

// A hint over a field, left-aligned as the typed text will be.
json hint(const std::string& name, double x, double y, double w, const std::string& value) {
    // Uses the same side inset of 16 as input(), so the hint starts where the typed text will.
    json n = text(name, x + 16, y + 18, w - 32, 56, value, 34, HINT);
    n["align"] = "left";
    return n;
}

json settings() {
    const double fx = 340, fw = 700;
    std::vector<json> c = {
        shape({outlined(rect(0, 0, 1160, 1210, PAPER, 40), "#E0C9A6", 4)}),
        // The avatar: a picture holder whose first child is the placeholder art, and its round mask.
        {{"name", "head"}, {"type", "clip"}, {"x", 80}, {"y", 60}, {"frames", json::array({frame({
             shape({rect(0, 0, 240, 200, "#F1E4CF"), circle(120, 80, 46, "#D9C7AE"), circle(120, 210, 90, "#D9C7AE")})})})}},
        shape({circle(200, 160, 100, WHITE)}, "nameqite"),
        use("paizhao", "btn_set_paizhao", 360, 80),
        use("photo", "btn_set_photo", 640, 80),
    };
    // Parallel to names below: entry i of both arrays describes the same row, so they must keep
    // the same order and length.
    const char* labels[] = {"主页标题", "昵称", "原密码", "新密码", "确认密码"};
    const char* names[] = {"homepage", "_nickname", "oldPass", "newPass", "newPass1"};
    for (int i = 0; i < 5; ++i) {
        // Rows start at 320, 440, 560, 680 and 800. The three hints below repeat the last three
        // values as literals, so a change of start or step has to be made there too.
        double y = 320 + i * 120;
        c.push_back(label(20, y + 16, labels[i]));
        c.push_back(fieldFrame(fx, y, fw));
        // Rows 2 to 4 are the password rows, so only they hide what is typed.
        c.push_back(input(names[i], fx, y, fw, i >= 2));
    }
    // Added after the inputs, so the hints are drawn over them.
    c.push_back(hint("_o1", fx, 560, fw, "请输入原密码"));
    c.push_back(hint("_o2", fx, 680, fw, "请输入6-12个字符"));
    c.push_back(hint("_o3", fx, 800, fw, "请再次输入新密码"));
    // The three buttons are 300 wide with gaps of 40, and begin 60 below the last field, which
    // ends at 890.
    c.push_back(use("defaultBG", "btn_set_defaultbg", 80, 950));
    c.push_back(use("customBtn", "btn_set_custom", 420, 950));
    c.push_back(use("gou", "btn_set_gou", 760, 950));
    c.push_back(use("exit", "btn_set_exit", 420, 1080));
    return sprite(std::move(c));
}

// The four rectangles around the capture window (600 x 500 at (750, 300)).
std::vector<json> around(const char* fill, double alpha) {
    // The bands meet without overlapping, so an alpha below 1 would not show darker seams. The
    // upper and lower ones span the full 2048; the side ones fill only y 300 to 800, and 1350 +
    // 698 reaches the right edge.
    return {rect(0, 0, 2048, 300, fill, 0, alpha), rect(0, 800, 2048, 736, fill, 0, alpha),
            rect(0, 300, 750, 500, fill, 0, alpha), rect(1350, 300, 698, 500, fill, 0, alpha)};
}

json cropBackground() {
    auto draws = around("#808080", 1);
    return sprite({shape(draws)});
}

json cropWindow() {
    auto draws = around("#000000", 1);
    // The fill has alpha 0, so the window stays open and only the white line is seen. The
    // rectangle is 2 larger than the window on each side, half of the line's width of 4, and is
    // added last to lie above the bands.
    draws.push_back(outlined(rect(748, 298, 604, 504, "#000000", 0, 0), WHITE, 4));
    return sprite({shape(draws)});
}

// Drawn from the top left corner of a full 2048 x 1536 screen, with the box centred: (2048 - 1200)
// / 2 = 424 and (1536 - 800) / 2 = 368. The message field sits inside an unnamed sprite, so _txt
// is not a direct child of the alert.
json alertScreen() {
    return sprite({
        shape({rect(0, 0, 2048, 1536, "#F3EEE6")}),
        shape({outlined(rect(424, 368, 1200, 800, PAPER, 48), "#D9C7AE", 4)}),
        text("", 424, 410, 1200, 90, "提示", 64, INK, true),
        sprite({text("_txt", 0, 0, 1000, 240, "", 44, INK)}),
        use("ok", "btn_alert_ok", 894, 980),
        use("back_btn", "btn_fanhui", 40, 40),
    });
}

// Unlike alertScreen(), the origin is the middle of the box, so it is placed by its centre. The
// first rectangle is the shadow, 6 lower than the box. The two 260 wide buttons run from -340 to
// -80 and from 80 to 340, symmetric about the centre.
json choiceBox() {
    return sprite({
        shape({rect(-600, -344, 1200, 700, "#5A3A28", 40, 0.25), outlined(rect(-600, -350, 1200, 700, PAPER, 40), "#D9C7AE", 4)}),
        sprite({text("_txt", -500, -200, 1000, 240, "", 44, INK)}),
        use("ok", "btn_alert_ok", -340, 160),
        use("cancel", "btn_alert_cancel", 80, 160),
    });
}

} // namespace

void personal(SkinLibraryText& lib) {
    lib.symbol("ui_set", settings());
    lib.symbol("btn_set_paizhao", plate(240, 100, SKY, "#3A8FCC", "拍照", 40));
    lib.symbol("btn_set_photo", plate(240, 100, SKY, "#3A8FCC", "相册", 40));
    lib.symbol("btn_set_defaultbg", plate(300, 100, MINT, "#35A386", "默认背景", 40));
    lib.symbol("btn_set_custom", plate(300, 100, MINT, "#35A386", "自定义背景", 40));
    lib.symbol("btn_set_gou", plate(300, 100, GOLD, GOLD_DEEP, "确定", 44));
    lib.symbol("btn_set_exit", plate(300, 100, CORAL, "#E05E50", "退出登录", 40));
    lib.symbol("imgPhotoCutBG", cropBackground());
    lib.symbol("ImgMapWindow", cropWindow());
    lib.symbol("BtnGou", plate(160, 160, MINT, "#35A386", "✓", 90));
    lib.symbol("BtnCha", plate(160, 160, CORAL, "#E05E50", "×", 90));
    lib.symbol("box_alert", alertScreen());
    lib.symbol("box_choice_alert", choiceBox());
    // Shared by both alert boxes. Their button positions assume the width of 260, so a new width
    // would put ok off centre in alertScreen() and break the symmetry in choiceBox().
    lib.symbol("btn_alert_ok", plate(260, 100, MINT, "#35A386", "确定", 44));
    lib.symbol("btn_alert_cancel", plate(260, 100, CORAL, "#E05E50", "取消", 44));
}

} // namespace assetgen::skins
