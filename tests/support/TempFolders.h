#pragma once
// Points the program's three folders (application, storage, documents) at fresh temporary folders
// for the life of the object, and removes them afterwards. Header-only: only suites that use the
// file layer include it, so the support library does not need to link rt_fs.
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fs/File.h"
#include "fs/SharedObject.h"

namespace vindrel::test {

class TempFolders {
public:
    TempFolders() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vindrel-test-XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        root = ::mkdtemp(buf.data()) ? std::string(buf.data()) : std::string();
        application = root + "/app";
        storage = root + "/storage";
        documents = root + "/documents";
        for (const auto& d : {application, storage, documents}) std::filesystem::create_directories(d);
        rt::SharedObject::closeAll();
        rt::File::setApplicationDirectory(application);
        rt::File::setApplicationStorageDirectory(storage);
        rt::File::setDocumentsDirectory(documents);
    }
    ~TempFolders() {
        rt::SharedObject::closeAll();
        rt::File::resetDirectories();
        std::error_code ec;
        if (!root.empty()) std::filesystem::remove_all(root, ec);
    }
    TempFolders(const TempFolders&) = delete;
    TempFolders& operator=(const TempFolders&) = delete;

    // Names in a folder, sorted (to see that no temporary file was left behind).
    static std::vector<std::string> names(const std::string& folder) {
        std::vector<std::string> out;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(folder, ec)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    std::string root, application, storage, documents;
};

} // namespace vindrel::test
