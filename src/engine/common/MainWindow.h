#pragma once
// The engine's window on the display list: one at a time, showing one current view, switched
// instantly (the old view is released). Users may add children of their own ("PreViewLayerSprite",
// the shop panel); switching leaves them alone. Content is clipped to the design area.
#include <functional>
#include <memory>

#include "engine/common/ViewSprite.h"

namespace engine::common {

class MainWindow : public ViewSprite {
    RT_CLASS(MainWindow)
public:
    // Throws "single instance MainWindow had created!" while one exists.
    MainWindow();
    ~MainWindow() override;

    // The window; the first call makes it.
    static std::shared_ptr<MainWindow> instance();
    static bool exists();
    // Releases the window if there is one.
    static void resetForTests();
    // Releases the current view (also none), shows `view` on top and calls onComplete(view).
    static void switchTo(const std::shared_ptr<ViewSprite>& view,
                         const std::function<void(const std::shared_ptr<ViewSprite>&)>& onComplete = {});
    std::shared_ptr<ViewSprite> current() const { return current_; }

    // Releases the current view and the window, and forgets the instance: the next instance() is new.
    void release() override;

private:
    void show(const std::shared_ptr<ViewSprite>& view,
              const std::function<void(const std::shared_ptr<ViewSprite>&)>& onComplete);
    std::shared_ptr<ViewSprite> current_;
};

} // namespace engine::common
