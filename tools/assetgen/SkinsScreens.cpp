// The screens' skins: the parents' centre and the shared buttons of the screens.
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
}

} // namespace assetgen::skins
