/*
 * Holds copies of a view's listeners by type, handler and phase, and replays them as removals when
 * the view is finished.
 */
#include "com/display/ui/base/ListenerRecord.h"

namespace com::display::ui::base {

void ListenerRecord::record(const std::string& type, const rt::Listener& listener, bool useCapture) {
    entries_.push_back({type, listener, useCapture});
}

void ListenerRecord::forget(const std::string& type, const rt::Listener& listener, bool useCapture) {
    // Drops every equal entry, so a listener recorded twice is gone after one call.
    std::erase_if(entries_, [&](const Entry& e) {
        return e.type == type && e.useCapture == useCapture && e.listener == listener;
    });
}

void ListenerRecord::cleanUp(rt::DisplayObjectContainer& view) {
    view.removeChildren();
    for (const std::string& name : view.propNames()) view.deleteProp(name);
    // Moved out first, so the loop runs over a list that a removal cannot change.
    std::vector<Entry> entries = std::move(entries_);
    entries_.clear();
    for (const Entry& e : entries) view.removeEventListener(e.type, e.listener, e.useCapture);
}

} // namespace com::display::ui::base
