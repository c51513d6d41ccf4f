/*
 * Builds a settings panel on a stage of its own and records what it sends out. SetUp loads skins,
 * sound and device folders and hooks listeners for the panel's form and logout events; a test then
 * calls make and drives the controls by events sent straight to them. Each form lands in forms and
 * goes on to the account only when handToAccount is set. TearDown undoes these steps, starting
 * with the panel, because the dispatcher, skins and device settings are shared by the whole
 * process.
 */
#pragma once
// The settings panel over the shipped ui_set skin and the test art of the crop tool, against the
// scripted server: a centre's content layer and background, an adjustment layer, an album folder
// holding one 200 x 200 picture, and the forms the panel sends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "codec/Image.h"
#include "com/display/ui/AccountFixture.h"
#include "com/display/ui/pcenter/CropSkins.h"
#include "com/display/ui/pcenter/SetSystem.h"
#include "com/manager/AdjustmentLayerManager.h"
#include "device/CameraRoll.h"
#include "device/DeviceSettings.h"
#include "display/FocusEvent.h"
#include "display/MouseEvent.h"
#include "display/Shape.h"
#include "media/Sound.h"
#include "media/SoundBackend.h"
#include "support/ShellSkins.h"
#include "net/Net.h"
#include "ui/Skins.h"

namespace settingstest {

using namespace accounttest;
using com::display::ui::pcenter::SetSystem;
namespace fs = std::filesystem;

class SetSystemFixture : public AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        const char* assets = std::getenv("VINDREL_ASSETS");
        // A fatal failure in SetUp keeps the test body from running, so no test works with a
        // missing skin.
        ASSERT_NE(assets, nullptr);
        ASSERT_TRUE(rt::ui::Skins::load(std::string(assets) + "/test/comp.skin.json").ok());
        croptest::installCropSkins();
        rt::SoundLibrary::define("click", shelltest::silentWav(100));
        album = fs::path(folders->root) / "album";
        fs::create_directories(album);
        rt::DeviceSettings s;
        s.storageDir = folders->storage;
        s.albumDir = album;
        s.saveDir = fs::path(folders->root) / "saved";
        rt::device::configure(s);
        adjustment = std::make_shared<rt::Sprite>();
        com::manager::AdjustmentLayerManager::I()->container = adjustment;
        // The base child of the background. Custom pictures go above it, so one child means that
        // no custom background is shown.
        bg->addChild(std::make_shared<rt::Shape>());
        UserVO::I()->nickName = "小画家";
        // The owner and the number 11 identify this listener; TearDown removes it with the same
        // pair and an empty callback. Changing the number here means changing it there too.
        MyEventDispatcher::I()->addEventListener(MyEvent::UPLOAD_DATA, rt::Listener(this, [this](rt::Event& e) {
            auto* my = dynamic_cast<MyEvent*>(&e);
            // An event of another type is stored as an empty value, so forms still holds one entry
            // for each event.
            forms.push_back(my ? my->data : rt::Value());
            if (handToAccount) Account::I().editData(forms.back());
        }, 11));
        MyEventDispatcher::I()->addEventListener(MyEvent::EXIT_LOGIN_EVENT,
                                                 rt::Listener(this, [this](rt::Event&) { ++exits; }, 12));
    }
    void TearDown() override {
        // The panel is cleaned while the background, adjustment layer and skins it uses still
        // exist.
        if (panel) panel->clean();
        panel.reset();
        // Both listeners capture this fixture, and the dispatcher outlives it, so they must be
        // gone before the fixture is destroyed.
        MyEventDispatcher::I()->removeEventListener(MyEvent::UPLOAD_DATA, rt::Listener(this, {}, 11));
        MyEventDispatcher::I()->removeEventListener(MyEvent::EXIT_LOGIN_EVENT, rt::Listener(this, {}, 12));
        // Running transfers are waited out before the device settings and skins are taken away.
        ASSERT_TRUE(runUntil([] { return rt::net::activeTransfers() == 0; }));
        rt::tween::Tween::killAll();
        com::manager::AdjustmentLayerManager::I()->container = nullptr;
        rt::device::resetSettings();
        rt::CameraRoll::reset();
        croptest::removeCropSkins();
        rt::ui::Skins::clear();
        rt::SoundMixer::shutdown();
        AccountFixture::TearDown();
    }

    // Called by the test and not by SetUp, so that a test can first set user data, answers or
    // background children that the panel should find.
    void make() {
        clip = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(rt::ui::Skins::create("ui_set"));
        ASSERT_NE(clip, nullptr);
        content->addChild(clip);
        panel = std::make_shared<SetSystem>(clip, bg);
    }
    // The click goes directly to the control, with no hit test, so it arrives even where something
    // covers the control.
    static void tap(const std::shared_ptr<rt::InteractiveObject>& control) {
        rt::MouseEvent e(rt::MouseEvent::CLICK);
        control->dispatchEvent(e);
    }
    static void leave(const std::shared_ptr<rt::TextField>& field) {
        rt::FocusEvent e(rt::FocusEvent::FOCUS_OUT);
        field->dispatchEvent(e);
    }
    void putAlbumPicture() {
        auto data = croptest::quadrants()->bitmapData();
        rt::codec::Pixels p(200, 200);
        // The picture must be 200 x 200, as the pixel buffer is: 40000 values in all.
        p.argb = data->getVector(data->rect());
        auto png = rt::codec::encodePng(p);
        ASSERT_TRUE(png.ok());
        std::ofstream(album / "pick.png", std::ios::binary).write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
    }
    // A picture from the album, cropped with the tick (or the cross).
    void chooseAvatar(bool confirm = true) {
        putAlbumPicture();
        // The panel may still hold the tool of an earlier choice, so the wait is for a different
        // one; otherwise a second call could press the buttons of the old tool.
        auto earlier = panel->cutTool();
        tap(panel->photo);
        ASSERT_TRUE(runUntil([&] { return panel->cutTool() && panel->cutTool() != earlier; }, 1000));
        auto tool = panel->cutTool();
        ASSERT_EQ(tool->parent(), adjustment);
        rt::MouseEvent e(rt::MouseEvent::CLICK);
        (confirm ? tool->btng : tool->btnc)->dispatchEvent(e);
        // Frames for the tool to close; after them it must have left the adjustment layer,
        // whichever button was pressed.
        runtime.advance(500);
        EXPECT_EQ(tool->parent(), nullptr);
    }

    // Recording starts when the fixture is constructed, before SetUp defines the click sound.
    std::shared_ptr<rt::RecordingSoundBackend> sounds = rt::SoundMixer::record();
    fs::path album;
    std::shared_ptr<rt::Sprite> content = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> bg = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> adjustment;
    std::shared_ptr<rt::DisplayObjectContainer> clip;
    std::shared_ptr<SetSystem> panel;
    std::vector<rt::Value> forms;
    // Off by default: a confirm is then only recorded and no edit request follows from it.
    bool handToAccount = false;
    int exits = 0;
};

} // namespace settingstest
