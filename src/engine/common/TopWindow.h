#pragma once
// The display-list layer above everything of the engine: toasts and the busy overlay. One at a
// time; clipped to the design area.
#include <memory>

#include "engine/common/ViewSprite.h"

namespace engine::common {

class TopWindow : public ViewSprite {
    RT_CLASS(TopWindow)
public:
    // Throws "single instance TopWindow had created!" while one exists.
    TopWindow();
    ~TopWindow() override;

    static std::shared_ptr<TopWindow> instance();
    static bool exists();
    // Releases the window if there is one.
    static void resetForTests();
    // Releases the window and forgets the instance.
    void release() override;
};

} // namespace engine::common
