/*
 * Reads the widget configuration, queues every listed file and gathers the results in static maps,
 * from which textures are made later. Control runs from startLoad through onConfig and queueImages
 * to the queue callbacks, where onItem stores one file and onQueueDone closes one queue. The load
 * is finished when the picture ratio times the bytes ratio is exactly 1. assetsComplete and
 * progressBack are to be set before startLoad and are cleared at the end. The maps are shared by
 * all instances, while queues and ratios belong to one.
 */
#include "engine/asset/LoadToolResItem.h"

#include <algorithm>
#include <cmath>

#include "codec/Xml.h"
#include "core/Log.h"
#include "core/Value.h"
#include "engine/asset/ToolLoadEvent.h"
#include "engine/loader/LocalBytesQueue.h"
#include "engine/loader/LocalImageQueue.h"
#include "engine/loader/LocalTextLoader.h"
#include "engine/utils/Log.h"
#include "runtime/Runtime.h"

namespace engine::asset {

using engine::utils::Log;

std::map<std::string, std::vector<ToolEntry>> LoadToolResItem::toolObject;
std::map<std::string, ToolEntry> LoadToolResItem::toolAttributeDataObject;
std::map<std::string, ToolImage> LoadToolResItem::toolDataObject;
std::map<std::string, ToolImage> LoadToolResItem::toolButtonDataObject;

namespace {

// Widget and button textures have separate caches, so one entry name can stand for a picture of
// each kind.
std::map<std::string, rt::gpu::TexturePtr>& widgetTextures() {
    static std::map<std::string, rt::gpu::TexturePtr> m;
    return m;
}
std::map<std::string, rt::gpu::TexturePtr>& buttonTextures() {
    static std::map<std::string, rt::gpu::TexturePtr> m;
    return m;
}

bool endsWithButton(const std::string& name) {
    return name.size() >= 6 && name.compare(name.size() - 6, 6, "button") == 0;
}

rt::gpu::TexturePtr textureOf(const std::string& name, const std::map<std::string, ToolImage>& images,
                              std::map<std::string, rt::gpu::TexturePtr>& cache) {
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto it = images.find(name);
    // Past this test a missing bitmap means that bytes is set, which the dereference below relies
    // on.
    if (it == images.end() || it->second.empty()) return nullptr;
    rt::gpu::TexturePtr tex = it->second.bitmap ? rt::gpu::Texture::fromBitmapData(it->second.bitmap, true)
                                                : rt::gpu::Texture::fromCompressedData(*it->second.bytes, true);
    if (tex) cache[name] = tex;
    return tex;
}

// Drops a finished queue after its own callback has returned.
template <class Q>
void dropLater(std::shared_ptr<Q>& queue) {
    if (!queue) return;
    // The empty lambda owns the queue until the deferred call is done. Destroying the queue at
    // once would destroy the callback that is still running.
    rt::callLater([q = std::move(queue)] {});
    queue.reset();
}

} // namespace

LoadToolResItem::LoadToolResItem() = default;

LoadToolResItem::~LoadToolResItem() {
    if (reader_) reader_->release();
    for (auto& q : images_)
        if (q) q->release();
    if (bytes_) bytes_->release();
}

std::shared_ptr<rt::File> LoadToolResItem::assetFile(const std::string& relative) {
    // The test for ".." is a plain text search, so a harmless name such as "a..b.png" is refused
    // too.
    if (relative.empty() || relative.front() == '/' || relative.find("..") != std::string::npos) {
        Log::warn("widget file outside the assets folder refused: " + relative);
        return nullptr;
    }
    auto stored = rt::File::applicationStorageDirectory()->resolvePath("assets/" + relative);
    if (stored->exists()) return stored;
    return rt::File::applicationDirectory()->resolvePath(relative);
}

void LoadToolResItem::startLoad() {
    // CONFIG is a plain relative name, so assetFile does not refuse it and file is not null.
    auto file = assetFile(CONFIG);
    const std::string path = file->nativePath();
    std::weak_ptr<char> life = life_;
    reader_ = std::make_unique<loader::LocalTextLoader>(
        [this, life, path](std::optional<std::string> text, const std::string&, int code) {
            if (life.expired()) return;
            onConfig(std::move(text), code, path);
        },
        "td");
    reader_->loadFile(*file);
}

void LoadToolResItem::onConfig(std::optional<std::string> text, int code, const std::string& path) {
    // Missing text with code 1 does not count as a read failure; it goes to the parser as an empty
    // string.
    if (!text && code != 1) {
        // With both ratios at 0 progress() stays 0. assetsComplete is not called on this path; the
        // event reports the failure instead.
        imageProgress_ = bytesProgress_ = 0;
        Log::error("widget configuration " + path + ": cannot be read");
        ToolLoadEvent e(ToolLoadEvent::TOOL_LOAD_COMPLETE, true, 0);
        dispatchEvent(e);
        rt::traceText("LoadToolResItem配置加载失败");
        return;
    }
    auto doc = rt::codec::parseXml(text.value_or(""));
    if (!doc) {
        // Start-up stops here; say where and why rather than waiting in silence.
        Log::error("widget configuration " + path + ": " + doc.error());
        return;
    }
    for (const auto& group : doc.value().root().children("resource")) {
        const std::string groupName = group.attribute("name");
        if (groupName.empty()) {
            Log::warn("resource no name");
            continue;
        }
        const std::string type = group.attribute("type");
        auto& list = toolObject[groupName];
        // Clearing makes a repeated load replace the group instead of doubling it. Of two groups
        // with the same name in one file, the later one's list stays.
        list.clear();
        for (const auto& img : group.children("img")) {
            ToolEntry entry;
            // These three keys and type are set on every entry, so has() is true for them even
            // when the text is empty. The optional keys below exist only where the file gives
            // them.
            for (const char* key : {"id", "name", "src"}) entry.attributes[key] = img.attribute(key);
            entry.attributes["type"] = type;
            for (const char* key : {"value", "appid", "rotate", "space", "a25", "a50", "a75", "a100"})
                if (auto v = img.findAttribute(key)) entry.attributes[key] = *v;
            list.push_back(entry);
            // This looks for "button" anywhere in the group name, while onItem looks at its end. A
            // group "button_icons" thus gives no attribute entries, yet its pictures go to the
            // widget map. For a repeated entry name the last one wins.
            if (groupName.find("button") == std::string::npos) toolAttributeDataObject[entry.get("name")] = entry;
        }
    }
    queueImages();
}

void LoadToolResItem::queueImages() {
    // Queues of an earlier run are released first, so that they do not report into the ratios
    // reset below.
    for (auto& q : images_)
        if (q) q->release();
    if (bytes_) bytes_->release();
    images_.clear();
    laneProgress_.assign(LANES, 0);
    std::weak_ptr<char> life = life_;
    for (int lane = 0; lane < LANES; ++lane) {
        auto q = std::make_shared<loader::LocalImageQueue>();
        q->onProgress([this, life, lane](const std::string&, const std::string&, double, double overall) {
            if (life.expired()) return;
            laneProgress_[std::size_t(lane)] = overall;
            updateImageProgress();
            if (progressBack) progressBack(progress());
        });
        q->onItemComplete([this, life](const std::string&, const std::string& name, std::shared_ptr<rt::BitmapData> data,
                                       int) {
            if (!life.expired()) onItem(name, ToolImage{std::move(data), std::nullopt});
        });
        q->onAllComplete([this, life, lane](const std::string&) {
            if (!life.expired()) onQueueDone(lane);
        });
        images_.push_back(std::move(q));
    }
    bytes_ = std::make_shared<loader::LocalBytesQueue>();
    bytes_->onProgress([this, life](const std::string&, const std::string&, double, double overall) {
        if (life.expired()) return;
        bytesProgress_ = overall;
        if (progressBack) progressBack(progress());
    });
    bytes_->onItemComplete([this, life](const std::string&, const std::string& name,
                                        std::optional<std::vector<std::uint8_t>> data, int) {
        if (!life.expired()) onItem(name, ToolImage{nullptr, std::move(data)});
    });
    bytes_->onAllComplete([this, life](const std::string&) {
        if (!life.expired()) onQueueDone(-1);
    });

    struct Work {
        bool atf;
        std::string name;
        std::shared_ptr<rt::File> file;
    };
    std::vector<Work> work;
    for (const auto& [group, list] : toolObject)
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto file = assetFile(list[i].get("src"));
            // A refused path is a failed item like a missing file.
            if (!file) file = rt::File::applicationDirectory()->resolvePath(".missing");
            // The item name carries the entry's place, such as "pen:3" for the fourth entry of
            // group "pen", so onItem can find the entry again.
            work.push_back({list[i].get("type") == "atf", group + ":" + std::to_string(i), file});
        }
    std::size_t next = 0;
    for (auto& w : work) {
        // Pictures are dealt out in turn: with 8 lanes, pictures 0 to 7 go to lanes 0 to 7 and
        // picture 8 to lane 0 again. Compressed files do not use up a turn.
        if (w.atf) bytes_->loader(w.name, w.file);
        else images_[next++ % LANES]->loader(w.name, w.file);
    }
    // A queue that got nothing is done at once.
    for (int lane = 0; lane < LANES; ++lane) {
        auto& q = images_[std::size_t(lane)];
        // An idle queue left at 0 would hold the mean below 1 for good. With three pictures, lanes
        // 3 to 7 are set to 1 here and the mean starts at 5/8.
        if (q && !q->busy()) {
            q->release();
            q.reset();
            laneProgress_[std::size_t(lane)] = 1;
        }
    }
    updateImageProgress();
    // Without compressed files the bytes ratio must be 1, or the product would stay 0 whatever the
    // pictures do.
    if (bytes_ && !bytes_->busy()) {
        bytes_->release();
        bytes_.reset();
        bytesProgress_ = 1;
    }
    // When nothing was queued, no queue callback will come, so the load has to finish here.
    if (progress() == 1) {
        if (progressBack) progressBack(1);
        finishIfComplete();
    }
}

void LoadToolResItem::updateImageProgress() {
    double sum = 0;
    for (double p : laneProgress_) sum += p;
    // Seven lanes at 1 and one at 0.5 give 7.5 / 8 = 0.9375. Rounding could lift a mean just below
    // 1 to 1, so the step below holds it under 1 until every lane is done.
    imageProgress_ = laneProgress_.empty() ? 0 : sum / double(laneProgress_.size());
    // Exactly 1 only when every lane is.
    if (std::all_of(laneProgress_.begin(), laneProgress_.end(), [](double p) { return p == 1; })) imageProgress_ = 1;
    else if (imageProgress_ >= 1) imageProgress_ = std::nextafter(1.0, 0.0);
}

void LoadToolResItem::onItem(const std::string& itemName, ToolImage image) {
    // The last colon is the separator, so a group name may hold colons itself: "a:b:2" is entry 2
    // of group "a:b".
    const auto colon = itemName.rfind(':');
    if (colon == std::string::npos) return;
    const std::string group = itemName.substr(0, colon);
    const std::size_t index = std::stoul(itemName.substr(colon + 1));
    auto it = toolObject.find(group);
    // The maps are static and can be cleared or refilled while a queue runs, so the place is
    // checked again before use.
    if (it == toolObject.end() || index >= it->second.size()) return;
    const std::string name = it->second[index].get("name");
    (endsWithButton(group) ? toolButtonDataObject : toolDataObject)[name] = std::move(image);
}

void LoadToolResItem::onQueueDone(int lane) {
    // Lane -1 stands for the bytes queue. The reference points at a ratio, not into the queue, so
    // it stays valid after the drop below.
    double& own = lane < 0 ? bytesProgress_ : laneProgress_[std::size_t(lane)];
    if (lane < 0) dropLater(bytes_);
    else dropLater(images_[std::size_t(lane)]);
    const bool short_ = own != 1;
    // A finished queue counts as 1 even if its last reported ratio fell short; otherwise the exact
    // comparison below might never hold.
    own = 1;
    updateImageProgress();
    if (short_) rt::traceText("LoadToolResItem结束进度:" + rt::numberToString(progress()));
    if (progress() == 1) finishIfComplete();
}

void LoadToolResItem::finishIfComplete() {
    // The callback is moved out before it runs, so it runs at most once, and no member is touched
    // after it returns.
    auto done = std::move(assetsComplete);
    assetsComplete = nullptr;
    progressBack = nullptr;
    if (done) done();
}

rt::gpu::TexturePtr LoadToolResItem::getToolTexture(const std::string& name) {
    return textureOf(name, toolDataObject, widgetTextures());
}

rt::gpu::TexturePtr LoadToolResItem::getButtonTexture(const std::string& name) {
    return textureOf(name, toolButtonDataObject, buttonTextures());
}

// The texture caches must go along with the maps, since textureOf looks in the cache first and
// would still answer with old textures.
void LoadToolResItem::resetForTests() {
    toolObject.clear();
    toolAttributeDataObject.clear();
    toolDataObject.clear();
    toolButtonDataObject.clear();
    widgetTextures().clear();
    buttonTextures().clear();
}

} // namespace engine::asset
