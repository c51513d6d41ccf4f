/*
 * Starts two loads and lets the end of each run the same completeness test, so the order in which
 * they finish does not matter. The atlas manager is a static shared by all loaders, while the
 * progress and the sent flag belong to one loader.
 */
#include "engine/asset/BoardAssetLoader.h"

#include "engine/utils/Log.h"
#include "fs/File.h"

namespace engine::asset {

std::shared_ptr<rt::gpu::AssetManager> BoardAssetLoader::assetManager;

BoardAssetLoader::BoardAssetLoader() = default;
BoardAssetLoader::~BoardAssetLoader() = default;

void BoardAssetLoader::loadAll(const rt::gpu::DisplayObjectPtr&) {
    tools_ = std::make_unique<LoadToolResItem>();
    tools_->progressBack = [](double) {};
    // The callbacks hold a raw this, so each first checks this token, which expires with the
    // loader.
    std::weak_ptr<char> life = life_;
    tools_->assetsComplete = [this, life] {
        if (!life.expired()) checkDone();
    };
    tools_->startLoad();
    if (!assetManager) assetManager = std::make_shared<rt::gpu::AssetManager>();
    assetManager->setVerbose(true);
    startAtlas();
}

void BoardAssetLoader::startAtlas() {
    const std::string folder = rt::File::applicationDirectory()->resolvePath(ATLAS)->nativePath();
    assetManager->enqueue(folder, ATLAS, 60);
    std::weak_ptr<char> life = life_;
    assetManager->loadQueue([this, life](double ratio) {
        if (!life.expired()) onAtlasProgress(ratio);
    });
}

void BoardAssetLoader::onAtlasProgress(double ratio) {
    atlasProgress_ = ratio;
    if (ratio < 1) return;
    // A broken atlas still completes; say so instead of leaving the board without its art unexplained.
    for (const auto& e : assetManager ? assetManager->errors() : std::vector<std::string>{})
        engine::utils::Log::error("board atlas: " + e);
    checkDone();
}

void BoardAssetLoader::checkDone() {
    // The product reaches 1 when both halves are at 1: widgets at 1 and the atlas at 0.5 give 0.5
    // and return here. sent_ stops a second event.
    if (sent_ || !tools_ || tools_->progress() * atlasProgress_ != 1) return;
    sent_ = true;
    rt::Event e(ASSETLOADCOMPLETE);
    dispatchEvent(e);
}

void BoardAssetLoader::resetForTests() { assetManager.reset(); }

} // namespace engine::asset
