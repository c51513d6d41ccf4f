#pragma once
// A skinned sprite that clears itself up when it is taken off its parent: children removed,
// run-time properties deleted, every listener added through it taken off. Losing a child does
// not count. It is finished afterwards and is not put on the display list again.
#include <string>

#include "com/display/ui/base/ListenerRecord.h"
#include "ui/BaseBuilder.h"

namespace com::display::ui::base {

class G_Sprite : public rt::ui::BaseBuilder {
    RT_CLASS(G_Sprite)
public:
    explicit G_Sprite(const rt::ui::Skin& skin = {}, bool replace = true);
    ~G_Sprite() override;

    // Recorded, then added as usual (call them on a G_Sprite, not through a base pointer).
    void addEventListener(const std::string& type, rt::Listener listener, bool useCapture = false, int priority = 0,
                          bool useWeakReference = false);
    void removeEventListener(const std::string& type, const rt::Listener& listener, bool useCapture = false);
    std::size_t recordedListeners() const { return listeners_.size(); }

private:
    void onRemoved(rt::Event& event);

    ListenerRecord listeners_;
};

} // namespace com::display::ui::base
