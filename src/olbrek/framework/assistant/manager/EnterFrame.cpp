/*
 * Drives registered functions from one frame event, received through a privately held shape. The
 * registry maps each function to its argument array, and a pass copies the keys into pending_ and
 * works through that queue from the front. Functions may register or unregister others while they
 * run, so removal has to touch both the registry and the queue. Frame listening starts with a
 * registration and ends once the registry is empty.
 */
#include "olbrek/framework/assistant/manager/EnterFrame.h"

#include <algorithm>

#include "core/Error.h"
#include "display/Shape.h"

namespace olbrek::framework::assistant::manager {

namespace {
bool building = false;
}

EnterFrame& EnterFrame::Instance() {
    // Built once and kept for the whole process, so clips released at exit still find it.
    static EnterFrame* instance = [] {
        // The constructor throws unless this flag is set, so it is raised just for this one call.
        building = true;
        auto* e = new EnterFrame();
        building = false;
        return e;
    }();
    return *instance;
}

EnterFrame::EnterFrame() {
    if (!building) throw rt::Error("EnterFrame是单例模式，请使用EnterFrame.Instance获取该实例！");
    source_ = std::make_shared<rt::Shape>();
    registry_ = std::make_shared<collection::HashMap>();
    listener_ = rt::Listener(this, [this](rt::Event& e) { onEnterFrame(e); });
}

EnterFrame::~EnterFrame() { stopListening(); }

bool EnterFrame::add(const rt::Function& listener, const rt::Args& args) {
    const rt::Value key(listener);
    // A repeated add changes nothing: the first arguments stay, and the caller gets false.
    if (registry_->hasKey(key)) return false;
    registry_->add(key, rt::Array(args));
    startListening();
    return true;
}

void EnterFrame::remove(const rt::Function& listener) {
    const rt::Value key(listener);
    if (!registry_->hasKey(key)) return;
    registry_->remove(key);
    // Mid-pass, the function is still in the queue if its turn has not come, and would be called
    // after its removal.
    if (pending_) {
        auto it = std::find_if(pending_->begin(), pending_->end(), [&](const rt::Value& v) { return v.strictEquals(key); });
        if (it != pending_->end()) pending_->erase(it);
    }
    if (registry_->isEmpty()) stopListening();
}

bool EnterFrame::hasListener(const rt::Function& listener) const { return registry_->hasKey(rt::Value(listener)); }

void EnterFrame::removeAll() {
    stopListening();
    registry_->clear();
    // An empty optional also ends the loop in onEnterFrame, which tests pending_ before each turn.
    pending_.reset();
}

void EnterFrame::startListening() {
    if (listening_) return;
    source_->addEventListener(rt::Event::ENTER_FRAME, listener_);
    listening_ = true;
}

void EnterFrame::stopListening() {
    if (!listening_) return;
    source_->removeEventListener(rt::Event::ENTER_FRAME, listener_);
    listening_ = false;
}

void EnterFrame::onEnterFrame(rt::Event&) {
    // A function added during the pass is not in this snapshot, so its first call comes with the
    // next frame.
    pending_.emplace();
    for (const auto& k : registry_->keys()) pending_->push_back(k);
    // A function that throws ends the pass; the next pass starts from a fresh snapshot.
    struct Drop {
        std::optional<std::deque<rt::Value>>& pending;
        ~Drop() { pending.reset(); }
    } drop{pending_};
    while (pending_ && !pending_->empty()) {
        // Copied before the pop, since pop_front destroys the queue's element.
        const rt::Value f = pending_->front();
        pending_->pop_front();
        const rt::Value args = registry_->find(f);
        f.asFunction().call(args.isArray() ? args.asArray().items() : rt::Args{});
    }
}

} // namespace olbrek::framework::assistant::manager
