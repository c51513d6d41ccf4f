// The shell's symbols in the components library.
#include "assetgen/Skins.h"

namespace assetgen::skins {

using json = nlohmann::ordered_json;

namespace {

constexpr const char* kFont = "微软雅黑";
constexpr const char* kDarkGrey = "#343434";

json label(const char* name, int x, int y, int w, int h, const char* text, int size, const char* color) {
    // Labels take no presses: a press on a label belongs to the button or item under it.
    return {{"name", name}, {"type", "text"},   {"x", x},       {"y", y},         {"width", w},
            {"height", h},  {"text", text},     {"font", kFont}, {"size", size},  {"color", color},
            {"align", "center"}, {"selectable", false}, {"mouseEnabled", false}};
}

json rect(int x, int y, int w, int h, const char* fill, int alpha = 1, int round = 0) {
    json r = {{"fill", fill}, {"alpha", alpha}, {"rect", {x, y, w, h}}};
    if (round > 0) r["round"] = round;
    return r;
}

// One period of the current theme's strip: the period label, the marker of the chosen period,
// and the newest and most popular list buttons with their labels. The buttons are clear areas:
// their look comes with the marker, and the labels show only while the period is chosen.
json periodButton() {
    json marker = {{"name", "quyu"}, {"type", "sprite"}, {"mouseEnabled", false}, {"mouseChildren", false},
                   {"children", json::array({
                       {{"type", "shape"},
                        {"draw", json::array({
                            {{"fill", "#EAF6FA"}, {"rect", {0, 0, 240, 150}}, {"round", 16},
                             {"line", {{"width", 4}, {"color", "#61B1C9"}}}},
                            rect(16, 84, 100, 52, "#FFFFFF", 1, 10),
                            rect(124, 84, 100, 52, "#FFFFFF", 1, 10),
                        })}},
                   })}};
    auto area = [](const char* name, int x) {
        return json{{"name", name}, {"type", "sprite"}, {"x", x}, {"y", 84},
                    {"children", json::array({{{"type", "shape"}, {"draw", json::array({rect(0, 0, 100, 52, "#FFFFFF", 0)})}}})}};
    };
    return {{"type", "sprite"},
            {"children", json::array({
                {{"name", "bg"}, {"type", "shape"},
                 {"draw", json::array({{{"fill", "#FFFFFF"}, {"rect", {0, 0, 240, 150}}, {"round", 16},
                                        {"line", {{"width", 2}, {"color", "#D8D8D8"}}}}})}},
                marker,
                label("_txt", 0, 14, 240, 56, "第一期", 34, kDarkGrey),
                area("newBtn", 16),
                area("popBtn", 124),
                label("_txt1", 16, 92, 100, 40, "最新", 26, kDarkGrey),
                label("_txt2", 124, 92, 100, 40, "最热", 26, kDarkGrey),
            })}};
}

// The end-of-list note; screens put it at x 1024, so the text is centred on the origin.
json endOfList() {
    return {{"type", "sprite"},
            {"children", json::array({label("_txt", -400, 0, 800, 50, "亲，已经到底了...", 30, "#999999")})}};
}

} // namespace

void shell(SkinLibraryText& lib) {
    lib.symbol("ui_nperBtn", periodButton());
    lib.symbol("ffff", endOfList());
}

} // namespace assetgen::skins
