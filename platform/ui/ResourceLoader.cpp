/*
 * Runs queued batches of skin libraries and pictures through the frame loop, one item per step.
 * Both entry points only queue a batch and call start(); step() then takes the front batch's next
 * item, and finishItem() records the result and books another step(), until the batch runs out and
 * the next one starts. running_ stays set while a batch has items left, so requests made meanwhile
 * just wait in the queue. Deferred calls hold a weak pointer to life_ and do nothing once the
 * loader is gone.
 */
#include "ui/ResourceLoader.h"

#include "runtime/Runtime.h"
#include "ui/Framework.h"
#include "ui/Log.h"
#include "ui/PictureFile.h"
#include "ui/ResourceCache.h"
#include "ui/Skins.h"

namespace rt::ui {

namespace {
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
bool isAddress(const std::string& s) { return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0; }
} // namespace

ResourceLoader::ResourceLoader() : life_(std::make_shared<char>(0)) {}
ResourceLoader::~ResourceLoader() = default;

ResourceType ResourceLoader::typeOf(const ResourceItem& item) {
    // An explicit type wins; only Auto looks at the name. The ending is matched by case, so
    // "A.SKIN.JSON" counts as a picture.
    if (item.type != ResourceType::Auto) return item.type;
    return endsWith(item.url, ".skin.json") ? ResourceType::SkinLibrary : ResourceType::Picture;
}

void ResourceLoader::loadAssets(std::vector<ResourceItem> items, Done onComplete, Progress onProgress) {
    auto b = std::make_shared<Batch>();
    b->items = std::move(items);
    b->done = std::move(onComplete);
    b->progress = std::move(onProgress);
    queue_.push_back(b);
    start();
}

void ResourceLoader::load(ResourceItem item, ItemDone onComplete, Progress onProgress) {
    auto b = std::make_shared<Batch>();
    b->items.push_back(std::move(item));
    b->itemDone = std::move(onComplete);
    b->progress = std::move(onProgress);
    queue_.push_back(b);
    start();
}

void ResourceLoader::start() {
    if (running_ || queue_.empty()) return;
    running_ = true;
    std::weak_ptr<char> alive = life_;
    rt::callLater([this, alive] {
        if (!alive.expired()) step();
    });
}

void ResourceLoader::step() {
    auto b = queue_.front();
    if (b->next >= b->items.size()) {
        // The batch is done (an empty one finishes at once).
        queue_.erase(queue_.begin());
        results_ = b->results;
        // Cleared before the callbacks, so that a request made inside done() can start the loader
        // itself; the start() below then finds it running and returns.
        running_ = false;
        if (b->items.empty() && b->progress) b->progress(1);
        if (b->done) b->done();
        start();
        return;
    }
    const ResourceItem& item = b->items[b->next];
    Resource r;
    r.url = item.url;
    r.type = typeOf(item);
    if (r.type == ResourceType::SkinLibrary) {
        auto loaded = Skins::load(item.url);
        r.library = loaded.library;
        if (!loaded.ok()) r.error = loaded.error();
        finishItem(std::move(r));
        return;
    }
    if (!isAddress(item.url)) {
        std::string err;
        // A local file is read anew on each request; the cache only receives the result.
        r.picture = readPictureFile(item.url, &err);
        if (r.picture) Framework::cache().put(item.url, r.picture);
        else r.error = err;
        finishItem(std::move(r));
        return;
    }
    std::weak_ptr<char> alive = life_;
    auto progress = b->progress;
    std::size_t index = b->next, total = b->items.size();
    Framework::cache().load(
        item.url,
        [this, alive, r](const std::shared_ptr<BitmapData>& picture) mutable {
            if (alive.expired()) return;
            r.picture = picture;
            finishItem(std::move(r));
        },
        [this, alive, r](const std::string& error) mutable {
            if (alive.expired()) return;
            r.error = error.empty() ? "not loaded" : error;
            finishItem(std::move(r));
        },
        [progress, index, total](double f) {
            // With the second of four items half loaded this gives (1 + 0.5) / 4 = 0.375.
            if (progress) progress((double(index) + f) / double(total));
        });
}

void ResourceLoader::finishItem(Resource r) {
    auto b = queue_.front();
    if (!r.ok()) {
        // Skin library errors name their file already.
        std::string line = r.error.rfind(r.url, 0) == 0 ? r.error : r.url + ": " + r.error;
        errors_.push_back(line);
        Framework::log()->error("load failed: " + line);
    }
    b->results.push_back(r);
    // The index moves on before the callbacks run, and the next step() is booked rather than
    // called, so a long batch does not nest calls.
    ++b->next;
    if (b->itemDone) b->itemDone(r);
    if (b->progress) b->progress(double(b->next) / double(b->items.size()));
    std::weak_ptr<char> alive = life_;
    rt::callLater([this, alive] {
        if (!alive.expired()) step();
    });
}

} // namespace rt::ui
