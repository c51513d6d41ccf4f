#pragma once
// The asset manager of the GPU-style layer: loads atlas folders and builds images, sprites
// (with their named children), buttons and movie clips by name. A name that no loaded atlas
// has gives null. When several atlases have a name, the one loaded last wins.
//
// Loading is synchronous (loadFolder) or queued: enqueue() folders, then loadQueue(progress)
// reads one folder per step of the frame loop (rt::callLater), its pictures decoded off the
// frame (rt::decodeImageAsync), and reports the fraction done after each, ending with 1. A folder that fails to load is reported in errors() and logged;
// the queue goes on, so progress still reaches 1.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gpu/Button.h"
#include "gpu/DisplayObjectContainer.h"
#include "gpu/Image.h"
#include "gpu/MovieClip.h"
#include "gpu/TextureAtlas.h"

namespace rt::gpu {

class AssetManager {
public:
    AssetManager();
    ~AssetManager();
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    // Loads an atlas folder under `name` (default: the folder's own name); false with the
    // reason in *error (also kept in errors()).
    bool loadFolder(const std::string& folder, const std::string& name = "", std::string* error = nullptr);
    void enqueue(const std::string& folder, const std::string& name = "", double fps = 60);
    size_t numQueuedAssets() const { return queue_.size(); }
    void loadQueue(std::function<void(double)> onProgress);
    bool isLoading() const { return loading_; }

    // Logs each folder loaded.
    void setVerbose(bool verbose) { verbose_ = verbose; }
    bool verbose() const { return verbose_; }
    const std::vector<std::string>& errors() const { return errors_; }

    TexturePtr getTexture(const std::string& name) const;
    std::vector<TexturePtr> getTextures(const std::string& prefix) const;
    ImagePtr createImage(const std::string& name) const;
    SpritePtr createSprite(const std::string& name) const;
    ButtonPtr createButton(const std::string& name) const;
    // The images whose names start with `prefix`, in name order, at the folder's frame rate.
    MovieClipPtr createMovieClip(const std::string& prefix) const;

    TextureAtlasPtr getAtlas(const std::string& name) const;
    // Forgets an atlas (disposing its pictures unless told otherwise); purge() forgets all.
    void removeAtlas(const std::string& name, bool dispose = true);
    void purge();

private:
    struct Entry {
        std::string name;
        TextureAtlasPtr atlas;
        double fps = 60;
    };
    struct Queued {
        std::string folder, name;
        double fps;
    };
    bool load(const Queued& q, std::string* error, TextureAtlas::Decoded* decoded = nullptr);
    void step(std::vector<Queued> items, size_t index, std::function<void(double)> onProgress);
    void finishStep(std::vector<Queued> items, size_t index, std::function<void(double)> onProgress,
                    TextureAtlas::Decoded* decoded);
    std::shared_ptr<DisplayObject> buildNode(const AtlasNode& node, const TextureAtlas& atlas) const;
    SpritePtr buildSprite(const std::string& name, const TextureAtlas& atlas) const;
    ButtonPtr buildButton(const std::string& name, const TextureAtlas& atlas) const;

    std::vector<Entry> atlases_; // in load order
    std::vector<Queued> queue_;
    std::vector<std::string> errors_;
    bool verbose_ = false;
    bool loading_ = false;
    std::shared_ptr<char> life_;
};

} // namespace rt::gpu
