/*
 * Drives the bridge against a headless host, with an alert layer that tests can script or tap and
 * with storage in temporary folders. The installed alert layer decides whether the bridge is
 * supported; without it calls do nothing or return an empty result. Alerts are answered through
 * the host's frames, so tests run frames before reading the answers. Most calls use a temporary
 * bridge, which shows that pending alerts and stored values do not depend on the bridge object
 * that made them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "device/CommonExtension.h"
#include "device/DeviceSettings.h"
#include "device/NativeAlert.h"
#include "engine/ane/CommonAneBridge.h"
#include "host/HeadlessHost.h"
#include "support/TempFolders.h"

using engine::ane::CommonAneBridge;

namespace {

class CommonAneBridgeTest : public ::testing::Test {
protected:
    CommonAneBridgeTest() {
        rt::DeviceSettings s;
        s.storageDir = folders.storage;
        s.albumDir = folders.root + "/album";
        rt::device::configure(s);
        // The layer is both added to the host, which draws and steps it, and installed as the one
        // that alerts go to. Both keep its address, so the destructor undoes both before the
        // member dies.
        h.host().addLayer(&alert);
        rt::NativeAlert::install(&alert);
    }
    ~CommonAneBridgeTest() override {
        rt::NativeAlert::install(nullptr);
        h.host().removeLayer(&alert);
        rt::device::resetSettings();
        rt::CommonExtension::clearRequests();
    }
    vindrel::test::TempFolders folders;
    rt::host::HeadlessHost h{1024, 768};
    // Declared after the host because it is built from the host's runtime.
    rt::AlertLayer alert{h.runtime()};
};

} // namespace

TEST_F(CommonAneBridgeTest, SupportedWhereTheAlertLayerIsInstalled) {
    EXPECT_TRUE(CommonAneBridge().available());
    rt::NativeAlert::install(nullptr);
    // Made after the layer was uninstalled. Even an http address is refused here, a stored value
    // reads back as nothing, and an alert neither appears nor calls back, so a caller must not
    // wait for an answer.
    CommonAneBridge bare;
    EXPECT_FALSE(bare.available());
    EXPECT_EQ(bare.getUUID(), std::nullopt);
    EXPECT_FALSE(bare.canOpenURL("http://a.example/"));
    bare.keychainPut("k", "v");
    EXPECT_EQ(bare.keychainGet("k"), std::nullopt);
    bool told = false;
    bare.alert("", "上传失败", "确定", [&](int) { told = true; });
    h.runFrames(3);
    EXPECT_FALSE(told);
    EXPECT_TRUE(alert.shown().empty());
}

TEST_F(CommonAneBridgeTest, AlertTellsTheTappedIndexOnce) {
    std::vector<int> answers;
    // Index 1 is the second button. The confirming label comes before the callback and the
    // cancelling one after it, so the buttons are listed as 上传 = 0 and 取消 = 1.
    alert.script().answerNext(1);
    CommonAneBridge().alert("", "要上传吗？", "上传", [&](int i) { answers.push_back(i); }, "取消");
    h.runFrames(5);
    EXPECT_EQ(answers, std::vector<int>{1});
    ASSERT_EQ(alert.shown().size(), 1u);
    EXPECT_EQ(alert.shown()[0].buttons, (std::vector<std::string>{"上传", "取消"}));

    // One button: only 0 can come back.
    CommonAneBridge().alert("", "上传失败", "确定", [&](int i) { answers.push_back(i); });
    h.runFrames(1);
    // A tap on a button that isn't there is refused and leaves the alert open, so the following
    // tap on 0 still works.
    EXPECT_FALSE(alert.tap(1));
    EXPECT_TRUE(alert.tap(0));
    h.runFrames(3);
    EXPECT_EQ(answers, (std::vector<int>{1, 0}));

    // No callback: the alert is answered all the same.
    alert.script().answerNext(0);
    CommonAneBridge().alert("", "保存草稿成功");
    h.runFrames(3);
    EXPECT_FALSE(alert.isOpen());
    // Without a label the single button reads "OK".
    EXPECT_EQ(alert.shown().back().buttons, std::vector<std::string>{"OK"});
}

TEST_F(CommonAneBridgeTest, EveryBridgeMakesItsOwnUID) {
    std::set<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        auto uid = CommonAneBridge().getUUID();
        ASSERT_TRUE(uid);
        // The usual text form of a UUID: 32 hex digits and 4 hyphens. The set then proves that the
        // three values differ.
        EXPECT_EQ(uid->size(), 36u);
        seen.insert(*uid);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.count(rt::CommonExtension().deviceId()), 0u) << "not the persistent device id";
}

TEST_F(CommonAneBridgeTest, KeychainStoreAndAddresses) {
    CommonAneBridge().keychainPut("k", "v1");
    // The last argument says whether an existing value may be replaced. With false "k" stays "v1";
    // the default replaces it, giving "v3".
    CommonAneBridge().keychainPut("k", "v2", std::nullopt, false);
    EXPECT_EQ(CommonAneBridge().keychainGet("k"), "v1");
    CommonAneBridge().keychainPut("k", "v3");
    EXPECT_EQ(CommonAneBridge().keychainGet("k"), "v3");
    // Replacement is off here too, yet "g1" is stored although "k" already exists outside the
    // group, so a group has its own keys.
    CommonAneBridge().keychainPut("k", "g1", std::string("group"), false);
    EXPECT_EQ(CommonAneBridge().keychainGet("k", std::string("group")), "g1");
    EXPECT_EQ(CommonAneBridge().keychainGet("missing"), std::nullopt);

    rt::CommonExtension::clearRequests();
    CommonAneBridge().rateApp("123", "STORE_X");
    // An unknown store name opens nothing. The two calls after it make one request each, hence 2.
    EXPECT_TRUE(rt::CommonExtension::requests().empty());
    CommonAneBridge().rateApp("123", "STORE_IOS");
    CommonAneBridge().showAppDetail("123");
    EXPECT_EQ(rt::CommonExtension::requests().size(), 2u);

    CommonAneBridge bridge;
    EXPECT_TRUE(bridge.canOpenURL("http://a.example/x"));
    EXPECT_TRUE(bridge.canOpenURL("https://a.example/x"));
    EXPECT_FALSE(bridge.canOpenURL("file:///etc/passwd"));
    EXPECT_FALSE(bridge.canOpenURL("javascript:alert(1)"));
}
