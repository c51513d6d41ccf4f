/*
 * Runs one pass per loadID call: ask the server, download the zip, check it, write its pictures,
 * then load the local list into GameVO.emojiArry. A step that fails, is refused or has nothing to
 * do goes to loadLocal, so the pictures already on disk still load. Each stage is started by the
 * event or callback of the one before, and the progress lives in members (verifyLeft_,
 * writeCount_, next_), which dropLoaders resets before a new pass. An unreadable local list ends
 * the pass with a toast and without EMOJI_COMPLETE.
 */
#include "com/display/ui/box/comment/BiaoqingManager.h"

#include <algorithm>
#include <cctype>

#include "codec/Xml.h"
#include "codec/Zip.h"
#include "com/display/ui/Account.h"
#include "com/display/ui/base/CSprite.h"
#include "com/display/ui/box/comment/BiaoqingPackage.h"
#include "com/event/MyEvent.h"
#include "com/util/GlobalConstants.h"
#include "com/vo/GameVO.h"
#include "com/vo/GlobalVO.h"
#include "core/Error.h"
#include "core/Json.h"
#include "core/Log.h"
#include "fs/File.h"
#include "jorvTools/debug/DebugText.h"
#include "net/Events.h"
#include "net/URLRequest.h"

namespace com::display::ui::box::comment {
namespace {

using util::GlobalConstants;

std::shared_ptr<rt::File> emojiFolder() {
    return rt::File::applicationDirectory()->resolvePath(GlobalConstants::DIR_EMOJI());
}

void note(const std::string& text) {
    jorvTools::debug::DebugText::I().print(text);
    rt::log::warn(text);
}

struct UrlParts {
    std::string scheme, host, port, path;
};

// Cuts an absolute address into parts that can be compared one by one. Scheme and host are
// lowercased, since case carries no meaning there, while the path keeps its case. The query and
// fragment stay inside path. An authority of "Host:81" gives host "host" and port "81".
std::optional<UrlParts> splitUrl(const std::string& url) {
    auto colon = url.find("://");
    if (colon == std::string::npos || colon == 0) return std::nullopt;
    UrlParts p;
    p.scheme = url.substr(0, colon);
    std::transform(p.scheme.begin(), p.scheme.end(), p.scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    std::size_t start = colon + 3;
    // The authority ends at the first of these three characters, so an address with a query but no
    // path is still cut in the right place.
    std::size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Text before an "@" is user information and not the host, and some parsers read a backslash
    // as a slash. Either could make the host compared here differ from the one contacted, so both
    // are turned down.
    if (authority.empty() || authority.find('@') != std::string::npos || authority.find('\\') != std::string::npos)
        return std::nullopt;
    auto portAt = authority.rfind(':');
    // A colon inside the brackets of an IPv6 host is no port separator. In "[a::b]" a "]" follows
    // the last colon, so the whole text is the host; in "[a::b]:81" none does, and the port is
    // "81".
    if (portAt != std::string::npos && authority.find(']', portAt) == std::string::npos) {
        p.host = authority.substr(0, portAt);
        p.port = authority.substr(portAt + 1);
    } else {
        p.host = authority;
    }
    std::transform(p.host.begin(), p.host.end(), p.host.begin(), [](unsigned char c) { return std::tolower(c); });
    // Filling in the default port makes an https address with ":443" equal to one without a port.
    // For other schemes a missing port stays empty.
    if (p.port.empty()) p.port = p.scheme == "https" ? "443" : (p.scheme == "http" ? "80" : "");
    p.path = end == std::string::npos ? "/" : url.substr(end);
    // With a query straight after the authority, "?x" becomes "/?x", so path starts with a slash
    // in every case.
    if (p.path.front() != '/') p.path.insert(0, "/");
    return p;
}

} // namespace

RT_DEFINE_CLASS(BiaoqingManager, "com.display.ui.box.comment::BiaoqingManager", rt::EventDispatcher)

BiaoqingManager& BiaoqingManager::I() {
    static std::shared_ptr<BiaoqingManager> instance = std::make_shared<BiaoqingManager>();
    return *instance;
}

BiaoqingManager::BiaoqingManager() = default;
BiaoqingManager::~BiaoqingManager() = default;

// Both addresses must split, and scheme, host and port must match exactly, before the paths are
// looked at. An empty or relative address does not split and gives false.
bool BiaoqingManager::underServerRoot(const std::string& url, const std::string& root) {
    auto u = splitUrl(url);
    auto r = splitUrl(root);
    if (!u || !r) return false;
    if (u->scheme != r->scheme || u->host != r->host || u->port != r->port) return false;
    // A ".." segment would climb out of the prefix on the server's side.
    if (u->path.find("/../") != std::string::npos || u->path.find("%2e") != std::string::npos ||
        u->path.find("%2E") != std::string::npos || u->path.find('\\') != std::string::npos)
        return false;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    return u->path.rfind(r->path, 0) == 0;
}

// Serves two callers. With null it only stores the list's update number in configVO, for the
// request in loadID; with a vector it appends one Item per img element and leaves configVO alone.
bool BiaoqingManager::readList(std::vector<Item>* items) {
    std::string text;
    try {
        auto file = emojiFolder()->resolvePath("emoji_config.xml");
        // Thrown so that a missing file ends in the same catch, with the same toast, as one that
        // fails to open or read.
        if (!file->exists() || file->isDirectory()) throw rt::IOError("missing");
        rt::FileStream in;
        in.open(*file, rt::FileMode::READ);
        text = in.readUTFBytes(in.bytesAvailable());
        in.close();
    } catch (const std::exception&) {
        Account::I().toast(LIST_MISSING);
        return false;
    }
    auto doc = rt::codec::parseXml(text);
    if (!doc) {
        Account::I().toast(LIST_MISSING);
        return false;
    }
    auto root = doc->root();
    if (!items) {
        // A list without the attribute counts as update 0.
        vo::GlobalVO::I()->configVO.update = rt::Value(root.attribute("update", "0")).toNumber();
        return true;
    }
    for (const auto& resource : root.children("resource"))
        for (const auto& img : resource.children("img"))
            items->push_back({int(rt::Value(img.attribute("id")).toNumber()), img.attribute("src")});
    return true;
}

// Restarts the whole pass. The old loaders go first, so that a late answer cannot mix with the new
// pass, and clearing completeSent_ allows one more EMOJI_COMPLETE.
void BiaoqingManager::loadID(const std::string& address) {
    dropLoaders();
    completeSent_ = false;
    requestAddress_ = address;
    // Must run before the request is built, which sends config.update. The result is not needed:
    // with an unreadable list the number configVO already holds is sent.
    readList(nullptr);
    auto& config = vo::GlobalVO::I()->configVO;
    check_ = std::make_shared<rt::URLLoader>();
    check_->addEventListener(rt::Event::COMPLETE, rt::Listener(this, &BiaoqingManager::onCheck));
    check_->addEventListener(rt::IOErrorEvent::IO_ERROR, rt::Listener(this, &BiaoqingManager::onCheckFailed));
    check_->load(rt::URLRequest(address + "act=update_emoji&update=" + rt::Value(config.update).toString() + "&app_id=210"));
}

// Starts the download only when the answer parses and its ok is the number 1. The string "1", a
// missing ok or broken JSON all mean that the local pictures are used as they are.
void BiaoqingManager::onCheck(rt::Event&) {
    auto parsed = rt::json::parse(check_ ? check_->text() : std::string());
    rt::Value ok = parsed.ok ? parsed.value["ok"] : rt::Value();
    if (!(ok.isNumber() && ok.asNumber() == 1)) {
        loadLocal();
        return;
    }
    jorvTools::debug::DebugText::I().print(UPDATING);
    rt::Value url = parsed.value["update_url"];
    // A missing update_url becomes an empty string, which underServerRoot turns down, so it takes
    // the same refusal path as a foreign address.
    packageAddress_ = url.isNullish() ? std::string() : url.toString();
    if (!underServerRoot(packageAddress_, GlobalConstants::SERVER_ROOT)) {
        refuse(NOT_UNDER_SERVER);
        return;
    }
    package_ = std::make_shared<rt::URLLoader>();
    package_->dataFormat = rt::URLLoaderDataFormat::BINARY;
    package_->addEventListener(rt::Event::COMPLETE, rt::Listener(this, &BiaoqingManager::onPackage));
    package_->addEventListener(rt::ProgressEvent::PROGRESS, rt::Listener(this, &BiaoqingManager::onPackageProgress));
    package_->addEventListener(rt::IOErrorEvent::IO_ERROR, rt::Listener(this, &BiaoqingManager::onPackageFailed));
    package_->load(rt::URLRequest(packageAddress_));
}

// A failed check would leave the box without pictures all run: the shipped ones load instead.
void BiaoqingManager::onCheckFailed(rt::Event&) { loadLocal(); }
void BiaoqingManager::onPackageFailed(rt::Event&) { loadLocal(); }

// Stops an oversized download while it is still running instead of collecting it to the end. The
// limit itself, 16 << 20 = 16777216 bytes, is still accepted.
void BiaoqingManager::onPackageProgress(rt::Event& event) {
    auto& p = static_cast<rt::ProgressEvent&>(event);
    if (p.bytesLoaded() <= double(BiaoqingPackage::MAX_TOTAL_BYTES)) return;
    // Closed before refuse moves on to loadLocal, so the rest of the download does not run beside
    // the local loading.
    package_->close();
    refuse("zip: download exceeds " + std::to_string(BiaoqingPackage::MAX_TOTAL_BYTES) + " bytes");
}

void BiaoqingManager::refuse(const std::string& reason) {
    note(REFUSED + reason);
    loadLocal();
}

void BiaoqingManager::onPackage(rt::Event&) {
    auto bytes = package_->bytes();
    // Checked again on the finished data, because the progress handler sees only the counts that
    // were reported to it.
    if (bytes.size() > BiaoqingPackage::MAX_TOTAL_BYTES) {
        refuse("zip: download exceeds " + std::to_string(BiaoqingPackage::MAX_TOTAL_BYTES) + " bytes");
        return;
    }
    unpack(std::move(bytes));
}

// Takes the archive through the scan and then starts one decode per picture; onVerified gathers
// the results and decides whether anything is written.
void BiaoqingManager::unpack(std::vector<uint8_t> archive) {
    auto scanned = BiaoqingPackage::scan(std::move(archive));
    if (!scanned.ok) {
        refuse(scanned.reason);
        return;
    }
    // A package of nothing but skipped entries is accepted yet holds no picture. Without this
    // branch no decode would ever call onVerified, and the pass would stop here.
    if (scanned.entries.empty()) {
        loadLocal();
        return;
    }
    // Decoding the pictures is the costly part of the check: it runs off the frame, and nothing is
    // written before every picture has come back sound.
    verifying_ = std::move(scanned.entries);
    // Set to the full number before the first decode starts, so that an early result cannot bring
    // the count to zero too soon.
    verifyLeft_ = verifying_.size();
    verifyProblem_.clear();
    // The index ties a result to its entry whatever order the decodes finish in, so verifying_
    // must keep its order and size until the last one is in.
    for (std::size_t i = 0; i < verifying_.size(); ++i)
        decodes_.push_back(rt::decodeImageAsync(verifying_[i].bytes, {}, lifeToken(),
                                                [this, i](rt::DecodedImage image) { onVerified(i, image); }));
}

// Counts the decodes down and remembers the first problem. With three pictures of which one is
// bad, verifyLeft_ goes 3, 2, 1, 0, and only then is the whole package refused, with nothing
// written.
void BiaoqingManager::onVerified(std::size_t index, const rt::DecodedImage& image) {
    // Ignores a result that arrives after dropLoaders has emptied verifying_ and zeroed the
    // counter.
    if (index >= verifying_.size() || verifyLeft_ == 0) return;
    if (verifyProblem_.empty()) {
        const std::string& name = verifying_[index].name;
        verifyProblem_ = image.ok() ? BiaoqingPackage::pictureProblem(name, image->width(), image->height())
                                    : name + ": " + image.error();
    }
    if (--verifyLeft_ > 0) return;
    decodes_.clear();
    // Moved to a local so that the member is free again before write or refuse carries on to the
    // next stage. The clear() is needed because a moved-from vector is not guaranteed to be empty.
    auto entries = std::move(verifying_);
    verifying_.clear();
    if (!verifyProblem_.empty()) {
        refuse(verifyProblem_);
        return;
    }
    write(entries);
}

// Starts an asynchronous write for each picture and returns; writeDone counts them down and the
// last one starts loadLocal. Needs at least one entry, as nothing else would call writeDone.
void BiaoqingManager::write(const std::vector<BiaoqingPackage::Entry>& entries) {
    // Set for the whole package before the loop, because the catch below calls writeDone at once.
    // If the first of three fails to start, the count goes from 3 to 2 and the other two are still
    // waited for.
    writeCount_ = int(entries.size());
    auto folder = emojiFolder()->resolvePath("biaoqing");
    try {
        if (!folder->exists()) folder->createDirectory();
    } catch (const std::exception& e) {
        // Only logged: the loop still runs, and each file that cannot be opened is reported and
        // counted by itself.
        rt::log::warn(std::string("emoji: ") + e.what());
    }
    for (const auto& entry : entries) {
        auto stream = std::make_shared<rt::FileStream>();
        stream->addEventListener(rt::Event::CLOSE, rt::Listener(this, &BiaoqingManager::writeDone));
        stream->addEventListener(rt::IOErrorEvent::IO_ERROR, rt::Listener(this, &BiaoqingManager::writeDone));
        // Holds the stream while its write is under way; the local pointer ends with this turn of
        // the loop.
        writes_.push_back(stream);
        try {
            stream->openAsync(*folder->resolvePath(entry.name), rt::FileMode::WRITE);
            stream->writeBytes(entry.bytes);
            stream->close();
        } catch (const std::exception& e) {
            // A write that cannot even start still counts as done.
            rt::log::warn(std::string("emoji: ") + entry.name + ": " + e.what());
            // The event made below does not come from the stream, so writeDone cannot find the
            // stream through it. The listeners come off here, or a later close would count the
            // same file twice.
            stream->removeEventListener(rt::Event::CLOSE, rt::Listener(this, &BiaoqingManager::writeDone));
            stream->removeEventListener(rt::IOErrorEvent::IO_ERROR, rt::Listener(this, &BiaoqingManager::writeDone));
            rt::Event done(rt::Event::CLOSE);
            writeDone(done);
        }
    }
}

void BiaoqingManager::writeDone(rt::Event& event) {
    if (event.type() == rt::IOErrorEvent::IO_ERROR) rt::log::warn("emoji: a picture of the package was not written");
    if (auto* stream = dynamic_cast<rt::FileStream*>(event.currentTargetPtr())) {
        // Once is enough: a failed stream may report its error and its close.
        stream->removeEventListener(rt::Event::CLOSE, rt::Listener(this, &BiaoqingManager::writeDone));
        stream->removeEventListener(rt::IOErrorEvent::IO_ERROR, rt::Listener(this, &BiaoqingManager::writeDone));
    }
    // Drops an event that comes in after dropLoaders has set the count to zero.
    if (writeCount_ <= 0) return;
    if (--writeCount_ <= 0) {
        writeCount_ = 0;
        // Reached whether or not the writes succeeded; a picture that did not make it to disk is
        // sorted out by loadNext.
        loadLocal();
    }
}

// Reads the list afresh, since the one read in loadID gave only the update number, and starts with
// its first entry.
void BiaoqingManager::loadLocal() {
    entries_.clear();
    next_ = 0;
    if (!readList(&entries_)) return;
    loadNext();
}

// Loads one picture at a time. A file that cannot be read is skipped inside the loop; otherwise
// one Loader is started and the method returns, to be called again by onPicture or
// onPictureFailed. current_ and picture_ therefore belong to the same entry, and the cells are
// pushed in list order.
void BiaoqingManager::loadNext() {
    while (next_ < entries_.size()) {
        current_ = entries_[next_++];
        std::vector<uint8_t> bytes;
        try {
            // The path comes from the XML file, so it is checked before it is resolved against the
            // folder.
            if (!rt::codec::isSafeEntryPath(current_.src)) throw rt::IOError("not a path inside the emoji folder");
            auto file = emojiFolder()->resolvePath(current_.src);
            if (!file->exists() || file->isDirectory()) throw rt::IOError("missing");
            rt::FileStream in;
            in.open(*file, rt::FileMode::READ);
            in.readBytes(bytes);
            in.close();
        } catch (const std::exception& e) {
            rt::log::warn("emoji: " + current_.src + " skipped: " + e.what());
            continue;
        }
        picture_ = std::make_shared<rt::Loader>();
        picture_->contentLoaderInfo()->addEventListener(rt::Event::COMPLETE, rt::Listener(this, &BiaoqingManager::onPicture));
        picture_->contentLoaderInfo()->addEventListener(rt::IOErrorEvent::IO_ERROR,
                                                        rt::Listener(this, &BiaoqingManager::onPictureFailed));
        picture_->loadBytes(std::move(bytes));
        return;
    }
    // Reached when the list is used up, also when it was empty or no entry could be read;
    // listeners still get their event.
    finish();
}

void BiaoqingManager::onPicture(rt::Event&) {
    auto cell = std::make_shared<base::CSprite>();
    cell->Id = current_.id;
    // Without a bitmap the cell is still pushed, but empty, so it takes up a place in the emoji
    // panel.
    if (auto bitmap = picture_->bitmap()) {
        auto copy = std::make_shared<rt::Bitmap>(bitmap->bitmapData());
        cell->addChild(copy);
    }
    vo::GameVO::I()->emojiArry.push(rt::Value(cell));
    loadNext();
}

void BiaoqingManager::onPictureFailed(rt::Event&) {
    rt::log::warn("emoji: " + current_.src + " skipped: not a picture");
    loadNext();
}

// Ends the pass. Both flags are set before the dispatch, so a listener that calls loadID from its
// handler has its reset of completeSent_ left in place.
void BiaoqingManager::finish() {
    picture_.reset();
    isComplete = true;
    if (completeSent_) return;
    completeSent_ = true;
    rt::Event e(event::MyEvent::EMOJI_COMPLETE);
    dispatchEvent(e);
}

// Brings every stage back to idle, whichever one was running. close is called only on loaders that
// are still loading.
void BiaoqingManager::dropLoaders() {
    auto quiet = [](const std::shared_ptr<rt::URLLoader>& l) {
        if (l && l->loading()) l->close();
    };
    quiet(check_);
    quiet(package_);
    check_.reset();
    package_.reset();
    if (picture_ && picture_->loading()) picture_->close();
    picture_.reset();
    writes_.clear();
    writeCount_ = 0;
    // Cancelled before verifying_ is cleared; a result that still gets through is stopped by the
    // guard in onVerified.
    for (auto& job : decodes_) job.cancel();
    decodes_.clear();
    verifying_.clear();
    verifyLeft_ = 0;
}

} // namespace com::display::ui::box::comment
