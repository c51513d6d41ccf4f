#pragma once
// The native alert: a title, a message and one or two buttons, answered with the index of the tapped
// button (0 the first, 1 the second). It is drawn by AlertLayer, a modal host layer above the GPU-style
// layer and the classic display list: while an alert is up it alone hears input. Alerts shown while
// one is open wait in turn.
//
// Back key: an alert with one button is answered with 0 (its only button); an alert with more
// buttons is closed without an answer, since which of its buttons means "cancel" is the caller's
// business (in some the second button drops unsaved work). Keys and taps act when released, and
// only when they were also pressed while the alert was up, so the press that opened an alert
// cannot close it.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/Layer.h"
#include "runtime/Runtime.h"
#include "text/TextLayout.h"

namespace rt {

struct AlertRecord {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    // The tapped index once answered; -1 when closed without an answer; empty while up or waiting.
    std::optional<int> answer;
};

// Answers alerts in tests, in the order they come up, on the frame after they come up.
class AlertScript {
public:
    // Answers the next alert with `index` (several calls queue in order).
    void answerNext(int index) { next_.push_back(index); }
    // Closes the next alert without an answer, as the back key does on a two-button alert.
    void cancelNext() { next_.push_back(-1); }
    // Answers every alert with `index` once the queued answers are used up.
    void answerAll(int index) { all_ = index; }
    void clear() {
        next_.clear();
        all_.reset();
    }
    bool empty() const { return next_.empty() && !all_; }
    // The next answer, taken off the queue.
    std::optional<int> take();

private:
    std::deque<int> next_;
    std::optional<int> all_;
};

// Where the parts of the open alert are, in stage pixels.
struct AlertLayout {
    render::IRect panel;
    render::RectF title;   // empty for an empty title
    render::RectF message; // empty for an empty message
    std::vector<render::IRect> buttons;
};

class AlertLayer : public host::Layer {
public:
    using Callback = std::function<void(int index)>;

    // The script is consulted in the runtime's input step.
    explicit AlertLayer(Runtime& runtime);
    ~AlertLayer() override;
    AlertLayer(const AlertLayer&) = delete;
    AlertLayer& operator=(const AlertLayer&) = delete;

    // Shows the alert, or queues it behind the open one. No buttons: one "OK". The callback is told
    // the tapped index once, after the alert has closed (it may show the next alert).
    void show(std::string title, std::string message, std::vector<std::string> buttons, Callback callback = {});

    bool isOpen() const { return !pending_.empty(); }
    // The alert on screen, or null.
    const AlertRecord* current() const;
    // Alerts waiting behind the one on screen.
    std::size_t waiting() const { return pending_.empty() ? 0 : pending_.size() - 1; }
    // Every alert asked for, in order, with its answer once it has one.
    std::vector<AlertRecord> shown() const;
    void clearHistory();
    AlertScript& script() { return script_; }

    // The layout of the open alert (empty when none is up).
    std::optional<AlertLayout> layout() const;
    // Answers the open alert as a tap on button `index` does; false when none is up or no such button.
    bool tap(int index);
    // Closes the open alert without an answer; false when none is up.
    bool dismiss();

    void resize(int width, int height) override;
    void collectDirty(render::DirtyRegion& region) override;
    void render(render::Surface& target, const render::DirtyRegion& region) override;
    bool modal() const override { return isOpen(); }
    void touch(int id, host::TouchPhase phase, double x, double y, bool primary) override;
    void key(bool down, unsigned keyCode, unsigned charCode) override;

private:
    struct Pending {
        std::shared_ptr<AlertRecord> record;
        Callback callback;
    };
    struct Texts {
        text::TextLayout title, message;
        std::vector<text::TextLayout> buttons;
    };

    void open();
    void close(int answer);
    void relayout();
    int buttonAt(double x, double y) const;
    void runScript();
    double unit() const;

    Runtime& runtime_;
    Runtime::HookId hook_ = 0;
    int width_ = 0, height_ = 0;
    std::deque<Pending> pending_;
    std::vector<std::shared_ptr<AlertRecord>> history_;
    AlertScript script_;
    AlertLayout layout_;
    Texts texts_;
    bool dirty_ = false;
    // The press in progress on the open alert.
    int pressId_ = -1;
    int pressButton_ = -1;
    int hoverButton_ = -1;
    bool backDown_ = false;
    std::uint64_t openedFrame_ = 0;
};

// The program's way to the alert layer. Where none is installed (no window), an alert is logged,
// nothing is shown and its callback never runs.
class NativeAlert {
public:
    static void install(AlertLayer* layer);
    static AlertLayer* layer();
    static bool isSupported() { return layer() != nullptr; }
    static void show(std::string title, std::string message, std::vector<std::string> buttons,
                     AlertLayer::Callback callback = {});
};

} // namespace rt
