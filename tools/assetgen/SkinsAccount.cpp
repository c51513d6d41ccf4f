// The account side's boxes: login and registration with its terms clip, the share box and the three
// shop boxes. Boxes opened at a point are drawn from their top left; the share box around its centre.
#include <string>
#include <vector>

#include "assetgen/SkinNodes.h"
#include "assetgen/Skins.h"

namespace assetgen::skins {

using namespace nodes;

namespace {

// Grey for prompts and hints; an input that starts empty gets FIELD_INK instead.
constexpr const char* HINT = "#999999";
constexpr const char* FIELD_INK = "#5D6C71";

// Up, pressed and selected looks: the selected one carries a gold ring.
json chip(double w, double h, const char* fill, const char* pressed, const std::string& label, double size) {
    // Same build as plate(): a lower rect at y 6, the face at dy and a label that moves with the
    // face. Only the corners (h / 4) and the optional ring differ.
    auto look = [&](const char* face, double dy, bool ring) {
        std::vector<json> draws = {rect(0, 6, w, h, pressed, h / 4), rect(0, dy, w, h, face, h / 4)};
        // The ring is a rect 4 pixels larger on each side whose fill has alpha 0, with the line
        // set apart from it. On a 150 by 80 chip it measures 158 by 88.
        if (ring) draws.push_back(outlined(rect(-4, -4, w + 8, h + 8, face, h / 4, 0), GOLD_DEEP, 8));
        return frame({shape(draws), text("", 0, dy + (h - size * 1.4) / 2, w, size * 1.5, label, size, WHITE, true)});
    };
    // The frame order is the contract: 0 up, 1 pressed, 2 selected. The selected look keeps the
    // normal face and adds the ring.
    return clip({look(fill, 0, false), look(pressed, 5, false), look(fill, 0, true)});
}

// A colour swatch with the same three looks.
json swatch(double w, const char* fill) {
    // Pressing shrinks the square instead of lowering it: a 72 pixel swatch becomes 60 pixels
    // wide, starting at (6, 6). The ring lies 6 pixels outside the full square.
    auto look = [&](double inset, bool ring) {
        std::vector<json> draws = {rect(inset, inset, w - 2 * inset, w - 2 * inset, fill, 16)};
        if (ring) draws.push_back(outlined(rect(-6, -6, w + 12, w + 12, WHITE, 20, 0), GOLD_DEEP, 8));
        return frame({shape(draws)});
    };
    return clip({look(0, false), look(6, false), look(0, true)});
}

// Takes the same x, y and w as the fieldFrame() behind it and insets the text itself: 16 pixels at
// the sides and 14 above, which with a height of 62 also leaves 14 below in the 90 pixel frame.
// The e-mail field at (238, 200), 600 wide, gets its text at (254, 214), 568 wide.
json input(const std::string& name, double x, double y, double w, const std::string& value, bool password = false) {
    json n = {{"name", name}, {"type", "text"}, {"x", x + 16}, {"y", y + 14}, {"width", w - 32}, {"height", 62},
              {"text", value}, {"font", "微软雅黑"}, {"size", 38}, {"color", value.empty() ? FIELD_INK : HINT},
              {"input", true}, {"multiline", false}, {"selectable", true}, {"maxChars", 40}};
    if (password) n["password"] = true;
    return n;
}

// The height of 90 is what the insets in input() are worked out for; change the two together.
json fieldFrame(double x, double y, double w) { return shape({outlined(rect(x, y, w, 90, WHITE, 20), "#D9C7AE", 3)}); }

json caption(double x, double y, double w, const std::string& value, double size = 40) {
    return text("", x, y, w, size * 1.5, value, size, INK, true);
}

// The shadow comes first in the list so that it lies under the panel, 8 pixels lower and at a
// quarter of full opacity.
json panel(double w, double h) {
    return shape({rect(0, 8, w, h, "#5A3A28", 40, 0.25), outlined(rect(0, 0, w, h, PAPER, 40), "#D9C7AE", 4)});
}

// ---- login and registration ---------------------------------------------------------------------

constexpr double LOGIN_W = 1076, LOGIN_H = 860;

// Each frame stands before its input, so the text is drawn over it. The column is centred on x
// 538, half of LOGIN_W: the fields run from 238 to 838, the 260 pixel buttons start at 408, and
// the pair of 280 pixel buttons ends flush with the fields.
json loginLayer() {
    return sprite({
        caption(0, 60, LOGIN_W, "登录", 56),
        fieldFrame(238, 200, 600), input("email", 238, 200, 600, "请输入邮箱..."),
        fieldFrame(238, 320, 600), input("pass", 238, 320, 600, "请输入密码.."),
        use("loginBtn", "btn_login_go", 408, 460),
        use("register", "btn_login_register", 238, 600),
        use("forget", "btn_login_forget", 558, 600),
        use("try_out", "btn_login_try", 408, 720),
        use("cancel", "btn_login_cancel", 60, 720),
    });
}

json registerLayer() {
    const char* labels[] = {"昵称", "邮箱", "密码"};
    std::vector<json> c = {caption(0, 40, LOGIN_W, "注册", 56)};
    const char* names[] = {"nickName", "r_email", "r_pass"};
    for (int i = 0; i < 3; ++i) {
        // Rows at y 140, 250 and 360. The labels and names arrays run in step, and the third row
        // is the password field.
        double y = 140 + i * 110;
        c.push_back(text("", 300, y + 16, 140, 60, labels[i], 38, INK, true));
        c.push_back(fieldFrame(440, y, 560));
        c.push_back(input(names[i], 440, y, 560, "", i == 2));
    }
    // json::array states that frames is a list even with a single frame; a braced list of one JSON
    // value can otherwise collapse into the value itself on some compilers.
    c.push_back({{"name", "head"}, {"type", "clip"}, {"x", 60}, {"y", 140}, {"frames", json::array({frame({
                  shape({rect(0, 0, 216, 180, "#F1E4CF", 16), circle(108, 72, 42, "#D9C7AE"), circle(108, 190, 80, "#D9C7AE")})})})}});
    c.push_back(use("xcBtn", "btn_login_album", 40, 340));
    c.push_back(use("pzBtn", "btn_login_camera", 160, 340));
    c.push_back(text("", 300, 486, 140, 60, "性别", 38, INK, true));
    // Both of these are chips, so each has a selected look to show the choice.
    c.push_back(use("s1", "btn_login_boy", 460, 470));
    c.push_back(use("s2", "btn_login_girl", 640, 470));
    c.push_back(use("fuwuxieyi", "btn_login_terms", 440, 600));
    // btn_login_ok serves the forget layer too, there under the name forget_ok; a change to the
    // symbol shows in both places.
    c.push_back(use("ok", "btn_login_ok", 408, 700));
    c.push_back(use("signIn", "btn_login_signin", 60, 720));
    c.push_back(use("r_signIn", "btn_login_try", 760, 720));
    return sprite(std::move(c));
}

json forgetLayer() {
    return sprite({
        caption(0, 60, LOGIN_W, "找回密码", 56),
        text("", 100, 220, 876, 60, "输入注册邮箱，新密码将发送到该邮箱", 36, HINT),
        fieldFrame(238, 320, 600), input("f_email", 238, 320, 600, ""),
        use("forget_ok", "btn_login_ok", 408, 480),
        use("subBack", "btn_login_back", 60, 720),
    });
}

json fourthLayer() { return sprite({caption(0, 380, LOGIN_W, "敬请期待", 48)}); }

// The five children share one origin and have no names, so only their position tells them apart: 0
// the panel with its close and back buttons, 1 registration, 2 forgotten password, 3 login, 4 the
// notice. The panel has to stay first to lie beneath the rest. Nothing in this definition hides a
// layer.
json loginBox() {
    return sprite({
        sprite({panel(LOGIN_W, LOGIN_H), use("exitBtn", "btn_close", LOGIN_W - 130, 30),
                use("fwxyBackBtn", "btn_login_back", 60, 30)}),
        registerLayer(),
        forgetLayer(),
        loginLayer(),
        fourthLayer(),
    });
}

// The terms clip: one text field, placed and sized by the box.
json termsClip() {
    // Made with text(), which centres, so the alignment is replaced afterwards.
    json t = text("_txt1", 0, 0, 400, 60, "", 40, INK, true);
    t["align"] = "left";
    return sprite({t});
}

// ---- sharing ---------------------------------------------------------------------------------

json shareBox() {
    // The panel spans -560 to 560 and -340 to 340, which puts the origin at its centre; its shadow
    // sits 6 pixels lower.
    std::vector<json> c = {
        shape({rect(-560, -334, 1120, 680, "#5A3A28", 40, 0.25), outlined(rect(-560, -340, 1120, 680, PAPER, 40), "#D9C7AE", 4)}),
        caption(-560, -300, 1120, "分享到", 56),
        use("exit", "btn_close", 430, -320),
    };
    // Each name is both the instance name and the end of its symbol's name, so the list must agree
    // with the targets in account().
    const char* names[] = {"qqZone", "qqFri", "weChat", "weChatFri", "email", "localAlbum"};
    // Three columns and two rows. "email" is i = 4, column 1 of row 1, and lands at (-140, 60). A
    // step of 340 leaves 40 pixels between chips 300 wide.
    for (int i = 0; i < 6; ++i) c.push_back(use(names[i], std::string("btn_share_") + names[i], -480 + (i % 3) * 340, -160 + (i / 3) * 220));
    return sprite(std::move(c));
}

// ---- shops -----------------------------------------------------------------------------------

constexpr double SHOP_W = 1180, SHOP_H = 1098;

// Left-aligned so that the first digit stays in place when the number gets longer.
json priceText(const std::string& name, double x, double y, const std::string& value) {
    json t = text(name, x, y, 160, 60, value, 40, GOLD_DEEP, true);
    t["align"] = "left";
    return t;
}

// Returns the bare list of children rather than a sprite, so that each shop can append its goods
// before wrapping it. Whatever is added here appears in all three shops, underneath their goods.
std::vector<json> shopFrame(const std::string& title) {
    return {
        panel(SHOP_W, SHOP_H),
        caption(0, 30, SHOP_W, title, 52),
        use("jinbi", "tab_shop_jinbi", 120, 110),
        use("secai", "tab_shop_secai", 450, 110),
        use("huabi", "tab_shop_huabi", 780, 110),
        named(sprite({shape({circle(30, 30, 26, GOLD)}), priceText("_txt", 70, 0, "100")}), "gold_num", 860, 30),
        use("close_btn", "btn_close", SHOP_W - 110, 10),
    };
}

json shopGold() {
    auto c = shopFrame("金币商店");
    const char* packs[] = {"100金币", "500金币", "1200金币"};
    // Instance names count from 1 while i counts from 0: b1 to b3.
    for (int i = 0; i < 3; ++i) {
        c.push_back(caption(100 + i * 340, 400, 300, packs[i], 44));
        c.push_back(use("b" + std::to_string(i + 1), "btn_shop_buy", 140 + i * 340, 520));
    }
    return sprite(std::move(c));
}

// Eight brushes in two rows of four. hb6 is i = 5, column 1 of row 1, at (350, 540). The lower row
// ends at y 760, above the four buy buttons at 830, which share the columns' x. The last button is
// centred: 440 plus half of 300 is 590, half of SHOP_W.
json shopHuabi() {
    auto c = shopFrame("画笔商店");
    for (int i = 0; i < 8; ++i)
        c.push_back(use("hb" + std::to_string(i + 1), "item_huabi", 100 + (i % 4) * 250, 280 + (i / 4) * 260));
    for (int i = 0; i < 4; ++i) c.push_back(use("b" + std::to_string(i + 1), "btn_shop_buy", 100 + i * 250, 830));
    c.push_back(use("hf_buy", "btn_shop_buyall", 440, 960));
    return sprite(std::move(c));
}

// Entry i colours the symbol numbered i + 1. The loop in account() counts to five, so the four
// arrays must keep five entries each.
const char* const TMD[] = {"#5B4036", "#7C6358", "#9D877C", "#BFAEA5", "#E0D6D0"};
const char* const GROUP_A[] = {"#E84A4A", "#F07C3A", "#F5B73B", "#F2DE4B", "#B8D84A"};
const char* const GROUP_B[] = {"#5AC46B", "#3DB8A3", "#3AA7D8", "#4A7FE0", "#6A63D6"};
const char* const GROUP_C[] = {"#9A5AD0", "#C758B8", "#E35A95", "#B07A56", "#7E6A5C"};

json shopSeCai() {
    auto c = shopFrame("色彩商店");
    // Appends one row to c: n swatches, an optional price and a buy button. The prefix gives both
    // names, so "tmd" places item_tmd1 as tmd1. With a step of 86, swatches of 72 pixels stand 14
    // apart.
    auto row = [&](const std::string& prefix, double y, int n, const std::string& buy, const std::string& price,
                   const std::string& value) {
        for (int i = 0; i < n; ++i) c.push_back(use(prefix + std::to_string(i + 1), "item_" + prefix + std::to_string(i + 1), 60 + i * 86, y));
        // An empty price name leaves out the text, and value then goes unused, as in the tmd row.
        if (!price.empty()) c.push_back(priceText(price, 860, y + 6, value));
        c.push_back(use(buy, "btn_shop_buy", 1000, y - 10));
    };
    row("tmd", 230, 5, "buytmd", "", "");
    // The price names run one letter ahead of the groups: colorA has b_gold, colorB c_gold, colorC
    // d_gold and group D e_gold.
    row("colorA", 340, 5, "buyc1", "b_gold", "20");
    row("colorB", 450, 5, "buyc2", "c_gold", "30");
    row("colorC", 560, 5, "buyc3", "d_gold", "40");
    // Group D: sixteen swatches on two rows, the running sum beside them.
    for (int i = 0; i < 16; ++i)
        c.push_back(use("colorD" + std::to_string(i + 1), "item_colorD" + std::to_string(i + 1), 60 + (i % 8) * 96, 690 + (i / 8) * 100));
    // Level with the middle of the two rows, which reach from y 690 to 870. The eighth column ends
    // at x 812, clear of the price at 860.
    c.push_back(priceText("e_gold", 860, 740, "0"));
    c.push_back(use("buyc4", "btn_shop_buy", 1000, 730));
    return sprite(std::move(c));
}

} // namespace

// Adds the boxes and the buttons, tabs and goods they place. A box refers to a symbol only by
// name, so it may be added before its buttons; the order here merely sets the order in the file.
// The boxes also use btn_close, which is not added here.
void account(SkinLibraryText& lib) {
    lib.symbol("ui_Login", loginBox());
    lib.symbol("xy_mgs", termsClip());
    lib.symbol("btn_login_go", plate(260, 100, MINT, "#35A386", "登录", 44));
    lib.symbol("btn_login_register", plate(280, 90, SKY, "#3A8FCC", "注册", 40));
    lib.symbol("btn_login_forget", plate(280, 90, SKY, "#3A8FCC", "忘记密码", 40));
    // Placed twice: as try_out on the login layer and as r_signIn on the registration layer.
    lib.symbol("btn_login_try", plate(260, 90, SUNNY, GOLD_DEEP, "随便看看", 38));
    lib.symbol("btn_login_cancel", plate(220, 90, CORAL, "#E05E50", "取消", 40));
    lib.symbol("btn_login_album", plate(110, 90, SKY, "#3A8FCC", "相册", 32));
    lib.symbol("btn_login_camera", plate(110, 90, SKY, "#3A8FCC", "拍照", 32));
    lib.symbol("btn_login_boy", chip(150, 80, SKY, "#3A8FCC", "男", 40));
    lib.symbol("btn_login_girl", chip(150, 80, CORAL, "#E05E50", "女", 40));
    lib.symbol("btn_login_terms", plate(320, 70, "#B8A48E", "#9C8A76", "《服务协议》", 32));
    lib.symbol("btn_login_ok", plate(260, 100, MINT, "#35A386", "确定", 44));
    lib.symbol("btn_login_signin", plate(220, 90, SKY, "#3A8FCC", "去登录", 40));
    lib.symbol("btn_login_back", plate(180, 90, CORAL, "#E05E50", "返回", 40));

    lib.symbol("ShareUI", shareBox());
    // The first column completes the symbol name and must match the names in shareBox(); the
    // second is the label.
    const char* targets[][2] = {{"qqZone", "QQ空间"}, {"qqFri", "QQ好友"}, {"weChat", "朋友圈"},
                                {"weChatFri", "微信好友"}, {"email", "邮件"}, {"localAlbum", "保存到相册"}};
    for (const auto& t : targets) lib.symbol(std::string("btn_share_") + t[0], chip(300, 160, SKY, "#3A8FCC", t[1], 40));

    lib.symbol("ui_jinbi", shopGold());
    lib.symbol("ui_huabi", shopHuabi());
    lib.symbol("ui_secai", shopSeCai());
    // The tabs are chips, so each has a ringed look for the selected shop.
    lib.symbol("tab_shop_jinbi", chip(300, 90, GOLD, GOLD_DEEP, "金币", 40));
    lib.symbol("tab_shop_secai", chip(300, 90, CORAL, "#E05E50", "色彩", 40));
    lib.symbol("tab_shop_huabi", chip(300, 90, SKY, "#3A8FCC", "画笔", 40));
    // Shared by every single buy button in the three shops, which differ only in their instance
    // names.
    lib.symbol("btn_shop_buy", plate(150, 80, MINT, "#35A386", "购买", 36));
    lib.symbol("btn_shop_buyall", plate(300, 90, MINT, "#35A386", "全部购买", 40));
    // One symbol stands for all eight brushes, hb1 to hb8.
    lib.symbol("item_huabi", chip(200, 220, "#C9B49A", "#9C8A76", "画笔", 40));
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i + 1);
        lib.symbol("item_tmd" + n, swatch(72, TMD[i]));
        lib.symbol("item_colorA" + n, swatch(72, GROUP_A[i]));
        lib.symbol("item_colorB" + n, swatch(72, GROUP_B[i]));
        lib.symbol("item_colorC" + n, swatch(72, GROUP_C[i]));
    }
    for (int i = 0; i < 16; ++i) {
        // Group D reuses the colours of A, B and C in 80 pixel swatches. i = 7 takes GROUP_B[2]; i
        // = 15 wraps round to GROUP_C[0], so colorD16 has the colour of colorD11.
        const char* const* group = i < 5 ? GROUP_A : i < 10 ? GROUP_B : GROUP_C;
        lib.symbol("item_colorD" + std::to_string(i + 1), swatch(80, group[i % 5]));
    }
}

} // namespace assetgen::skins
