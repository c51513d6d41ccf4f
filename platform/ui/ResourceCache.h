#pragma once
// Pictures by address: loaded once through the network picture loader and kept until removed.
// Callers that ask for an address while it is loading share that load. Only http and https
// addresses are loaded (anything else fails with the net module's error); a picture that is
// already cached is handed over in the next step of the frame loop, never from inside load().
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "display/BitmapData.h"

namespace rt {
class Loader;
}

namespace rt::ui {

class ResourceCache {
public:
    using Done = std::function<void(const std::shared_ptr<BitmapData>&)>;
    using Failed = std::function<void(const std::string&)>;
    using Progress = std::function<void(double)>;
    using LoadId = std::uint64_t;

    ResourceCache();
    ~ResourceCache();
    ResourceCache(const ResourceCache&) = delete;
    ResourceCache& operator=(const ResourceCache&) = delete;

    std::shared_ptr<BitmapData> get(const std::string& url) const;
    bool has(const std::string& url) const;
    void put(const std::string& url, const std::shared_ptr<BitmapData>& picture);
    // Drops a picture (a later load fetches it again); false when it was not cached.
    bool remove(const std::string& url);
    void clear();
    std::size_t size() const { return pictures_.size(); }
    std::vector<std::string> urls() const;

    // Calls done with the picture, or failed with a reason; progress gets fractions of the bytes.
    LoadId load(const std::string& url, Done done, Failed failed = {}, Progress progress = {});
    // Forgets one caller's callbacks (the load goes on for the others and for the cache).
    void cancel(LoadId id);
    bool loading(const std::string& url) const { return pending_.count(url) != 0; }

private:
    struct Waiter {
        LoadId id;
        Done done;
        Failed failed;
        Progress progress;
    };
    struct Pending {
        std::shared_ptr<Loader> loader;
        std::vector<Waiter> waiters;
    };
    void finish(const std::string& url, const std::shared_ptr<BitmapData>& picture, const std::string& error);

    std::map<std::string, std::shared_ptr<BitmapData>> pictures_;
    std::map<std::string, Pending> pending_;
    std::map<LoadId, Done> ready_; // cached pictures waiting to be handed over
    std::vector<std::string> order_;
    LoadId next_ = 1;
    std::shared_ptr<char> life_;
};

} // namespace rt::ui
