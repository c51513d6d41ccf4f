// The two centres: the own page with its seven tabs, another user's page with four, the messages
// panel with its detail view and rows, and the share overlay of the uploads grid.
#include <string>

#include "assetgen/SkinNodes.h"
#include "assetgen/Skins.h"

namespace assetgen::skins {

using namespace nodes;

namespace {

constexpr const char* PALE = "#F3EEE6";
constexpr const char* LINE = "#D9C7AE";

// Works on its own copy of the node, so it can wrap a text() call in place. It sets align last,
// replacing any value the node already had.
json left(json n) {
    n["align"] = "left";
    return n;
}

// A tab of the column: up, pressed and selected, each with the counter and the red dot.
json tab(const std::string& label, double w = 300) {
    // Builds one state of the tab. All three states carry _txt and redPoint under the same names,
    // so a counter or dot set in one frame has a counterpart in the others. Only the plate and the
    // dot follow w: at 300 the dot is centred at 286 and touches the right edge, while the counter
    // box stays at 180 to 280.
    auto look = [&](const char* fill, const char* ink) {
        return frame({shape({rect(0, 0, w, 120, fill, 30)}),
                      text("", 20, 30, 170, 60, label, 40, ink, true),
                      text("_txt", 180, 30, 100, 60, "0", 40, ink),
                      shape({circle(w - 14, 14, 14, CORAL)}, "redPoint")});
    };
    return clip({look(PAPER, INK), look(CREAM, INK), look(SKY, WHITE)});
}

// A two-state button, where frame 1 shows colour one with label a and frame 2 shows colour two
// with label b. The radius and the label's position follow the height: h = 90 gives radius 30 and
// a label at y 17, h = 60 gives radius 20 and y 2.
json twoFrames(double w, double h, const char* one, const char* two, const std::string& a, const std::string& b) {
    auto look = [&](const char* fill, const std::string& label) {
        return frame({shape({rect(0, 0, w, h, fill, h / 3)}), text("", 0, (h - 56) / 2, w, 60, label, 36, WHITE, true)});
    };
    return clip({look(one, a), look(two, b)});
}

// Head, its circular mask and the name beside it, as both centres place them.
void header(std::vector<json>& c) {
    c.push_back(named(sprite({shape({circle(60, 60, 60, "#E8D9C2")})}), "headButton", 100, 180));
    // Must lie exactly over the head: the head sprite stands at (100, 180) and its circle is
    // centred at (60, 60) inside it, which gives (160, 240) here. Move both together.
    c.push_back(shape({circle(160, 240, 60, WHITE)}, "nameqite"));
    // Ends at x 440, where the content panel of both centres begins.
    c.push_back(left(text("nickname", 100, 320, 340, 60, "", 40, INK, true)));
    c.push_back(left(text("per_page_txt", 460, 60, 1200, 80, "", 52, INK, true)));
}

// Appends the bar and then one tab per label, b1 upwards. The bar goes in first, so the tabs lie
// above it, and it starts at the origin rather than beside a tab.
void tabs(std::vector<json>& c, const std::vector<std::string>& labels) {
    c.push_back(shape({rect(0, 0, 12, 138, GOLD_DEEP, 6)}, "itemBar"));
    // The symbol name holds the tab's number and the number of tabs, so the third of seven is
    // centre_tab_3_7; centres() must register the same names. Tabs are 120 high on a step of 140,
    // so the seventh runs from y 1280 to 1400.
    for (std::size_t i = 0; i < labels.size(); ++i)
        c.push_back(use("b" + std::to_string(i + 1), "centre_tab_" + std::to_string(i + 1) + "_" + std::to_string(labels.size()),
                        120, 440 + double(i) * 140));
}

// The order fixes both the b number and the symbol number of each tab. The length is part of the
// symbol names too, and centres() writes it as a literal 7, so adding or removing a label means
// changing that suffix as well. The same holds for OTHER_TABS and its 4.
const std::vector<std::string> OWN_TABS = {"消息", "作品", "草稿", "喜欢", "关注", "粉丝", "设置"};
const std::vector<std::string> OTHER_TABS = {"作品", "喜欢", "关注", "粉丝"};

json ownCentre() {
    std::vector<json> c = {
        named(sprite({shape({rect(0, 0, 2048, 1536, PALE)})}), "bg"),
        shape({outlined(rect(440, 190, 1570, 1290, PAPER, 40), LINE, 4)}),
        use("backbtn", "btn_fanhui", 40, 40),
        use("focusButton", "centre_focus", 1760, 60),
        use("sexButton", "centre_sex", 360, 180),
        named(sprite({shape({rect(0, 0, 240, 70, GOLD, 35)}), text("_txt", 20, 8, 200, 56, "0", 40, INK, true)}), "coins", 1740, 60),
        use("share_up", "centre_share", 1760, 1380),
    };
    // The head and the tabs are appended after the ground and the panel, so they are drawn above
    // them.
    header(c);
    tabs(c, OWN_TABS);
    return sprite(std::move(c));
}

// Shares the panel, header and tab column with ownCentre(), but its ground has no name and there
// are no coins, sex or share nodes. Its focusButton keeps the name used there and points to the
// three-frame centre_follow instead of a plate.
json otherCentre() {
    std::vector<json> c = {
        shape({rect(0, 0, 2048, 1536, PALE)}),
        shape({outlined(rect(440, 190, 1570, 1290, PAPER, 40), LINE, 4)}),
        use("backbtn", "btn_fanhui", 40, 40),
        use("focusButton", "centre_follow", 1760, 60),
    };
    header(c);
    tabs(c, OTHER_TABS);
    return sprite(std::move(c));
}

json information() {
    const char* names[] = {"系统消息", "金币消息", "喜欢"};
    std::vector<json> c = {shape({rect(0, 0, 1540, 1250, PAPER)})};
    // k counts from 1 because it becomes the suffix of the node names (a1, title_txt1, redPoint1
    // and so on); only the names array is read with k - 1.
    for (int k = 1; k <= 3; ++k) {
        // Cards are 260 high with 40 between them, so they start at 40, 340 and 640 and the last
        // ends at 900 on the 1250 high ground.
        const double y = (k - 1) * 300.0 + 40;
        const std::string n = std::to_string(k);
        // A sprite, so that the card takes taps.
        c.push_back(named(sprite({shape({outlined(rect(40, y, 1460, 260, WHITE, 30), LINE, 3)})}), "a" + n));
        c.push_back(left(text("", 80, y + 30, 300, 60, names[k - 1], 44, INK, true)));
        c.push_back(left(text("title_txt" + n, 400, y + 30, 200, 60, "0", 44, CORAL, true)));
        c.push_back(shape({circle(1460, y + 30, 16, CORAL)}, "redPoint" + n));
        c.push_back(left(text("_txt" + n, 80, y + 120, 1000, 60, "", 36, INK)));
        c.push_back(left(text("date_txt" + n, 1100, y + 120, 360, 60, "", 32, "#9C8A76")));
        c.push_back(shape({rect(1400, y + 180, 60, 40, SUNNY, 10)}, "p" + n));
    }
    return sprite(std::move(c));
}

// The ground has the same size as the one in information(), so the detail view covers the whole
// panel when placed at the same spot.
json messageDetail() {
    return sprite({shape({rect(0, 0, 1540, 1250, PAPER)}),
                   text("_txt", 0, 20, 1540, 70, "", 48, INK, true),
                   use("subBack", "btn_fanhui", 20, 10)});
}

json sectionTitle() { return sprite({text("_txt1", 0, 0, 400, 50, "", 34, "#9C8A76", true)}); }

// The dividing line is at y 0, so it separates a row from the one above it and not from the one
// below.
json messageRow() {
    return sprite({left(text("_txt1", 80, 0, 1400, 50, "", 34, INK)), shape({rect(58, 0, 1440, 2, LINE)}, "fg_line")});
}

json shareOverlay() {
    return sprite({shape({rect(0, 0, 300, 300, "#000000", 12, 0.35)}), text("", 0, 120, 300, 60, "分享", 48, WHITE, true)});
}

} // namespace

void centres(SkinLibraryText& lib) {
    // The suffix must equal the label count that tabs() puts into the name.
    for (std::size_t i = 0; i < OWN_TABS.size(); ++i) lib.symbol("centre_tab_" + std::to_string(i + 1) + "_7", tab(OWN_TABS[i]));
    for (std::size_t i = 0; i < OTHER_TABS.size(); ++i) lib.symbol("centre_tab_" + std::to_string(i + 1) + "_4", tab(OTHER_TABS[i]));
    lib.symbol("centre_sex", twoFrames(60, 60, SKY, CORAL, "♂", "♀"));
    lib.symbol("centre_share", twoFrames(240, 90, SKY, CORAL, "分享", "完成"));
    lib.symbol("centre_focus", plate(240, 90, MINT, "#35A386", "关注", 36));
    // Frame 2 shifts both the plate and the label 4 down, so the button seems to sink. Frame 3 is
    // the already-followed look, with dark ink on a pale plate.
    lib.symbol("centre_follow", clip({frame({shape({rect(0, 0, 240, 90, MINT, 30)}), text("", 0, 16, 240, 60, "关注", 36, WHITE, true)}),
                                      frame({shape({rect(0, 4, 240, 90, "#35A386", 30)}), text("", 0, 20, 240, 60, "关注", 36, WHITE, true)}),
                                      frame({shape({rect(0, 0, 240, 90, LINE, 30)}), text("", 0, 16, 240, 60, "已关注", 36, INK, true)})}));
    lib.symbol("ui_personal_center", ownCentre());
    lib.symbol("ui_otherpersonal_center", otherCentre());
    lib.symbol("ui_information", information());
    lib.symbol("msg_di", messageDetail());
    lib.symbol("msgTH", sectionTitle());
    lib.symbol("msgText", messageRow());
    lib.symbol("ui_shareUp", shareOverlay());
}

} // namespace assetgen::skins
