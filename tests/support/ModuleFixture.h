/*
 * Points the process-wide settings of the module at a scripted server for the length of a test and
 * puts them back afterwards. Setup runs from the base fixture outwards and teardown the other way
 * round, so a derived fixture calls the base first in SetUp and last in TearDown. A test typically
 * answers a list request with links, registers the matching files with pictures, and watches a
 * manager with a Recorder. The view fixture adds a stage and skins, and sends touches straight
 * into that stage.
 */
#pragma once
// For the about, feedback and recommended-apps module: the shell's network fixture with the
// server root at the scripted server, fresh data managers, a recorder of the managers' events,
// and sample answers and pictures of the common services. Header-only.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "codec/Image.h"
#include "com/util/GlobalConstants.h"
#include "common/AllTemplete.h"
#include "common/TempleteEvent.h"
#include "device/CommonExtension.h"
#include "display/Stage.h"
#include "engine/timer/RTTimerManager.h"
#include "fs/File.h"
#include "ui/Skins.h"
#include "support/ShellNetFixture.h"
#include "view/about/AboutComponent.h"

namespace vindrel::test {

// A picture of one colour, so a test can recognise it by any of its pixels. The string is built
// from a byte range, since PNG data contains zero bytes.
inline std::string pngBytes(int w, int h, std::uint32_t argb) {
    rt::codec::Pixels p(w, h);
    for (auto& px : p.argb) px = argb;
    auto bytes = rt::codec::encodePng(p).value();
    return std::string(bytes.begin(), bytes.end());
}
inline Answer pictureAnswer(int w, int h, std::uint32_t argb = 0xFF3366CC, int delayMs = 0) {
    return Answer{.body = pngBytes(w, h, argb), .contentType = "image/png", .delayMs = delayMs};
}
inline Answer jsonAnswer(const std::string& body, int delayMs = 0) {
    return Answer{.body = body, .contentType = "application/json; charset=utf-8", .delayMs = delayMs};
}

class ModuleFixture : public ShellNetFixture {
protected:
    static constexpr const char* RECOMMEND = "/app_Common/app_recommend.php";
    static constexpr const char* FEEDBACK = "/app_Common/app_feedback.php";

    void SetUp() override {
        ShellNetFixture::SetUp();
        com::util::GlobalConstants::setServerRoot(server.url("/"));
        common::AllTemplete::resetForTests();
        view::about::AboutComponent::APP_ID = 210;
        view::about::AboutComponent::APPLE_ID = 1234567;
        // Addresses the app wants to open are noted in opened and reported as opened successfully;
        // nothing leaves the test.
        rt::CommonExtension::setOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        rt::CommonExtension::clearRequests();
    }
    void TearDown() override {
        // The opener set in SetUp captures this fixture and must be gone before the fixture is
        // destroyed.
        rt::CommonExtension::setOpener(nullptr);
        common::AllTemplete::resetForTests();
        view::about::AboutComponent::APP_ID = 801;
        view::about::AboutComponent::APPLE_ID = view::about::AboutComponent::DEFAULT_APPLE_ID;
        com::util::GlobalConstants::setServerRoot(com::util::GlobalConstants::DEFAULT_SERVER_ROOT);
        ShellNetFixture::TearDown();
    }

    // Looks the instance up at each call, since SetUp and TearDown reset the class.
    const std::shared_ptr<common::AllTemplete>& all() { return common::AllTemplete::instance(); }
    std::string root() const { return server.url("/"); }

    // n records of a list: {"Id":i+1, <field>:"<root>app_Common/pic/<folder>/<i+1>.png", ...}.
    std::string links(int n, const std::string& field, const std::string& folder, const std::string& extra = {}) const {
        // Extra text goes in unchanged just before the closing brace, so it has to begin with a
        // comma, as in ,"Title":"x". With n = 0 the result is [].
        std::string out = "[";
        for (int i = 0; i < n; ++i) {
            out += (i ? "," : "") + std::string(R"({"Id":)") + std::to_string(i + 1) + R"(,")" + field + R"(":")" +
                   root() + "app_Common/pic/" + folder + "/" + std::to_string(i + 1) + R"(.png")" + extra + "}";
        }
        return out + "]";
    }
    // Pictures for the first n records of a folder.
    void pictures(const std::string& folder, int n, int w, int h, int delayMs = 0) {
        // File names count from 1 as in links. Each picture gets its own grey, the first
        // 0xFF101010 and the second 0xFF202020, up to 0xFFF0F0F0 for the fifteenth; from the
        // sixteenth on the product carries into the next channel, giving 0xFF010100.
        for (int i = 0; i < n; ++i)
            server.on("/app_Common/pic/" + folder + "/" + std::to_string(i + 1) + ".png",
                      pictureAnswer(w, h, 0xFF000000u | std::uint32_t(0x101010 * (i + 1)), delayMs));
    }

    // Every event of a manager, as "type|completetype".
    struct Recorder {
        std::vector<std::pair<std::string, std::string>> events;
        // The listener holds the address of this Recorder, so the Recorder has to stay where it is
        // while it watches. Events of other classes are ignored.
        rt::Listener listener{[this](rt::Event& e) {
            if (auto* t = dynamic_cast<common::TempleteEvent*>(&e)) events.emplace_back(e.type(), t->completetype);
        }};
        std::shared_ptr<common::BaseTemplete> source;
        // Keeps the manager alive so that the destructor can detach from it. The destructor knows
        // only the manager watched last, so use one Recorder for one manager.
        void watch(const std::shared_ptr<common::BaseTemplete>& m) {
            source = m;
            for (const auto* t : {&m->EVTcomplete, &m->EVTerror, &m->EVTprogress}) m->addEventListener(*t, listener);
        }
        ~Recorder() {
            if (source)
                for (const auto* t : {&source->EVTcomplete, &source->EVTerror, &source->EVTprogress})
                    source->removeEventListener(*t, listener);
        }
        // Names of the completed loads in order of arrival, repeats included. The type is compared
        // with a literal, so a manager that announces completion under another type adds nothing
        // here.
        std::vector<std::string> completes() const {
            std::vector<std::string> out;
            for (const auto& [type, name] : events)
                if (type == "ExpreessionDataMgr_event_complete") out.push_back(name);
            return out;
        }
        bool has(const std::string& type, const std::string& name) const {
            for (const auto& e : events)
                if (e.first == type && e.second == name) return true;
            return false;
        }
    };

    std::vector<std::string> opened;
};

// The same with a stage of the design size and the shipped comp skin library, for the pages.
class ModuleViewFixture : public ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        // The timer service's ticker belongs to the runtime that started it: start afresh on ours.
        engine::timer::RTTimerManager::instance().removeTasks();
        // When this fails, GoogleTest skips the test body but still runs TearDown.
        auto r = rt::ui::Skins::load(rt::File::applicationDirectory()->resolvePath("test/comp.skin.json")->nativePath());
        ASSERT_TRUE(r.ok()) << r.error();
    }
    // The pages leave the stage and the timer tasks end while the skins and the server are still
    // there.
    void TearDown() override {
        stage->removeChildren();
        engine::timer::RTTimerManager::instance().removeTasks();
        rt::ui::Skins::remove("comp");
        ModuleFixture::TearDown();
    }

    // press, move and lift use the same touch id 0, so together they make one finger's gesture.
    void press(double x, double y) { stage->injectTouch(0, rt::TouchPhase::Down, x, y); }
    void move(double x, double y) { stage->injectTouch(0, rt::TouchPhase::Move, x, y); }
    void lift(double x, double y) { stage->injectTouch(0, rt::TouchPhase::Up, x, y); }
    void tap(double x, double y) {
        press(x, y);
        lift(x, y);
    }
    // The middle of an object, on the stage.
    rt::Point middle(const std::shared_ptr<rt::DisplayObject>& o) const {
        // Bounds are taken in stage coordinates, as the touches need them: x 100 and width 50 give
        // 125.
        auto b = o->getBounds(stage.get());
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    void tapOn(const std::shared_ptr<rt::DisplayObject>& o) {
        auto p = middle(o);
        tap(p.x, p.y);
    }

    // GoogleTest builds a new fixture for each test, so no test sees the stage of another.
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(2048, 1536);
};

} // namespace vindrel::test
