#include "support/shell/StandIns.h"

#include "runtime/Runtime.h"

namespace shelltest {

// The last argument is the direct base and has to match the class declaration: RecordingScreenA2
// names RecordingScreenA, not RecordingScreen.
RT_DEFINE_CLASS(RecordingScreen, "shelltest::RecordingScreen", com::display::ui::base::UISubLevel)
RT_DEFINE_CLASS(RecordingScreenA, "shelltest::RecordingScreenA", RecordingScreen)
RT_DEFINE_CLASS(RecordingScreenA2, "shelltest::RecordingScreenA2", RecordingScreenA)
RT_DEFINE_CLASS(RecordingScreenB, "shelltest::RecordingScreenB", RecordingScreen)
RT_DEFINE_CLASS(RecordingBox, "shelltest::RecordingBox", com::display::ui::box::BoxSubLevel)
RT_DEFINE_CLASS(RecordingBoxA, "shelltest::RecordingBoxA", RecordingBox)
RT_DEFINE_CLASS(RecordingBoxB, "shelltest::RecordingBoxB", RecordingBox)
RT_DEFINE_CLASS(RecordingCard, "shelltest::RecordingCard", com::display::ui::cards::CardBase)
COM_DEFINE_SKINNED(RecordingScreen)
COM_DEFINE_SKINNED(RecordingScreenA)
COM_DEFINE_SKINNED(RecordingScreenA2)
COM_DEFINE_SKINNED(RecordingScreenB)
COM_DEFINE_SKINNED(RecordingBox)
COM_DEFINE_SKINNED(RecordingBoxA)
COM_DEFINE_SKINNED(RecordingBoxB)
COM_DEFINE_SKINNED(RecordingCard)

// ---- HookLog ------------------------------------------------------------------------------------

std::vector<HookCall>& HookLog::calls() {
    // Built on first use and kept for the whole process, so entries carry over from test to test
    // until clear() runs. A reference to a single entry may dangle after the next add(), since the
    // vector can reallocate.
    static std::vector<HookCall> log;
    return log;
}

void HookLog::clear() { calls().clear(); }

void HookLog::add(const std::string& view, const std::string& hook, const rt::Value& arg) {
    // Views may be driven without a runtime; frame 0 then stands in for the count.
    rt::Runtime* runtime = rt::Runtime::current();
    calls().push_back({view, hook, runtime ? runtime->frameCount() : 0, arg});
}

std::vector<std::string> HookLog::names(const std::string& view) {
    std::vector<std::string> out;
    // An empty view name matches every view.
    for (const HookCall& c : calls())
        if (view.empty() || c.view == view) out.push_back(c.view + "." + c.hook);
    return out;
}

// A hook that never came gives -1, which is less than any real index. A test that compares two
// positions should therefore also check that the earlier hook was recorded.
int HookLog::indexOf(const std::string& view, const std::string& hook) {
    const auto& log = calls();
    for (std::size_t i = 0; i < log.size(); ++i)
        if (log[i].view == view && log[i].hook == hook) return int(i);
    return -1;
}

int HookLog::count(const std::string& view, const std::string& hook) {
    int n = 0;
    for (const HookCall& c : calls()) n += (c.view == view && c.hook == hook) ? 1 : 0;
    return n;
}

// ---- RecordingScreen ----------------------------------------------------------------------------

RecordingScreen::RecordingScreen(const rt::ui::Skin& skin) : UISubLevel(skin) {}
RecordingScreen::~RecordingScreen() = default;

// Asks the object's class at run time, so the overrides inherited by RecordingScreenA log under
// that subclass's name and not under RecordingScreen.
std::string RecordingScreen::who() const { return classRef()->shortName(); }

// Only the show type is logged; the callback is moved on to the base, which decides when it runs.
void RecordingScreen::show(int showType, std::function<void()> callBack) {
    HookLog::add(who(), "show", showType);
    UISubLevel::show(showType, std::move(callBack));
}

void RecordingScreen::hide() {
    HookLog::add(who(), "hide");
    UISubLevel::hide();
}

void RecordingScreen::doHide(int hideType) {
    HookLog::add(who(), "doHide", hideType);
    UISubLevel::doHide(hideType);
}

void RecordingScreen::removeBitmap() {
    HookLog::add(who(), "removeBitmap");
    UISubLevel::removeBitmap();
}

void RecordingScreen::initFun() {
    HookLog::add(who(), "initFun");
    // The entry is already in the log when the test's function runs, so that function can find it
    // there.
    if (onInitFun) onInitFun(*this);
}

void RecordingScreen::setData(const rt::Value& value) {
    HookLog::add(who(), "data", value);
    UISubLevel::setData(value);
}

// Logged while the view is still whole, before the base tears it down.
void RecordingScreen::dispose() {
    HookLog::add(who(), "dispose");
    UISubLevel::dispose();
}

// ---- RecordingBox -------------------------------------------------------------------------------

RecordingBox::RecordingBox(const rt::ui::Skin& skin) : BoxSubLevel(skin) {}
RecordingBox::~RecordingBox() = default;

std::string RecordingBox::who() const { return classRef()->shortName(); }

void RecordingBox::showBoxEffect(bool tween) {
    HookLog::add(who(), "showBoxEffect", tween);
    BoxSubLevel::showBoxEffect(tween);
}

void RecordingBox::close(bool tween) {
    HookLog::add(who(), "close", tween);
    BoxSubLevel::close(tween);
}

void RecordingBox::initFun() { HookLog::add(who(), "initFun"); }

void RecordingBox::setData(const rt::Value& value) {
    HookLog::add(who(), "data", value);
    BoxSubLevel::setData(value);
}

void RecordingBox::dispose() {
    HookLog::add(who(), "dispose");
    BoxSubLevel::dispose();
}

// ---- RecordingCard ------------------------------------------------------------------------------

RecordingCard::RecordingCard(const rt::ui::Skin& skin) : CardBase(skin) {}
RecordingCard::~RecordingCard() = default;

// The three card overrides only record their argument and never call CardBase, so the url or
// record goes no further.
void RecordingCard::loadRuXuan(const std::string& url) { calls.emplace_back("loadRuXuan", url); }
void RecordingCard::initImage(const rt::Value& item) { calls.emplace_back("initImage", item); }
void RecordingCard::initTaoxin(const rt::Value& item) { calls.emplace_back("initTaoxin", item); }

} // namespace shelltest
