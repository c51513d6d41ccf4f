#pragma once
// The component framework's resource loader: skin libraries and pictures, one after the other.
//
// A batch reports its progress (the fraction of items done, ending with 1) after each item and
// then calls its completion once; an item that fails is written to the framework's log and kept
// in errors(), and the batch goes on. Local files are read in the frame loop's steps, one item
// at a time; pictures by address go through the resource cache. Nothing is handed over from
// inside the call that asked for it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/BitmapData.h"
#include "ui/SkinLibrary.h"

namespace rt::ui {

enum class ResourceType {
    Auto,        // by the name: "*.skin.json" is a skin library, anything else a picture
    SkinLibrary, // registered in Skins under its name
    Picture,     // an http(s) address, or a local PNG/JPEG file (kept in the cache under its path)
};

struct ResourceItem {
    std::string url;
    ResourceType type = ResourceType::Auto;
    ResourceItem() = default;
    ResourceItem(std::string u, ResourceType t = ResourceType::Auto) : url(std::move(u)), type(t) {} // NOLINT
    ResourceItem(const char* u) : url(u) {}                                                         // NOLINT
};

struct Resource {
    std::string url;
    ResourceType type = ResourceType::Auto;
    std::shared_ptr<SkinLibrary> library;
    std::shared_ptr<BitmapData> picture;
    std::string error; // empty when it loaded
    bool ok() const { return error.empty(); }
};

class ResourceLoader {
public:
    using Done = std::function<void()>;
    using ItemDone = std::function<void(const Resource&)>;
    using Progress = std::function<void(double)>;

    ResourceLoader();
    ~ResourceLoader();
    ResourceLoader(const ResourceLoader&) = delete;
    ResourceLoader& operator=(const ResourceLoader&) = delete;

    // A batch; batches asked for while one runs run after it.
    void loadAssets(std::vector<ResourceItem> items, Done onComplete, Progress onProgress = {});
    // One item; onComplete gets the result whether it loaded or not.
    void load(ResourceItem item, ItemDone onComplete, Progress onProgress = {});

    bool loading() const { return running_; }
    // Every item that failed since the loader was made, each naming its file or address.
    const std::vector<std::string>& errors() const { return errors_; }
    // The results of the last finished batch, in the items' order.
    const std::vector<Resource>& results() const { return results_; }

    static ResourceType typeOf(const ResourceItem& item);

private:
    struct Batch {
        std::vector<ResourceItem> items;
        Done done;
        ItemDone itemDone;
        Progress progress;
        std::vector<Resource> results;
        std::size_t next = 0;
    };
    void start();
    void step();
    void finishItem(Resource r);

    std::vector<std::shared_ptr<Batch>> queue_;
    bool running_ = false;
    std::vector<std::string> errors_;
    std::vector<Resource> results_;
    std::shared_ptr<char> life_;
};

} // namespace rt::ui
