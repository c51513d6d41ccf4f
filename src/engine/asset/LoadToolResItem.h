#pragma once
// The widget resources: the configuration "widget_config.xml" (a copy in the storage folder's
// assets/ wins whole over the shipped one) and every picture it lists, kept in static maps for
// the life of the process; GPU textures are made from them when first asked for.
//
// Groups whose name ends in "button" hold button pictures; any other group's pictures are widget
// pictures, and groups without "button" in their name also give attribute entries by entry name.
// Files of type "atf" are compressed texture data, read as bytes; the others are pictures.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "display/BitmapData.h"
#include "fs/File.h"
#include "gpu/Texture.h"

namespace engine::loader {
class LocalBytesQueue;
class LocalImageQueue;
class LocalTextLoader;
} // namespace engine::loader

namespace engine::asset {

// One entry of a group: id, name, src, type and the optional attributes present, as texts.
struct ToolEntry {
    std::map<std::string, std::string> attributes;
    std::string get(const std::string& key) const {
        auto it = attributes.find(key);
        return it == attributes.end() ? std::string() : it->second;
    }
    bool has(const std::string& key) const { return attributes.count(key) != 0; }
};

// A loaded widget file: a picture, compressed texture bytes, or nothing (the file failed).
struct ToolImage {
    std::shared_ptr<rt::BitmapData> bitmap;
    std::optional<std::vector<std::uint8_t>> bytes;
    bool empty() const { return !bitmap && !bytes; }
};

class LoadToolResItem : public rt::EventDispatcher {
public:
    static constexpr const char* CONFIG = "widget_config.xml";
    // Picture queues read side by side: a queue reads one file at a time over a frame or two, and
    // the shipped widgets are some two hundred pictures.
    static constexpr int LANES = 8;

    LoadToolResItem();
    ~LoadToolResItem() override;

    std::function<void(double)> progressBack;
    std::function<void()> assetsComplete;

    void startLoad();
    // Picture progress x bytes progress, 0..1.
    double progress() const { return imageProgress_ * bytesProgress_; }

    // The GPU texture of an entry's widget picture / button picture, made once and cached; none
    // when there is no picture (then nothing is cached and a later call tries again).
    static rt::gpu::TexturePtr getToolTexture(const std::string& name);
    static rt::gpu::TexturePtr getButtonTexture(const std::string& name);

    // group -> entries in file order; entry name -> entry; entry name -> picture.
    static std::map<std::string, std::vector<ToolEntry>> toolObject;
    static std::map<std::string, ToolEntry> toolAttributeDataObject;
    static std::map<std::string, ToolImage> toolDataObject;
    static std::map<std::string, ToolImage> toolButtonDataObject;

    // Where a path under "assets/" is read from: the storage folder's assets/ when the file is
    // there, else the application folder. None (with a warning) for a path that is absolute or
    // climbs with "..".
    static std::shared_ptr<rt::File> assetFile(const std::string& relative);

    // Empties the maps and the texture caches.
    static void resetForTests();

private:
    void onConfig(std::optional<std::string> text, int code, const std::string& path);
    void queueImages();
    void onItem(const std::string& itemName, ToolImage image);
    void onQueueDone(int lane);
    void finishIfComplete();

    void updateImageProgress();

    double imageProgress_ = 0;
    double bytesProgress_ = 0;
    std::unique_ptr<loader::LocalTextLoader> reader_;
    // One picture queue per lane with its overall ratio; the picture progress is their mean.
    std::vector<std::shared_ptr<loader::LocalImageQueue>> images_;
    std::vector<double> laneProgress_;
    std::shared_ptr<loader::LocalBytesQueue> bytes_;
    std::shared_ptr<char> life_ = std::make_shared<char>();
};

} // namespace engine::asset
