// The chains the handscroll screen and the grid cards ask for.
#include "Harness.h"

namespace lstest {
namespace {

using HandscrollChain = ServerTest;

const std::string kScript = "/app_Oskendar/handscroll.php";

TEST_F(HandscrollChain, TheViewOfAChainLinkRunsFromTheFirstDrawingToIt) {
    Client c(port());
    Json j = c.form(kScript + "?act=handscroll&type=view", l6() + "&drawing_id=1254").json();
    ASSERT_EQ(j["ok"], 1);
    EXPECT_EQ(j["theme_title"], "春天的故事");
    // The order is part of the check: first drawing first, the requested one last.
    EXPECT_EQ(ids(j["data"]), (std::vector<long long>{1201, 1220, 1240, 1254}));
}

TEST_F(HandscrollChain, TheEdgeContentGivesTheBlankThemeAnEmptyChain) {
    Client c(port());
    const std::string chain = kScript + "?&app_id=210&act=handscroll&theme_id=24&app_lang=scn";
    server().setSwitch("edge-content", true);
    Json j = c.form(chain, l6()).json();
    // A theme without drawings is a successful answer, not a refusal.
    ASSERT_EQ(j["ok"], 1);
    // A JSON null would also count as empty, so the type is checked first.
    ASSERT_TRUE(j["data"].is_array());
    EXPECT_TRUE(j["data"].empty());
    server().clearSwitches();
}

} // namespace
} // namespace lstest
