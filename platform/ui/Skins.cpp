#include "ui/Skins.h"

#include <algorithm>

#include "media/Sound.h"

namespace rt::ui {

namespace {
std::vector<std::shared_ptr<SkinLibrary>>& libraries() {
    static auto* list = new std::vector<std::shared_ptr<SkinLibrary>>();
    return *list;
}
} // namespace

SkinLoadResult Skins::load(const std::string& path) {
    auto r = SkinLibrary::load(path);
    if (r.library) add(r.library);
    return r;
}

void Skins::add(const std::shared_ptr<SkinLibrary>& library) {
    if (!library) return;
    remove(library->name());
    libraries().push_back(library);
    for (const auto& name : library->soundNames()) SoundLibrary::define(name, library->soundPath(name));
}

std::shared_ptr<SkinLibrary> Skins::get(const std::string& name) {
    for (const auto& l : libraries())
        if (l->name() == name) return l;
    return nullptr;
}

void Skins::remove(const std::string& name) {
    auto& list = libraries();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& l) { return l->name() == name; }), list.end());
}

void Skins::clear() { libraries().clear(); }

std::vector<std::string> Skins::names() {
    std::vector<std::string> out;
    for (const auto& l : libraries()) out.push_back(l->name());
    return out;
}

namespace {
std::shared_ptr<SkinLibrary> owner(const std::string& symbol, std::string& bare) {
    auto colon = symbol.find(':');
    if (colon != std::string::npos) {
        bare = symbol.substr(colon + 1);
        auto lib = Skins::get(symbol.substr(0, colon));
        return lib && lib->hasSymbol(bare) ? lib : nullptr;
    }
    bare = symbol;
    auto& list = libraries();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->hasSymbol(symbol)) return *it;
    return nullptr;
}
} // namespace

std::shared_ptr<DisplayObject> Skins::create(const std::string& symbol) {
    std::string bare;
    auto lib = owner(symbol, bare);
    return lib ? lib->create(bare) : nullptr;
}

bool Skins::hasSymbol(const std::string& symbol) {
    std::string bare;
    return owner(symbol, bare) != nullptr;
}

bool Skins::splitResourceName(const std::string& name, std::string& library, std::string& picture) {
    auto first = name.find('.');
    if (first == std::string::npos) return false;
    std::string kind = name.substr(0, first);
    if (kind != "png" && kind != "jpg") return false;
    auto second = name.find('.', first + 1);
    if (second == std::string::npos || second == first + 1 || second + 1 >= name.size()) return false;
    library = name.substr(first + 1, second - first - 1);
    picture = name.substr(second + 1);
    return true;
}

std::shared_ptr<BitmapData> Skins::resource(const std::string& resourceName) {
    std::string library, picture;
    if (!splitResourceName(resourceName, library, picture)) return nullptr;
    auto lib = get(library);
    return lib ? lib->picture(picture) : nullptr;
}

} // namespace rt::ui
