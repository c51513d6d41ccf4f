/*
 * Loads the shell's skin library and checks that the symbols and sounds the application names are
 * there, gathering problems in error_.
 */
#include "com/manager/ImportLib.h"

#include "fs/File.h"
#include "media/Sound.h"
#include "ui/Skins.h"

namespace com::manager {

const std::vector<std::string>& ImportLib::symbols() {
    static const std::vector<std::string> names = {"gold_mcc"};
    return names;
}

const std::vector<std::string>& ImportLib::sounds() {
    static const std::vector<std::string> names = {"click", "click1", "click2", "click3", "click4",
                                                   "ok",    "money",  "good",   "fly"};
    return names;
}

ImportLib::ImportLib() {
    const std::string path = rt::File::applicationDirectory()->resolvePath(LIBRARY)->nativePath();
    auto result = rt::ui::Skins::load(path);
    if (!result.ok()) {
        // ok() is judged by error_ being empty, so a failed load without a message needs a text of
        // its own.
        error_ = result.error().empty() ? path + ": cannot be loaded" : result.error();
        return;
    }
    // The checks go on after a miss, so error_ lists every absent name, one per line.
    for (const auto& symbol : symbols())
        if (!result.library->hasSymbol(symbol)) error_ += path + ": no symbol " + symbol + "\n";
    for (const auto& sound : sounds())
        if (!rt::Sound::fromLibrary(sound)) error_ += path + ": no sound " + sound + "\n";
}

} // namespace com::manager
