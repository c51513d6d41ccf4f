#pragma once
// The listeners a self-clearing view added to itself, so that its clean-up can take them all off.
#include <string>
#include <vector>

#include "core/Event.h"
#include "display/DisplayObjectContainer.h"

namespace com::display::ui::base {

class ListenerRecord {
public:
    void record(const std::string& type, const rt::Listener& listener, bool useCapture);
    void forget(const std::string& type, const rt::Listener& listener, bool useCapture);
    std::size_t size() const { return entries_.size(); }

    // The clean-up after the view's own removal: its children go, its run-time properties are
    // deleted, every recorded listener comes off it and the record is emptied.
    void cleanUp(rt::DisplayObjectContainer& view);

private:
    struct Entry {
        std::string type;
        rt::Listener listener;
        bool useCapture;
    };
    std::vector<Entry> entries_;
};

} // namespace com::display::ui::base
