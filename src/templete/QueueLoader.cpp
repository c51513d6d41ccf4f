#include "templete/QueueLoader.h"

#include <algorithm>

#include "core/Event.h"
#include "display/Bitmap.h"
#include "net/Events.h"
#include "net/Loader.h"
#include "net/URLLoader.h"
#include "time/Timer.h"

namespace templete {

struct QueueLoader::Active {
    std::shared_ptr<QueueItem> item;
    std::shared_ptr<rt::URLLoader> text;
    std::shared_ptr<rt::Loader> picture;
    unsigned timeout = 0;

    // Stops the transfer; no event of it comes afterwards.
    void stop() {
        if (timeout) rt::clearTimeout(timeout);
        timeout = 0;
        if (text && text->loading()) text->close();
        if (picture && picture->loading()) picture->close();
    }
};

QueueLoader::QueueLoader() : alive_(std::make_shared<int>(0)) {}

QueueLoader::~QueueLoader() {
    clear();
    retired_.clear();
}

std::vector<std::string> QueueLoader::queuedNames() const {
    std::vector<std::string> out;
    for (const auto& a : active_) out.push_back(a->item->name);
    for (const auto& i : waiting_) out.push_back(i->name);
    return out;
}

void QueueLoader::addQueue(const std::string& name, QueueType type, const std::string& url, QueueOptions options) {
    waiting_.push_back(std::make_shared<QueueItem>(name, type, url, std::move(options)));
    if (started_) startload();
}

void QueueLoader::startload() {
    started_ = true;
    while (active_.size() < MAX_ACTIVE && !waiting_.empty()) {
        auto item = std::move(waiting_.front());
        waiting_.pop_front();
        begin(std::move(item));
    }
}

void QueueLoader::clear() {
    waiting_.clear();
    for (auto& a : active_) a->stop();
    for (auto& a : active_) retired_.push_back(std::move(a));
    active_.clear();
    started_ = false;
}

void QueueLoader::begin(std::shared_ptr<QueueItem> item) {
    auto active = std::make_unique<Active>();
    Active* a = active.get();
    a->item = std::move(item);
    std::weak_ptr<int> alive = alive_;
    auto guarded = [this, alive, a](auto&& fn) {
        return [this, alive, a, fn](rt::Event& e) {
            if (alive.expired()) return;
            fn(this, a, e);
        };
    };
    auto onDone = guarded([](QueueLoader* q, Active* x, rt::Event&) { q->finish(x, true); });
    auto onFail = guarded([](QueueLoader* q, Active* x, rt::Event&) { q->finish(x, false); });
    auto onProgress = guarded([](QueueLoader* q, Active* x, rt::Event& e) {
        if (auto* p = dynamic_cast<rt::ProgressEvent*>(&e)) q->progress(x, p->bytesLoaded(), p->bytesTotal());
    });
    rt::EventDispatcher* source = nullptr;
    if (a->item->type == QueueType::TEXT) {
        a->text = std::make_shared<rt::URLLoader>();
        source = a->text.get();
    } else {
        a->picture = std::make_shared<rt::Loader>();
        source = a->picture->contentLoaderInfo().get();
    }
    source->addEventListener(rt::Event::COMPLETE, rt::Listener(onDone));
    source->addEventListener(rt::IOErrorEvent::IO_ERROR, rt::Listener(onFail));
    source->addEventListener(rt::SecurityErrorEvent::SECURITY_ERROR, rt::Listener(onFail));
    source->addEventListener(rt::ProgressEvent::PROGRESS, rt::Listener(onProgress));
    a->timeout = rt::setTimeout(
        [this, alive, a] {
            if (alive.expired()) return;
            a->timeout = 0;
            finish(a, false);
        },
        TIMEOUT_MS);
    active_.push_back(std::move(active));
    const rt::URLRequest request(a->item->url);
    if (a->text) a->text->load(request);
    else a->picture->load(request);
}

void QueueLoader::progress(Active* a, double loaded, double total) {
    a->item->progress = total > 0 ? std::min(100.0, loaded * 100 / total) : 0;
    if (childProgressfun) childProgressfun(a->item);
}

void QueueLoader::finish(Active* a, bool ok) {
    auto it = std::find_if(active_.begin(), active_.end(), [a](const auto& p) { return p.get() == a; });
    if (it == active_.end()) return;
    // Its loader may be dispatching this very event: it is kept until the next item ends.
    retired_.clear();
    retired_.push_back(std::move(*it));
    active_.erase(it);
    Active* done = retired_.back().get();
    done->stop();
    auto item = done->item;
    if (ok && done->text) {
        item->text = done->text->text();
    } else if (ok && done->picture) {
        auto bitmap = done->picture->bitmap();
        if (bitmap && bitmap->bitmapData()) {
            auto holder = std::make_shared<rt::Sprite>();
            holder->setName(item->name);
            holder->setMouseChildren(false);
            auto shown = std::make_shared<rt::Bitmap>(bitmap->bitmapData());
            shown->setSmoothing(true);
            holder->addChild(shown);
            if (item->options.container) {
                holder->setX(item->options.x);
                holder->setY(item->options.y);
                item->options.container->addChild(holder);
            }
            item->content = std::move(holder);
        } else {
            ok = false;
        }
    }
    std::weak_ptr<int> alive = alive_;
    if (ok) {
        item->progress = 100;
        if (childCompletefun) childCompletefun(item);
    } else if (childFailfun) {
        childFailfun(item);
    }
    if (alive.expired()) return;
    startload();
    if (!currentLoading()) {
        started_ = false;
        if (completefun) completefun();
    }
}

} // namespace templete
