#include "com/display/ui/box/comment/BiaoqingPackage.h"

#include "codec/Image.h"
#include "codec/Zip.h"

namespace com::display::ui::box::comment {

bool BiaoqingPackage::isPictureName(const std::string& name) {
    auto dot = name.find('.');
    if (dot == 0 || dot > 3 || name.substr(dot) != ".png") return false;
    for (std::size_t i = 0; i < dot; ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

BiaoqingPackage::Checked BiaoqingPackage::check(rt::codec::Bytes archive) {
    Checked out;
    auto refuse = [&out](std::string reason) {
        out.ok = false;
        out.reason = std::move(reason);
        out.entries.clear();
        return out;
    };
    rt::codec::ZipLimits limits;
    limits.maxEntries = MAX_ENTRIES;
    limits.maxEntrySize = MAX_ENTRY_BYTES;
    limits.maxTotalSize = MAX_TOTAL_BYTES;
    auto zip = rt::codec::ZipReader::open(std::move(archive), limits);
    if (!zip) return refuse(zip.error());
    rt::codec::ImageLimits pictureLimits;
    pictureLimits.maxWidth = MAX_PICTURE_SIDE;
    pictureLimits.maxHeight = MAX_PICTURE_SIDE;
    const auto& entries = zip->entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& name = entries[i].name;
        if (entries[i].isDirectory()) {
            ++out.skipped;
            continue;
        }
        if (!rt::codec::isSafeEntryPath(name) || name.find('/') != std::string::npos ||
            name.find('\\') != std::string::npos)
            return refuse("条目名 " + name);
        if (name.front() == '.' || name.find("xml") != std::string::npos) {
            ++out.skipped;
            continue;
        }
        if (!isPictureName(name)) return refuse("条目名 " + name);
        auto bytes = zip->read(i);
        if (!bytes) return refuse(bytes.error());
        auto picture = rt::codec::decodePng(*bytes, pictureLimits);
        if (!picture) return refuse(name + ": " + picture.error());
        out.entries.push_back({name, std::move(*bytes)});
    }
    out.ok = true;
    return out;
}

} // namespace com::display::ui::box::comment
