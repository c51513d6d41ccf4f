#include "com/display/ui/HeadManager.h"

#include <utility>

#include "core/Log.h"
#include "net/Events.h"
#include "net/URLRequest.h"

namespace com::display::ui {

RT_DEFINE_CLASS(HeadManager, "com.display.ui::HeadManager", rt::Object)

std::shared_ptr<HeadManager> HeadManager::I() {
    static const std::shared_ptr<HeadManager> instance = std::make_shared<HeadManager>();
    return instance;
}

HeadManager::~HeadManager() {
    for (auto* q : {general_.get(), personal_.get()})
        if (q && q->loader) q->loader->contentLoaderInfo()->removeAllEventListeners();
}

void HeadManager::loadHead(const std::string& url, const std::shared_ptr<rt::DisplayObjectContainer>& _head,
                           double _width, double _height) {
    enqueue(general_, "loaderQueue", Job{url, _head, _width, _height, 0, 0});
}

void HeadManager::loadSmallHead(const std::string& url, const std::shared_ptr<rt::DisplayObjectContainer>& _head) {
    loadHead(url, _head, 100, 100);
}

void HeadManager::loadPerHead(const std::string& url, const std::shared_ptr<rt::DisplayObjectContainer>& _head,
                              double _width, double _height, double x, double y) {
    enqueue(personal_, "loaderQueuePer", Job{url, _head, _width, _height, x, y});
}

void HeadManager::cleanQueue() { clear(general_); }

void HeadManager::cleadPerHead() { clear(personal_); }

bool HeadManager::hasQueue(bool personal) const { return (personal ? personal_ : general_) != nullptr; }

std::size_t HeadManager::pending(bool personal) const {
    const auto& q = personal ? personal_ : general_;
    if (!q) return 0;
    return q->jobs.size() + (q->loader ? 1 : 0);
}

void HeadManager::enqueue(std::unique_ptr<Queue>& queue, const char* name, Job job) {
    if (!queue) {
        queue = std::make_unique<Queue>();
        queue->name = name;
    }
    queue->jobs.push_back(std::move(job));
    if (!queue->loader) next(*queue);
}

void HeadManager::next(Queue& queue) {
    while (!queue.jobs.empty()) {
        const Job& job = queue.jobs.front();
        if (job.head.expired()) { // the screen has gone: nothing to load for it
            queue.jobs.pop_front();
            continue;
        }
        auto loader = std::make_shared<rt::Loader>();
        auto info = loader->contentLoaderInfo();
        Queue* q = &queue;
        info->addEventListener(rt::Event::COMPLETE, rt::Listener(this, [this, q](rt::Event&) { finished(q, true); }));
        for (const char* failure : {rt::IOErrorEvent::IO_ERROR, rt::SecurityErrorEvent::SECURITY_ERROR})
            info->addEventListener(failure, rt::Listener(this, [this, q](rt::Event&) { finished(q, false); }));
        queue.loader = loader;
        loader->load(rt::URLRequest(job.url));
        return;
    }
}

void HeadManager::finished(Queue* queue, bool ok) {
    if (!queue->loader || queue->jobs.empty()) return;
    auto loader = std::move(queue->loader);
    loader->contentLoaderInfo()->removeAllEventListeners();
    Job job = std::move(queue->jobs.front());
    queue->jobs.pop_front();
    auto head = job.head.lock();
    auto picture = ok ? loader->bitmap() : nullptr;
    if (head && picture && picture->bitmapData()) {
        auto shown = std::make_shared<rt::Bitmap>(picture->bitmapData(), "auto", true);
        shown->setX(job.x);
        shown->setY(job.y);
        shown->setWidth(job.width);
        shown->setHeight(job.height);
        head->addChild(shown);
        queue->placed.push_back(shown);
    } else if (!ok) {
        rt::log::debug("HeadManager: " + queue->name + ": no picture from " + job.url);
    }
    next(*queue);
}

void HeadManager::clear(std::unique_ptr<Queue>& queue) {
    if (!queue) return;
    if (queue->loader) {
        queue->loader->contentLoaderInfo()->removeAllEventListeners();
        if (queue->loader->loading()) queue->loader->close();
    }
    for (const auto& weak : queue->placed)
        if (auto b = weak.lock())
            if (auto parent = b->parent()) parent->removeChild(b);
    queue.reset();
}

} // namespace com::display::ui
