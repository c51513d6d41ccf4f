#pragma once
// The loaded skin libraries by name, symbols by name across them, and resource names.
//
// Resource names "png.<library>.<picture>" and "jpg.<library>.<picture>" name a picture of a loaded
// library (the prefix is the picture's kind and is not checked against its file); the picture's
// name is everything after the second dot, so "png.biaoqing.12" is picture "12" of "biaoqing".
#include <memory>
#include <string>
#include <vector>

#include "ui/SkinLibrary.h"

namespace rt::ui {

class Skins {
public:
    // Loads a library and registers it under its name, replacing one of the same name. Its sounds
    // are defined in the media module's sound library by their names. A broken file registers
    // nothing.
    static SkinLoadResult load(const std::string& path);
    static void add(const std::shared_ptr<SkinLibrary>& library);
    static std::shared_ptr<SkinLibrary> get(const std::string& name);
    static void remove(const std::string& name);
    static void clear();
    // In the order they were added.
    static std::vector<std::string> names();

    // "library:symbol", or a bare symbol name looked up in every library (the last added first).
    // Null when nothing has it.
    static std::shared_ptr<DisplayObject> create(const std::string& symbol);
    static bool hasSymbol(const std::string& symbol);

    // The picture of a resource name; null when the form is wrong or nothing has it.
    static std::shared_ptr<BitmapData> resource(const std::string& resourceName);
    // Splits "png.lib.pic" into its library and picture; false when the form is wrong.
    static bool splitResourceName(const std::string& resourceName, std::string& library, std::string& picture);
};

} // namespace rt::ui
