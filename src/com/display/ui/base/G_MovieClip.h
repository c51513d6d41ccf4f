#pragma once
// A vector clip that starts stopped and clears itself up when it is taken off its parent: back to
// frame 1, children removed, run-time properties deleted, every listener added through it taken off.
#include <string>

#include "com/display/ui/base/ListenerRecord.h"
#include "display/MovieClip.h"

namespace com::display::ui::base {

class G_MovieClip : public rt::MovieClip {
    RT_CLASS(G_MovieClip)
public:
    G_MovieClip();
    explicit G_MovieClip(std::vector<Frame> frames);
    ~G_MovieClip() override;

    // Recorded, then added as usual (call them on a G_MovieClip, not through a base pointer).
    void addEventListener(const std::string& type, rt::Listener listener, bool useCapture = false, int priority = 0,
                          bool useWeakReference = false);
    void removeEventListener(const std::string& type, const rt::Listener& listener, bool useCapture = false);
    std::size_t recordedListeners() const { return listeners_.size(); }

private:
    void init();
    void onRemoved(rt::Event& event);
    // Subclasses' last word after the clean-up; nothing here.
    void clean() {}

    ListenerRecord listeners_;
};

} // namespace com::display::ui::base
