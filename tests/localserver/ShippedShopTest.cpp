// The shop of the local server over the shipped widget configuration: the paid codes in the
// configuration's order, the free set from the shipped owned list, no thickness variant for sale,
// and a PNG behind every cart picture.
#include "Harness.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "codec/Xml.h"

namespace lstest {
namespace {

std::filesystem::path shippedAssets() {
    const char* env = std::getenv("VINDREL_SOURCE_DIR");
    return std::filesystem::path(env && *env ? env : ".") / "assets";
}

TEST(LocalServerShippedShop, PriceListFollowsTheShippedConfiguration) {
    const auto assets = shippedAssets();
    std::ifstream in(assets / "widget_config.xml");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ifstream ownedIn(assets / "unsock.dat");
    std::string owned((std::istreambuf_iterator<char>(ownedIn)), std::istreambuf_iterator<char>());
    auto doc = rt::codec::parseXml(text);
    ASSERT_TRUE(doc) << assets;
    // The paid codes of each sold group, in file order.
    std::map<std::string, std::vector<std::string>> expected;
    const std::map<std::string, std::string> sections{{"color", "Color"}, {"pen", "Brush"}, {"stamp", "Stamp"},
                                                      {"scrape", "Scrape"}, {"sticker", "Sticker"}};
    for (const auto& group : doc.value().root().children("resource")) {
        auto s = sections.find(group.attribute("name"));
        if (s == sections.end()) continue;
        for (const auto& img : group.children("img"))
            if (("," + owned + ",").find("," + img.attribute("name") + ",") == std::string::npos)
                expected[s->second].push_back(img.attribute("name"));
    }
    ASSERT_EQ(expected["Color"].size(), 12u);
    // The stand-in also sells the partial-transparency unlock, which the configuration does not list.
    expected["Color"].push_back("C999");

    ShopServer shop(assets);
    Json list = shop.priceList();
    ASSERT_EQ(list["ok"], 1);
    for (const auto& [section, codes] : expected) {
        std::vector<std::string> got;
        for (const auto& item : list["data"][section]["data"]) {
            got.push_back(item["ItemCode"]);
            EXPECT_EQ(shop.picture(item["CartImage"]).substr(0, 8), "\x89PNG\r\n\x1a\n") << item["ItemCode"];
        }
        EXPECT_EQ(got, codes) << section;
        for (const auto& code : got) EXPECT_EQ(code.size(), 4u) << "no thickness variant (B001a) is sold";
    }
    // The owned list starts with the shipped free set.
    EXPECT_EQ(list["WidgetOwned"].get<std::string>().rfind(owned, 0), 0u) << list["WidgetOwned"];
}

} // namespace
} // namespace lstest
