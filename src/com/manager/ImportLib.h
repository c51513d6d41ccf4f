#pragma once
// Makes the shell's own library symbols part of the application: the gold-reward clip and the
// sound effects (with the loading clips and the tap-catching cover that live beside them). The
// library is loaded at once, in the constructor, since start-up needs it before anything is shown.
#include <string>
#include <vector>

namespace com::manager {

class ImportLib {
public:
    // Relative to the application folder.
    static constexpr const char* LIBRARY = "shell/shell.skin.json";
    // Its name among the loaded libraries.
    static constexpr const char* NAME = "shell";

    static const std::vector<std::string>& symbols();
    static const std::vector<std::string>& sounds();

    ImportLib();

    // False when the library did not load or lacks a named symbol or sound; error() says which.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    std::string error_;
};

} // namespace com::manager
