#pragma once
// The photo album and the camera on this desktop. The album is a folder (DeviceSettings::albumDir):
// a pick answers with the newest picture in it (or the one a chooser picks), decoded, on a later
// frame, or with Cancelled when there is none. Saving writes a new PNG or JPEG file with a unique
// name into the save folder, through a temporary file. There is no camera: a launch answers
// Unsupported on a later frame, unless a test installs a fake camera that yields a picture. Tests
// may also take the album away, or make saving into it fail, as on a device without one.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "codec/Image.h"
#include "device/DeviceSettings.h"

namespace rt {

struct PictureResult {
    enum class Status { Picked, Cancelled, Failed, Unsupported };
    Status status = Status::Cancelled;
    codec::Pixels pixels;  // Picked
    std::string path;      // the album file it came from
    std::string error;     // Failed
    bool ok() const { return status == Status::Picked; }
};

enum class PictureFormat { Png, Jpeg };

class CameraRoll {
public:
    using Done = std::function<void(const PictureResult&)>;
    // Picks one of the album's pictures (newest first); nothing: Cancelled.
    using Chooser = std::function<std::optional<std::filesystem::path>(const std::vector<std::filesystem::path>&)>;

    explicit CameraRoll(DeviceSettings settings = device::settings());
    ~CameraRoll();
    CameraRoll(const CameraRoll&) = delete;
    CameraRoll& operator=(const CameraRoll&) = delete;

    static bool supportsBrowseForImage();
    static bool supportsAddBitmapData();

    // Answers on a later frame; an answer for a CameraRoll that is gone is dropped.
    void browseForImage(Done done);
    // PNG, JPEG and GIF files of the album folder, newest first (then by name).
    std::vector<std::filesystem::path> pictures() const;
    // Saves a picture; returns the file written.
    codec::Result<std::string> addBitmapData(const codec::Pixels& pixels, PictureFormat format = PictureFormat::Png,
                                             int jpegQuality = 90);

    // ---- the stand-in's side, for the whole process ----
    // Replaces the choice of picture (null: the newest).
    static void setChooser(Chooser chooser);
    // Whether there is an album to pick from and one to add to (both, by default). Without one, a
    // pick answers Unsupported and a save fails.
    static void setSupported(bool browse, bool add);
    // Every save fails with this error, as a full or locked album would (empty: saves work).
    static void setAddFailure(std::string error);
    // The newest picture, an album of both kinds, saves that work.
    static void reset();

    // Pictures larger than this are refused before they are read.
    static constexpr std::uintmax_t MAX_PICTURE_BYTES = 64u << 20;

private:
    DeviceSettings settings_;
    std::shared_ptr<int> alive_;
};

class CameraUI {
public:
    using Done = CameraRoll::Done;
    CameraUI();
    ~CameraUI();
    CameraUI(const CameraUI&) = delete;
    CameraUI& operator=(const CameraUI&) = delete;

    // True only with a fake camera installed.
    static bool isSupported();
    // Takes one still picture; answers on a later frame (Unsupported without a camera).
    void launch(Done done);

    // For tests: a camera that yields what `shoot` returns (an invalid picture answers Cancelled).
    static void installFake(std::function<codec::Pixels()> shoot);
    static void removeFake();

private:
    std::shared_ptr<int> alive_;
};

} // namespace rt
