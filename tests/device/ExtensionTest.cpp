/*
 * Exercises the device services (links, keychain, device id, sharing, album, camera and locale)
 * without touching the real desktop or the user's files. The fixture points storage and album at a
 * temporary directory and turns off the opening of links, and tests install handlers, choosers or
 * a fake camera where an answer is needed. Picture and share answers arrive through callbacks on a
 * later frame, so a test makes the request, runs frames on the headless host and then looks at the
 * result. Much of the state set here belongs to the process and not to an object, so it has to be
 * put back after each test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "codec/Image.h"
#include "core/Log.h"
#include "device/CameraRoll.h"
#include "device/Capabilities.h"
#include "device/CommonExtension.h"
#include "device/ShareExtension.h"
#include "host/HeadlessHost.h"

namespace fs = std::filesystem;

namespace {

// Owns a directory for the length of one test. The process id keeps test programs running side by
// side apart, and the counter does so for directories within one process.
struct TempDir {
    fs::path path;
    TempDir() {
        static std::atomic<int> n{0};
        path = fs::temp_directory_path() / ("vindrel-device-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        // A process that ended early may have left a directory under the same name, since process
        // ids are reused; its files must not leak into this test.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

// The directory is declared first and so destroyed last, after the destructor body has reset the
// settings that point into it.
struct DeviceFixture : ::testing::Test {
    TempDir dir;
    rt::host::HeadlessHost h{64, 64};
    rt::DeviceSettings settings;
    DeviceFixture() {
        // Only the paths are set here. Neither directory exists yet, and some tests depend on
        // that, such as the album pick that finds no folder.
        settings.storageDir = dir.path / "storage";
        settings.albumDir = dir.path / "album";
        settings.openUrls = false;
        rt::device::configure(settings);
    }
    ~DeviceFixture() override {
        // Handlers installed by a test often capture its local variables, so leaving them in place
        // would let a later test call into variables that are gone.
        rt::device::resetSettings();
        rt::CommonExtension::setOpener(nullptr);
        rt::CommonExtension::clearRequests();
        rt::ShareExtension::reset();
        rt::CameraRoll::reset();
        rt::CameraUI::removeFake();
    }
};

void writeBytes(const fs::path& p, const rt::codec::Bytes& b) {
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file before the next line reads it. The parent directory must already exist.
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

rt::codec::Pixels picture(int w, int h, std::uint32_t argb) { return rt::codec::Pixels(w, h, argb); }

TEST_F(DeviceFixture, OpenURLTakesOnlyHttpAndHttpsAndStartsNoShell) {
    std::vector<std::string> opened;
    rt::CommonExtension::setOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    rt::CommonExtension ext;
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://a.b/c", true},
        {"HTTP://a.b", true},
        {"http://127.0.0.1:8080/x?y=1#z", true},
        {"file:///etc/passwd", false},
        {"javascript:x", false},
        {"ftp://a.b/c", false},
        {"https://", false},
        {"http:///path", false},
        {"https://a.b/c d", false},
        {"https://a.b/\nrm -rf", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(ext.openURL(c.url), c.ok);
        // canOpenURL has to agree with openURL but open nothing itself. Both are called for each
        // case, yet the list below has three links and not six.
        EXPECT_EQ(ext.canOpenURL(c.url), c.ok);
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"https://a.b/c", "HTTP://a.b", "http://127.0.0.1:8080/x?y=1#z"}));

    // The default opener with opening off only logs; a missing opener program is a failure, not a shell.
    rt::CommonExtension::setOpener(nullptr);
    rt::log::Capture log;
    // With openUrls false the default opener still reports success, so callers behave as if the
    // link had opened.
    EXPECT_TRUE(ext.openURL("https://a.b/c"));
    EXPECT_TRUE(log.contains("https://a.b/c"));
    EXPECT_FALSE(rt::CommonExtension::spawnOpener("vindrel-no-such-opener", "https://a.b/c"));
}

TEST_F(DeviceFixture, KeychainIsOwnerOnlySurvivesAReloadAndIsNeverLogged) {
    rt::log::Capture log;
    {
        // The scope ends this object before the checks, so the values read by the next one must
        // come from the file.
        rt::CommonExtension ext;
        EXPECT_EQ(ext.keychainGet("token"), std::nullopt);
        EXPECT_TRUE(ext.keychainPut("token", "s3cret-value"));
        EXPECT_TRUE(ext.keychainPut("other", "x", "group.a"));
        // Without force an existing entry is kept and the call returns false; the read after the
        // reload still finds the first value. The later put without that argument does replace it.
        EXPECT_FALSE(ext.keychainPut("token", "replaced", {}, /*force*/ false));
    }
    struct stat st {};
    ASSERT_EQ(::stat(settings.storageDir.c_str(), &st), 0);
    // The mask drops the file type bits of st_mode and leaves the permissions: the directory is
    // open to its owner alone, and the file can be read and written by its owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((settings.storageDir / "keychain.json").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    rt::CommonExtension again;
    EXPECT_EQ(again.keychainGet("token"), "s3cret-value");
    EXPECT_EQ(again.keychainGet("other"), std::nullopt); // another group
    EXPECT_EQ(again.keychainGet("other", "group.a"), "x");
    EXPECT_TRUE(again.keychainPut("token", "second"));
    // A new object reads the storage again, so this shows that the change was written out at once
    // and not just held in memory by the other one.
    EXPECT_EQ(rt::CommonExtension().keychainGet("token"), "second");
    EXPECT_TRUE(again.keychainDelete("token"));
    EXPECT_EQ(rt::CommonExtension().keychainGet("token"), std::nullopt);
    // The capture began before the first put, so the search covers every log record of the writes,
    // reads and the deletion.
    for (auto& r : log.records()) EXPECT_EQ(r.text.find("s3cret"), std::string::npos) << r.text;

    // No temporary file is left beside it.
    for (auto& e : fs::directory_iterator(settings.storageDir))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos);
}

TEST_F(DeviceFixture, AnUnreadableKeychainIsKeptAsideNotOverwritten) {
    fs::create_directories(settings.storageDir);
    writeBytes(settings.storageDir / "keychain.json", {'{', 'x'});
    rt::CommonExtension ext;
    // A file that does not parse reads as an empty keychain instead of an error.
    EXPECT_EQ(ext.keychainGet("a"), std::nullopt);
    EXPECT_TRUE(ext.keychainPut("a", "1"));
    EXPECT_EQ(ext.keychainGet("a"), "1");
    // The damaged file held two bytes. Finding that size under the new name shows that the put
    // moved the old contents aside before writing its own file.
    EXPECT_EQ(fs::file_size(settings.storageDir / "keychain.json.unreadable"), 2u);
}

TEST_F(DeviceFixture, TheDeviceIdIsMadeOnceAndKept) {
    std::string id = rt::CommonExtension().deviceId();
    ASSERT_EQ(id.size(), 36u);
    // The text is 32 hex digits and 4 hyphens. Groups of 8 and 4 digits with a hyphen after each
    // take up indexes 0 to 13, so index 14 is the first digit of the third group, where the
    // version stands.
    EXPECT_EQ(id[14], '4'); // a version 4 UUID
    EXPECT_EQ(rt::CommonExtension().deviceId(), id);
    // The lambda is called on the spot and changes a copy, so the fixture's own settings keep
    // their directory. The id belongs to the storage: another directory gives another id, and the
    // first one still returns its own.
    rt::CommonExtension elsewhere([&] {
        auto s = settings;
        s.storageDir = dir.path / "other";
        return s;
    }());
    EXPECT_NE(elsewhere.deviceId(), id);
    EXPECT_EQ(rt::CommonExtension().deviceId(), id);
}

TEST_F(DeviceFixture, StoreLinksKeepAwakeAndExitAreRecorded) {
    int exitCode = -1;
    // With a handler in place exit reports its code here and the test process goes on. The
    // starting value -1 would remain if the handler were not called.
    rt::CommonExtension::setExitHandler([&](int code) { exitCode = code; });
    rt::CommonExtension ext;
    ext.showAppDetail("123");
    EXPECT_TRUE(ext.rateApp("123", "STORE_GOOGLE_PLAY"));
    EXPECT_FALSE(ext.rateApp("123", "STORE_ELSEWHERE"));
    ext.setKeepAwake(true);
    EXPECT_TRUE(rt::CommonExtension::keepAwake());
    ext.exit(3);
    EXPECT_EQ(exitCode, 3);
    using K = rt::DeviceRequest::Kind;
    std::vector<K> kinds;
    for (auto& r : rt::CommonExtension::requests()) kinds.push_back(r.kind);
    // rateApp was called twice but is listed once, because a store it does not know is refused and
    // leaves no request.
    EXPECT_EQ(kinds, (std::vector<K>{K::AppDetail, K::RateApp, K::KeepAwake, K::Exit}));
    // The handler refers to the local exitCode, and the fixture's destructor does not clear it, so
    // it has to go before this function returns. Keep-awake is likewise put back by hand.
    rt::CommonExtension::setExitHandler(nullptr);
    ext.setKeepAwake(false);
}

TEST_F(DeviceFixture, SharingRecordsADirectShareAndAnswersOnALaterFrame) {
    rt::ShareExtension::setHandler([](const rt::ShareCall& c) -> std::optional<rt::ShareResult> {
        // The handler sees every kind of call. Returning nullopt for opening and configuring
        // leaves them without an answer, so the share alone produces a result.
        if (c.kind != rt::ShareCall::Kind::Share) return std::nullopt;
        rt::Record res;
        res.set("id", rt::Value(7));
        return rt::ShareResult{rt::ShareResult::Kind::Complete, c.platform, 9, rt::Value(res)};
    });
    auto keys = rt::ShareKeys::fromEnvironment();
    rt::ShareExtension ext;
    std::vector<std::string> results;
    ext.setCallbacks([&](int p, int a, const rt::Value& r) { results.push_back("complete " + std::to_string(p) + " " + std::to_string(a) + " " + r.toString()); },
                     [&](int p, int, const rt::Value&) { results.push_back("error " + std::to_string(p)); },
                     [&](int p, int) { results.push_back("cancel " + std::to_string(p)); });
    rt::log::Capture log;
    ext.open(keys.appKey);
    ext.setPlatformConfig(6, rt::Record{{"app_id", rt::Value(keys.qqAppId)}, {"app_key", rt::Value(keys.qqAppKey)}});
    rt::Record content{{"title", rt::Value("画")}, {"type", rt::Value(2)}};
    ext.share(24, content);
    for (auto& r : log.records()) EXPECT_EQ(r.text.find(keys.qqAppKey), std::string::npos) << r.text;

    const auto& calls = rt::ShareExtension::calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, rt::ShareCall::Kind::Open);
    EXPECT_EQ(calls[0].appKey, keys.appKey);
    EXPECT_EQ(calls[1].kind, rt::ShareCall::Kind::Configure);
    EXPECT_EQ(calls[1].params.get("app_key").toString(), keys.qqAppKey);
    EXPECT_EQ(calls[2].kind, rt::ShareCall::Kind::Share);
    EXPECT_EQ(calls[2].platform, 24);
    EXPECT_EQ(calls[2].params.get("title").toString(), "画");
    EXPECT_EQ(calls[2].handle, ext.handle());

    // The answer must not arrive inside share(), so that the caller can finish its own work before
    // its callback runs.
    EXPECT_TRUE(results.empty());
    h.runFrames(1);
    ASSERT_EQ(results.size(), 1u);
    // rfind with position 0 tests whether the text starts with this prefix: platform 24, which the
    // handler took from the call, and its action 9. How the record prints after that is left open.
    EXPECT_EQ(results[0].rfind("complete 24 9", 0), 0u) << results[0];

    // Without a handler a share is an error; an answer to a handle that is gone is dropped.
    rt::ShareExtension::setHandler(nullptr);
    ext.showShareMenu({37, 22, 23, 24, 6}, content, 500, 500, 15);
    h.runFrames(1);
    EXPECT_EQ(results.back(), "error 0");
    {
        rt::ShareExtension gone;
        // The object is destroyed while its answer still waits for a frame. If the callback ran
        // all the same, the last result would be "late" and not "error 0".
        gone.setCallbacks(nullptr, [&](int, int, const rt::Value&) { results.push_back("late"); }, nullptr);
        gone.share(18, content);
    }
    h.runFrames(2);
    EXPECT_EQ(results.back(), "error 0");
}

TEST_F(DeviceFixture, AlbumPickAnswersWithThePictureOnALaterFrame) {
    rt::CameraRoll album;
    std::vector<rt::PictureResult> got;
    auto done = [&](const rt::PictureResult& r) { got.push_back(r); };

    album.browseForImage(done); // no folder yet: nothing to pick
    h.runFrames(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].status, rt::PictureResult::Status::Cancelled);

    fs::create_directories(settings.albumDir);
    auto pic = picture(3, 2, 0xFF112233);
    // One half-transparent pixel among opaque ones shows that alpha, and the colour under it, come
    // through the PNG and the pick unchanged.
    pic.at(1, 1) = 0x80FF0000;
    writeBytes(settings.albumDir / "a.png", rt::codec::encodePng(pic).value());
    // A file that is not a picture lies in the same folder, and the pick has to pass over it and
    // return a.png.
    writeBytes(settings.albumDir / "notes.txt", {'x'});
    album.browseForImage(done);
    EXPECT_EQ(got.size(), 1u);
    h.runFrames(1);
    ASSERT_EQ(got.size(), 2u);
    ASSERT_TRUE(got[1].ok()) << got[1].error;
    EXPECT_EQ(got[1].pixels.argb, pic.argb);
    EXPECT_EQ(got[1].path, (settings.albumDir / "a.png").string());

    // A damaged picture is a failure, not a crash.
    writeBytes(settings.albumDir / "b.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10});
    // The folder now holds two candidates, so the chooser names the damaged one and the result
    // does not depend on which would be picked by default.
    rt::CameraRoll::setChooser([&](const std::vector<fs::path>&) { return settings.albumDir / "b.jpg"; });
    album.browseForImage(done);
    h.runFrames(1);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[2].status, rt::PictureResult::Status::Failed);
}

TEST_F(DeviceFixture, SavedPicturesGetNewNamesAndReadBack) {
    rt::CameraRoll album;
    // The album folder has not been created in this test, so the first save has to make it.
    auto pic = picture(4, 4, 0xFF336699);
    auto first = album.addBitmapData(pic);
    auto second = album.addBitmapData(pic, rt::PictureFormat::Jpeg);
    auto third = album.addBitmapData(pic);
    ASSERT_TRUE(first && second && third);
    // The same picture saved twice in the same format gets two names, so a save does not overwrite
    // an earlier one.
    EXPECT_NE(*first, *third);
    EXPECT_EQ(fs::path(*second).extension(), ".jpg");
    std::ifstream in(*first, std::ios::binary);
    rt::codec::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only the PNG is compared pixel by pixel, because JPEG is lossy and need not return the same
    // values.
    EXPECT_EQ(rt::codec::decodePng(bytes).value().argb, pic.argb);
    EXPECT_EQ(album.pictures().size(), 3u);
    // A picture without pixels is refused and adds no file.
    EXPECT_FALSE(album.addBitmapData(rt::codec::Pixels{}));
}

TEST_F(DeviceFixture, AnAlbumTakenAwayOrRefusingSavesNothing) {
    fs::create_directories(settings.albumDir);
    // One picture is there from the start, so the later counts show whether a refused save wrote
    // anything, and the browse below fails for lack of support and not for want of a picture.
    writeBytes(settings.albumDir / "a.png", rt::codec::encodePng(picture(2, 2, 0xFF112233)).value());
    rt::CameraRoll album;
    std::vector<rt::PictureResult> got;

    rt::CameraRoll::setSupported(false, false);
    EXPECT_FALSE(rt::CameraRoll::supportsBrowseForImage());
    EXPECT_FALSE(rt::CameraRoll::supportsAddBitmapData());
    album.browseForImage([&](const rt::PictureResult& r) { got.push_back(r); });
    // Even the unsupported answer comes through the callback on a frame, so callers have one path
    // for every outcome.
    h.runFrames(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].status, rt::PictureResult::Status::Unsupported);
    EXPECT_FALSE(album.addBitmapData(picture(4, 4, 0xFF336699)));
    EXPECT_EQ(album.pictures().size(), 1u);

    // Support is switched back on first, so that the next save is refused by the failure set here
    // and not by the missing support.
    rt::CameraRoll::reset();
    rt::CameraRoll::setAddFailure("the album is full");
    auto refused = album.addBitmapData(picture(4, 4, 0xFF336699));
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find("the album is full"), std::string::npos);
    EXPECT_EQ(album.pictures().size(), 1u) << "nothing written";

    rt::CameraRoll::reset();
    EXPECT_TRUE(rt::CameraRoll::supportsBrowseForImage() && rt::CameraRoll::supportsAddBitmapData());
    // The reset also clears the failure: the same save now succeeds and the count goes from 1 to
    // 2.
    EXPECT_TRUE(album.addBitmapData(picture(4, 4, 0xFF336699)));
    EXPECT_EQ(album.pictures().size(), 2u);
}

TEST_F(DeviceFixture, TheCameraReportsUnsupportedUnlessAFakeIsInstalled) {
    EXPECT_FALSE(rt::CameraUI::isSupported());
    EXPECT_FALSE(rt::Capabilities::hasCamera());
    rt::CameraUI camera;
    std::vector<rt::PictureResult> got;
    camera.launch([&](const rt::PictureResult& r) { got.push_back(r); });
    EXPECT_TRUE(got.empty());
    h.runFrames(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].status, rt::PictureResult::Status::Unsupported);

    // Installing a fake is enough to make the camera count as present, and launch then delivers
    // the picture it returns. The fixture removes it afterwards.
    rt::CameraUI::installFake([] { return picture(2, 2, 0xFFFFFFFF); });
    EXPECT_TRUE(rt::Capabilities::hasCamera());
    camera.launch([&](const rt::PictureResult& r) { got.push_back(r); });
    h.runFrames(1);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(got[1].ok());
    EXPECT_EQ(got[1].pixels.width, 2);
}

TEST(Capabilities, LanguagesFromTheLocale) {
    struct Case {
        const char* locale;
        const char* tag;
        const char* code;
    } cases[] = {
        {"zh_CN.UTF-8", "zh-CN", "zh-CN"}, {"zh_TW.UTF-8", "zh-TW", "zh-TW"}, {"zh_HK", "zh-HK", "zh-TW"},
        {"en_US.UTF-8@euro", "en-US", "en"}, {"fr", "fr", "fr"},           {"C.UTF-8", "", "en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // The tag drops the encoding and modifier and turns the underscore into a hyphen, so
        // "en_US.UTF-8@euro" gives "en-US"; the C locale gives an empty tag. The code then narrows
        // it: Hong Kong shares zh-TW, other regions fall away, and an empty tag becomes "en".
        std::string tag = rt::Capabilities::languageTag(c.locale);
        EXPECT_EQ(tag, c.tag);
        EXPECT_EQ(rt::Capabilities::languageCode(tag), c.code);
    }
    rt::Capabilities::setLanguages({"zh-CN", "en-US"});
    EXPECT_EQ(rt::Capabilities::language(), "zh-CN");
    rt::Capabilities::setScreenResolution(1024, 768);
    EXPECT_EQ(rt::Capabilities::screenResolutionX(), 1024);
    // This test does not use the fixture, so it undoes its own overrides. The width read next is
    // the default again and not the 1024 set above.
    rt::Capabilities::reset();
    EXPECT_EQ(rt::Capabilities::screenResolutionX(), 2048);
    EXPECT_EQ(rt::Capabilities::version(), "LNX 50,0,0,0");
    EXPECT_EQ(rt::Capabilities::os().rfind("Linux", 0), 0u);
}

} // namespace
