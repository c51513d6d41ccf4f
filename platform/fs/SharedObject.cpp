/*
 * Keeps named key-value stores in memory and persists each one as a JSON file. getLocal() checks
 * the name, turns it into a path and returns the object registered under that path, loading the
 * file only when there is none yet. After that, changes live in memory until flush() writes them
 * out or clear() drops both data and file. The registry is shared by the whole process and holds a
 * strong reference to each store until closeAll().
 */
#include "fs/SharedObject.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>

#include "core/Error.h"
#include "core/Json.h"
#include "core/Log.h"
#include "fs/File.h"
#include "core/AtomicFile.h"

namespace rt {

RT_DEFINE_CLASS(SharedObject, "flash.net::SharedObject", EventDispatcher)

namespace {

std::map<std::string, std::shared_ptr<SharedObject>>& stores() {
    static std::map<std::string, std::shared_ptr<SharedObject>> m;
    return m;
}

// Guards the path built in getLocal(), since the name becomes part of it. The limit of 200 covers
// the whole name, slashes included.
bool validName(const std::string& name) {
    if (name.empty() || name.size() > 200 || name.front() == '/' || name.back() == '/') return false;
    std::size_t start = 0;
    // "a/b" gives "a" with start moving to 2, then "b" with start 4, past the size of 3. "a//b"
    // fails on the empty middle part.
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        if (slash == std::string::npos) slash = name.size();
        std::string part = name.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part) {
            bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                      c == '_' || c == '-';
            if (!ok) return false;
        }
        start = slash + 1;
    }
    return true;
}

std::string readWhole(const std::string& path, bool& found) {
    found = false;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return {};
    found = true;
    std::string text;
    char buf[8192];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
    return text;
}

} // namespace

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name, const std::string& localPath, bool secure) {
    if (!validName(name)) throw Error("Error #2134: Cannot create SharedObject.", 2134);
    std::string folder = File::applicationStorageDirectory()->nativePath() + "/shared";
    std::string path = folder + "/" + name + ".json";
    auto& m = stores();
    if (auto it = m.find(path); it != m.end()) return it->second;
    auto so = std::make_shared<SharedObject>();
    so->path_ = path;
    so->load();
    // Registered only after load() returns, so an exception there leaves no half-loaded store
    // behind.
    m[path] = so;
    return so;
}

// Changes not flushed are lost for stores that nobody else holds.
void SharedObject::closeAll() { stores().clear(); }

void SharedObject::load() {
    bool found = false;
    std::string text = readWhole(path_, found);
    if (!found) return;
    auto parsed = json::parse(text);
    // Valid JSON whose top level is not a record, such as an array, counts as damaged too.
    if (parsed.ok && parsed.value.isRecord()) {
        data_ = parsed.value.asRecord();
        return;
    }
    // A damaged store starts empty; its file stays until the next flush replaces it.
    log::warn("SharedObject: stored data could not be read; starting empty");
}

std::string SharedObject::flush(int) {
    std::string text = json::stringify(Value(data_));
    try {
        auto slash = path_.rfind('/');
        // Folders of the store are the owner's only.
        fs::detail::makeDirectories(path_.substr(0, slash), 0700);
        fs::detail::replaceFile(path_, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), 0600);
    } catch (const Error& ex) {
        // Callers see this one error whether the folder or the file failed.
        throw Error("Error #2130: Unable to flush SharedObject.", 2130);
    }
    return SharedObjectFlushStatus::FLUSHED;
}

void SharedObject::clear() {
    data_.clear();
    // A store never flushed has no file, so ENOENT is no problem here.
    if (::unlink(path_.c_str()) != 0 && errno != ENOENT) log::warn("SharedObject: the stored file could not be deleted");
}

// Serialises all the data on each call, so avoid it in tight loops.
std::size_t SharedObject::size() const { return json::stringify(Value(data_)).size(); }

} // namespace rt
