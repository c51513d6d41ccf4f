/*
 * Looks up board pictures through the shared asset manager and hands them out as images or
 * sprites. The manager pointer is tested on each call, so a lookup made before the atlas is loaded
 * gives null instead of failing.
 */
#include "engine/view/board/BoardArt.h"

#include "engine/asset/BoardAssetLoader.h"

namespace engine::view::board {

using asset::BoardAssetLoader;

rt::gpu::ImagePtr BoardArt::image(const std::string& name) {
    return BoardAssetLoader::assetManager ? BoardAssetLoader::assetManager->createImage(name) : nullptr;
}

rt::gpu::SpritePtr BoardArt::sprite(const std::string& name) {
    return BoardAssetLoader::assetManager ? BoardAssetLoader::assetManager->createSprite(name) : nullptr;
}

// An empty "as" leaves the symbol name as the display name; touch handlers can then recognise the
// piece by it.
rt::gpu::ImagePtr BoardArt::placed(const std::string& name, double x, double y, const std::string& as) {
    auto img = image(name);
    if (!img) return nullptr;
    img->setName(as.empty() ? name : as);
    img->setX(x);
    img->setY(y);
    return img;
}

} // namespace engine::view::board
