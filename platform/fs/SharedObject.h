#pragma once
// The application's local key-value stores. getLocal(name) gives the one store of that name (the
// same object on every call while the storage folder stays the same); its data is kept as JSON in
// <storage folder>/shared/<name>.json, readable by the owner only (0600, folder 0700), and reaches
// the disk only at flush(), which replaces the file through a temporary.
//
// Names are letters, digits and . _ - (and "/" between such parts); any other name throws
// rt::Error "Error #2134: Cannot create SharedObject.". localPath is accepted and ignored: the
// program has one store per name.
#include <memory>
#include <string>

#include "core/EventDispatcher.h"
#include "core/Value.h"

namespace rt {

struct SharedObjectFlushStatus {
    static constexpr const char* FLUSHED = "flushed";
    static constexpr const char* PENDING = "pending";
};

class SharedObject : public EventDispatcher {
    RT_CLASS(SharedObject)
public:
    SharedObject() = default;

    static std::shared_ptr<SharedObject> getLocal(const std::string& name, const std::string& localPath = "/",
                                                  bool secure = false);
    // Forgets every open store (the files stay); tests call it between cases.
    static void closeAll();

    // Shared by reference, like every record.
    Record& data() { return data_; }
    const Record& data() const { return data_; }
    // Returns SharedObjectFlushStatus::FLUSHED; a write failure throws rt::Error "Error #2130: ..."
    // and leaves the previous file intact.
    std::string flush(int minDiskSpace = 0);
    // Empties the data and deletes the file.
    void clear();
    // Bytes of the stored JSON text.
    std::size_t size() const;
    const std::string& filePath() const { return path_; }

private:
    void load();

    std::string path_;
    Record data_;
};

} // namespace rt
