// The avatar picture: from the album folder as it is, from the fake camera fitted to the stage and
// saved, and the answers that bring nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "codec/Image.h"
#include "com/display/ui/pcenter/SetSystemUtil/Camera.h"
#include "com/vo/AppVO.h"
#include "device/CameraRoll.h"
#include "device/DeviceSettings.h"
#include "display/BitmapData.h"
#include "jorvTools/debug/DebugText.h"
#include "support/TempFolders.h"
#include "support/shell/ShellStage.h"

using com::display::ui::pcenter::SetSystemUtil::Camera;
namespace fs = std::filesystem;

namespace {

struct CameraTest : shelltest::ShellStage {
    vindrel::test::TempFolders folders;
    fs::path album = fs::path(folders.root) / "album";
    fs::path saved = fs::path(folders.root) / "saved";
    std::shared_ptr<rt::Sprite> debugRoot = std::make_shared<rt::Sprite>();
    std::shared_ptr<Camera> camera = std::make_shared<Camera>();
    int events = 0;

    CameraTest() {
        fs::create_directories(album);
        fs::create_directories(saved);
        rt::DeviceSettings s;
        s.storageDir = folders.storage;
        s.albumDir = album;
        s.saveDir = saved;
        rt::device::configure(s);
        camera = std::make_shared<Camera>();
        jorvTools::debug::DebugText::I().create(debugRoot);
        camera->addEventListener(Camera::getImageSuccess, rt::Listener([this](rt::Event&) { ++events; }));
    }
    ~CameraTest() override {
        camera->clean();
        rt::CameraUI::removeFake();
        jorvTools::debug::DebugText::I().destroy();
        com::vo::AppVO::STAGE = nullptr;
        rt::device::resetSettings();
    }

    void putPicture(const std::string& name, int w, int h) {
        auto png = rt::codec::encodePng(rt::codec::Pixels(w, h, 0xFF3366CC));
        ASSERT_TRUE(png.ok());
        std::ofstream(album / name, std::ios::binary).write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
    }
    int savedCount() const { return int(std::distance(fs::directory_iterator(saved), fs::directory_iterator())); }
    std::string notes() const {
        auto box = jorvTools::debug::DebugText::I().textBox();
        return box ? box->text() : std::string();
    }
    void stageOf(int w, int h) { com::vo::AppVO::STAGE = std::make_shared<rt::Stage>(w, h); }
};

TEST_F(CameraTest, AnAlbumPictureKeepsItsSizeAndIsNotSaved) {
    putPicture("big.png", 3000, 2000);
    camera->doCameraRoll();
    EXPECT_EQ(events, 0) << "the answer comes on a later frame";
    frames(2);
    ASSERT_EQ(events, 1);
    ASSERT_NE(camera->_bitmap, nullptr);
    EXPECT_EQ(camera->_bitmap->width(), 3000);
    EXPECT_EQ(camera->_bitmap->height(), 2000);
    EXPECT_EQ(savedCount(), 0);
    EXPECT_NE(notes().find("捕获图像成功"), std::string::npos);

    auto first = camera->_bitmap->bitmapData();
    camera->doCameraRoll();
    frames(2);
    EXPECT_EQ(events, 2);
    EXPECT_TRUE(first->disposed()) << "a second pick frees the first pixels";
}

TEST_F(CameraTest, ACameraPictureIsFittedToTheStageAndSaved) {
    rt::CameraUI::installFake([] { return rt::codec::Pixels(1600, 1200, 0xFF00AA00); });
    stageOf(1024, 768);
    camera->doCamera();
    frames(2);
    ASSERT_EQ(events, 1);
    EXPECT_NEAR(camera->_bitmap->width(), 1024, 1e-9);
    EXPECT_NEAR(camera->_bitmap->height(), 768, 1e-9);
    EXPECT_EQ(savedCount(), 1);
    EXPECT_NE(notes().find("1024 768 1600 1200"), std::string::npos) << notes();

    stageOf(768, 1024);
    camera->doCamera();
    frames(2);
    ASSERT_EQ(events, 2);
    EXPECT_NEAR(camera->_bitmap->scaleX(), 0.64, 1e-9);
    EXPECT_NEAR(camera->_bitmap->rotation(), 90, 1e-9);
    EXPECT_EQ(savedCount(), 2);
}

TEST_F(CameraTest, AnswersThatBringNothingSendNothing) {
    camera->doCameraRoll(); // empty album
    frames(2);
    EXPECT_EQ(events, 0);

    std::ofstream(album / "broken.png") << "not a picture";
    camera->doCameraRoll();
    frames(2);
    EXPECT_EQ(events, 0);
    EXPECT_NE(notes().find("打开媒体错误"), std::string::npos);

    putPicture("fine.png", 40, 40);
    fs::remove(album / "broken.png");
    camera->doCameraRoll();
    camera->clean();
    frames(2);
    EXPECT_EQ(events, 0) << "an answer after clean reaches nobody";
    EXPECT_EQ(camera->_bitmap, nullptr);
}

} // namespace
