/*
 * Sends the application's requests to a host as events on the root. Each request builds its event
 * and goes through sendOnRoot, which drops it while ROOT is not set; the callbacks of save and
 * load run all the same.
 */
#include "com/vo/AppVO.h"

#include "core/Log.h"
#include "events/EM.h"

namespace com::vo {

namespace {
void sendOnRoot(rt::Event& event) {
    if (AppVO::ROOT) AppVO::ROOT->dispatchEvent(event);
}
} // namespace

bool AppVO::LOADED() {
    if (!ROOT) return false;
    auto parent = ROOT->parent();
    // The cast brings both pointers to the same base type, so that the addresses can be compared.
    return parent != nullptr && parent.get() != static_cast<rt::DisplayObjectContainer*>(ROOT->stage().get());
}

void AppVO::save(const std::string& text, const std::function<void()>& callback) {
    saveData = text;
    rt::Event event("data_save");
    sendOnRoot(event);
    if (callback) callback();
    rt::traceText("AppVO.save: " + std::to_string(text.size()) + " characters");
}

void AppVO::load(const std::function<void(const std::optional<std::string>&)>& callback) {
    rt::Event event("data_read");
    sendOnRoot(event);
    // Read after the dispatch, so a text stored by a listener is the one handed over; it is
    // nullopt if nothing was ever stored.
    if (callback) callback(saveData);
}

void AppVO::showProgressLoading(double bytesLoaded, double bytesTotal) {
    events::EM em("progress", rt::Record{{"bytesLoaded", bytesLoaded}, {"bytesTotal", bytesTotal}});
    sendOnRoot(em);
}

void AppVO::speech(const rt::Value& data, const std::string& lang, int maxresults, const rt::Function& callback) {
    rt::Value cb = callback ? rt::Value(callback) : rt::Value::null();
    events::EM em("google", rt::Record{{"data", data}, {"lang", lang}, {"maxresults", maxresults}, {"callback", cb}});
    sendOnRoot(em);
}

} // namespace com::vo
