#pragma once
// The one per-frame driver of the animation framework: registered functions, each with its bound
// arguments, are called once per frame event in the order they were registered. It listens to the
// runtime's frame event only while something is registered.
#include <deque>
#include <memory>
#include <optional>

#include "core/Event.h"
#include "core/Value.h"
#include "olbrek/framework/assistant/collection/HashMap.h"

namespace rt {
class Shape;
}

namespace olbrek::framework::assistant::manager {

class EnterFrame {
public:
    static EnterFrame& Instance();
    // Only Instance() may build the driver; any other construction throws.
    EnterFrame();
    ~EnterFrame();
    EnterFrame(const EnterFrame&) = delete;
    EnterFrame& operator=(const EnterFrame&) = delete;

    // False when the function is already registered (its arguments are then kept).
    bool add(const rt::Function& listener, const rt::Args& args = {});
    // Unregisters; during a pass the function is also taken off that pass.
    void remove(const rt::Function& listener);
    bool hasListener(const rt::Function& listener) const;
    // Stops listening, empties the registry and ends a running pass after the current function.
    void removeAll();

    // Whether the driver now listens to the runtime's frame event.
    bool listening() const { return listening_; }
    int count() const { return registry_->size(); }
    // Whether a pass is running now.
    bool inPass() const { return pending_.has_value(); }

private:
    void startListening();
    void stopListening();
    void onEnterFrame(rt::Event& event);

    std::shared_ptr<rt::Shape> source_; // never on the stage: only a source of frame events
    rt::Listener listener_;
    bool listening_ = false;
    std::shared_ptr<collection::HashMap> registry_;
    std::optional<std::deque<rt::Value>> pending_;
};

} // namespace olbrek::framework::assistant::manager
