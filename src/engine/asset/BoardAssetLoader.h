#pragma once
// Loads the two halves of the engine's assets side by side: the widget resources and the board's
// atlas folder "QuilletBoardUI" (always the shipped one). ASSETLOADCOMPLETE comes once, when both
// are in, whichever finishes last.
#include <memory>

#include "core/EventDispatcher.h"
#include "engine/asset/LoadToolResItem.h"
#include "gpu/AssetManager.h"
#include "gpu/DisplayObject.h"

namespace engine::asset {

class BoardAssetLoader : public rt::EventDispatcher {
public:
    static constexpr const char* ASSETLOADCOMPLETE = "ASSETLOADCOMPLETE";
    static constexpr const char* ATLAS = "QuilletBoardUI";

    BoardAssetLoader();
    ~BoardAssetLoader() override;

    // root: the GPU layer's root (the platform's atlas manager needs nothing of it).
    void loadAll(const rt::gpu::DisplayObjectPtr& root);
    void release() {}

    double atlasProgress() const { return atlasProgress_; }
    LoadToolResItem* tools() const { return tools_.get(); }

    // Shared by the whole engine; made on the first load, kept for the life of the process.
    static std::shared_ptr<rt::gpu::AssetManager> assetManager;
    static void resetForTests();

protected:
    // Queues the atlas folder; its progress comes to onAtlasProgress.
    virtual void startAtlas();
    void onAtlasProgress(double ratio);

private:
    void checkDone();

    std::unique_ptr<LoadToolResItem> tools_;
    double atlasProgress_ = 0;
    bool sent_ = false;
    std::shared_ptr<char> life_ = std::make_shared<char>();
};

} // namespace engine::asset
