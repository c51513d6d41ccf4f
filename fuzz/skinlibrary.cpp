// Skin libraries: a library file either loads or is refused with its problems named; a loaded
// library builds every symbol it lists.
#include "Fuzz.h"
#include "ui/SkinLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto result = rt::ui::SkinLibrary::parse(fuzz::text(data, size), "fuzz.json");
    if (!result.ok()) {
        FUZZ_CHECK(!result.problems.empty());
        return 0;
    }
    for (const auto& name : result.library->symbolNames()) result.library->create(name);
    return 0;
}
