#pragma once
// Files and folders, with the three folders of the program:
//   applicationDirectory         the installed assets: $VINDREL_ASSETS, else <exe dir>/../assets, else
//                                the nearest assets/ folder above the executable (the source tree)
//   applicationStorageDirectory  $XDG_DATA_HOME/vindrel, else ~/.local/share/vindrel (created 0700)
//   documentsDirectory           $XDG_DOCUMENTS_DIR/vindrel, else ~/Documents/vindrel
// Each can be set by the program and by tests (setApplicationDirectory, ...).
//
// Paths are resolved lexically. resolvePath refuses a relative path whose ".." would climb above the
// file it is resolved against (rt::ArgumentError), so a name taken from outside cannot leave its
// folder; an absolute path is taken as it is. Use parent() to go up.
//
// Synchronous operations throw rt::IOError with the runtime's texts; the *Async forms dispatch
// Event::COMPLETE or IOErrorEvent::IO_ERROR on a later frame. Copies replace their destination
// through a temporary file renamed over it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/EventDispatcher.h"

namespace rt {

class File : public EventDispatcher {
    RT_CLASS(File)
public:
    File() = default;
    // A path; a relative one is taken against the working folder.
    explicit File(std::string path);
    static std::shared_ptr<File> at(std::string path);

    static std::shared_ptr<File> applicationDirectory();
    static std::shared_ptr<File> applicationStorageDirectory();
    static std::shared_ptr<File> documentsDirectory();
    static void setApplicationDirectory(std::string path);
    static void setApplicationStorageDirectory(std::string path);
    static void setDocumentsDirectory(std::string path);
    // Back to the environment and the defaults.
    static void resetDirectories();

    std::shared_ptr<File> resolvePath(std::string_view path) const;
    std::shared_ptr<File> clone() const;

    const std::string& nativePath() const { return path_; }
    void setNativePath(std::string path);
    // file:// address, percent-encoded UTF-8.
    std::string url() const;
    std::string name() const;
    // Without the dot; empty when the name has none.
    std::string extension() const;
    // Null for the root.
    std::shared_ptr<File> parent() const;

    bool exists() const;
    bool isDirectory() const;
    bool isHidden() const;
    // Throw "Error #3003" when the file does not exist.
    double size() const;
    // ms since 1970.
    double modificationDate() const;

    // Creates the folder and missing parents; an existing folder is fine.
    void createDirectory() const;
    void deleteFile() const;
    void deleteDirectory(bool deleteDirectoryContents = false) const;
    // A file only; "Error #3002" when the destination exists and overwrite is false.
    void copyTo(const File& destination, bool overwrite = false) const;
    void moveTo(const File& destination, bool overwrite = false) const;
    // Entries sorted by name.
    std::vector<std::shared_ptr<File>> getDirectoryListing() const;

    void copyToAsync(const File& destination, bool overwrite = false);
    void moveToAsync(const File& destination, bool overwrite = false);
    void deleteFileAsync();
    void deleteDirectoryAsync(bool deleteDirectoryContents = false);

    std::string toString() const override { return path_; }

private:
    void runAsync(std::function<void()> work);
    std::string path_;
};

namespace fs {
// Lexical normalisation of an absolute path: "." and ".." resolved, repeated "/" folded.
std::string normalizePath(std::string_view path);
} // namespace fs

} // namespace rt
