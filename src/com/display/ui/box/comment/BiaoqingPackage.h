#pragma once
// The check of a downloaded emoji package before anything of it is written: the package comes
// from outside, so it is refused whole unless every entry is a small numbered PNG (or one of the
// entries the emoji folder never takes: folders, dot files and XML).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "codec/Result.h"

namespace com::display::ui::box::comment {

class BiaoqingPackage {
public:
    static constexpr std::size_t MAX_ENTRIES = 64;
    static constexpr std::uint64_t MAX_ENTRY_BYTES = std::uint64_t(1) << 20;
    static constexpr std::uint64_t MAX_TOTAL_BYTES = std::uint64_t(16) << 20;
    static constexpr int MAX_PICTURE_SIDE = 512;

    struct Entry {
        std::string name;
        rt::codec::Bytes bytes;
    };
    struct Checked {
        bool ok = false;
        std::string reason;         // why the package was refused
        std::vector<Entry> entries; // the pictures to write, in archive order
        int skipped = 0;
    };

    // The whole check, pictures decoded here.
    static Checked check(rt::codec::Bytes archive);
    // The check without decoding the pictures: each must still start with a PNG header of at most
    // MAX_PICTURE_SIDE a side. The caller finishes with pictureProblem() on each decoded picture.
    static Checked scan(rt::codec::Bytes archive);
    // Why a decoded entry cannot be kept ("" when it can).
    static std::string pictureProblem(const std::string& name, int width, int height);
    // "^[0-9]{1,3}\.png$"
    static bool isPictureName(const std::string& name);
};

} // namespace com::display::ui::box::comment
