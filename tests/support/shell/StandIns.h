#pragma once
// Stand-in screens, boxes and a card for the shell's tests: each records every hook the managers
// call on it, with the frame it came in, in one shared log. Skins come from the caller (for
// instance ShellSkins' "test_screen" and "test_box").
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "com/display/ui/base/UISubLevel.h"
#include "com/display/ui/box/BoxSubLevel.h"
#include "com/display/ui/cards/CardBase.h"
#include "core/Value.h"

namespace shelltest {

struct HookCall {
    std::string view;    // short class name of the view
    std::string hook;    // "hide", "removeBitmap", "doHide", "show", "data", "initFun", "dispose", ...
    std::uint64_t frame; // Runtime::current()->frameCount() when it came (0 without a runtime)
    rt::Value arg;       // the show or hide type, the data, the url or record; undefined otherwise
};

class HookLog {
public:
    static std::vector<HookCall>& calls();
    static void clear();
    static void add(const std::string& view, const std::string& hook, const rt::Value& arg = {});
    // "View.hook" for each call, in order (of one view when given).
    static std::vector<std::string> names(const std::string& view = {});
    // Index of the first call of view.hook, or -1.
    static int indexOf(const std::string& view, const std::string& hook);
    static int count(const std::string& view, const std::string& hook);
};

// A screen that records hide, removeBitmap, doHide, show, data, initFun and dispose, then does what
// the base does. `onInitFun` runs inside initFun when set (a test's way to act at that moment).
class RecordingScreen : public com::display::ui::base::UISubLevel {
    RT_CLASS(RecordingScreen)
public:
    explicit RecordingScreen(const rt::ui::Skin& skin = {});
    ~RecordingScreen() override;

    std::function<void(RecordingScreen&)> onInitFun;

    void show(int showType = 0, std::function<void()> callBack = {}) override;
    void hide() override;
    void doHide(int hideType = 0) override;
    void removeBitmap() override;
    void initFun() override;
    void setData(const rt::Value& value) override;
    void dispose() override;

private:
    std::string who() const;
};

class RecordingScreenA : public RecordingScreen {
    RT_CLASS(RecordingScreenA)
public:
    using RecordingScreen::RecordingScreen;
};
// A subclass of A: requests for A are satisfied by it.
class RecordingScreenA2 : public RecordingScreenA {
    RT_CLASS(RecordingScreenA2)
public:
    using RecordingScreenA::RecordingScreenA;
};
class RecordingScreenB : public RecordingScreen {
    RT_CLASS(RecordingScreenB)
public:
    using RecordingScreen::RecordingScreen;
};

// A box that records showBoxEffect, data, initFun, close and dispose, then does what the base does.
class RecordingBox : public com::display::ui::box::BoxSubLevel {
    RT_CLASS(RecordingBox)
public:
    explicit RecordingBox(const rt::ui::Skin& skin = {});
    ~RecordingBox() override;

    void showBoxEffect(bool tween = true) override;
    void close(bool tween = true) override;
    void initFun() override;
    void setData(const rt::Value& value) override;
    void dispose() override;

private:
    std::string who() const;
};

class RecordingBoxA : public RecordingBox {
    RT_CLASS(RecordingBoxA)
public:
    using RecordingBox::RecordingBox;
};
class RecordingBoxB : public RecordingBox {
    RT_CLASS(RecordingBoxB)
public:
    using RecordingBox::RecordingBox;
};

// A card that records loadRuXuan (the url), initImage and initTaoxin (the record).
class RecordingCard : public com::display::ui::cards::CardBase {
    RT_CLASS(RecordingCard)
public:
    explicit RecordingCard(const rt::ui::Skin& skin = {});
    ~RecordingCard() override;

    // The card's own log: "loadRuXuan", "initImage", "initTaoxin" with their arguments.
    std::vector<std::pair<std::string, rt::Value>> calls;

    void loadRuXuan(const std::string& url) override;
    void initImage(const rt::Value& item) override;
    void initTaoxin(const rt::Value& item) override;
};

} // namespace shelltest
