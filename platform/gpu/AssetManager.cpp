/*
 * Loads texture atlases and builds display objects from them by name. A queued batch travels by
 * value through step(), which gathers and decodes one folder's pictures, and finishStep(), which
 * builds the atlas, reports progress and schedules the next step. Both loading routes meet in
 * load(), which appends to atlases_; the lookups walk that list from the back so that later
 * atlases win. Deferred callbacks capture this, so they first check a weak reference to life_.
 */
#include "gpu/AssetManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/Log.h"
#include "runtime/DecodeImage.h"
#include "runtime/Runtime.h"

namespace rt::gpu {

// life_ carries no data; its expiry tells waiting callbacks that the manager is gone.
AssetManager::AssetManager() : life_(std::make_shared<char>()) {}
AssetManager::~AssetManager() = default;

namespace {
std::string folderName(const std::string& folder) {
    std::filesystem::path p(folder);
    std::string n = p.filename().string();
    // "ui/main/" has an empty last component, so the parent path "ui/main" supplies "main".
    if (n.empty()) n = p.parent_path().filename().string();
    return n;
}
} // namespace

// With decoded null, the atlas load gets no pictures in advance. A failure returns before the list
// is touched, so an older atlas of the same name survives a failed reload.
bool AssetManager::load(const Queued& q, std::string* error, TextureAtlas::Decoded* decoded) {
    std::string why;
    auto atlas = TextureAtlas::load(q.folder, &why, decoded);
    if (!atlas) {
        errors_.push_back(why);
        log::error("atlas: " + why);
        if (error) *error = why;
        return false;
    }
    const std::string name = q.name.empty() ? folderName(q.folder) : q.name;
    // The old atlas is not disposed, because images already made may still use its textures.
    // Removing and then appending also moves a reloaded atlas to the end, where it takes
    // precedence.
    removeAtlas(name, false);
    atlases_.push_back({name, atlas, q.fps > 0 ? q.fps : 60});
    if (verbose_)
        log::info("atlas: loaded \"" + name + "\" from " + q.folder + " (" + std::to_string(atlas->getNames().size()) +
                  " images, " + std::to_string(atlas->spriteNames().size()) + " sprites, " +
                  std::to_string(atlas->buttonNames().size()) + " buttons)");
    return true;
}

bool AssetManager::loadFolder(const std::string& folder, const std::string& name, std::string* error) {
    return load({folder, name, 60}, error);
}

void AssetManager::enqueue(const std::string& folder, const std::string& name, double fps) {
    queue_.push_back({folder, name, fps});
}

// Takes the whole queue as one batch; folders enqueued afterwards wait for another loadQueue().
void AssetManager::loadQueue(std::function<void(double)> onProgress) {
    std::vector<Queued> items = std::move(queue_);
    queue_.clear();
    loading_ = true;
    std::weak_ptr<char> alive = life_;
    callLater([this, alive, items = std::move(items), onProgress = std::move(onProgress)]() mutable {
        if (alive.expired()) return;
        step(std::move(items), 0, std::move(onProgress));
    });
}

namespace {
// A file that could not be opened reads as empty and so fails the length test.
bool isPng(const std::vector<std::uint8_t>& bytes) {
    static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= 8 && std::equal(sig, sig + 8, bytes.begin());
}
} // namespace

// Starts the folder at index. Each path through it ends in one finishStep() call, unless the
// manager is destroyed first.
void AssetManager::step(std::vector<Queued> items, size_t index, std::function<void(double)> onProgress) {
    // Reached with an empty batch; finishStep() then just reports 1.
    if (index >= items.size()) return finishStep(std::move(items), index, std::move(onProgress), nullptr);
    // A folder's pictures are decoded on the picture workers, so that a large atlas does not hold
    // up one frame; the atlas is built once the last one is back. A picture that cannot be read or
    // decoded there is left to the load, which reports it as before.
    struct Pending {
        std::vector<Queued> items;
        size_t index;
        std::function<void(double)> onProgress;
        TextureAtlas::Decoded decoded;
        size_t left = 0;
    };
    // Shared by the decode callbacks, which run after this function has returned.
    auto pending = std::make_shared<Pending>(Pending{std::move(items), index, std::move(onProgress), {}, 0});
    const std::string folder = pending->items[index].folder;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> jobs;
    for (auto& pic : TextureAtlas::pictureFiles(folder)) {
        std::ifstream in(std::filesystem::path(folder) / pic, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad() || !isPng(bytes)) continue;
        jobs.emplace_back(pic, std::move(bytes));
    }
    // Set to the full count before any decode is requested, so that no result can be taken for the
    // last one too early.
    pending->left = jobs.size();
    if (jobs.empty()) {
        auto& p = *pending;
        return finishStep(std::move(p.items), p.index, std::move(p.onProgress), nullptr);
    }
    std::weak_ptr<char> alive = life_;
    for (auto& [pic, bytes] : jobs)
        decodeImageAsync(std::move(bytes), {}, life_, [this, alive, pending, pic = pic](DecodedImage result) {
            if (alive.expired()) return;
            // Keyed by picture name, so results may arrive in any order. A failed decode is simply
            // absent from the map.
            if (result) pending->decoded.emplace(pic, std::move(result.value()));
            // With three pictures left goes 3, 2, 1, 0 and only the third callback goes on. The
            // counter is a plain integer, so callbacks must not run concurrently.
            if (--pending->left > 0) return;
            finishStep(std::move(pending->items), pending->index, std::move(pending->onProgress), &pending->decoded);
        });
}

// The result of load() is not checked, as a bad folder must not stop the batch. For four folders,
// index 0 reports 0.25 and index 3 reports 1.
void AssetManager::finishStep(std::vector<Queued> items, size_t index, std::function<void(double)> onProgress,
                              TextureAtlas::Decoded* decoded) {
    if (index < items.size()) load(items[index], nullptr, decoded);
    const size_t done = std::min(index + 1, items.size());
    const double progress = items.empty() ? 1.0 : double(done) / double(items.size());
    // Cleared before the callback, so a handler that receives 1 already sees isLoading() false and
    // can start another batch.
    if (progress >= 1.0) loading_ = false;
    if (onProgress) onProgress(progress);
    if (done < items.size()) {
        std::weak_ptr<char> alive = life_;
        // The next folder goes through callLater instead of a direct call, which gives the frame
        // loop a turn in between.
        callLater([this, alive, items = std::move(items), done, onProgress = std::move(onProgress)]() mutable {
            if (alive.expired()) return;
            step(std::move(items), done, std::move(onProgress));
        });
    }
}

TexturePtr AssetManager::getTexture(const std::string& name) const {
    for (auto it = atlases_.rbegin(); it != atlases_.rend(); ++it)
        if (auto t = it->atlas->getTexture(name)) return t;
    return nullptr;
}

// Gives the matches of one atlas only; matches from several atlases are not merged.
std::vector<TexturePtr> AssetManager::getTextures(const std::string& prefix) const {
    for (auto it = atlases_.rbegin(); it != atlases_.rend(); ++it) {
        auto list = it->atlas->getTextures(prefix);
        if (!list.empty()) return list;
    }
    return {};
}

ImagePtr AssetManager::createImage(const std::string& name) const {
    TexturePtr t = getTexture(name);
    if (!t) return nullptr;
    auto img = std::make_shared<Image>(t);
    img->setName(name);
    return img;
}

// Builds one node and, for groups and sprites, everything below it, calling back into
// buildSprite() and buildButton(). References are resolved in the given atlas only, even if
// another atlas has the same name.
std::shared_ptr<DisplayObject> AssetManager::buildNode(const AtlasNode& n, const TextureAtlas& atlas) const {
    std::shared_ptr<DisplayObject> obj;
    switch (n.kind) {
    case AtlasNode::Kind::Image:
        obj = std::make_shared<Image>(atlas.getTexture(n.ref));
        obj->setName(n.ref);
        break;
    case AtlasNode::Kind::Sprite: obj = buildSprite(n.ref, atlas); break;
    case AtlasNode::Kind::Button: obj = buildButton(n.ref, atlas); break;
    case AtlasNode::Kind::Group: {
        auto s = std::make_shared<Sprite>();
        // Children that cannot be built are left out; the rest keep their order.
        for (auto& c : n.children)
            if (auto child = buildNode(c, atlas)) s->addChild(child);
        obj = s;
        break;
    }
    }
    if (!obj) return nullptr;
    // The instance name replaces the definition's name set above; an empty one leaves that in
    // place.
    if (!n.name.empty()) obj->setName(n.name);
    obj->setPivotX(n.pivotX);
    obj->setPivotY(n.pivotY);
    obj->setX(n.x);
    obj->setY(n.y);
    obj->setScaleX(n.scaleX);
    obj->setScaleY(n.scaleY);
    obj->setRotation(n.rotation);
    obj->setAlpha(n.alpha);
    obj->setVisible(n.visible);
    obj->setTouchable(n.touchable);
    return obj;
}

SpritePtr AssetManager::buildSprite(const std::string& name, const TextureAtlas& atlas) const {
    const AtlasSprite* def = atlas.sprite(name);
    if (!def) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    for (auto& c : def->children)
        if (auto child = buildNode(c, atlas)) s->addChild(child);
    return s;
}

ButtonPtr AssetManager::buildButton(const std::string& name, const TextureAtlas& atlas) const {
    const AtlasButton* def = atlas.button(name);
    if (!def) return nullptr;
    auto b = std::make_shared<Button>(atlas.getTexture(def->up), def->text,
                                      def->down.empty() ? nullptr : atlas.getTexture(def->down));
    b->setName(name);
    return b;
}

// Picks the last loaded atlas that defines the sprite, then builds the whole tree from it.
SpritePtr AssetManager::createSprite(const std::string& name) const {
    for (auto it = atlases_.rbegin(); it != atlases_.rend(); ++it)
        if (it->atlas->sprite(name)) return buildSprite(name, *it->atlas);
    return nullptr;
}

ButtonPtr AssetManager::createButton(const std::string& name) const {
    for (auto it = atlases_.rbegin(); it != atlases_.rend(); ++it)
        if (it->atlas->button(name)) return buildButton(name, *it->atlas);
    return nullptr;
}

MovieClipPtr AssetManager::createMovieClip(const std::string& prefix) const {
    for (auto it = atlases_.rbegin(); it != atlases_.rend(); ++it) {
        auto frames = it->atlas->getTextures(prefix);
        // An atlas without matching frames is passed over, so a clip never has zero frames; the
        // frame rate comes from the atlas that supplied them.
        if (frames.empty()) continue;
        auto clip = std::make_shared<MovieClip>(frames, it->fps);
        clip->setName(prefix);
        return clip;
    }
    return nullptr;
}

TextureAtlasPtr AssetManager::getAtlas(const std::string& name) const {
    // Search direction does not matter here, since load() keeps names unique.
    for (auto& e : atlases_)
        if (e.name == name) return e.atlas;
    return nullptr;
}

void AssetManager::removeAtlas(const std::string& name, bool dispose) {
    for (auto it = atlases_.begin(); it != atlases_.end(); ++it) {
        if (it->name != name) continue;
        if (dispose) it->atlas->dispose();
        atlases_.erase(it);
        // Must return at once, because erase() has invalidated the iterator.
        return;
    }
}

// The queue and errors_ stay, and a batch in progress goes on adding atlases.
void AssetManager::purge() {
    for (auto& e : atlases_) e.atlas->dispose();
    atlases_.clear();
}

} // namespace rt::gpu
