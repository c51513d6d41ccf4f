#pragma once
// The shell's per-frame ticker: an ordered list of handlers called once per frame while running.
// Nothing in the application starts it by itself; whoever needs its handlers called does.
#include <memory>
#include <vector>

#include "core/Event.h"
#include "core/Object.h"
#include "core/Value.h"
#include "display/Sprite.h"

namespace com::gameBase {

class Process : public rt::Object {
public:
    // Made on first use, stopped.
    static std::shared_ptr<Process> I();
    // Stops the existing instance, takes its frame source off its parent and drops it.
    static void destory();

    Process();
    ~Process() override;

    bool running() const { return running_; }
    // Sends RESUME_GAME on GameEventDispatcher; nothing when already running.
    void start();
    // Sends PAUSE_GAME; nothing when not running.
    void stop();
    // The same function may be added more than once; each entry runs.
    void addHandler(const rt::Function& f);
    // Removes every entry of f.
    void removeHandler(const rt::Function& f);
    // The instance's own teardown: stop and take the frame source off its parent.
    void dispose();

    // For tests: the display object whose frame events drive the list (null before the first start).
    std::shared_ptr<rt::Sprite> frameSource() const { return source_; }
    std::size_t handlerCount() const { return handlers_.size(); }

private:
    void onFrame(rt::Event& event);

    bool running_ = false;
    std::shared_ptr<rt::Sprite> source_;
    rt::Listener frameListener_;
    std::vector<rt::Function> handlers_;
};

} // namespace com::gameBase
