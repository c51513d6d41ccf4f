/*
 * Lists and decodes pictures from an album folder, saves bitmaps as files, and takes camera shots
 * from an installed function. Browsing and launching the camera only queue work: the result
 * reaches the caller's callback on a later frame, while saving runs at once and returns a path or
 * an error. The album switches, chooser and forced error, like the camera function, are
 * process-wide statics, so a change made through them affects every instance. Each instance owns
 * just a lifetime token, which its queued work checks before calling back.
 */
#include "device/CameraRoll.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>

#include "core/Log.h"
#include "device/detail/Files.h"
#include "device/detail/Later.h"

namespace rt {

namespace {

// A non-empty addFailure makes every save fail with that text; an empty chooser means the newest
// picture is picked.
struct Album {
    CameraRoll::Chooser chooser;
    bool browse = true;
    bool add = true;
    std::string addFailure;
};

Album& album() {
    static Album a;
    return a;
}

std::function<codec::Pixels()>& fakeCamera() {
    static std::function<codec::Pixels()> f;
    return f;
}

// Only the name is tested, in lower case, so "A.JPG" passes. The cast to unsigned char is needed
// because tolower is undefined for negative char values.
bool isPictureName(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".gif";
}

// The path is filled in before anything can fail, so a Failed result still tells which file was
// meant.
PictureResult decodeFile(const std::filesystem::path& path) {
    PictureResult r;
    r.path = path.string();
    std::string error;
    auto bytes = device::detail::readFile(path, CameraRoll::MAX_PICTURE_BYTES, &error);
    if (!bytes) {
        r.status = PictureResult::Status::Failed;
        r.error = error;
        return r;
    }
    auto decoded = codec::decodeImage(*bytes);
    if (!decoded) {
        r.status = PictureResult::Status::Failed;
        r.error = path.filename().string() + ": " + decoded.error();
        return r;
    }
    r.status = PictureResult::Status::Picked;
    r.pixels = std::move(decoded).value();
    return r;
}

// Local time to the second, such as "vindrel-20300102-030405"; two saves within one second get the
// same stem.
std::string timeStem() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return std::string("vindrel-") + buf;
}

} // namespace

// ---- CameraRoll -----------------------------------------------------------------------------------

CameraRoll::CameraRoll(DeviceSettings settings)
    : settings_(std::move(settings)), alive_(std::make_shared<int>(0)) {}

CameraRoll::~CameraRoll() = default;

// Newest first, with equal times ordered by file name. A folder that cannot be opened gives an
// empty list, and an error partway keeps what was found so far.
std::vector<std::filesystem::path> CameraRoll::pictures() const {
    struct Entry {
        std::filesystem::path path;
        std::filesystem::file_time_type time;
    };
    std::vector<Entry> found;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(settings_.albumDir, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec so that one unreadable entry is skipped without ending the scan.
        std::error_code fe;
        if (!it->is_regular_file(fe) || !isPictureName(it->path())) continue;
        auto t = it->last_write_time(fe);
        if (!fe) found.push_back({it->path(), t});
    }
    std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
        if (a.time != b.time) return a.time > b.time;
        return a.path.filename() < b.path.filename();
    });
    std::vector<std::filesystem::path> out;
    for (auto& e : found) out.push_back(e.path);
    return out;
}

bool CameraRoll::supportsBrowseForImage() { return album().browse; }
bool CameraRoll::supportsAddBitmapData() { return album().add; }

// The pick is made now, but the file is read on the later frame, so a picture deleted in between
// comes back as Failed.
void CameraRoll::browseForImage(Done done) {
    const bool supported = supportsBrowseForImage();
    std::optional<std::filesystem::path> pick;
    if (supported) {
        auto list = pictures();
        if (album().chooser) pick = album().chooser(list);
        else if (!list.empty()) pick = list.front();
    }
    // The queued work holds a weak token and copies, not this. Once the CameraRoll is destroyed
    // the token expires and the callback is dropped.
    std::weak_ptr<int> alive = alive_;
    device::detail::runOnLaterFrame([alive, supported, pick, done = std::move(done)] {
        if (alive.expired() || !done) return;
        if (!supported) {
            PictureResult r;
            r.status = PictureResult::Status::Unsupported;
            r.error = "there is no album on this device";
            done(r);
            return;
        }
        // An empty album or a chooser that returned nothing ends here, with a default-constructed
        // result.
        if (!pick) {
            done(PictureResult{});
            return;
        }
        PictureResult r = decodeFile(*pick);
        if (!r.ok()) log::warn("album: cannot read the picture: " + r.error);
        done(r);
    });
}

// The support switch and forced error are checked before the pixels, so they win even for an
// invalid picture. jpegQuality has no effect on PNG.
codec::Result<std::string> CameraRoll::addBitmapData(const codec::Pixels& pixels, PictureFormat format,
                                                     int jpegQuality) {
    if (!supportsAddBitmapData()) return codec::fail("album: there is no album on this device");
    if (!album().addFailure.empty()) return codec::fail("album: " + album().addFailure);
    if (!pixels.valid()) return codec::fail("album: no picture to save");
    auto encoded = format == PictureFormat::Png ? codec::encodePng(pixels) : codec::encodeJpeg(pixels, jpegQuality);
    if (!encoded) return codec::fail("album: " + encoded.error());
    const auto& dir = settings_.pictureSaveDir();
    std::string error;
    if (!device::detail::makeFolder(dir, 0755, &error)) return codec::fail("album: " + error);
    auto path = device::detail::writeNewFile(dir, timeStem(), format == PictureFormat::Png ? ".png" : ".jpg",
                                             *encoded, 0644, &error);
    if (!path) return codec::fail("album: " + error);
    log::info("album: saved " + path->string());
    return path->string();
}

void CameraRoll::setChooser(Chooser c) { album().chooser = std::move(c); }

void CameraRoll::setSupported(bool browse, bool add) {
    album().browse = browse;
    album().add = add;
}

void CameraRoll::setAddFailure(std::string error) { album().addFailure = std::move(error); }

// Restores both switches to true and drops the chooser and forced error; the installed camera
// function stays.
void CameraRoll::reset() { album() = Album{}; }

// ---- CameraUI -------------------------------------------------------------------------------------

CameraUI::CameraUI() : alive_(std::make_shared<int>(0)) {}
CameraUI::~CameraUI() = default;

bool CameraUI::isSupported() { return static_cast<bool>(fakeCamera()); }

void CameraUI::launch(Done done) {
    // Copied at launch, so removing or replacing the function before the frame runs does not
    // change this request.
    auto shoot = fakeCamera();
    std::weak_ptr<int> alive = alive_;
    device::detail::runOnLaterFrame([alive, shoot, done = std::move(done)] {
        if (alive.expired() || !done) return;
        PictureResult r;
        if (!shoot) {
            r.status = PictureResult::Status::Unsupported;
            r.error = "there is no camera on this device";
        } else {
            r.pixels = shoot();
            // A camera function reports a cancelled shot by returning invalid pixels.
            r.status = r.pixels.valid() ? PictureResult::Status::Picked : PictureResult::Status::Cancelled;
        }
        done(r);
    });
}

void CameraUI::installFake(std::function<codec::Pixels()> shoot) { fakeCamera() = std::move(shoot); }
void CameraUI::removeFake() { fakeCamera() = nullptr; }

} // namespace rt
