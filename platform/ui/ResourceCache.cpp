/*
 * Loads pictures by address, keeps them under it and answers callers through callbacks. A kept
 * picture is delivered on a later step by way of ready_; otherwise callers for one address share a
 * pending entry with a single loader. The loader's events lead to finish, which stores the picture
 * and calls the waiters. Deferred calls and listeners hold a weak copy of life_ and test it before
 * they touch the cache.
 */
#include "ui/ResourceCache.h"

#include <algorithm>

#include "core/Log.h"
#include "net/Events.h"
#include "net/Loader.h"
#include "runtime/Runtime.h"

namespace rt::ui {

ResourceCache::ResourceCache() : life_(std::make_shared<char>(0)) {}

ResourceCache::~ResourceCache() {
    // Dropped first, so an event raised by close() below finds the token expired and leaves
    // pending_ alone during the loop.
    life_.reset();
    for (auto& [url, p] : pending_)
        if (p.loader && p.loader->loading()) p.loader->close();
}

std::shared_ptr<BitmapData> ResourceCache::get(const std::string& url) const {
    auto it = pictures_.find(url);
    return it == pictures_.end() ? nullptr : it->second;
}

bool ResourceCache::has(const std::string& url) const { return pictures_.count(url) != 0; }

void ResourceCache::put(const std::string& url, const std::shared_ptr<BitmapData>& picture) {
    if (!picture) return;
    // order_ lists an address once, at its first put; replacing a picture keeps its place.
    if (!pictures_.count(url)) order_.push_back(url);
    pictures_[url] = picture;
}

bool ResourceCache::remove(const std::string& url) {
    if (!pictures_.erase(url)) return false;
    order_.erase(std::remove(order_.begin(), order_.end(), url), order_.end());
    return true;
}

void ResourceCache::clear() {
    pictures_.clear();
    order_.clear();
}

std::vector<std::string> ResourceCache::urls() const { return order_; }

ResourceCache::LoadId ResourceCache::load(const std::string& url, Done done, Failed failed, Progress progress) {
    LoadId id = next_++;
    std::weak_ptr<char> alive = life_;
    if (auto cached = get(url)) {
        // Handed over later, like a load, so callers see one order of events.
        ready_[id] = std::move(done);
        // The entry in ready_ marks the request as still wanted, and cancel erases it. The picture
        // is captured, so it arrives even if it leaves the cache meanwhile.
        rt::callLater([this, alive, cached, id] {
            if (alive.expired()) return;
            auto it = ready_.find(id);
            if (it == ready_.end()) return; // cancelled
            // Taken out before the call, so the callback can start or cancel loads without
            // disturbing this entry.
            Done fn = std::move(it->second);
            ready_.erase(it);
            if (fn) fn(cached);
        });
        return id;
    }
    auto& p = pending_[url];
    p.waiters.push_back(Waiter{id, std::move(done), std::move(failed), std::move(progress)});
    // Three requests for one address before the answer make one loader and three waiters, each
    // with its own id.
    if (p.loader) return id;
    auto loader = std::make_shared<Loader>();
    p.loader = loader;
    auto info = loader->contentLoaderInfo();
    // A raw pointer, because a shared one held by the loader's own listener would keep the loader
    // alive.
    Loader* raw = loader.get();
    info->addEventListener(Event::COMPLETE, Listener(raw, [this, alive, url, raw](Event&) {
        if (alive.expired()) return;
        auto bitmap = raw->bitmap();
        auto data = bitmap ? bitmap->bitmapData() : nullptr;
        finish(url, data, data ? "" : "the answer is not a picture");
    }, 1));
    info->addEventListener(IOErrorEvent::IO_ERROR, Listener(raw, [this, alive, url](Event& e) {
        if (alive.expired()) return;
        auto* err = dynamic_cast<ErrorEvent*>(&e);
        finish(url, nullptr, err ? err->text() : "cannot load the picture");
    }, 2));
    info->addEventListener(ProgressEvent::PROGRESS, Listener(raw, [this, alive, url](Event& e) {
        if (alive.expired()) return;
        auto* pe = dynamic_cast<ProgressEvent*>(&e);
        auto it = pending_.find(url);
        if (!pe || it == pending_.end() || pe->bytesTotal() <= 0) return;
        // 50 of 200 bytes gives 0.25; a count above the total is capped at 1.
        double f = std::min(1.0, pe->bytesLoaded() / pe->bytesTotal());
        // Copied, since a progress callback may cancel a request and so change the list.
        auto waiters = it->second.waiters;
        for (auto& w : waiters)
            if (w.progress) w.progress(f);
    }, 3));
    loader->load(URLRequest(url));
    return id;
}

void ResourceCache::finish(const std::string& url, const std::shared_ptr<BitmapData>& picture,
                           const std::string& error) {
    auto it = pending_.find(url);
    if (it == pending_.end()) return;
    // The entry leaves pending_ before any callback runs, so a callback that asks for a failed
    // address again starts a new loader instead of joining the finished one.
    Pending p = std::move(it->second);
    pending_.erase(it);
    if (picture) put(url, picture);
    else log::warn("ui: picture " + url + " not loaded: " + error);
    for (auto& w : p.waiters) {
        // Caught per waiter, so one failing callback does not keep the others from their answer.
        try {
            if (picture && w.done) w.done(picture);
            else if (!picture && w.failed) w.failed(error);
        } catch (const std::exception& ex) {
            log::error(std::string("ui: a picture callback failed: ") + ex.what());
        }
    }
    // The loader may still be dispatching; let it go after this step.
    auto loader = p.loader;
    rt::callLater([loader] {});
}

void ResourceCache::cancel(LoadId id) {
    // An id is in ready_ or in a waiter list, so both are searched; an unknown id changes nothing.
    // The loader itself runs on, and its picture still enters the cache.
    ready_.erase(id);
    for (auto& [url, p] : pending_)
        p.waiters.erase(std::remove_if(p.waiters.begin(), p.waiters.end(), [id](const Waiter& w) { return w.id == id; }),
                        p.waiters.end());
}

} // namespace rt::ui
