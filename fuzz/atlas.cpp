// Atlases: an atlas file either loads or is refused with a reason; a loaded atlas answers for
// every name it lists.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Fuzz.h"
#include "codec/Image.h"
#include "gpu/TextureAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string folder = [] {
        auto dir = std::filesystem::temp_directory_path() / ("fuzz-atlas-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // One real picture for entries to point at.
        auto png = rt::codec::encodePng(rt::codec::Pixels(2, 2, 0xFF336699u));
        std::ofstream(dir / "a.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
        return dir.string();
    }();
    std::ofstream(folder + "/atlas.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::string error;
    auto atlas = rt::gpu::TextureAtlas::load(folder, &error);
    if (!atlas) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    for (const auto& name : atlas->getNames()) FUZZ_CHECK(atlas->getTexture(name) != nullptr);
    for (const auto& name : atlas->spriteNames()) FUZZ_CHECK(atlas->sprite(name) != nullptr);
    for (const auto& name : atlas->buttonNames()) FUZZ_CHECK(atlas->button(name) != nullptr);
    atlas->dispose();
    return 0;
}
