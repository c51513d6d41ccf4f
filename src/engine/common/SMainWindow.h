#pragma once
// The engine's window on the GPU layer, and that layer's root: one at a time, showing one current
// view, switched instantly. Clipped to the design area.
#include <functional>
#include <memory>

#include "engine/common/SViewSprite.h"

namespace engine::common {

class SMainWindow : public SViewSprite {
    RT_CLASS(SMainWindow)
public:
    // Throws "single instance SMainWindow had created!" while one exists.
    SMainWindow();
    ~SMainWindow() override;

    static std::shared_ptr<SMainWindow> instance();
    static bool exists();
    // Releases the window if there is one.
    static void resetForTests();
    static void switchTo(const std::shared_ptr<SViewSprite>& view,
                         const std::function<void(const std::shared_ptr<SViewSprite>&)>& onComplete = {});
    std::shared_ptr<SViewSprite> current() const { return current_; }

    void release() override;

private:
    void show(const std::shared_ptr<SViewSprite>& view,
              const std::function<void(const std::shared_ptr<SViewSprite>&)>& onComplete);
    std::shared_ptr<SViewSprite> current_;
};

} // namespace engine::common
