#include "com/LocalFile.h"

#include "codec/Amf3.h"
#include "codec/Zlib.h"
#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "com/vo/GameVO.h"
#include "core/Error.h"
#include "core/Log.h"
#include "device/Capabilities.h"
#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "fs/FileStream.h"
#include "jorvTools/debug/DebugText.h"
#include "runtime/DecodeImage.h"
#include "ui/Framework.h"
#include "ui/Log.h"

namespace com {

using jorvTools::debug::DebugText;

const bool LocalFile::isIPHONE = rt::Capabilities::os().find("iPhone") != std::string::npos;
const bool LocalFile::isANDROID = rt::Capabilities::version().find("AND") != std::string::npos;
const bool LocalFile::isDESKTOP = !LocalFile::isIPHONE && !LocalFile::isANDROID;

namespace {

const char* text(bool b) { return b ? "true" : "false"; }

// One picture read: the file is read and decoded on the decoder's workers, so no frame carries
// the bytes. It keeps itself alive as the decoding's owner, so the LocalFile that started it may go.
struct PictureRead : std::enable_shared_from_this<PictureRead> {
    rt::Value o;
    std::string path;
    rt::DecodeOptions fit;

    void start() {
        auto self = shared_from_this();
        rt::decodeImageFileAsync(path, fit, self, [self](rt::DecodedImage image) { self->onDecoded(image); });
    }

    void onDecoded(const rt::DecodedImage& image) {
        std::shared_ptr<rt::BitmapData> data;
        if (image.ok()) data = rt::BitmapData::fromSurface(image.value(), true);
        if (!data) {
            rt::log::warn("LocalFile: " + path + " is not a picture: " + (image.ok() ? std::string("empty") : image.error()));
            return;
        }
        o.set("bitmap", rt::Value(std::make_shared<rt::Bitmap>(data)));
        com::vo::GameVO::I()->drafPicArr.push(o);
        event::MyEvent e(LocalFile::READ_PIC_COMPLETE);
        event::MyEventDispatcher::I()->dispatchEvent(e);
    }
};

} // namespace

std::shared_ptr<rt::File> LocalFile::resolve(const std::string& url, bool isdocuments) {
    if (!url.empty() && url.front() == '/') return nullptr;
    auto folder = isdocuments ? rt::File::documentsDirectory() : rt::File::applicationStorageDirectory();
    try {
        return folder->resolvePath(url);
    } catch (const rt::Error&) {
        return nullptr; // ".." above the folder
    }
}

LocalFile::LocalFile(const std::string& url, bool isdocuments) : file_(resolve(url, isdocuments)) {
    if (!isDESKTOP) DebugText::I().print(std::string("isIPHONE：") + text(isIPHONE) + ", isDESKTOPL" + text(isDESKTOP));
}

std::optional<std::vector<std::uint8_t>> LocalFile::readAll(const std::shared_ptr<rt::File>& file) {
    if (!file || !file->exists() || file->isDirectory()) return std::nullopt;
    try {
        rt::FileStream stream;
        stream.open(*file, rt::FileMode::READ);
        std::vector<std::uint8_t> bytes;
        stream.readBytes(bytes);
        stream.close();
        return bytes;
    } catch (const rt::Error& e) {
        rt::log::warn("cannot read " + file->nativePath() + ": " + e.what());
        return std::nullopt;
    }
}

bool LocalFile::writeAll(const std::shared_ptr<rt::File>& file, const std::vector<std::uint8_t>& bytes) {
    if (!file) return false;
    try {
        rt::FileStream stream;
        stream.open(*file, rt::FileMode::WRITE);
        stream.writeBytes(bytes);
        stream.close();
        return true;
    } catch (const rt::Error& e) {
        rt::log::warn("cannot write " + file->nativePath() + ": " + e.what());
        return false;
    }
}

std::optional<std::string> LocalFile::read(const std::string&) {
    if (file_ && file_->exists() && !file_->isDirectory()) {
        DebugText::I().print(file_->url());
        DebugText::I().print(file_->nativePath());
        if (auto bytes = readAll(file_)) {
            std::string text(bytes->begin(), bytes->end());
            // UTF-8, as the engine writes it; a byte-order mark is not part of the text.
            if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
            return text;
        }
    }
    DebugText::I().print("file_buncuzai");
    return std::nullopt;
}

bool LocalFile::save(const rt::Value& data) {
    if (!writeAll(file_, rt::codec::zlibCompress(rt::codec::amf3Encode(data)))) return false;
    rt::traceText("写入成功");
    return true;
}

void LocalFile::readImage(rt::Value o, int fitWidth, int fitHeight) {
    bool exists = file_ && file_->exists() && !file_->isDirectory();
    rt::ui::Framework::log()->debug((file_ ? file_->nativePath() : std::string("(refused path)")) +
                                    " exists: " + text(exists));
    if (!exists) return;
    auto read = std::make_shared<PictureRead>();
    read->o = std::move(o);
    read->path = file_->nativePath();
    read->fit = {fitWidth, fitHeight};
    read->start();
}

} // namespace com
