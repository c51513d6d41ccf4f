/*
 * Works through a list of addresses in order, giving each item in turn its own Loader and moving
 * the finished picture into the item's holder. pump() is the one place that begins loads; append,
 * start, a changed limit and a finished item call it. next_ splits the list into begun and waiting
 * items, and a non-null loader marks an item as in flight. Listeners hold a raw pointer to the
 * queue, so a load is stopped through stopLoad(), which removes them first.
 */
#include "net/LoaderQueue.h"

#include <algorithm>
#include <cmath>

#include "net/Events.h"
#include "net/URLRequest.h"

namespace rt {

RT_DEFINE_CLASS(LoaderQueue, "rt::LoaderQueue", Object)

LoaderQueue::LoaderQueue(int maxConnections) : maxConnections_(std::max(1, maxConnections)) {}

LoaderQueue::~LoaderQueue() {
    for (auto& item : items_) stopLoad(*item);
}

void LoaderQueue::setMaxConnections(int n) {
    // Lowering the limit stops nothing: with 4 loads running and a new limit of 2, pump() begins
    // none until fewer than 2 are left.
    maxConnections_ = std::max(1, n);
    pump();
}

void LoaderQueue::append(const std::string& url, const std::shared_ptr<DisplayObjectContainer>& holder, double w,
                         double h) {
    if (disposed_) return;
    auto item = std::make_shared<Item>();
    item->url = url;
    item->holder = holder;
    item->w = w;
    item->h = h;
    items_.push_back(std::move(item));
    pump();
}

void LoaderQueue::start() {
    if (disposed_) return;
    running_ = true;
    pump();
}

void LoaderQueue::pause() { running_ = false; }

void LoaderQueue::unload() {
    running_ = false;
    for (auto& item : items_) {
        stopLoad(*item);
        if (auto b = item->bitmap.lock())
            if (auto p = b->parent()) p->removeChild(b);
        item->bitmap.reset();
        item->done = false;
    }
    // Going back to the first item makes the next start() load the whole list again, including
    // pictures that were already placed.
    next_ = 0;
}

void LoaderQueue::dispose() {
    unload();
    items_.clear();
    itemDone_ = {};
    disposed_ = true;
}

std::size_t LoaderQueue::inFlight() const {
    return std::size_t(std::count_if(items_.begin(), items_.end(), [](const auto& i) { return i->loader != nullptr; }));
}

std::size_t LoaderQueue::waiting() const { return items_.size() - next_; }

std::size_t LoaderQueue::placed() const {
    return std::size_t(std::count_if(items_.begin(), items_.end(), [](const auto& i) {
        auto b = i->bitmap.lock();
        // A picture that someone else took out of its holder no longer counts, even while it is
        // still referenced.
        return b && b->parent();
    }));
}

void LoaderQueue::pump() {
    while (running_ && next_ < items_.size() && inFlight() < std::size_t(maxConnections_)) {
        // next_ moves on before the load begins, so an item is taken once per pass. With 5 items
        // and a limit of 2, items 0 and 1 begin, and item 2 follows when one of them ends.
        auto item = items_[next_++];
        if (item->holder.expired()) { // nothing to load it for
            item->done = true;
            continue;
        }
        begin(item);
    }
}

void LoaderQueue::begin(const std::shared_ptr<Item>& item) {
    item->loader = std::make_shared<Loader>();
    // Decoded at the box's size off the frame, so the frame does not stretch it each time it draws.
    if (item->w >= 1 && item->h >= 1)
        item->loader->setDecodeFit(int(std::lround(item->w)), int(std::lround(item->h)));
    auto info = item->loader->contentLoaderInfo();
    // The item owns the loader, which owns the info and its listeners; a strong reference in a
    // listener would close that ring and none of them would be freed.
    std::weak_ptr<Item> weak = item;
    info->addEventListener(Event::COMPLETE, Listener(this, [this, weak](Event&) {
                               if (auto i = weak.lock()) finish(i, true);
                           }));
    for (const char* failure : {IOErrorEvent::IO_ERROR, SecurityErrorEvent::SECURITY_ERROR})
        info->addEventListener(failure, Listener(this, [this, weak](Event&) {
                                   if (auto i = weak.lock()) finish(i, false);
                               }));
    item->loader->load(URLRequest(item->url));
}

void LoaderQueue::finish(const std::shared_ptr<Item>& item, bool ok) {
    if (!item->loader) return;
    // Taking the loader out of the item frees its slot for pump() and makes a second call for the
    // item return early. The local keeps it alive while its listeners are removed.
    auto loader = std::move(item->loader);
    loader->contentLoaderInfo()->removeAllEventListeners();
    item->done = true;
    std::shared_ptr<Bitmap> shown;
    auto holder = item->holder.lock();
    auto picture = ok ? loader->bitmap() : nullptr;
    if (holder && picture && picture->bitmapData()) {
        // A new Bitmap on the same BitmapData is placed, since the loader's own one is the
        // loader's child.
        shown = std::make_shared<Bitmap>(picture->bitmapData(), "auto", true);
        if (item->w > 0 && item->h > 0) {
            shown->setWidth(item->w);
            shown->setHeight(item->h);
        }
        holder->addChild(shown);
        item->bitmap = shown;
    }
    // The callback may dispose of the queue, or drop it altogether.
    if (itemDone_) {
        const auto life = lifeToken();
        // A copy is called, because the callback may replace or clear itemDone_ while it runs.
        auto done = itemDone_;
        done(item->url, shown);
        if (life.expired()) return;
    }
    if (!disposed_) pump();
}

void LoaderQueue::stopLoad(Item& item) {
    if (!item.loader) return;
    auto loader = std::move(item.loader);
    loader->contentLoaderInfo()->removeAllEventListeners();
    // close() throws when nothing is loading, hence the test.
    if (loader->loading()) loader->close();
}

} // namespace rt
